/*
 * Carries a projectile from launch to its end. The guard casts a ray along the way covered once
 * that is long enough and, on a hit, switches itself off and calls Crush; a projectile that is to
 * fly on must have it enabled again. The owner's copy writes its pose to the stream, and remote
 * copies blend toward the last pose received. Death ends the object once, from the owner's side,
 * and on a remote copy only sets the flag.
 */
#include "game/combat/projectiles/whizzbang.h"

#include "game/character/damage/damage_getter.h"
#include "game/combat/perks/perk.h"
#include "game/combat/weapons/shots.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "platform/base/numbers.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/realtime/room_client.h"

Ref<SceneObject> Whizzbang::Launch(std::string_view path, Vec3 position, Quat rotation)
{
    if (ModeController::isOnline)
        return RoomClient::Instantiate(path, position, rotation);
    const Ref<SceneObject> original = LoadTemplate(path);
    return original ? Instantiate(original, position, rotation) : nullptr;
}

void Whizzbang::DestroyAll()
{
    // Inactive ones are included. For another player's projectile Death only sets the flag, so the
    // object stays until its owner ends it.
    for (const Ref<Whizzbang>& projectile : SceneObject::FindComponents<Whizzbang>(Inactive::Include))
        projectile->Death();
}

void Whizzbang::Describe(Fields& fields)
{
    fields.Add("life", life);
    fields.Add("ThrowPower", ThrowPower);
    fields.Add("damage", damage);
    fields.Add("layerzToHit", layerzToHit);
    fields.Add("nameWeapon", nameWeapon);
    fields.Add("myPhotonID", myPhotonID);
    fields.Add("explosionPath", explosionPath);
}

void Whizzbang::OnCreate()
{
    if (layerzToHit == LayerMask{})
        layerzToHit = ShotLayers();
    // Without this a remote copy would jump to the origin: before any packet the interval is 0,
    // the share is 1 and the pose shown is realPosition.
    realPosition = positionAtLastPacket = Object().Position();
    realRotation = rotationAtLastPacket = Object().Rotation();
}

void Whizzbang::OnUpdate()
{
    if (!IsRemote())
        return;
    timeToReachGoal = currentPacketTime - lastPacketTime;
    currentTime += Time::Delta();
    // With send times 10.0 and 10.2 the interval is 0.2, so 0.05 seconds after the packet the
    // share is 0.25. An interval of zero goes straight to the goal.
    const float share = timeToReachGoal > 0 ? static_cast<float>(currentTime / timeToReachGoal) : 1;
    Object().SetPosition(Lerp(positionAtLastPacket, realPosition, share));
    Object().SetRotation(Lerp(rotationAtLastPacket, realRotation, share));
}

void Whizzbang::WriteStream(StreamWriter& stream) { stream.Write(Object().Position(), Object().Rotation()); }

void Whizzbang::ReadStream(StreamReader& stream)
{
    stream.Read(realPosition, realRotation);
    // The blend starts from the pose now shown, not from the last one received, so a packet that
    // comes early causes no jump.
    positionAtLastPacket = Object().Position();
    rotationAtLastPacket = Object().Rotation();
    currentTime = 0;
    // Before a second packet the interval is the whole clock, so the copy hardly moves until then.
    lastPacketTime = currentPacketTime;
    currentPacketTime = stream.SendTime();
}

void Whizzbang::SnapToStream()
{
    // Start and goal become the same, so later updates hold this pose until the next packet.
    Object().SetPosition(positionAtLastPacket = realPosition);
    Object().SetRotation(rotationAtLastPacket = Normalized(realRotation));
}

void Whizzbang::Death()
{
    // Marked before the remote check, so a copy remembers its end while its object waits for the
    // owner's. A second call does nothing.
    if (std::exchange(alreadyDestroyed, true) || IsRemote())
        return;
    if (IsShared())
        RoomClient::Destroy(&Object());
    else
        Object().Destroy();
}

void Whizzbang::SendDamage(Ref<DamageGetter> damageGetter, const RayHit& hit, std::optional<float> damageValue)
{
    if (!damageGetter)
        return;
    // Only an absent amount falls back to damage; an explicit 0 stays 0.
    const float amount = damageValue.value_or(damage);
    if (MyPerk)
        MyPerk->OnDealDamage(hit, amount, damageGetter);
    damageGetter->TakeDeflectDamage(amount, RoomClient::LocalPlayer(), hit, nameWeapon);
}

