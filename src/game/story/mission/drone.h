#pragma once

#include "game/story/mission/zuridiv_invasion_controller.h"
#include "platform/audio/sound_clip.h"

class Body;
class LookAtTarget;
class SpecialDamageGetter;

namespace StoryMode {

/// An enemy saucer. Over a rescue area it kidnaps hostages, and with none free it fights; in the boss fight it attacks
/// a turret or the player. Its own object is the point on the ground below it.
class Drone final : public Component {
public:
    enum class State { IDLE, SEARCH_TARGET, MOVE_TO_HOSTAGE, KIDNAP, ATTACK_TARGET, FLY_UP, FLY_OUT, FLY_IN };
    enum class TargetType { SOLDIER, PLAYER, TURRET, HOSTAGE };

    /// A hit this hard is the mission's own, and no kill of the player's.
    static constexpr float cleanUpDamage = 10000;
    static inline std::vector<Ref<Drone>> allInScene;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Takes the combat values of the mission's difficulty.
    void SetupSpecs();
    void SwitchState(State newState);
    void SetTarget(Ref<SceneObject> newTarget, TargetType type);
    void Hitted(float hitDamage, Vec3 hitPoint);

    int group = 0; ///< The index of its area, or in the boss fight of its turret.
    Ref<SceneObject> spaceShip;
    Ref<SceneObject> shield; ///< While it shows, the drone takes no damage.
    Ref<SceneObject> target;
    TargetType targetType = TargetType::SOLDIER;
    State state = State::IDLE;
    float hp = 70;
    float flySpeedHor = 7;

private:
    Routine SearchTargets();
    Ref<Hostage> NearestFreeHostage() const;
    void MoveToTarget(bool inverse);
    void Attack();
    Routine Shooting();
    void StartRay();
    void Climb();
    void FlyOut();
    void HoldHeight() const;
    void HangHostage() const;
    void AlertGroup() const;
    void SpawnParaZuridiv() const;
    /// Shot down or gone with a hostage, which is what counts for its area.
    void LeaveTheFight();
    void ReleaseHostage();

    Ref<SceneObject> kidnapToBase, gunFlares, gunBarrel;
    Ref<SceneObject> hitPrefab, explosionPrefab, trailPrefab;
    Ref<Body> myRigidbody;
    Ref<Animator> anim;
    Ref<LookAtTarget> gunTargeter;
    Ref<SpecialDamageGetter> damageGetter;
    SoundClip soundShoot;
    float flySpeedVer = 4;
    float shootingAccuracy = 0.3f; ///< The chance that a shot at the player hits.
    float rapidDefault = 2, rapidCurrent = 0; ///< Seconds between shots, and until the next one.
    float damage = 25;
    float heightOnStart = 5, heightOnTarget = 5, heightCurrent = 0;
    float heightFlyToBase = 50; ///< At a third of it the hostage is lost.
    float distToSlowdown = 15, distToKidnap = 0.5f, distHostageToShip = 3.5f, distShoot = 8;
    float speedKidnap = 0.3f; ///< The share of the way, a second, of the ray's pull and of the flight to the base.
    int nameId = 0;
    ZuridivInvasionController::SavePeople* myMission = nullptr; ///< Null in the boss fight.
};

} // namespace StoryMode
