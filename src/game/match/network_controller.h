#pragma once

#include "platform/scene/component.h"

/// Creates the local character when a battle scene opens, and keeps its defeated state.
class NetworkController final : public Component {
public:
    static inline Ref<NetworkController> instance;

    /// The spawn point for the current mode and team. Throws when the scene has none.
    static Ref<SceneObject> FindRespown();
    /// The spawn point for a moment at which every player is sent to one, as at the end of the warm-up. Team-mates
    /// take their side's points in the order of their room numbers, so that no two of them, choosing at once, are put
    /// on one point. In other modes, and offline, `FindRespown`.
    static Ref<SceneObject> FindStartRespown();
    /// A child of the group at which nobody stands, or any child when all are taken.
    static Ref<SceneObject> SelectSpawnFrom(std::string_view name);
    static Ref<SceneObject> SelectSpawnFrom(Ref<SceneObject> group);
    static bool OtherPlayerIsNear(Ref<SceneObject> place);
    static void InitGlobalParams();

    void CreatePlayer();
    /// The other clients learn of a defeat one second later, and of a rebirth at once.
    void SetDefeated(bool defeated);

    void OnCreate() override;

    Vec3 spawnPosition{}, spawnRotation{};

private:
    Routine FinishPlayerSetUp();
    Routine PublishDefeat();

    RoutineHandle pendingDefeat;
};