void Whizzbang::Crush(const RayHit& hit)
{
    if (MyPerk)
        MyPerk->OnHitObstacle(hit);
}

Ref<SceneObject> Whizzbang::Thrower() const
{
    if (IsRemote())
        return SceneObject::Find("/Player" + ToText(View()->OwnerNumber()));
    return myPhotonID > 0 ? nullptr : GlobalVariables::myPlayer;
}

RayHit Whizzbang::HitOn(const Collider& collider) { return {.point = collider.Object().Position()}; }
bool Whizzbang::IsShared() const { return ModeController::isOnline && View() && View()->Id() != 0; }
bool Whizzbang::IsRemote() const { return View() && !IsMine(); }

bool Whizzbang::PassesThrough(const RayHit& hit) const
{
    const Ref<Whizzbang> other = hit.object->GetInParents<Whizzbang>();
    const bool passes = (other && other->IsMine()) || !layerzToHit.Has(hit.object->Layer());
    if (passes)
        EnableGuard();
    return passes;
}

void Whizzbang::EnableGuard() const
{
    if (const Ref<DontGoThroughThings> guard = Get<DontGoThroughThings>())
        guard->SetEnabled(true);
}

void Whizzbang::Halt() const
{
    if (const Ref<Body> body = Get<Body>())
        body->SetKinematic(true);
}

void Whizzbang::RemoveBody() const
{
    if (const Ref<Body> body = Get<Body>())
        body->DestroyComponent();
    if (const Ref<DontGoThroughThings> guard = Get<DontGoThroughThings>())
        guard->DestroyComponent();
}

void Whizzbang::RemoveCollider() const
{
    if (const Ref<Collider> collider = Get<Collider>())
        collider->DestroyComponent();
}

Routine Whizzbang::LifeTimer()
{
    co_await Seconds(life);
    Death();
}

void DontGoThroughThings::Describe(Fields& fields)
{
    fields.Add("layerMask", layerMask);
    fields.Add("onCollision", onCollision);
    fields.Add("destroyAfterCollision", destroyAfterCollision);
    fields.Add("sendMessageToHitted", sendMessageToHitted);
    fields.Add("alsoSendHitPoint", alsoSendHitPoint);
}

// A move made while the guard was off must not be cast as a path.
void DontGoThroughThings::OnEnable() { previousPosition = Object().Position(); }

void DontGoThroughThings::OnStart()
{
    myRigidbody = Get<Body>();
    myCollider = Get<Collider>();
    previousPosition = Object().Position();
    if (myCollider) {
        const Vec3 size = myCollider->WorldBounds().Size();
        // Bounds of 0.4 by 0.2 by 0.6 give 0.1. The square is kept as well, so each step compares
        // lengths without a root.
        minimumExtent = std::min({size.x, size.y, size.z}) / 2;
    }
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

void DontGoThroughThings::OnPhysicsStep()
{
    if (!myRigidbody || !myCollider)
        return;
    lifeTime += Time::Delta();
    // Short moves add up, so that something slow cannot sink through a floor.
    const Vec3 movement = Object().Position() - previousPosition;
    if (LengthSquared(movement) <= sqrMinimumExtent)
        return;
    const Ref<Whizzbang> projectile = Get<Whizzbang>();
    const Ref<SceneObject> thrower = projectile ? projectile->Thrower() : nullptr;
    const Ray path{previousPosition, Normalized(movement)};
    // The ray ignores the thrower, or the object itself when there is none.
    if (const auto hit = CastShot(path, Length(movement), layerMask, thrower ? thrower : &Object()))
        Report(*hit);
    // Read again after Report, since Crush may have moved the object.
    previousPosition = Object().Position();
}

void DontGoThroughThings::Report(const RayHit& hit)
{
    if (const Ref<Whizzbang> projectile = Get<Whizzbang>()) {
        // Off before Crush, because Crush may enable the guard again. The other order would undo
        // that, and after its first bounce the projectile would no longer notice what it hits.
        SetEnabled(false);
        projectile->Crush(hit);
    }
    if (!sendMessageToHitted.empty() && hit.object) {
        const std::string point = ToText(hit.point.x) + " " + ToText(hit.point.y) + " " + ToText(hit.point.z);
        hit.object->SendUpwards(sendMessageToHitted, alsoSendHitPoint ? point : "");
    }
    onCollision.Invoke();
    onCollisionHit.Raise(hit);
    if (destroyAfterCollision && lifeTime > 0.3f)
        Object().Destroy();
}
