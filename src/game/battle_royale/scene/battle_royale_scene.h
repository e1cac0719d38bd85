#pragma once

#include "platform/base/math.h"
#include "platform/realtime/network_view.h"
#include "platform/realtime/room_listener.h"

#include <array>
#include <string>
#include <vector>

class TweenPosition;

/// The battle-royale map's own part of the match: the transport over the map, the checks of the jump and the descent,
/// what a dead player drops, the end of the match for the whole room, and the free fall's pose and speed.
class BattleRoyaleScene final : public NetworkComponent, public RoomListener {
public:
    /// The transport and the camera that orbits it.
    struct Ufo {
        Ref<SceneObject> ufoTransform;
        Ref<TweenPosition> motor; ///< Moves `ufoTransform` along the flight.
        Ref<SceneObject> orbitCamera;

        void Describe(Fields& fields);
    };

    static constexpr const char* WARM_UP_SPAWNS = "RespawnWarmUp";
    static constexpr const char* START_SPAWNS = "RespawnStart";
    static constexpr const char* START_WEAPON = "BR_Weapon_82";
    static constexpr float heightUfo = 450; ///< World units.
    static constexpr float flySpeedBonus = 10;
    static constexpr float flierDistance = 100; ///< Ground nearer than this opens the flier.
    static constexpr float endMatchSeconds = 5;

    static inline Ref<BattleRoyaleScene> instance;

    /// The start and end of a flight over a map of that size, at `angleDegrees` round the centre.
    static std::array<Vec3, 2> UfoPoints(Vec2 mapSize, int angleDegrees);
    static std::array<Vec3, 2> SetupUfoPoints();
    /// Where a free fall's pose settles for a camera pitch in degrees, down positive: 0.5 up to 40, 1 from 80.
    static float ViewDirectionForPitch(float pitchDegrees);
    /// The movement speed multiplier of a free fall in that pose: 2.5 at 0.5, none at 1.
    static float FreeFallSpeedBonus(float viewDirection);

    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void StartUfo();
    void EndUfo();
    bool CheckLandUnderUFO() const;
    bool CheckEndMapInUFO() const;
    void CheckPlayerLanding();
    void EndThisMatch();
    /// The match is over for the whole room: shows the results and leaves.
    void BRDisconected();
    void DeathPlayer();
    void StartTutorial();
    /// Marks a place with a ball that nothing collides with, for a designer looking at the map.
    static Ref<SceneObject> CreateSphere(Vec3 pos);
    /// Drops a gun (none for an empty name) and resources (none for an empty list) where a player died.
    void CreateFallEquip(Vec3 place, const std::string& weaponName, const std::vector<int>& resource);

    Ufo ufo;
    bool land = false;

private:
    void ReceiveDisconnected();
    /// Takes the local character off the transport, where it rode.
    void LeaveUfo();
    Routine CheckLanding(Ref<SceneObject> character);
    Routine CheckProximityLand(Ref<SceneObject> character);
    Routine WaitAfterDeath();
    Routine DisconnectCoroutine();
    Routine TutorialBegins();
    Routine CraftTutorialOnStart();
    void AnimateFreeFall();

    float _curAnimDirection = 0, _curViewDirection = 0;
    int lastCallSender = 0; ///< Of the remote call being taken.
    bool ended = false;
};
