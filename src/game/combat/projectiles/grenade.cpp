/*
 * Makes grenades burst by fuse or on impact, and share out the damage. For a plain grenade both
 * ways lead to Boom, which shows the effect, and on the owner's client also announces it, deals
 * the damage and ends the object. Subclasses change who is hurt by overriding DoDamage, or how the
 * grenade lands. StickingGrenade carries a stuck flag in its stream, and ExsplosionGrenade starts
 * its fuse only once it sticks, then hurts enemies near its checkers in pulses run by the owner.
 */
#include "game/combat/projectiles/grenade.h"

#include "game/character/damage/damage_getter.h"
#include "game/character/player_manager_2.h"
#include "game/combat/effects/blocks_container.h"
#include "game/combat/effects/explosion_effects.h"
#include "game/combat/weapons/shots.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

Ref<Grenade> Grenade::SpawnGrenade(std::string_view path, Vec3 position, Quat rotation)
{
    const Ref<SceneObject> object = Launch(path, position, rotation);
    return object ? object->Get<Grenade>() : nullptr;
}

void Grenade::Describe(Fields& fields)
{
    Whizzbang::Describe(fields);
    fields.Add("blastRadius", blastRadius);
    fields.Add("Exploding", Exploding);
    fields.Add("useObjectPool", useObjectPool);
}

void Grenade::DescribeCalls(RemoteCalls& calls) { calls.Add("Boom", &Grenade::Boom, From::Owner); }

void Grenade::OnStart()
{
    // A figure of 0 counts as not given, and the template's own life stays.
    if (const float listed = PropManager::GDEGetFloat(nameWeapon, "LifeTime"); listed != 0)
        life = listed;
    if (IsRemote())
        DestroyObjOnCopies();
    else
        StartFuse();
}

void Grenade::DestroyObjOnCopies()
{
    RemoveBody();
    RemoveCollider();
}

void Grenade::StartFuse()
{
    // Stopping the old fuse first keeps a restart from leaving two, of which the earlier would
    // still go off.
    lifeTime.Stop();
    lifeTime = Run(LifeTimerGrenade());
}

Routine Grenade::LifeTimerGrenade()
{
    co_await Seconds(life);
    OnLifeTimerComplete();
}

void Grenade::OnLifeTimerComplete()
{
    const Ref<Collider> collider = Get<Collider>();
    // With a trigger collider the grenade ends without a burst when its time is up; any other
    // bursts where it lies.
    if (collider && collider->IsTrigger())
        Death();
    else
        Boom(Object().Position());
}

void Grenade::Crush(const RayHit& hit)
{
    if (IsRemote() || PassesThrough(hit))
        return;
    Halt();
    // The point is set a little in front of the surface, and before Boom, because the damage is
    // measured from the object's position.
    Object().SetPosition(hit.point + hit.normal * 0.1f);
    Boom(Object().Position());
}

void Grenade::Boom(Vec3 pos)
{
    // Keeps the owner from bursting twice, for instance when an impact and the fuse fall close
    // together. A copy still shows the effect, even if it is already marked as destroyed.
    if (alreadyDestroyed && !IsRemote())
        return;
    // A pooled effect shows where this copy is, a new one where the caller says.
    if (Exploding && useObjectPool) {
        BlocksContainer::Spawn(explosionPath, Object().Position());
    } else if (const Ref<SceneObject> effect = Exploding ? LoadTemplate(explosionPath) : nullptr) {
        Instantiate(effect, pos, {});
    }
    // Copies stop at the effect. If they went on, each client would deal the same damage again.
    if (IsRemote())
        return;
    Announce("Boom", Object().Position());
    DoDamage();
    Death();
}

std::vector<Ref<Collider>> Grenade::GetVictims() const
{
    return Physics::OverlapSphere(Object().Position(), blastRadius, layerzToHit);
}

void Grenade::DoDamage()
{
    // Several colliders of one character may lie in the sphere; reducing them to one keeps the
    // blast from counting once per limb. The grenade's own colliders are left out.
    for (const auto& [collider, zone] : OnePerCharacter(GetVictims())) {
        if (collider && zone && !collider->Object().IsUnder(&Object()))
            DamageVictims(zone, *collider, GetTotalDamage(*collider));
    }
}

float Grenade::DamageAt(Vec3 point) const
{
    // Damage falls with distance and is rounded. With a damage of 100, a distance of 4 gives 25
    // and 3 gives 33. Below 1 the distance counts as 1, so the result never exceeds the full
    // figure and nothing is divided by zero.
    return static_cast<float>(RoundToInt(damage / Clamp(Distance(Object().Position(), point), 1, 999)));
}

float Grenade::GetTotalDamage(const Collider& col) const { return DamageAt(col.Object().Position()); }

void Grenade::DamageVictims(Ref<DamageGetter> dg, const Collider& col, float totalDamage)
{
    SendDamage(dg, HitOn(col), totalDamage);
}

// Looks at no colliders: the local player alone can be hurt, if the distance to the player's
// object is within the radius.
void EvilGrenade::DoDamage()
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (player && Distance(Object().Position(), player->Object().Position()) <= blastRadius)
        player->GetDamage(DamageAt(player->Object().Position()), myPhotonID, nameWeapon);
}

