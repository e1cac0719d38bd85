#pragma once

#include "game/match/virtual_player.h"
#include "platform/realtime/room_listener.h"
#include "platform/scene/component.h"

#include <vector>

class BaseMatchController;
class RespawnPanel;

using Participants = std::vector<VirtualPlayerPtr>;

/// The entry point of a battle scene: adds the rules of the current mode and starts the match.
class BattleController final : public Component, public RoomListener {
public:
    static inline int ConnectingSeconds = 0; ///< For how long after its start a match can be joined.
    static inline int MyId = -1; ///< The local player's number in the room.

    /// Absent outside a battle scene, and in the map editor.
    static Ref<BaseMatchController> GetController();
    static bool IsBattleActive();
    /// Those in the running match; after its end, all who took part. `sorting` first puts the match's own list in
    /// order: most kills, then fewest deaths.
    static Participants GetPlayerList(bool sorting = false);
    static VirtualPlayerPtr ConvertToVPlayer(const RoomPlayerPtr& player);

    // Seconds.
    static int RespawnTimeVip();
    static int RespawnTimeDefault();
    static int RespawnTimeTutorial();
    /// The lead that ends a death match or a team battle.
    static int KillsDifferenceForEndMatch();

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnPlayerLeft(const RoomPlayerPtr& player) override;
    void OnPlayerPropertiesChanged(const RoomPlayerPtr& player, const NetProperties& changes) override;
    void OnRoomPropertiesChanged(const NetProperties& changes) override;

private:
    Ref<BaseMatchController> AddMatchController();

    static inline Ref<BattleController> _instance;
    Ref<RespawnPanel> _respawnPanel;
    Ref<SceneObject> _noPlayersObject, _interfaceContainer;
    Ref<BaseMatchController> _controller;
};
