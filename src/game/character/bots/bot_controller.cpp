/*
 * Drives an offline bot as a state machine. On each update the method of the current state asks
 * BotEyes for a target and sets move_vector, which OnPhysicsStep turns into body velocity.
 * SwitchState ends what the old state was doing, decides whether the navigation agent moves the
 * bot, and does the entry work of the new state. Damage arrives through GetDamage, which can start
 * damage effects and leads to Die. OnStart reads the skin, weapon and game data key, so whoever
 * spawns the bot has to fill them in before that.
 */
#include "game/character/bots/bot_controller.h"

#include "game/character/bots/bot_panel.h"
#include "game/character/bots/bot_weapon.h"
#include "game/character/damage/damage_effects.h"
#include "game/character/damage/dead_controller.h"
#include "game/combat/aim/targetable_object.h"
#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/config/config_readers.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/scene_helpers.h"
#include "game/story/mission/aiming_turret.h"
#include "platform/animation/animator.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"

namespace {

using enum BotController::BotState;

constexpr float arrivalDistance = 1;
// Measured on the level, so an enemy high above still counts as being on the bot's head.
constexpr float onHeadDistance = 0.8f;
constexpr float corpseSeconds = 5;
constexpr float speedShare = 0.7f;

} // namespace

void BotController::Describe(Fields& fields)
{
    fields.Add("rotateSpeed", rotateSpeed);
    fields.Add("walkSpeed", walkSpeed);
    fields.Add("deadController", deadController);
    fields.Add("damageEffects", damageEffects);
    fields.Add("mesh", mesh);
    fields.Add("aimMark", aimMark);
}

void BotController::OnCreate()
{
    ArmorWearer::OnCreate();
    nav = Get<NavigationAgent>();
    myRigidbody = Get<Body>();
    myAim = Get<AimingTurret>();
    anim = Object().GetInChildren<Animator>();
    eyes = Object().GetInChildren<BotEyes>();
    rotator_arms = Object().FindDescendant("Arms_Parent");
    weaponPoint = Object().FindDescendant("Weapon_Point_Right");

    // A missing or unreadable coefficient counts as 1.
    walkSpeed *= TryParseFloat(PropManager::GetConfigurationString("CharacterSpeedCoeff")).value_or(1) * speedShare;
    // The share applies a second time here: a walkSpeed of 9 with a coefficient of 1 becomes 6.3,
    // and the agent gets 4.41.
    nav->speed = walkSpeed * speedShare;
    rotateSpeed *= 2;
}

void BotController::OnStart()
{
    nameId = Random::Range(0, 10000);
    // Bots recognise what their sight ray hits by the name of its root, so this name is more than
    // a label.
    Object().SetName(fmt::format("Player{}", nameId));
    PropManager::SetMaterialRecursively(mesh, Material::Load("Skins/" + skin), {});
    if (weapon != "None")
        TakeWeapon(weapon);
    const auto setOn = [this](const char* slot) { return PropManager::GDEGetString(botKey, slot); };
    WearArmor({setOn("Head"), setOn("Body"), setOn("Arms"), setOn("Legs")});
    // The state already has this value, but only the switch draws the first node and starts the
    // agent.
    SwitchState(GO_TO_NODE);
}

void BotController::SwitchState(BotState newState)
{
    // Cancels a pending EndLookAround, which would otherwise pull the bot out of a fight and back
    // to its patrol.
    StopAllRoutines();
    myAim->rotateBase = newState != PLAYER_ON_HEAD && newState != DEAD;
    // States that set no movement of their own, such as LOOK_AROUND, stand still because of this.
    move_vector = {};
    StopShooting();
    // A fight starts with the agent off; Fight then turns it on and off as the enemy's distance
    // changes.
    SetNavSync(newState == GO_TO_NODE || newState == FIND_LAST_TARGET);
    state = newState;

    if (state == GO_TO_NODE) {
        SelectNewTarget();
    } else if (state == FIND_LAST_TARGET) {
        nav->SetDestination(lastTargetPosition);
    } else if (state == LOOK_AROUND) {
        Run(EndLookAround());
        anim->SetBool("Walk", false);
    } else if (state == DEAD) {
        Die();
    }
}

Routine BotController::EndLookAround()
{
    co_await Seconds(Random::Range(2.f, 3.f));
    SwitchState(GO_TO_NODE);
}

