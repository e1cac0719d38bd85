#pragma once

#include "platform/scene/routine.h"

namespace GlobalChat {

/// The player's chat stickers and colours.
// TODO(social): everything; the start-up load waits for `LoadUserData`.
class ChatCustomization {
public:
    static Routine LoadUserData() { return {}; }
};

} // namespace GlobalChat
