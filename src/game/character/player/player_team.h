#pragma once

#include "platform/physics/contacts.h"
#include "platform/realtime/network_view.h"
#include "platform/scene/action_list.h"

class BotController;
class PlayerManager_2;

/// Says which team a player's character or a bot is on.
class PlayerTeam final : public NetworkComponent {
public:
    enum class TypePlayer { OnlinePlayer, OfflineBot };

    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;

    int GetTeam() const;
    bool GetIsDead() const;
    /// Moves the local player to the other team, where he is reborn.
    void ChangeTeam();
    void PlayerChangedTeam();

    TypePlayer typePlayer = TypePlayer::OnlinePlayer;
};

/// A trigger volume that runs its list when a player's character enters.
class PlayerTrigger final : public Component, public TriggerListener {
public:
    void Describe(Fields& fields) override;
    void OnTriggerEnter(Collider& other) override;

    ActionList eventToCall;
};

/// Marks the character that is played with a keyboard.
class PlayerKeyboardInput final : public Component {};