// Strips the bot of all that acts or can be hit, while the body stays for corpseSeconds to play
// its death.
void BotController::Die()
{
    if (myWeapon)
        myWeapon->SetEnabled(false);
    nav->SetEnabled(false);
    myAim->SetEnabled(false);
    // The body must not be used after this, which is why OnPhysicsStep tests for DEAD before it
    // writes a velocity.
    myRigidbody->DestroyComponent();
    Get<TargetableObject>()->SetEnabled(false);
    for (const Ref<Collider>& collider : Object().GetAllInChildren<Collider>(Inactive::Include))
        collider->SetEnabled(false);
    PropManager::SetLayerRecursively(&Object(), Layers::Parse("NoRays"));
    Object().Destroy(corpseSeconds);
    // Done now and not when the object goes, so that the corpse neither blocks spawn points nor is
    // offered as a target.
    BotPanel::Forget(this);
    // The weapon of the last hit picks the animation, so GetDamage stores its name before it
    // switches to DEAD.
    deadController->StartDeadEffect(anim, PropManager::GDEGetString(lastNameWeaponDamage, "AnimationDeath"));
}

// Turning it off leaves "Walk" as it was; LOOK_AROUND clears that flag and Strafe sets it.
void BotController::SetNavSync(bool on)
{
    nav->updatePosition = nav->updateRotation = on;
    nav->stopped = !on;
    if (on)
        anim->SetBool("Walk", true);
}

void BotController::SelectNewTarget()
{
    const Ref<BotPanel> panel = BotPanel::Instance;
    if (!panel || panel->Nodes.empty())
        return;
    // The same node can be drawn twice in a row.
    target = panel->Nodes[Random::Range(0, static_cast<int>(panel->Nodes.size()))];
    nav->SetDestination(target->Position());
    nav->stopped = false;
}

void BotController::OnUpdate()
{
    if (state == DEAD)
        return;
    // The test for GO_TO_NODE keeps the bot from drawing a new node on every update while the
    // player is dead.
    if (ModeController::isArena && GlobalVariables::isDead && state != GO_TO_NODE)
        SwitchState(GO_TO_NODE);

    // The chain runs one method per update, so a state entered inside it gets its first turn on
    // the next one.
    if (state == GO_TO_NODE) {
        Patrol();
    } else if (state == POINT_ON_TARGET) {
        Fight();
    } else if (state == FIND_LAST_TARGET) {
        Search();
    } else if (state == LOOK_AROUND) {
        LookAround();
    } else if (state == PLAYER_ON_HEAD) {
        // The eyes do not choose anew in this state, so the bot keeps to the enemy that brought it
        // here.
        AttackTarget();
        if (ProjectedDistance() > onHeadDistance)
            SwitchState(GO_TO_NODE);
    }

    myAim->target = eyes->currentTarget ? aimMark : nullptr;
    if (eyes->currentTarget)
        aimMark->SetPosition(BotEyes::AimPoint(eyes->currentTarget));
    SetAnimations(move_vector);
}

bool BotController::HuntsPlayer() const
{
    return alwaysSeePlayer && GlobalVariables::myPlayer && !GlobalVariables::isDead;
}

// The checks go on after a switch, so the last one that holds wins: a bot that starts to hunt and
// sees an enemy in the same update ends in POINT_ON_TARGET.
void BotController::Patrol()
{
    if (HuntsPlayer())
        SwitchState(FIND_LAST_TARGET);
    if (target && Distance(Object().Position(), target->Position()) < arrivalDistance)
        SwitchState(GO_TO_NODE);
    if (eyes->SelectTarget())
        SwitchState(POINT_ON_TARGET);
    // Has to come last, since a switch above clears the vector.
    move_vector = Axis::forward;
}

void BotController::Fight()
{
    if (const Ref<SceneObject> enemy = eyes->currentTarget) {
        // Stored while there is a target, because FIND_LAST_TARGET walks to this place once it is
        // lost.
        lastTargetPosition = enemy->Position();
        const bool chasing = ProjectedDistance() > shootDistance;
        SetNavSync(chasing);
        move_vector = chasing ? Axis::forward : Vec3{};
        if (chasing) {
            StopShooting();
            nav->SetDestination(lastTargetPosition);
        } else {
            AttackTarget();
            if (botType == BotType::GUNNER)
                Strafe();
        }
    }
    if (!eyes->SelectTarget()) {
        // Strafing on the same way would lose the target again at once, and the bot would tremble at the corner.
        strafeDir = -strafeDir;
        SwitchState(FIND_LAST_TARGET);
    }
    // When the target was just lost the distance is 100, so this cannot override the switch above.
    if (ProjectedDistance() < onHeadDistance)
        SwitchState(PLAYER_ON_HEAD);
}

void BotController::Search()
{
    if (HuntsPlayer())
        nav->SetDestination(GlobalVariables::myPlayer->Position());
    if (eyes->SelectTarget())
        SwitchState(POINT_ON_TARGET);
    // A bot that always sees the player does not give up on arrival.
    if (nav->RemainingDistance() < arrivalDistance && !alwaysSeePlayer)
        SwitchState(GO_TO_NODE);
    move_vector = Axis::forward;
}

