/*
 * Runs the boss as a small state machine, with volleys, drone waves and the final explosions as
 * routines beside the flight. SetupSpecs has to come before the fight, since with hp at zero
 * Hitted ignores every hit; SwitchState to COMBAT then starts it. Each frame OnUpdate flies toward
 * a waypoint, turns to the target and starts volleys, while Hitted takes the damage and may start
 * a wave or call Die. The immortal flag links the two sides: during a wave it blocks both damage
 * and new volleys.
 */
#include "game/story/mission/boss.h"

#include "game/character/damage/damage_getter.h"
#include "game/core/global_variables.h"
#include "game/story/mission/actors.h"
#include "game/story/mission/drone.h"
#include "game/story/mission/zuridivs.h"
#include "game/story/presentation/scenery.h"
#include "platform/animation/animator.h"
#include "platform/base/random.h"
#include "platform/physics/body.h"

namespace StoryMode {
namespace {

constexpr int volley = 5;
// Drones for each lane, not in all: SpawnDrones launches this many in three lanes, so the first
// threshold brings 1 * 3 = 3 drones and the last 3 * 3 = 9.
constexpr int dronesOfWave[] = {1, 2, 3, 3}; ///< By threshold.
constexpr float effectScatter = 7;

} // namespace

void Boss::Describe(Fields& fields)
{
    fields.Add("spaceShip", spaceShip);
    fields.Add("paraZuridivsPoints", paraZuridivsPoints);
    fields.Add("myRigidbody", myRigidbody);
    fields.Add("anim", anim);
    fields.Add("gunTargeter", gunTargeter);
    fields.Add("damageGetter", damageGetter);
    fields.Add("hitPrefab", hitPrefab);
    fields.Add("explosionPrefab", explosionPrefab);
    fields.Add("dronePrefab", dronePrefab);
    fields.Add("zuridivPrefab", zuridivPrefab);
    fields.Add("paraZuridivPrefab", paraZuridivPrefab);
    fields.Add("gunFlares", gunFlares);
    fields.Add("gunBarrel", gunBarrel);
    fields.Add("waypointsParent", waypointsParent);
}

void Boss::OnCreate()
{
    animRunAway = spaceShip->Get<Animator>();
    damageGetter->onHitted.Subscribe(this, &Boss::Hitted);
    nameId = BecomeAttacker(Object());
    waypoints = waypointsParent->Children();
}

void Boss::SetupSpecs()
{
    const ZuridivInvasionController::ZuridivAttackData& data = ZuridivInvasionController::data;
    hp = data.bossHp;
    // With 1000 health these are 800, 600, 400 and 200. They must fall in order, because Hitted
    // tests only the one at hpBarrierCurrent.
    hpBarriers = {hp * 0.8f, hp * 0.6f, hp * 0.4f, hp * 0.2f};
    rapidZuridivs = data.bossRapidZuridivs;
    rapidParaZuridivs = data.bossRapidParaZuridivs;
    damageZuridivs = data.bossDamageZuridiv;
    damageParaZuridivs = data.bossDamageParaZuridiv;
    damageFromTurrets = data.turretDamage;
}

void Boss::SetTarget(Ref<SceneObject> newTarget) { target = gunTargeter->target = newTarget; }

void Boss::SwitchState(State newState)
{
    // This can cut a volley while the flare is lit, or a wave while immortal is set, so both are
    // reset here. Without that the ship could stay invulnerable.
    StopAllRoutines();
    gunFlares->SetActive(false);
    immortal = false;
    if (newState == State::COMBAT) {
        SetTarget(GlobalVariables::myPlayer);
        rapidZuridivsCur = rapidZuridivs;
        // The first volley from the hatches waits half as long as the later ones: with a
        // rapidParaZuridivs of 12, 6 seconds.
        rapidParaZuridivsCur = rapidParaZuridivs * 0.5f;
        targetWaypoint = Random::Element(waypoints);
        anim->SetTrigger(animLoadGun);
    }
    state = newState;
}

void Boss::OnUpdate()
{
    if (state != State::COMBAT || !target)
        return;
    // The draw may give the same waypoint again; the ship is then still within 3 of it and draws
    // anew next frame.
    if (Distance(Object().Position(), targetWaypoint->Position()) < 3)
        targetWaypoint = Random::Element(waypoints);
    // Goes before FaceToPlayer, which turns by the speedCurrent set here.
    MoveToTarget(false);
    FaceToPlayer();
    // Holds back new volleys only; one that is already running goes on to its last bomb.
    if (immortal)
        return;
    ShootZuridivs();
    ShootParaZuridivs();
}

void Boss::MoveToTarget(bool inverse)
{
    const Vec3 way = targetWaypoint->Position() - Object().Position();
    speedCurrent = ApproachSpeed(flySpeedHor, Length(way), distToSlowdown);
    myRigidbody->AddForce(
        Normalized(way) * (speedCurrent * Time::Delta() * (inverse ? -1 : 1)), ForceMode::VelocityChange);
}

void Boss::FaceToPlayer()
{
    TurnToward(Object(), target->Position() - Object().Position(), Clamp01(speedCurrent * Time::Delta()));
}

void Boss::ShootZuridivs()
{
    if (ShotIsDue(rapidZuridivsCur, rapidZuridivs))
        Run(SpawnZuridivs(volley));
}

void Boss::ShootParaZuridivs()
{
    if (ShotIsDue(rapidParaZuridivsCur, rapidParaZuridivs))
        Run(SpawnParaZuridivs(volley));
}

Routine Boss::SpawnZuridivs(int count)
{
    for (int i = 0; i < count; ++i) {
        gunFlares->SetActive(true);
        co_await Seconds(0.1);
        SpawnZuridiv();
        gunFlares->SetActive(false);
        co_await Seconds(0.6);
    }
}

void Boss::SpawnZuridiv() const
{
    const Vec3 place = gunBarrel->Position() + Random::InsideUnitSphere() * 3;
    const Ref<SceneObject> bomb = Instantiate(zuridivPrefab, place, gunBarrel->Rotation());
    ArmBomb(*bomb, damageZuridivs, nameId);
    bomb->Get<ZuridivController>()->attackMyPlayer = true;
    bomb->Get<Body>()->AddForce(gunBarrel->Forward() * Random::Range(50.f, 60.f), ForceMode::Impulse);
}

Routine Boss::SpawnParaZuridivs(int count)
{
    for (int i = 0; i < count; ++i) {
        SpawnParaZuridiv();
        co_await Seconds(0.6);
    }
}

void Boss::SpawnParaZuridiv() const
{
    const Ref<SceneObject> hatch = Random::Element(paraZuridivsPoints);
    const Ref<SceneObject> bomb = Instantiate(paraZuridivPrefab, hatch->Position(), hatch->Rotation());
    ArmBomb(*bomb, damageParaZuridivs, nameId);
    const Ref<ParaZuridiv> hamster = bomb->Get<ParaZuridiv>();
    hamster->speed *= 1.5f;
    hamster->speedUp *= 1.3f;
}

void Boss::Hitted(float damage, Vec3 hitPoint)
{
    if (hp <= 0 || immortal)
        return;
    // With a turret damage of 100, a hit of 150 takes off 30, but one of 100 takes off all 100.
    // TurretAttack passes exactly damageFromTurrets, so it counts in full.
    hp -= damage > damageFromTurrets ? damage / 5 : damage;
    Instantiate(hitPrefab, hitPoint + Random::InsideUnitSphere() * effectScatter, {});
    if (hp <= 0) {
        Die();
    } else if (hpBarrierCurrent < hpBarriers.size() && hp < hpBarriers[hpBarrierCurrent]) {
        anim->SetTrigger("pain");
        // One hit starts one wave at most. If it takes the boss from 850 to 550 of 1000, past both
        // 800 and 600, the second wave waits for the next hit that counts.
        Run(SpawnDrones(dronesOfWave[hpBarrierCurrent++]));
    }
}

Routine Boss::SpawnDrones(int count)
{
    immortal = true;
    for (int lane = 0; lane < 3; ++lane) {
        co_await Seconds(1);
        for (int i = 0; i < count; ++i)
            SpawnDrone(lane);
    }
    anim->SetTrigger("idle");
    immortal = false;
}

void Boss::SpawnDrone(int group) const
{
    // A little apart, or the drones of a wave would fly as one.
    const Vec2 apart = Random::InsideUnitCircle() * 4;
    const Vec3 place = Object().Position() + Vec3(apart.x, 0, apart.y);
    const Ref<Drone> drone = Instantiate(dronePrefab, place, Object().Rotation())->Get<Drone>();
    drone->group = group;
    drone->SetupSpecs();
    // SetupSpecs overwrites the speed, so the boost has to come after it.
    drone->flySpeedHor *= 1.4f;
    drone->SwitchState(Drone::State::SEARCH_TARGET);
}

void Boss::Die()
{
    ZuridivInvasionController::instance->bossFight.EndFight();
    anim->SetTrigger("dead");
    if (animRunAway)
        animRunAway->SetTrigger("dead");
    // Stops all routines, so BigBoom has to be started after it.
    SwitchState(State::DIED);
    Run(BigBoom());
}

Routine Boss::BigBoom()
{
    for (int i = 0; i < 30; ++i) {
        Instantiate(explosionPrefab, spaceShip->Position() + Random::InsideUnitSphere() * effectScatter, {});
        co_await Seconds(0.5);
    }
}

} // namespace StoryMode
