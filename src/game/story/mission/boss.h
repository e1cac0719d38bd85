#pragma once

#include "platform/scene/component.h"

#include <array>

class Animator;
class Body;
class LookAtTarget;
class SpecialDamageGetter;

namespace StoryMode {

/// The hamster king's ship. It roams between waypoints, fires volleys of hamster bombs, and answers the loss of each
/// fifth of its health with three waves of drones. Its own object is the point on the ground below it.
class Boss final : public Component {
public:
    enum class State { IDLE, COMBAT, SPAWN_DRONES, DIED };

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

    /// Takes the values of the mission's difficulty.
    void SetupSpecs();
    /// Cuts off a volley or a drone wave.
    void SwitchState(State newState);
    void ForceEnable() { SwitchState(State::COMBAT); }
    void SetTarget(Ref<SceneObject> newTarget);
    /// A hit harder than a turret's counts a fifth.
    void Hitted(float damage, Vec3 hitPoint);
    void TurretAttack(Vec3 hitPoint) { Hitted(damageFromTurrets, hitPoint); }

    Ref<SceneObject> spaceShip, paraZuridivPrefab;
    State state = State::IDLE;
    float hp = 0, damageFromTurrets = 0;
    bool immortal = false; ///< While it launches drones.

private:
    void MoveToTarget(bool inverse);
    void FaceToPlayer();
    void ShootZuridivs();
    void ShootParaZuridivs();
    Routine SpawnZuridivs(int count);
    Routine SpawnParaZuridivs(int count);
    Routine SpawnDrones(int count);
    void SpawnZuridiv() const;
    void SpawnParaZuridiv() const;
    void SpawnDrone(int group) const;
    void Die();
    Routine BigBoom();

    std::vector<Ref<SceneObject>> paraZuridivsPoints, waypoints;
    Ref<Body> myRigidbody;
    Ref<Animator> anim, animRunAway;
    Ref<LookAtTarget> gunTargeter;
    Ref<SpecialDamageGetter> damageGetter;
    Ref<SceneObject> hitPrefab, explosionPrefab, dronePrefab, zuridivPrefab;
    Ref<SceneObject> gunFlares, gunBarrel, waypointsParent, target, targetWaypoint;
    float rapidZuridivs = 0, rapidParaZuridivs = 0; ///< Seconds between volleys.
    float rapidZuridivsCur = 0, rapidParaZuridivsCur = 0;
    float damageZuridivs = 0, damageParaZuridivs = 0;
    std::array<float, 4> hpBarriers{};
    std::size_t hpBarrierCurrent = 0;
    float distToSlowdown = 10, flySpeedHor = 3;
    float speedCurrent = 0; ///< Of the flight, slower near a waypoint; also how fast the boss turns.
    int nameId = 0;
    std::string animLoadGun = "load";
};

} // namespace StoryMode
