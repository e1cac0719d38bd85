#pragma once

#include "platform/physics/physics.h"
#include "platform/realtime/network_view.h"
#include "platform/scene/action_list.h"
#include "platform/scene/event.h"

class DamageGetter;
namespace ItemPerks {
class GunPerk;
}

/// Anything thrown or fired. Only the owner's copy, which offline is the only one, decides hits, deals damage and ends
/// it. The other copies follow its stream and keep their template's values.
class Whizzbang : public NetworkComponent, public NetStreamer {
public:
    /// For every client in a room, else only here. Absent when that is not possible.
    static Ref<SceneObject> Launch(std::string_view path, Vec3 position, Quat rotation);
    static void DestroyAll();

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;
    void WriteStream(StreamWriter& stream) override;
    void ReadStream(StreamReader& stream) override;

    /// A remote copy waits for the owner's.
    virtual void Death();
    /// A negative amount heals; without one `damage` is dealt.
    virtual void SendDamage(Ref<DamageGetter> damageGetter, const RayHit& hit, std::optional<float> damageValue = {});
    /// The guard has found something in its way.
    virtual void Crush(const RayHit& hit);

    /// The character that launched it, which it flies through. Absent for an enemy of the story.
    Ref<SceneObject> Thrower() const;

    float life = 3; ///< Seconds: the fuse, or how long it flies.
    int ThrowPower = 6;
    float damage = 100;
    LayerMask layerzToHit;
    std::string nameWeapon;
    int myPhotonID = 0; ///< Above 0, the story's enemy that launched it.
    std::string explosionPath = "Explosions/ExplosionGrenade"; ///< The effect, known to the pool by its last segment.
    std::shared_ptr<ItemPerks::GunPerk> MyPerk; ///< May be null.

protected:
    /// A hit that has nothing but its point: where that collider's object stands.
    static RayHit HitOn(const Collider& collider);
    bool IsRemote() const;
    /// Whether it flies on: through the thrower's own projectiles, and through the layers that it does not react to.
    /// The guard is then enabled again.
    bool PassesThrough(const RayHit& hit) const;
    /// To the other clients, if there are any.
    template <class... Args>
    void Announce(std::string_view call, const Args&... arguments) const
    {
        if (IsShared())
            Call(call, To::Others, arguments...);
    }
    void EnableGuard() const;
    /// Stops the body where it is.
    void Halt() const;
    void RemoveBody() const;
    void RemoveCollider() const;
    /// Jumps to the last received pose.
    void SnapToStream();
    Routine LifeTimer();

    bool alreadyDestroyed = false;

private:
    bool IsShared() const;

    Vec3 realPosition{0}, positionAtLastPacket{0};
    Quat realRotation, rotationAtLastPacket;
    double currentTime = 0; ///< Since the last packet.
    double currentPacketTime = 0, lastPacketTime = 0;
    double timeToReachGoal = 0; ///< Between the last two packets' send times.
};

/// Finds what a fast body would pass through, with a ray along each physics step. For a projectile it calls `Crush` and
/// switches itself off.
class DontGoThroughThings final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    LayerMask layerMask = LayerMask::All();
    Event<const RayHit&> onCollisionHit;

private:
    void Report(const RayHit& hit);

    ActionList onCollision;
    bool destroyAfterCollision = false; ///< Not in its first 0.3 seconds.
    std::string sendMessageToHitted; ///< An action of the hit object or its ancestors.
    bool alsoSendHitPoint = false;
    float minimumExtent = 0; ///< It casts no ray for a shorter move.
    float sqrMinimumExtent = 0;
    Ref<Body> myRigidbody;
    Ref<Collider> myCollider;
    Vec3 previousPosition{0};
    float lifeTime = 0;
};
