/*
 * Decides what a thrown ball does on impact: stick, bounce, burst into flak or lie in wait as a
 * mine. The owner's copy gets the hit in Crush, which either sends the ball on with its guard
 * enabled again or lets VelcroGrenade::Crush fix it in place, restart the fuse and call
 * GrenadeCrushAnimation, where the sphere starts its pulses and the mine its watch. Other clients
 * follow through calls such as SetOnPlayer, CreateArrowsToOther and Boom. Flags guard the steps
 * that both a call and local code can reach.
 */
#include "game/combat/projectiles/velcro_grenade.h"

#include "game/character/player_manager_2.h"
#include "game/combat/effects/blocks_container.h"
#include "game/combat/effects/explosion_effects.h"
#include "game/combat/projectiles/arrow.h"
#include "game/combat/weapons/shots.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/photon_keys.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"

namespace {

constexpr int widestFan = 270;

/// The way on from a surface: mirrored, and once more in a corner.
Ray Rebound(const RayHit& hit, Vec3 velocity)
{
    const Ray away{hit.point, Normalized(Reflect(velocity, hit.normal))};
    // A second surface within one unit counts as a corner. Falling at (3, -4, 0) onto a floor
    // gives the direction (0.6, 0.8, 0); a wall close by with normal (-1, 0, 0) turns it into
    // (-0.6, 0.8, 0), starting from the wall.
    const std::optional<RayHit> corner = CastShot(away, 1, Physics::SceneryLayers(), {});
    return corner ? Ray{corner->point, Reflect(away.direction, corner->normal)} : away;
}

// Cuts toward zero, so 1.239 becomes 1.23. Less than 0.01 is lost on each axis, under 0.018 in
// length, which stays below the 0.05 that a burst is lifted off its surface.
NetworkTypes::VectorData ToHundredths(Vec3 v)
{
    const auto cut = [](float value) { return static_cast<float>(TruncateToInt(value * 100)) / 100; };
    return {cut(v.x), cut(v.y), cut(v.z)};
}

/// Of something that is no part of the scenery.
Ref<DamageGetter> LivingZone(const RayHit& hit)
{
    const Ref<DamageGetter> zone = hit.object->Get<DamageGetter>();
    return zone && zone->TypeDamage() != TypeDamage::Block ? zone : nullptr;
}

} // namespace

void VelcroGrenade::Describe(Fields& fields)
{
    StickingGrenade::Describe(fields);
    fields.Add("velcroObject", _velcroObject);
    fields.Add("friendlyObj", friendlyObj);
    fields.Add("enemyObj", enemyObj);
}

void VelcroGrenade::DescribeCalls(RemoteCalls& calls)
{
    StickingGrenade::DescribeCalls(calls);
    calls.Add("SetOnPlayer", &VelcroGrenade::SetOnPlayer, From::Owner);
}

void VelcroGrenade::OnStart()
{
    const bool teams = ModeController::isOnline && ModeController::isTeamMode;
    ActivateCurrentVisualObj(!IsRemote()
        || (teams && PropManager::GetPlayerInt(View()->Owner(), PhotonKeys::PLAYER_TEAM) == GlobalVariables::myTeam));
    StickingGrenade::OnStart();
}

void VelcroGrenade::OnDestroy()
{
    // After sticking, the visible part hangs under the object that was hit, so it would outlive
    // the grenade. While it is still a child it goes with its parent.
    if (_velcroObject && !_velcroObject->IsUnder(&Object()))
        _velcroObject->Destroy();
}

void VelcroGrenade::ActivateCurrentVisualObj(bool isFriend)
{
    for (const Ref<SceneObject>& look : friendlyObj)
        look->SetActive(isFriend);
    for (const Ref<SceneObject>& look : enemyObj)
        look->SetActive(!isFriend);
}

void VelcroGrenade::Crush(const RayHit& hit)
{
    if (PassesThrough(hit))
        return;
    isCrushed = true;
    Halt();
    Object().SetPosition(hit.point);
    Object().SetRotation(Quat::FromTo(Axis::up, hit.normal));
    if (_velcroObject) {
        // Parented before the call below, so the pose sent is relative to the struck part and can
        // be repeated on another client's copy of that character.
        _velcroObject->SetParent(hit.object);
        if (const Ref<DamageGetter> zone = LivingZone(hit); zone && zone->TypeDamage() == TypeDamage::Player) {
            const SceneObject& part = *_velcroObject;
            Announce(
                "SetOnPlayer", part.LocalPosition(), part.LocalEuler(), hit.object->Root()->Name(), hit.object->Name());
        }
    }
    StartFuse();
    GrenadeCrushAnimation();
}

