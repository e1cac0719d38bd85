#pragma once

#include "game/match/virtual_player.h"
#include "platform/scene/component.h"

// TODO(character): everything; this is what the hit zones and the cameras read.
class BotController : public Component {
public:
    enum class BotState { GO_TO_NODE, POINT_ON_TARGET, FIND_LAST_TARGET, LOOK_AROUND, DEAD, PAUSED, PLAYER_ON_HEAD };

    void GetDamage(float damageAmount, const std::string& nameWeapon) { hp -= damageAmount; }

    float hp = 50, maxHP = 50, walkSpeed = 9;
    BotState state = BotState::GO_TO_NODE;
    VirtualPlayerPtr VirtualPlayer;
};
