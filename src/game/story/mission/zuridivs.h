#pragma once

#include "game/combat/projectiles/grenade.h"
#include "game/shop/shop_character.h"

class Animator;
class Body;
class SpecialDamageGetter;
class WheelCollider;

/// A running hamster bomb, the boss's or a player's. It picks the nearest enemy once, runs at it, and sets off the
/// `Grenade` beside it. Only the owner's copy thinks.
class ZuridivController final : public NetworkComponent {
public:
    static inline std::vector<Ref<ZuridivController>> allInScene;

    void Describe(Fields& fields) override;
    void OnCreate() override { allInScene.emplace_back(this); }
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    void FindPlayer();

    bool attackMyPlayer = false;
    Ref<SceneObject> nearestPlayer;

private:
    std::vector<Ref<SceneObject>> Targets() const;
    void ShowHearts() const;
    void Steer();
    void Drive();

    float distanceToDitonate = 2;
    float minDistance = 20; ///< How far it looks.
    float jumpForce = 10;
    float time = 0, jumpTimer = -2;
    Vec3 lastPos{0.f};
    Ref<WheelCollider> wheelCollider;
    Ref<Body> rb; ///< Absent on a remote copy.
};

namespace StoryMode {

/// A hamster bomb that shoots up, opens a parachute and drifts at the player. It can be shot down.
class ParaZuridiv final : public EvilGrenade, public TriggerListener {
public:
    static inline std::vector<Ref<ParaZuridiv>> allInScene;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

    void Hitted();

    float speed = 2000; ///< Of the drift.
    float speedUp = 60; ///< The lift, which fades by `slowDown` a second.

private:
    void PointOnTarget();

    Ref<Animator> anim;
    Ref<SceneObject> target;
    Ref<Body> myRigidbody;
    Ref<SpecialDamageGetter> damageGetter;
    float slowDown = 40, speedRotate = 3;
    bool immortal = true, parashute = false;
};

} // namespace StoryMode

/// A shop preview whose suit is moved by the animator of its own object.
class ZuridivCharacter final : public ShopCharacter {
public:
    void SetUpSuit(int suitID) override;
};
