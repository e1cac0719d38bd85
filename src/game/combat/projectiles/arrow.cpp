/*
 * Decides what each kind of projectile does when it strikes, and how the other clients come to
 * show the same. The client that fired it runs the flight and the hit, deals the damage and
 * announces the result, while remote copies give up body and colliders and wait for that call.
 * Arrow and Leech leave their visible child in the target, Impulse bursts, and Basketball turns
 * into a pickup. FlackArrow stands apart: it is no network object, so every client simulates its
 * own pieces and isMine decides which may hurt.
 */
#include "game/combat/projectiles/arrow.h"
#include "game/battle_royale/loot/pickup_holder.h"
#include "game/character/damage/damage_getter.h"
#include "game/character/player_manager_2.h"
#include "game/combat/effects/blocks_container.h"
#include "game/combat/hud/inventory.h"
#include "game/core/global_variables.h"
#include "game/player_data/items/weapon_data.h"
#include "platform/audio/sound.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/realtime/room_client.h"

namespace {

// Switching the component off and on makes it start over, so the time the part stays is counted
// from the hit and not from the launch.
void RestartTimer(const SceneObject& part)
{
    if (const Ref<TimeToBlocksContainer> timer = part.Get<TimeToBlocksContainer>()) {
        timer->SetEnabled(false);
        timer->SetEnabled(true);
    }
}

} // namespace

Ref<SceneObject> FindLimb(const std::string& playerName, const std::string& partName)
{
    for (const Ref<SceneObject>& root : SceneObject::Roots()) {
        // The root must be a character as well as bear the name, so that a name sent by a peer
        // can't pick out some other object. When the root itself was struck both names are equal,
        // and a search among its descendants would miss it.
        if (root->Name() == playerName && root->Get<PlayerManager_2>())
            return partName == playerName ? root : root->FindDescendant(partName);
    }
    return {};
}

void Attach(SceneObject& part, Ref<SceneObject> parent, Vec3 position, Vec3 euler)
{
    // The pose is written after the change of parent, because the same numbers mean another place
    // under another parent.
    part.SetParent(parent, Keep::LocalPose);
    part.SetLocalPosition(position);
    part.SetLocalScale(Vec3(1));
    part.SetLocalEuler(euler);
}

void Arrow::DescribeCalls(RemoteCalls& calls) { calls.Add("SetArrowPosition", &Arrow::SetArrowPosition, From::Owner); }

void Arrow::OnStart()
{
    if (!IsRemote())
        return OriginalInit();
    RemoveBody();
    RemoveCollider();
}

void Arrow::OriginalInit()
{
    Run(LifeTimer());
    Get<Body>()->useGravity = false;
    // Nothing stops it but its guard, which finds what it strikes.
    if (const Ref<Collider> collider = Get<Collider>())
        collider->SetTrigger(true);
}

void Arrow::Crush(const RayHit& hit)
{
    // A guard may report more than one hit, and only the first that counts may deal damage.
    if (finished || IsRemote() || PassesThrough(hit))
        return;
    finished = true;
    Halt();
    // The arrow moves to the hit point before its child is handed over, so the child is left
    // there. The child must be gone from the arrow before Death, or it would go with it.
    Object().SetPosition(hit.point);
    SceneObject& part = *Object().Child(0);
    part.SetParent(hit.object);
    RestartTimer(part);

    const Ref<DamageGetter> zone = hit.object->Get<DamageGetter>();
    SendDamage(zone, {.point = hit.object->Position()});
    if (!zone) {
        Whizzbang::Crush(hit);
        // An obstacle is sent with a world pose and empty names, which SetArrowPosition takes to
        // mean no parent.
        Announce("SetArrowPosition", part.Position(), part.Euler(), "", "");
    } else if (zone->TypeDamage() == TypeDamage::Player) {
        // A character stands and moves a little differently on each client, so the pose is sent
        // relative to the limb, together with the names that FindLimb needs.
        Announce("SetArrowPosition", part.LocalPosition(), part.LocalEuler(), part.Root()->Name(), hit.object->Name());
    }
    Death();
}

void Arrow::SetArrowPosition(Vec3 pos, Vec3 rot, const std::string& playerName, const std::string& partName)
{
    const Ref<SceneObject> part = Object().Child(0);
    if (!part)
        return;
    RestartTimer(*part);
    const Ref<SceneObject> limb = FindLimb(playerName, partName);
    // A named character that isn't found here leaves the part where it is; its local pose would
    // make no sense in world space.
    if (!limb && !playerName.empty())
        return;
    Attach(*part, limb, pos, rot);
}

// Replaces the arrow's set-up without calling it, so gravity and the collider stay as the template
// has them. The timer is looked up now because Crush moves the first child out of this object.
void Leech::OriginalInit()
{
    Run(LifeTimer());
    damageTimer = Object().GetInChildren<DamageTimer>();
}

void Leech::Crush(const RayHit& hit)
{
    // The base method sets finished only for a hit it accepts. Comparing before and after starts
    // the drain once, and not for a hit that was passed through.
    const bool flying = !finished;
    Arrow::Crush(hit);
    if (flying && finished && damageTimer && hit.object && hit.object->Get<DamageGetter>())
        damageTimer->StartDamageOverTime(damage, nameWeapon);
}

