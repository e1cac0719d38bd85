#pragma once

#include "game/combat/projectiles/whizzbang.h"
#include "platform/audio/sound_clip.h"
#include "platform/physics/contacts.h"

class DamageTimer;

/// The limb of that name on the character that is the root object of that name. Both names may come from a peer.
Ref<SceneObject> FindLimb(const std::string& playerName, const std::string& partName);
/// Hangs `part` there at a local pose; with no parent the pose is the world's.
void Attach(SceneObject& part, Ref<SceneObject> parent, Vec3 position, Vec3 euler);

/// Flies straight. Its first child is what is seen, and stays in what it hits on every client.
class Arrow : public Whizzbang {
public:
    void DescribeCalls(RemoteCalls& calls) override;
    void OnStart() override;
    void Crush(const RayHit& hit) override;

    /// The names are empty for an obstacle.
    void SetArrowPosition(Vec3 pos, Vec3 rot, const std::string& playerName, const std::string& partName);

protected:
    virtual void OriginalInit();

    bool finished = false;
};

/// An arrow that falls, and keeps draining whom it bites.
class Leech final : public Arrow {
public:
    void Crush(const RayHit& hit) override;

private:
    void OriginalInit() override;

    Ref<DamageTimer> damageTimer;
};

/// Flies straight, hurts what it hits and bursts.
class Impulse final : public Whizzbang {
public:
    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnStart() override;
    void Crush(const RayHit& hit) override;

    void DestroyWhizz(Vec3 pos);

private:
    std::string holeName; ///< A template in "Holes/", if any.
};

/// One piece of a cannon ball's burst. Every client has its own, but only the thrower's hurt.
class FlackArrow final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

    int numbounce = 0; ///< Bounces left.
    bool isMine = false;
    float damage = 0, life = 1;

private:
    void Crush(const RayHit& hit);
    void RenewLife();
};

/// The ball leaves its thrower's loadout, and becomes a pickup a moment later.
class Basketball final : public Whizzbang, public TriggerListener, public CollisionListener {
public:
    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void DeleteWeapon() const;
    void DeathBall() { Death(); }

    std::string pickupName;
    SoundClip hit;
    bool startPickuping = false;
};
