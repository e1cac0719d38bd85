#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

class AimingTurret;
class Animator;
class Body;
class ConstantRotation;

namespace StoryMode {

class Drone;

/// An area's defender. He walks about and fires at its drones, but only for show: his shots do no damage.
class Soldier final : public Component {
public:
    enum class State { WAKE, ATTACK_TARGET, GO_TO_NODE, LOOK_AT_PLAYER };

    static inline std::vector<Ref<Soldier>> allInScene;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override { std::erase(allInScene, Ref(this)); }

    void SwitchState(State newState);

    State state = State::WAKE;
    Ref<SceneObject> target;

private:
    void TakeWeapon();
    void Aim();
    /// False when no enemy is left.
    bool PickTarget();
    void Walk();
    bool HasClearShot() const;
    Routine Shooting();
    Routine Reloading();

    Ref<SceneObject> waypointsParent, waypoint, trailPrefab;
    Ref<SceneObject> pointer; ///< Glides toward the target; the soldier aims at it.
    /// Kinematic: it keeps the player out of the soldier, and goes where the soldier walks and turns.
    Ref<Body> myRigidbody;
    Ref<Animator> anim;
    SoundClip soundShoot, soundReload;
    float speedRun = 1, speedRotate = 4, shootDistance = 15, aimSpeed = 1;
    std::string weapon = "None";
    std::vector<Ref<SceneObject>> waypoints, enemies;
    Ref<SceneObject> weaponPoint, rotator_arms, rotator_head, gunBarrel, gunFlare;
    Vec3 pointerStartPos{0.f};
    float rapidDefault = 0.2f, rapidCurrent = 0;
    int ammoDefault = 20, ammoCurrent = 0;
    bool reloading = false;
};

/// A townsman or a cat, who runs about in panic while the area is under attack.
class Hostage final : public Component {
public:
    enum class Type { MAN, CAT };
    enum class State { IDLE, PANIC_RUN, KIDNAPPED };

    static constexpr float DISTANCE_TO_WAYPOINT = 1.5f;
    static constexpr char ANIM_KIDNAPPED_BOOL[] = "kidnapped";
    static constexpr char ANIM_TRIGGER_RUN[] = "run";
    static inline std::vector<Ref<Hostage>> allInScene;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { std::erase(allInScene, Ref(this)); }

    void SwitchState(State newState);

    State state = State::IDLE;
    bool kidnapped = false; ///< In a drone's ray.
    bool targeted = false; ///< A drone has chosen it.

private:
    Routine CatCustomActions();

    Type type = Type::MAN;
    Ref<SceneObject> waypointsParent, target;
    std::vector<Ref<SceneObject>> waypoints;
    /// Falls when a drone lets go; it keeps the player out of the townsman, and goes where he runs and turns.
    Ref<Body> myRigidbody;
    Ref<Animator> anim;
    float speedRun = 2, speedRotate = 4;
};

/// Fires rockets at the boss, if the player has brought a card for it and no drone keeps it down.
class Turret final : public Component {
public:
    enum class State { DISABLED, ENABLED, ENABLING, ATTACKED_BY_DRONE };

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

    void SwitchState(State newState);
    /// Uses up one of the boss fight's cards, if there is one, to come up.
    void CheckPlayerHasCard();
    void ForceEnable() { SwitchState(State::ENABLING); }
    /// It stays down until every drone that has shot at it is gone.
    void ShotBy(Ref<Drone> drone);

    State state = State::DISABLED;

private:
    Routine Enabling();
    Routine Shooting();

    Ref<AimingTurret> turret;
    Ref<SceneObject> shield, gunFlare, gunBarrel, rocketPrefab;
    SoundClip soundShoot;
    std::vector<Ref<Drone>> drones;
    float rapidDefault = 0.1f, rapidCurrent = 0.1f;
    Ref<Animator> anim;
    Ref<ConstantRotation> gunRotator;
    RoutineHandle loading;
};

} // namespace StoryMode
