/*
 * Steers a drone from its arrival to its end, with SwitchState starting each state and OnUpdate
 * doing that state's work every frame. SearchTargets is the hub: it picks a free hostage, else the
 * area's soldier, or in the boss fight a turret or the player. A hostage leads on through KIDNAP,
 * FLY_UP and FLY_OUT, another target to ATTACK_TARGET. Drones share the hostages' flags and their
 * area's counters, and whether shot down or escaped they finish in LeaveTheFight.
 */
#include "game/story/mission/drone.h"

#include "game/character/damage/damage_getter.h"
#include "game/character/player_manager_2.h"
#include "game/core/global_variables.h"
#include "game/core/util/scene_helpers.h"
#include "game/story/mission/actors.h"
#include "game/story/mission/allies.h"
#include "game/story/mission/boss.h"
#include "game/story/presentation/scenery.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/base/random.h"
#include "platform/physics/body.h"

namespace StoryMode {

using Mission = ZuridivInvasionController;

void Drone::Describe(Fields& fields)
{
    fields.Add("group", group);
    fields.Add("spaceShip", spaceShip);
    fields.Add("kidnapToBase", kidnapToBase);
    fields.Add("myRigidbody", myRigidbody);
    fields.Add("anim", anim);
    fields.Add("gunTargeter", gunTargeter);
    fields.Add("damageGetter", damageGetter);
    fields.Add("hitPrefab", hitPrefab);
    fields.Add("explosionPrefab", explosionPrefab);
    fields.Add("trailPrefab", trailPrefab);
    fields.Add("gunFlares", gunFlares);
    fields.Add("shield", shield);
    fields.Add("gunBarrel", gunBarrel);
    fields.Add("soundShoot", soundShoot);
    fields.Add("heightOnStart", heightOnStart);
    fields.Add("heightOnTarget", heightOnTarget);
    fields.Add("heightFlyToBase", heightFlyToBase);
    fields.Add("distToKidnap", distToKidnap);
    fields.Add("distShoot", distShoot);
}

void Drone::OnCreate()
{
    // A drone created during the boss fight keeps myMission null, and the later code tells the two
    // fights apart by that. Otherwise group must be a valid index of saveMissions, or at() throws.
    if (!Mission::instance->bossFight.started)
        myMission = &Mission::instance->saveMissions.at(static_cast<std::size_t>(group));
    heightCurrent = heightOnStart;
    HoldHeight();
    damageGetter->onHitted.Subscribe(this, &Drone::Hitted);
    nameId = BecomeAttacker(Object());
    allInScene.emplace_back(this);
}

void Drone::OnDestroy()
{
    std::erase(allInScene, Ref(this));
    // For a drone destroyed without LeaveTheFight. After LeaveTheFight the state is IDLE, and this
    // does nothing.
    ReleaseHostage();
}

void Drone::SetupSpecs()
{
    const Mission::ZuridivAttackData& data = Mission::data;
    hp = data.droneHp;
    flySpeedHor = data.droneSpeed;
    flySpeedVer = data.droneSpeed / 3;
    shootingAccuracy = data.droneAccuracy;
    rapidDefault = data.droneRapid;
    damage = data.droneDamage;
}

void Drone::SetTarget(Ref<SceneObject> newTarget, TargetType type)
{
    target = gunTargeter->target = newTarget;
    targetType = type;
}

void Drone::SwitchState(State newState)
{
    // May cut Shooting in the middle of its flash, so the flare is put out here. Before a switch
    // to KIDNAP the target must already be a hostage, because StartRay uses it at once.
    StopAllRoutines();
    gunFlares->SetActive(false);
    state = newState;
    if (state == State::ATTACK_TARGET)
        anim->SetTrigger("gun");
    else if (state == State::KIDNAP)
        StartRay();
    else if (state == State::SEARCH_TARGET)
        Run(SearchTargets());
}

void Drone::StartRay()
{
    // The body stays kinematic through the climb and the flight out, where positions are set
    // directly; SearchTargets frees it again.
    myRigidbody->SetKinematic(true);
    anim->SetTrigger("ray");
    PropManager::SetCollidersRecursively(target, false);
    target->Get<Hostage>()->kidnapped = true;
    target->Get<Body>()->SetKinematic(true);
}

void Drone::ReleaseHostage()
{
    // The state is tested, so a caller must release before changing it. In FLY_OUT nothing is
    // given back, as FlyOut destroys the hostage.
    if (!target || (state != State::KIDNAP && state != State::FLY_UP))
        return;
    const Ref<Hostage> hostage = std::exchange(target, {})->Get<Hostage>();
    PropManager::SetCollidersRecursively(&hostage->Object(), true);
    hostage->Get<Body>()->SetKinematic(false);
    hostage->kidnapped = hostage->targeted = false;
}

Ref<Hostage> Drone::NearestFreeHostage() const
{
    Ref<Hostage> nearest;
    if (!myMission)
        return nearest;
    float least = infinity;
    for (const Ref<Hostage>& hostage : myMission->hostages) {
        if (!hostage || hostage->kidnapped || hostage->targeted)
            continue;
        if (const float distance = Distance(hostage->Object().Position(), Object().Position()); distance < least) {
            least = distance;
            nearest = hostage;
        }
    }
    return nearest;
}

Routine Drone::SearchTargets()
{
    shield->SetActive(false);
    myRigidbody->SetKinematic(false);
    target = {};
    // The random wait spreads out the choices of drones that start searching together.
    co_await Seconds(Random::Range(0.2f, 0.4f));

    if (const Ref<Hostage> hostage = NearestFreeHostage()) {
        // Claimed with no wait after the search, so another drone cannot pick the same hostage in
        // between.
        hostage->targeted = true;
        SetTarget(&hostage->Object(), TargetType::HOSTAGE);
        SwitchState(State::MOVE_TO_HOSTAGE);
        co_return;
    }
    if (myMission) {
        SetTarget(&myMission->soldier->Object(), TargetType::SOLDIER);
    } else {
        const Ref<Turret> turret = Mission::instance->bossFight.turrets.at(static_cast<std::size_t>(group));
        if (turret->state == Turret::State::ENABLED)
            SetTarget(&turret->Object(), TargetType::TURRET);
        else if (GlobalVariables::myPlayer)
            SetTarget(GlobalVariables::myPlayer, TargetType::PLAYER);
        else
            co_return;
    }
    SwitchState(State::ATTACK_TARGET);
}

void Drone::OnUpdate()
{
    if (state == State::IDLE || state == State::SEARCH_TARGET)
        return;
    if (state != State::FLY_IN && !target)
        return SwitchState(State::SEARCH_TARGET);

    switch (state) {
    case State::FLY_IN:
        HoldHeight();
        if (heightCurrent > heightOnTarget)
            heightCurrent -= flySpeedVer * Time::Delta();
        else
            SwitchState(State::SEARCH_TARGET);
        break;
    case State::MOVE_TO_HOSTAGE:
        MoveToTarget(false);
        if (Distance(Object().Position(), target->Position()) <= distToKidnap && heightCurrent <= heightOnTarget)
            SwitchState(State::KIDNAP);
        break;
    case State::KIDNAP:
        // Covers a share of the way still left, so the pull slows as it nears the ship; coming
        // within distHostageToShip is what ends it.
        target->SetPosition(SlerpVector(target->Position(), spaceShip->Position(), speedKidnap * Time::Delta()));
        if (Distance(target->Position(), spaceShip->Position()) <= distHostageToShip)
            SwitchState(State::FLY_UP);
        break;
    case State::ATTACK_TARGET: Attack(); break;
    case State::FLY_UP: Climb(); break;
    case State::FLY_OUT: FlyOut(); break;
    case State::IDLE:
    case State::SEARCH_TARGET: break;
    }
}

void Drone::HoldHeight() const
{
    const Vec3 ground = Object().Position();
    spaceShip->SetPosition({ground.x, heightCurrent, ground.z});
}

void Drone::HangHostage() const { target->SetPosition(spaceShip->Position() - Axis::up * distHostageToShip); }

void Drone::MoveToTarget(bool inverse)
{
    const Vec3 way = target->Position() - Object().Position();
    const Vec3 step = Normalized(way) * ApproachSpeed(flySpeedHor, Length(way), distToSlowdown) * Time::Delta();
    myRigidbody->AddForce(inverse ? -step : step, ForceMode::VelocityChange);
}

void Drone::Attack()
{
    const float distance = Distance(Object().Position(), target->Position());
    // With distShoot at 8 the drone closes in from beyond 9, fires within 9, and also backs off
    // when nearer than about 2.7.
    if (distance > distShoot + 1) {
        MoveToTarget(false);
    } else {
        if (ShotIsDue(rapidCurrent, rapidDefault))
            Run(Shooting());
        if (distance < distShoot / 3)
            MoveToTarget(true);
    }
    // A hostage let go by another drone is free again, so kidnapping takes over from fighting. In
    // the boss fight this finds none.
    if (NearestFreeHostage())
        SwitchState(State::SEARCH_TARGET);
}

Routine Drone::Shooting()
{
    Get<SoundSource>()->PlayOneShot(soundShoot);
    Instantiate(trailPrefab, gunBarrel->Position(), gunBarrel->Rotation());
    // Only the player loses health here: the soldier is just given the ship to aim at, and the
    // turret is told which drone shot it. The trail appears even when the shot misses.
    if (targetType == TargetType::SOLDIER)
        target->Get<Soldier>()->target = spaceShip;
    else if (targetType == TargetType::TURRET)
        target->Get<Turret>()->ShotBy(this);
    else if (targetType == TargetType::PLAYER && Random::Value() <= shootingAccuracy)
        GlobalVariables::myPlayerManager()->GetDamage(damage, nameId, "");
    gunFlares->SetActive(true);
    co_await Seconds(0.1);
    gunFlares->SetActive(false);
}

void Drone::Climb()
{
    HangHostage();
    // With heightFlyToBase at 50 the hostage is lost above about 16.7. The shield also marks that
    // the loss has been counted, so it counts once. Only a drone with a myMission finds hostages,
    // so the pointer is not null here.
    if (heightCurrent > heightFlyToBase / 3 && !shield->IsActiveSelf()) {
        ++myMission->kidnappedPeople;
        ++Mission::allKidnapped;
        shield->SetActive(true);
        myMission->CheckMission();
    }
    if (heightCurrent < heightFlyToBase)
        heightCurrent += flySpeedVer * Time::Delta();
    else
        SwitchState(State::FLY_OUT);
    HoldHeight();
}

void Drone::FlyOut()
{
    constexpr float baseRadius = 50;
    HangHostage();
    if (Distance(Object().Position(), kidnapToBase->Position()) > baseRadius)
        return Object().SetPosition(
            SlerpVector(Object().Position(), kidnapToBase->Position(), speedKidnap * Time::Delta()));
    target->Destroy();
    LeaveTheFight();
}

void Drone::Hitted(float hitDamage, Vec3 hitPoint)
{
    if (shield->IsActiveSelf() || hp <= 0)
        return;
    // A drone after a hostage keeps to it and only alerts its mates. One at the soldier is in
    // AlertGroup's loop itself and turns on the player with them; one at a turret turns alone.
    if (targetType == TargetType::HOSTAGE || targetType == TargetType::SOLDIER)
        AlertGroup();
    else if (targetType == TargetType::TURRET)
        SetTarget(GlobalVariables::myPlayer, TargetType::PLAYER);
    myRigidbody->AddForce(Object().Rotation() * Normalized(hitPoint - Object().Position()) * 3);
    hp -= hitDamage;
    Instantiate(hitPrefab, hitPoint, {});
    if (hp > 0)
        return;

    if (hitDamage < cleanUpDamage)
        ++Mission::allKills;
    Instantiate(explosionPrefab, hitPoint, {});
    SpawnParaZuridiv();
    LeaveTheFight();
}

void Drone::AlertGroup() const
{
    for (const Ref<Drone>& mate : allInScene) {
        // Drones still flying in hold the default SOLDIER type without having chosen it, so they
        // are left to finish their descent.
        if (mate->group == group && mate->targetType == TargetType::SOLDIER && mate->state != State::FLY_IN) {
            mate->SetTarget(GlobalVariables::myPlayer, TargetType::PLAYER);
            mate->SwitchState(State::ATTACK_TARGET);
        }
    }
}

void Drone::SpawnParaZuridiv() const
{
    // The prefab is the boss's even over a rescue area, so bossAI must be set there too.
    const Ref<SceneObject> original = Mission::instance->bossFight.bossAI->paraZuridivPrefab;
    ArmBomb(*Instantiate(original, spaceShip->Position(), spaceShip->Rotation()), Mission::data.bossDamageParaZuridiv,
        nameId);
}

void Drone::LeaveTheFight()
{
    // Comes first because it depends on the state, which the switch to IDLE overwrites.
    ReleaseHostage();
    SwitchState(State::IDLE);
    // Makes Hitted ignore further hits, so one drone is not counted twice.
    hp = 0;
    Object().Destroy();
    // An escaped drone counts here like one shot down. Outside PROCESS nothing is added, so drones
    // removed later leave the area's count alone.
    if (myMission && myMission->state == Mission::SavePeople::State::PROCESS) {
        ++myMission->killedDrones;
        myMission->CheckMission();
    }
}

} // namespace StoryMode
