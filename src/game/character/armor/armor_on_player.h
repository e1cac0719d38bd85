#pragma once

#include "platform/scene/component.h"

// TODO(character): everything; this is what the player's character calls.
class ArmorOnPlayer : public Component {
public:
    static inline bool hidedHelmet = false;

    void ClearArmor() {}
};

class SuitOnPlayer final : public ArmorOnPlayer {};