void VelcroGrenade::SetOnPlayer(Vec3 pos, Vec3 rot, const std::string& playerName, const std::string& partName)
{
    if (playerName.empty())
        return;
    const Ref<SceneObject> limb = FindLimb(playerName, partName);
    if (!limb || !_velcroObject)
        return Log::Warning(FindLimb(playerName, playerName) ? "part == null" : "player == null");
    Attach(*_velcroObject, limb, pos, rot);
    SetEnabled(false);
    // The flag may be set already by the time this call arrives, so it is swapped and the
    // animation is not run again.
    if (!std::exchange(isCrushed, true))
        GrenadeCrushAnimation();
}

void VelcroGrenade::BounceOff(const RayHit& hit)
{
    Body& body = *Get<Body>();
    const Ray away = Rebound(hit, body.velocity);
    body.velocity = away.direction * Length(body.velocity) / 2;
    Object().SetPosition(away.origin);
    // The guard switched itself off before it called Crush. Enabled again, it starts its next ray
    // at the position just set.
    EnableGuard();
}

void CannonGrenade::Describe(Fields& fields)
{
    VelcroGrenade::Describe(fields);
    fields.Add("bullet", bullet);
    fields.Add("numArrows", numArrows);
    fields.Add("speedKoeff", speedKoeff);
    fields.Add("angle", angle);
}

void CannonGrenade::DescribeCalls(RemoteCalls& calls)
{
    VelcroGrenade::DescribeCalls(calls);
    calls.Add("CreateArrowsToOther", &CannonGrenade::CreateArrowsToOther, From::Owner);
}

void CannonGrenade::OnStart()
{
    VelcroGrenade::OnStart();
    if (!IsRemote())
        Run(Widen());
}

Routine CannonGrenade::Widen()
{
    // From the default 60 this takes 21 steps, about 2.1 seconds. It runs on the owner's copy
    // only; the others receive the width with the burst.
    while (angle < widestFan) {
        co_await Seconds(0.1f);
        angle += 10;
    }
}

void CannonGrenade::Crush(const RayHit& hit)
{
    if (PassesThrough(hit))
        return;
    const Vec3 velocity = Get<Body>()->velocity, heading = Normalized(velocity);
    const Ref<SceneObject> struck = hit.body ? Ref<SceneObject>(&hit.body->Object()) : hit.object;
    const bool alive =
        struck->Get<DamageGetter>() || struck->GetInChildren<DamageGetter>() || struck->GetInParents<DamageGetter>();
    const Ray fan = alive ? Ray{hit.point - heading, heading} : Rebound(hit, velocity);
    // Clear of the surface, even after the call has cut it to hundredths.
    const Vec3 start = fan.origin + hit.normal * 0.05f, direction = fan.direction * Length(velocity);
    CreateArrows(start, direction, true, life);
    // The direction goes out at the length of the velocity, so the cut costs less of its heading
    // than it would at unit length. The life arrives in whole seconds: 2.7 becomes 2.
    Announce("CreateArrowsToOther", ToHundredths(start), ToHundredths(direction), static_cast<std::int16_t>(angle),
        static_cast<std::int16_t>(TruncateToInt(life)));
    VelcroGrenade::Crush(hit);
    Death();
}

void CannonGrenade::CreateArrowsToOther(
    VectorData startPlace, VectorData direction, std::int16_t width, std::int16_t lifeArrow)
{
    const Vec3 start = startPlace.ToVector3(), heading = direction.ToVector3();
    // Death below sets alreadyDestroyed on a copy, so a repeated call draws no second fan.
    if (alreadyDestroyed || !IsFinite(start) || !IsFinite(heading))
        return;
    angle = width;
    CreateArrows(start, heading, false, lifeArrow);
    Death();
}

void CannonGrenade::CreateArrows(Vec3 startPos, Vec3 reflectedDirection, bool isMine, float lifeArrow)
{
    BlocksContainer::Spawn(explosionPath, startPos);
    RandomGenerator generator(MAGIC_SEED);
    const Vec3 middle = Normalized(reflectedDirection);
    const float spread = static_cast<float>(angle) / 180;
    for (int made = 0; made < numArrows; ++made) {
        // The heading weighs 1 + spread and the scatter spread squared. At 60 the spread is 0.33,
        // giving 1.33 against 0.11, a narrow fan; at 270 it is 1.5, giving 2.5 against 2.25, a far
        // wider one.
        const Vec3 direction = Normalized(middle + (middle + NextScatter(generator) * spread) * spread);
        SceneObject& piece = *Instantiate(bullet, startPos, Quat::FromTo(Axis::up, direction));
        piece.SetName(bullet->Name());
        piece.Get<Body>()->velocity = direction * ThrowPower * speedKoeff;
        FlackArrow& flak = *piece.Get<FlackArrow>();
        flak.isMine = isMine;
        flak.damage = damage;
        flak.life = lifeArrow;
    }
}

void SphereGrenade::Describe(Fields& fields)
{
    VelcroGrenade::Describe(fields);
    fields.Add("isHealth", isHealth);
    fields.Add("CollidersOffset", CollidersOffset);
}

