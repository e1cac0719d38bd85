/*
 * Drives the mission's allies: soldiers that walk between waypoints and shoot at drones, hostages
 * that run in panic until they are kidnapped, and turrets that fire at the boss. Each is a state
 * machine whose SwitchState ends the old state's routines and prepares the new state, while the
 * update hooks act on it and ask for the next switch. Soldiers and turrets read the drones, the
 * boss and the cards from the shared mission instance.
 */
#include "game/story/mission/allies.h"

#include "game/combat/weapons/weapon_controller.h"
#include "game/core/global_variables.h"
#include "game/core/util/scene_helpers.h"
#include "game/story/mission/actors.h"
#include "game/story/mission/aiming_turret.h"
#include "game/story/mission/boss.h"
#include "game/story/mission/drone.h"
#include "game/story/presentation/scenery.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/physics/body.h"

namespace StoryMode {

using Mission = ZuridivInvasionController;

void Soldier::Describe(Fields& fields)
{
    fields.Add("waypointsParent", waypointsParent);
    fields.Add("pointer", pointer);
    fields.Add("myRigidbody", myRigidbody);
    fields.Add("anim", anim);
    fields.Add("trailPrefab", trailPrefab);
    fields.Add("soundShoot", soundShoot);
    fields.Add("soundReload", soundReload);
    fields.Add("speedRun", speedRun);
    fields.Add("shootDistance", shootDistance);
    fields.Add("weapon", weapon);
    fields.Add("aimSpeed", aimSpeed);
}

void Soldier::OnCreate()
{
    ammoCurrent = ammoDefault;
    pointerStartPos = pointer->LocalPosition();
    weaponPoint = Object().FindDescendant("Weapon_Point_Right");
    rotator_arms = Object().FindDescendant("Arms_Parent");
    rotator_head = Object().FindDescendant("Head_Parent");
    // Waypoints are drawn from these at random, so the parent needs at least one child.
    waypoints = waypointsParent->Children();
    allInScene.emplace_back(this);
}

void Soldier::TakeWeapon()
{
    // LOOK_AT_PLAYER takes a weapon on every switch, so the previous gun has to go first or guns
    // would pile up in the hand.
    PropManager::DestroyAllChildren(weaponPoint);
    Log::Error("Soldier:: TakeWeapon");
    const Ref<SceneObject> gun = PropManager::InstantiateGO(weapon, weaponPoint);
    PropManager::SetLayerRecursively(gun, 0);
    const int grip = gun->Get<WeaponController>()->CharacterAnimation;
    anim->SetInteger("weapon", grip);
    // The grip number also picks the animation: 3 plays "Reload_3".
    anim->CrossFade("Reload_" + ToText(grip), 0);
    gunBarrel = gun->FindDescendant("FirePoint");
    gunFlare = gun->FindDescendant("Flare");
}

void Soldier::SwitchState(State newState)
{
    StopAllRoutines();
    // Stopping the routines may cut a reload short, and a flag left true would keep the soldier
    // from ever shooting again. The ammunition stays as it was, so an empty gun starts a new
    // reload at the next due shot.
    reloading = false;
    target = {};
    state = newState;
    if (state == State::ATTACK_TARGET) {
        if (!gunBarrel)
            TakeWeapon();
        waypoint = Random::Element(waypoints);
        for (const Ref<Drone>& drone : Mission::instance->currentMission->drones) {
            if (drone)
                enemies.push_back(drone->spaceShip);
        }
        // With no drones left the target stays empty, and OnLateUpdate then turns the soldier to
        // the player.
        PickTarget();
        anim->SetBool("Walk", true);
    } else if (state == State::LOOK_AT_PLAYER) {
        TakeWeapon();
        target = GlobalVariables::myPlayer;
        anim->SetBool("Walk", false);
    }
}

void Soldier::OnLateUpdate()
{
    constexpr float forgetDistance = 25;
    Aim();
    if (state != State::ATTACK_TARGET)
        return;
    // A target over 25 units away is replaced at random. The new one may be as far off, and then
    // the draw is repeated next frame. Only an empty enemy list ends the attack.
    if ((!target || Distance(target->Position(), Object().Position()) > forgetDistance) && !PickTarget())
        return SwitchState(State::LOOK_AT_PLAYER);
    Walk();
    // The order matters: the countdown runs only while the shot is clear, but it also runs during
    // a reload, where a shot that falls due is skipped and the countdown starts again.
    if (HasClearShot() && ShotIsDue(rapidCurrent, rapidDefault) && !reloading)
        Run(ammoCurrent < 1 ? Reloading() : Shooting());
}

bool Soldier::PickTarget()
{
    // References to ships destroyed since the last pick are empty by now and must not be drawn.
    std::erase(enemies, nullptr);
    if (!enemies.empty())
        target = Random::Element(enemies);
    return !enemies.empty();
}

void Soldier::Aim()
{
    const float glide = aimSpeed * Time::Delta();
    if (target) {
        const bool facesPlayer = state == State::LOOK_AT_PLAYER;
        // Closer than 1.2 units across the ground the soldier holds its pose, since small steps of
        // the player would swing the direction widely.
        if (facesPlayer && Length(ProjectOnPlane(target->Position() - Object().Position(), Axis::up)) < 1.2f)
            return;
        // A character's origin is at its feet.
        const Vec3 goal = target->Position() + Axis::up * (facesPlayer ? 1.f : 0.f);
        pointer->SetPosition(SlerpVector(pointer->Position(), goal, glide));
    } else {
        pointer->SetLocalPosition(SlerpVector(pointer->LocalPosition(), pointerStartPos, glide));
    }

    const Vec3 direction = Normalized(pointer->Position() - rotator_arms->Position());
    // A level aim gives a pitch of 0, and one 30 degrees above the horizon gives -30.
    const Vec3 pitch(Angle(direction, Axis::up) - 90, 0, 0);
    rotator_arms->SetLocalEuler(pitch);
    rotator_head->SetLocalEuler(pitch);
    TurnToward(myRigidbody->Object(), direction, speedRotate * Time::Delta());
}

void Soldier::Walk()
{
    const Vec3 way = waypoint->Position() - Object().Position();
    const Vec3 direction = Normalized(way);
    anim->SetFloat("moveX", direction.z);
    anim->SetFloat("moveY", direction.x);
    SceneObject& body = myRigidbody->Object();
    // Dropping the height after normalizing slows the walk toward a waypoint at another height: 3
    // units across and 4 up leave 0.6 of the speed.
    body.SetPosition(body.Position() + ProjectOnPlane(direction, Axis::up) * speedRun * Time::Delta());
    // This distance includes height, so a waypoint must lie less than 2 units above or below the
    // soldier's origin to be reached.
    if (Length(way) < 2)
        waypoint = Random::Element(waypoints);
}

bool Soldier::HasClearShot() const
{
    // Needs a target, which OnLateUpdate makes sure of first. The target is the drone's ship, so
    // the drone itself is looked up among its parents.
    const Ref<Drone> drone = target->GetInParents<Drone>();
    const Vec3 way = target->Position() - rotator_arms->Position();
    return drone && drone->state != Drone::State::IDLE && Angle(rotator_arms->Forward(), way) < 3
        && Length(way) <= shootDistance;
}

Routine Soldier::Shooting()
{
    --ammoCurrent;
    Get<SoundSource>()->PlayOneShot(soundShoot);
    gunFlare->SetActive(true);
    Instantiate(trailPrefab, gunBarrel->Position(), Quat::Look(pointer->Position() - gunBarrel->Position()));
    co_await Seconds(0.1);
    gunFlare->SetActive(false);
}

Routine Soldier::Reloading()
{
    // Set before the wait, so that a shot falling due within the 2.5 seconds does not start a
    // second reload.
    reloading = true;
    Get<SoundSource>()->PlayOneShot(soundReload);
    anim->SetTrigger("reload");
    co_await Seconds(2.5);
    ammoCurrent = ammoDefault;
    reloading = false;
}

void Hostage::Describe(Fields& fields)
{
    fields.Add("type", type);
    fields.Add("waypointsParent", waypointsParent);
    fields.Add("myRigidbody", myRigidbody);
    fields.Add("anim", anim);
    fields.Add("speedRun", speedRun);
}

void Hostage::OnCreate()
{
    waypoints = waypointsParent->Children();
    allInScene.emplace_back(this);
}

void Hostage::SwitchState(State newState)
{
    StopAllRoutines();
    anim->SetBool(ANIM_KIDNAPPED_BOOL, newState == State::KIDNAPPED);
    if (newState == State::IDLE) {
        anim->SetTrigger("safe");
        if (type == Type::CAT)
            Run(CatCustomActions());
    } else if (newState == State::PANIC_RUN) {
        // The member still holds the old state here, which is why it is assigned at the very end.
        if (state == State::IDLE)
            anim->SetTrigger(ANIM_TRIGGER_RUN);
        // If kidnapped stayed true, OnUpdate would send the hostage straight back to KIDNAPPED.
        kidnapped = targeted = false;
        target = Random::Element(waypoints);
    }
    state = newState;
}

void Hostage::OnUpdate()
{
    // Clearing the flag frees the hostage, which starts running within the same frame, as the
    // checks below now see PANIC_RUN.
    if (state == State::KIDNAPPED && !kidnapped)
        SwitchState(State::PANIC_RUN);
    if (state != State::PANIC_RUN)
        return;
    if (kidnapped)
        return SwitchState(State::KIDNAPPED);
    SceneObject& body = myRigidbody->Object();
    TurnToward(body, target->Position() - body.Position(), speedRotate * Time::Delta());
    // The hostage runs where it faces and not straight at the waypoint, so it bends round while it
    // turns.
    body.Translate(Axis::forward * speedRun * Time::Delta());
    if (Distance(target->Position(), Object().Position()) < DISTANCE_TO_WAYPOINT)
        target = Random::Element(waypoints);
}

Routine Hostage::CatCustomActions()
{
    // Ends only when SwitchState stops all routines.
    while (true) {
        co_await Seconds(Random::Range(3.f, 6.f));
        anim->SetFloat("actionSelector", Random::Value());
        anim->SetTrigger("action");
    }
}

void Turret::Describe(Fields& fields)
{
    fields.Add("turret", turret);
    fields.Add("shield", shield);
    fields.Add("gunFlare", gunFlare);
    fields.Add("gunBarrel", gunBarrel);
    fields.Add("rocketPrefab", rocketPrefab);
    fields.Add("soundShoot", soundShoot);
    fields.Add("anim", anim);
    fields.Add("gunRotator", gunRotator);
}

void Turret::OnCreate()
{
    turret->SetEnabled(false);
    SwitchState(State::DISABLED);
}

void Turret::CheckPlayerHasCard()
{
    if (int& cards = Mission::instance->bossFight.cards; cards > 0) {
        --cards;
        SwitchState(State::ENABLING);
    }
}

void Turret::ShotBy(Ref<Drone> drone)
{
    // Removing the drone first keeps it in the list once, however often it hits.
    std::erase(drones, drone);
    drones.push_back(drone);
    // In other states the drone is just remembered, so a turret that is still loading goes on
    // loading.
    if (state == State::ENABLED)
        SwitchState(State::ATTACKED_BY_DRONE);
}

void Turret::SwitchState(State newState)
{
    // A load cut short must not switch the turret to ENABLED later.
    loading.Stop();
    state = newState;
    shield->SetActive(state == State::DISABLED || state == State::ATTACKED_BY_DRONE);
    gunRotator->SetEnabled(state == State::ENABLED);
    turret->target = state == State::ENABLED ? Mission::instance->bossFight.bossAI->spaceShip : nullptr;
    if (state == State::ENABLING)
        loading = Run(Enabling());
}

Routine Turret::Enabling()
{
    turret->SetEnabled(true);
    // Makes the first shot due as soon as the turret is enabled.
    rapidCurrent = 0;
    // The setting is in shots a minute: 30 gives one every 2 seconds.
    rapidDefault = 60 / Mission::data.turretRapid;
    anim->SetTrigger("load");
    co_await Seconds(2);
    // This switch stops the very routine that makes it, so it has to be the last step.
    SwitchState(State::ENABLED);
}

void Turret::OnUpdate()
{
    if (state == State::ENABLED && ShotIsDue(rapidCurrent, rapidDefault))
        Run(Shooting());
    if (state == State::ATTACKED_BY_DRONE) {
        // A destroyed drone leaves an empty reference. When the last attacker is gone, the turret
        // loads for 2 seconds again before it fires.
        std::erase(drones, nullptr);
        if (drones.empty())
            SwitchState(State::ENABLING);
    }
}

Routine Turret::Shooting()
{
    constexpr float hitChance = 0.7f;
    Get<SoundSource>()->PlayOneShot(soundShoot);
    gunFlare->SetActive(true);
    Instantiate(rocketPrefab, gunBarrel->Position(), gunBarrel->Rotation())->SetLocalScale({2, 2, 1});
    // The hit is rolled at launch and does not wait for the rocket's flight; about 7 shots in 10
    // count. The target is set, because shots start only in ENABLED.
    if (Random::Value() < hitChance)
        Mission::instance->bossFight.bossAI->TurretAttack(turret->target->Position());
    co_await Seconds(0.05);
    gunFlare->SetActive(false);
}

} // namespace StoryMode