void Impulse::Describe(Fields& fields)
{
    Whizzbang::Describe(fields);
    fields.Add("holeName", holeName);
}

void Impulse::DescribeCalls(RemoteCalls& calls) { calls.Add("DestroyWhizz", &Impulse::DestroyWhizz, From::Owner); }

void Impulse::OnStart()
{
    if (IsRemote()) {
        RemoveBody();
        return RemoveCollider();
    }
    Run(LifeTimer());
    Get<Body>()->useGravity = false;
}

void Impulse::Crush(const RayHit& hit)
{
    if (IsRemote() || PassesThrough(hit))
        return;
    if (const Ref<DamageGetter> zone = hit.object->Get<DamageGetter>())
        zone->TakeDeflectDamage(damage, RoomClient::LocalPlayer(), {.point = hit.object->Position()}, nameWeapon);
    // A step back along the flight, since the shot may have gone on past the surface within its step.
    const Vec3 burst = Object().Position() - Object().Forward() * 0.8f;
    // The call carries just the burst, so the mark below appears on the shooter's client alone.
    Announce("DestroyWhizz", burst);
    if (!holeName.empty())
        BlocksContainer::Spawn("Holes/" + holeName, hit.point, Quat::Look(hit.normal), hit.object);
    DestroyWhizz(burst);
}

void Impulse::DestroyWhizz(Vec3 pos)
{
    BlocksContainer::Spawn(explosionPath, pos);
    Death();
}

void FlackArrow::Describe(Fields& fields) { fields.Add("numbounce", numbounce); }

void FlackArrow::OnStart()
{
    Get<DontGoThroughThings>()->onCollisionHit.Subscribe(this, &FlackArrow::Crush);
    RenewLife();
}

void FlackArrow::RenewLife()
{
    // Without this the earlier call would still destroy the piece. With a life of 1, a bounce
    // after 0.6 seconds moves the end to 1.6.
    CancelAllCalls();
    CallAfter(life, [this] { Object().Destroy(); });
}

void FlackArrow::Crush(const RayHit& hit)
{
    // On the other clients zone stays null, so there a piece bounces off a character as off a
    // wall.
    const Ref<DamageGetter> zone = isMine ? hit.object->Get<DamageGetter>() : nullptr;
    Body& body = *Get<Body>();
    Object().SetPosition(hit.point);
    if (!zone && numbounce > 0) {
        --numbounce;
        // Mirrors the velocity at the surface: (3, -4, 0) on a level floor becomes (3, 4, 0). With
        // numbounce at 2, the third strike sticks.
        body.velocity = Reflect(body.velocity, hit.normal);
        Object().SetRotation(Quat::FromTo(Axis::up, body.velocity));
        return RenewLife();
    }
    body.SetKinematic(true);
    Get<DontGoThroughThings>()->SetEnabled(false);
    if (const Ref<SceneObject> part = Object().Child(0)) {
        part->SetParent(hit.object);
        RestartTimer(*part);
    }
    if (zone && !zone->IsMine())
        zone->TakeDeflectDamage(damage, RoomClient::LocalPlayer(), {.point = hit.object->Position()}, Name());
}

void Basketball::Describe(Fields& fields)
{
    Whizzbang::Describe(fields);
    fields.Add("pickupName", pickupName);
    fields.Add("hit", hit);
}

// The player who picks the ball up sends this call and need not be its owner, so it isn't bound to
// the owner as those of Arrow and Impulse are.
void Basketball::DescribeCalls(RemoteCalls& calls) { calls.Add("DeathBall", &Basketball::DeathBall); }

void Basketball::OnStart()
{
    // The short wait keeps the thrower, who is still touching the ball, from picking it up at
    // once. It also runs on the copies, which need the name and the holder too.
    CallAfter(0.1f, [this] {
        Object().SetName(pickupName);
        const Ref<BattleRoyale::PickupHolder> holder = Object().GetOrAdd<BattleRoyale::PickupHolder>();
        holder->type = BattleRoyale::PickupHolder::GroupBonus::GUNS;
        holder->needDestroy = false;
        holder->ammoSound = {};
        startPickuping = true;
    });
    if (IsRemote()) {
        RemoveBody();
        for (const Ref<Collider>& collider : Object().GetAll<Collider>())
            collider->SetEnabled(false);
        return;
    }
    Run(LifeTimer());
    DeleteWeapon();
}

void Basketball::DeleteWeapon() const
{
    WeaponData::Instance().ClearWeapon(1);
    if (const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager()) {
        player->Disarm();
        // The local Disarm changes this client only; the others have to be told to take the ball
        // out of the hand.
        player->Call("Disarm", To::Others);
        player->currWeapon = nullptr;
        player->isShoot = false;
    }
    Inventory::UpdateData();
}

void Basketball::OnTriggerEnter(Collider& other)
{
    const Ref<PlayerManager_2> player = other.Get<PlayerManager_2>();
    if (!startPickuping || !player || !player->IsMine())
        return;
    // Sent before Death, while the object is still there to send it.
    Announce("DeathBall");
    Death();
}

void Basketball::OnCollisionEnter(const Collision&)
{
    if (startPickuping)
        Sound::PlayAt(hit, Object().Position());
}