void SphereGrenade::OnStart()
{
    timeForDamage = PropManager::GDEGetFloat(nameWeapon, "RapidDamage");
    VelcroGrenade::OnStart();
}

void SphereGrenade::Crush(const RayHit& hit)
{
    // The difference has the length 2 sin(a / 2) for a tilt of a, so 0.5 allows about 29 degrees
    // from level. The healing sphere ignores this and sticks to walls and ceilings too.
    const bool floor = Length(hit.normal - Axis::up) <= 0.5f;
    if (LivingZone(hit) || (!isHealth && !floor))
        BounceOff(hit);
    else
        VelcroGrenade::Crush(hit);
}

void SphereGrenade::GrenadeCrushAnimation()
{
    VelcroGrenade::GrenadeCrushAnimation();
    DoInSphere = isHealth ? &SphereGrenade::DoHealth : &SphereGrenade::DoDamage;
    if (!IsRemote())
        Run(Pulse());
}

Routine SphereGrenade::Pulse()
{
    // The first pulse comes at once and the wait follows it: with 0.5 they fall at 0, 0.5 and 1
    // second. The loop has no end of its own.
    for (;; co_await Seconds(timeForDamage))
        (this->*DoInSphere)();
}

std::vector<Ref<Collider>> SphereGrenade::GetVictims() const
{
    return Physics::OverlapSphere(Object().Position() + CollidersOffset, blastRadius, layerzToHit);
}

void SphereGrenade::DoHealth()
{
    for (const Ref<Collider>& collider : Physics::OverlapSphere(Object().Position(), blastRadius, layerzToHit)) {
        // The local character's own hit zones are switched off, so it is found by its controller.
        if (const Ref<PlayerManager_2> player = collider->Get<PlayerManager_2>(); player && player->IsMine())
            player->GetDamage(-damage, myPhotonID, nameWeapon);
        else if (const Ref<DamageGetter> zone = collider->Get<DamageGetter>(); zone && !zone->IsEnemy())
            SendDamage(zone, HitOn(*collider), -damage);
    }
}

void MineGrenade::Describe(Fields& fields)
{
    VelcroGrenade::Describe(fields);
    fields.Add("ColliderChecker", ColliderChecker);
}

void MineGrenade::DescribeCalls(RemoteCalls& calls)
{
    // Added without From::Owner, because ForceDestroy announces it from a client that does not own
    // the mine.
    calls.Add("Boom", &MineGrenade::Boom);
    calls.Add("SetOnPlayer", &VelcroGrenade::SetOnPlayer, From::Owner);
}

void MineGrenade::Crush(const RayHit& hit)
{
    const Ref<DamageGetter> zone = LivingZone(hit);
    if (!zone)
        VelcroGrenade::Crush(hit);
    else if (zone->IsEnemy())
        DoDamage();
    else
        BounceBack(hit);
}

void MineGrenade::BounceBack(const RayHit& hit)
{
    Body& body = *Get<Body>();
    body.velocity = Reflect(body.velocity, hit.normal) / 2;
    EnableGuard();
}

void MineGrenade::GrenadeCrushAnimation()
{
    VelcroGrenade::GrenadeCrushAnimation();
    Get<Collider>()->SetEnabled(true);
    if (IsRemote())
        return;
    ColliderChecker->isTriggerActionSet = true;
    ColliderChecker->triggerAction.Subscribe(this, [this](Collider& other) {
        if (const Ref<DamageGetter> zone = other.Get<DamageGetter>(); zone && zone->IsEnemy())
            DoDamage();
    });
}

void MineGrenade::DoDamage()
{
    if (isDamageYet)
        return;
    // DamageVictims sets the flag when an enemy is among those hit. If there was none, the mine
    // lies on and can go off later; if there was, it ends here, and a nested call returns at once.
    Grenade::DoDamage();
    if (isDamageYet)
        OnLifeTimerComplete();
}

void MineGrenade::DamageVictims(Ref<DamageGetter> dg, const Collider& col, float totalDamage)
{
    // Asked first: whoever the blast kills is no enemy any more.
    isDamageYet = isDamageYet || dg->IsEnemy();
    Grenade::DamageVictims(dg, col, totalDamage);
}

void MineGrenade::Boom(Vec3 pos)
{
    if (!std::exchange(isBoomYet, true))
        Grenade::Boom(pos);
}

void MineGrenade::ForceDestroy()
{
    if (isBoomYet)
        return;
    // Set before the fuse is ended, so that DoDamage does nothing on this client.
    isDamageYet = true;
    OnLifeTimerComplete();
    if (IsRemote())
        Announce("Boom", Object().Position());
}

void GrenadeDamageGetter::TakeDamage(float damage, const VirtualPlayerPtr&, const RayHit&, const std::string&)
{
    if (damage > 0)
        Get<MineGrenade>()->ForceDestroy();
}