// The flag goes into every packet, since any one of them may be lost.
void StickingGrenade::WriteStream(StreamWriter& stream)
{
    Grenade::WriteStream(stream);
    stream.Write(isCrushed);
}

void StickingGrenade::ReadStream(StreamReader& stream)
{
    // Once stuck, later packets are ignored, so the copy can't be pulled off its place.
    if (isCrushed)
        return;
    // The base values are read first, in the order WriteStream wrote them; otherwise the flag
    // would be taken from the wrong place.
    Grenade::ReadStream(stream);
    if (!stream.Next<bool>())
        return;
    isCrushed = true;
    Halt();
    // Goes straight to the pose that has just been read, since Halt has ended the movement that
    // would have led there.
    SnapToStream();
    GrenadeCrushAnimation();
}

void StickingGrenade::GrenadeCrushAnimation()
{
    if (const Ref<GrenadeActivation> activation = Get<GrenadeActivation>())
        activation->OnCrushGrenade(life);
}

void ExsplosionGrenade::Describe(Fields& fields)
{
    StickingGrenade::Describe(fields);
    fields.Add("detailsHolder", _detailsHolder);
    fields.Add("colliderCheckers", _colliderCheckers);
}

// Doesn't call the base method: no fuse runs in flight, and the copies keep body and collider, so
// Crush can stick them as well. One that strikes nothing within 15 seconds ends without a burst.
void ExsplosionGrenade::OnStart()
{
    constexpr float longestFlight = 15;
    timeForDamage = PropManager::GDEGetFloat(nameWeapon, "RapidDamage");
    CallAfter(longestFlight, [this] {
        if (!isCrushed)
            Death();
    });
}

void ExsplosionGrenade::Crush(const RayHit& hit)
{
    // On a copy either this or ReadStream may come first. Whichever does sets the flag, and the
    // other then does nothing.
    if (isCrushed || PassesThrough(hit))
        return;
    isCrushed = true;
    Halt();
    Object().SetPosition(hit.point);
    Object().SetRotation(Quat::FromTo(Axis::up, hit.normal));
    if (IsRemote())
        SetEnabled(false); // It follows the stream no more.
    else
        StartFuse();
    Run(SetKinematic());
    GrenadeCrushAnimation();
}

void ExsplosionGrenade::GrenadeCrushAnimation()
{
    StickingGrenade::GrenadeCrushAnimation();
    // Only the owner listens to the checkers, so each pulse is dealt by one client.
    if (IsRemote())
        return;
    for (const Ref<CheckCollidersObjects>& checker : _colliderCheckers) {
        const Ref<SceneObject> zone = &checker->Object();
        pulses[zone] = {};
        checker->isTriggerActionSet = true;
        checker->triggerAction.Subscribe(this, [this, zone](Collider& other) {
            const Ref<DamageGetter> entering = other.Get<DamageGetter>();
            if (!entering || !entering->IsEnemy())
                return;
            // Each enemy that steps in starts the pulses afresh.
            pulses[zone].Stop();
            pulses[zone] = Run(DamageCoroutine(zone));
        });
    }
}

Routine ExsplosionGrenade::DamageCoroutine(Ref<SceneObject> zone)
{
    // The first pulse comes at once, the next after timeForDamage. Leaving the area doesn't stop
    // them; they end when the zone's object is gone or a new entry restarts them.
    while (zone) {
        DoDamageInTransform(*zone);
        co_await Seconds(timeForDamage);
    }
}

void ExsplosionGrenade::DoDamageInTransform(const SceneObject& zone)
{
    // Unlike the blast in DoDamage, the figure doesn't fall with distance, and each collider found
    // is handled by itself.
    for (const Ref<Collider>& collider : Physics::OverlapSphere(zone.Position(), blastRadius, layerzToHit)) {
        if (!collider)
            continue;
        const Ref<PlayerManager_2> player = collider->Get<PlayerManager_2>();
        if (player && myPhotonID > 0 && !ModeController::isOnline)
            player->GetDamage(damage, myPhotonID, nameWeapon);
        SendDamage(collider->Get<DamageGetter>(), HitOn(*collider), damage);
    }
}

Routine ExsplosionGrenade::SetKinematic()
{
    co_await Seconds(1);
    if (!_detailsHolder)
        co_return;
    const std::vector<Ref<Body>> pieces = _detailsHolder->GetAllInChildren<Body>();
    for (int countStopTimes = 0;; co_await Seconds(timeForDamage)) {
        for (const Ref<Body>& piece : pieces) {
            // The counter goes up only when the tests before it find a loose piece that is nearly
            // still, and all pieces share it. With three pieces at rest the first pass counts 3,
            // and the first piece of the next pass makes it 4 and is fixed in place.
            if (!piece || piece->IsKinematic() || Length(piece->velocity) >= 0.1f || ++countStopTimes < 4)
                continue;
            piece->SetKinematic(true);
            piece->Get<Collider>()->SetEnabled(false);
            co_return;
        }
    }
}
