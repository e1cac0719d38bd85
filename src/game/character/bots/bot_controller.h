#pragma once

#include "game/character/armor/armor_wearer.h"
#include "game/match/virtual_player.h"
#include "platform/physics/contacts.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

class AimingTurret;
class Animator;
class Body;
class BotWeapon;
class DeadController;
class NavigationAgent;
namespace DamageEffects {
class DamageEffectsOnBot;
}

/// Keeps a bot's possible targets and picks the nearest one that it sees.
class BotEyes final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

    void AddTargets();
    /// Refreshes what is seen and sets `currentTarget`; true when there is one.
    bool SelectTarget();
    bool CheckTargetVisibility(Ref<SceneObject> enemy) const;
    static bool BotIsDead(Ref<SceneObject> body);
    /// Characters stand on their origin, so bots look and shoot at the chest.
    static Vec3 AimPoint(Ref<SceneObject> enemy);

    std::vector<Ref<SceneObject>> testTargets, targets, visibleTargets;
    Ref<SceneObject> currentTarget;
    float fieldOfViewAngle = 140;
    float distance = 30;
    float distanceToLose = 4; ///< A target that was seen stays so within this, even out of sight.
    LayerMask layerzToSeek = LayerMask::All();
};

/// The mind of an offline bot: it patrols the map's nodes, and chases and attacks what it sees.
class BotController final : public ArmorWearer {
public:
    enum class BotState { GO_TO_NODE, POINT_ON_TARGET, FIND_LAST_TARGET, LOOK_AROUND, DEAD, PAUSED, PLAYER_ON_HEAD };
    enum class BotType { GUNNER, MELEE };

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

    /// The only way in which `state` changes.
    void SwitchState(BotState newState);
    /// Negative damage heals, up to `maxHP`.
    void GetDamage(float damageAmount, const std::string& nameWeapon);
    void SelectNewTarget();
    void TakeWeapon(const std::string& newWeapon);
    bool IsShooting() const;
    /// To the eyes' target, on the level; 100 without one.
    float ProjectedDistance() const;

    BotType botType = BotType::GUNNER;
    float hp = 50, maxHP = 50;
    float botAccuracy = 0.7f; ///< The chance that a shot on target hits.
    float damageCoeff = 1;
    float shootDistance = 1;
    std::string weapon = "None", skin = "skin1";
    float strafeSpeed = 0.2f;
    float rotateSpeed = 0.3f; ///< Degrees a second while looking around.
    float walkSpeed = 9;
    BotState state = BotState::GO_TO_NODE;
    std::string botKey; ///< Its record in the game data's "Bots".
    bool alwaysSeePlayer = false;
    Ref<SceneObject> target; ///< The node that it walks to.
    int nameId = 0; ///< Its attacker id.
    std::string nick;
    VirtualPlayerPtr VirtualPlayer;

private:
    void Patrol();
    void Fight();
    void Search();
    void Die();
    Routine EndLookAround();
    bool HuntsPlayer() const;
    void AttackTarget();
    void Strafe();
    void LookAround();
    void StopShooting();
    void SetNavSync(bool on);
    void SetAnimations(Vec3 move);
    void InputMovement(Vec3 move);

    Ref<DeadController> deadController;
    Ref<DamageEffects::DamageEffectsOnBot> damageEffects;
    Ref<SceneObject> mesh, weaponPoint, rotator_arms;
    Ref<SceneObject> aimMark; ///< Kept on the target's chest, for the turret.
    Ref<BotWeapon> myWeapon;
    Ref<Animator> anim;
    Ref<Body> myRigidbody;
    Ref<NavigationAgent> nav;
    Ref<BotEyes> eyes;
    Ref<AimingTurret> myAim;
    Vec3 move_vector, lastTargetPosition;
    float strafeDir = 1;
    std::string lastNameWeaponDamage;
};

/// A place that bots patrol to. One that is inside its trigger volume has arrived.
class BotNode final : public Component, public TriggerListener {
public:
    void Describe(Fields& fields) override { fields.Add("hideInGame", hideInGame); }
    void OnStart() override;
    void OnTriggerStay(Collider& other) override;

    bool hideInGame = true;
};
