#pragma once

#include "game/combat/projectiles/whizzbang.h"
#include "platform/physics/contacts.h"

/// Explodes on impact or at the end of its fuse. The damage is divided by the distance.
class Grenade : public Whizzbang {
public:
    /// Absent when it cannot be made.
    static Ref<Grenade> SpawnGrenade(std::string_view path, Vec3 position, Quat rotation = {});

    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnStart() override;
    void Crush(const RayHit& hit) override;

    virtual void Boom(Vec3 pos);
    /// One whose collider is a trigger just vanishes.
    void OnLifeTimerComplete();

    float blastRadius = 3;
    bool Exploding = true; ///< It shows an effect.
    bool useObjectPool = true;

protected:
    virtual void DestroyObjOnCopies();
    virtual std::vector<Ref<Collider>> GetVictims() const;
    /// Once to each character.
    virtual void DoDamage();
    virtual float GetTotalDamage(const Collider& col) const;
    virtual void DamageVictims(Ref<DamageGetter> dg, const Collider& col, float totalDamage);
    /// In place of a running one.
    void StartFuse();
    float DamageAt(Vec3 point) const;

private:
    Routine LifeTimerGrenade();

    RoutineHandle lifeTime;
};

/// Hurts nobody but the local player.
class EvilGrenade : public Grenade {
protected:
    void DoDamage() override;
};

/// A grenade that stays where it lands, and tells its copies so in its stream.
class StickingGrenade : public Grenade {
public:
    void WriteStream(StreamWriter& stream) override;
    void ReadStream(StreamReader& stream) override;

protected:
    /// On every copy, once it has stuck.
    virtual void GrenadeCrushAnimation();

    bool isCrushed = false;
};

/// A trigger zone that reports what enters it.
class CheckCollidersObjects final : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override
    {
        if (isTriggerActionSet)
            triggerAction.Raise(other);
    }

    Event<Collider&> triggerAction;
    bool isTriggerActionSet = false; ///< The handlers are in use.
};

/// Lies where it lands, and until its fuse ends keeps hurting everything round each zone that an enemy has entered.
class ExsplosionGrenade final : public StickingGrenade {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void Crush(const RayHit& hit) override;

private:
    void GrenadeCrushAnimation() override;
    Routine DamageCoroutine(Ref<SceneObject> zone);
    void DoDamageInTransform(const SceneObject& zone);
    Routine SetKinematic();

    Ref<SceneObject> _detailsHolder; ///< Its children are loose pieces.
    std::vector<Ref<CheckCollidersObjects>> _colliderCheckers;
    float timeForDamage = 0; ///< Between two pulses.
    std::map<Ref<SceneObject>, RoutineHandle> pulses;
};
