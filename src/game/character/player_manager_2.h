#pragma once

#include "platform/scene/component.h"

/// The networked player character.
// TODO(character): everything.
class PlayerManager_2 : public Component {};