void BotController::LookAround()
{
    Object().Rotate({0, rotateSpeed * Time::Delta(), 0});
    if (eyes->SelectTarget())
        SwitchState(POINT_ON_TARGET);
}

float BotController::ProjectedDistance() const
{
    const Ref<SceneObject> enemy = eyes->currentTarget;
    // The 100 stands for "far": it ends PLAYER_ON_HEAD and never passes for contact.
    return enemy ? Length(ProjectOnPlane(enemy->Position() - Object().Position(), Axis::up)) : 100;
}

void BotController::AttackTarget()
{
    if (!eyes->currentTarget || !myWeapon)
        return;
    const Quat wanted = Quat::Look(BotEyes::AimPoint(eyes->currentTarget) - rotator_arms->Position());
    // The trigger is held only while the arms point near enough to the target, within 10 degrees
    // for a gunner and 90 for the others.
    myWeapon->IsShooting = Angle(wanted, rotator_arms->Rotation()) < (botType == BotType::GUNNER ? 10 : 90);
}

void BotController::StopShooting()
{
    if (myWeapon)
        myWeapon->ShootingEnd();
}

void BotController::Strafe()
{
    // It strafes along the world's x axis whichever way it faces, so that is where it looks for walls and drops.
    const Vec3 from = Object().Position() + Axis::up, side = Axis::right * strafeDir;
    const auto meets = [&](Vec3 direction) {
        return Physics::CastRay({from, Normalized(direction)}, 2,
            LayerMask::Of("Default", "Terrain", "IgnoreDetailGenerator"), Triggers::Skip)
            .has_value();
    };
    // Turns round at a wall within 2 to the side, or where the slanted ray finds no floor. That
    // ray starts 1 above the origin and ends about 0.9 to the side and 0.8 below it, so a low step
    // does not count as a drop.
    if (meets(side) || !meets(side - Axis::up * 2))
        strafeDir = -strafeDir;
    anim->SetBool("Walk", true);
    move_vector = {strafeDir * strafeSpeed * 2, 0, 0};
}

void BotController::SetAnimations(Vec3 move)
{
    // The axes are crossed: forward movement feeds "moveX" and sideways movement feeds "moveY".
    anim->SetFloat("moveX", move.z);
    anim->SetFloat("moveY", Clamp(move.x, -1, 1));
}

void BotController::OnPhysicsStep()
{
    if (state != DEAD && state != PLAYER_ON_HEAD && hp > 0)
        InputMovement(move_vector);
}

void BotController::InputMovement(Vec3 move)
{
    const Vec3 velocity = move * (walkSpeed * Time::Delta());
    // The vertical part is kept, so that falling goes on while the bot walks.
    myRigidbody->velocity = {velocity.x, myRigidbody->velocity.y, velocity.z};
}

void BotController::GetDamage(float damageAmount, const std::string& nameWeapon)
{
    if (state == DEAD)
        return;
    // A hit interrupts walking only; a bot that is already fighting carries on.
    if (state == GO_TO_NODE || state == FIND_LAST_TARGET)
        SwitchState(LOOK_AROUND);
    // With 45 of 50 left, a damage of -10 gives 50 and not 55.
    hp = std::min(hp - damageAmount, maxHP);
    lastNameWeaponDamage = nameWeapon;
    damageEffects->CheckEffects(damageAmount, 0, nameWeapon);
    // An effect's first tick may have killed it already.
    if (hp <= 0 && state != DEAD) {
        SwitchState(DEAD);
        Events::BotDie(VirtualPlayer);
    }
}

bool BotController::IsShooting() const { return myWeapon && myWeapon->IsShooting; }

void BotController::TakeWeapon(const std::string& newWeapon)
{
    PropManager::DestroyAllChildren(weaponPoint);
    const Ref<SceneObject> model =
        Instantiate(AssetBundles::AssetBundlesLoader::LoadPrefabFromBundle("weaponprefabs", newWeapon), weaponPoint);
    model->SetName(newWeapon);
    model->SetLocalPosition({});
    model->SetLocalRotation({});
    PropManager::SetLayerRecursively(model, 0);

    myWeapon = model->GetOrAdd<BotWeapon>();
    myWeapon->BotAccuracy = botAccuracy;
    myWeapon->DamageCoeff = damageCoeff;
    // Init reads MyBot, so the owner has to be set before that call.
    myWeapon->MyBot = this;
    myWeapon->Eyes = eyes;
    myWeapon->Init(anim, model->Get<WeaponController>(), nullptr);
    anim->SetInteger("weapon", myWeapon->Controller->CharacterAnimation);
    anim->SetTrigger("reload");
}
