#pragma once

#include "game/character/damage/damage_getter.h"
#include "game/combat/projectiles/grenade.h"
#include "game/core/start/network_types.h"

/// Sticks where it lands, and explodes there when its fuse, begun anew, ends. What is seen of it moves on with a
/// character that it stuck to.
class VelcroGrenade : public StickingGrenade {
public:
    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnStart() override;
    void OnDestroy() override;
    void Crush(const RayHit& hit) override;

    void SetOnPlayer(Vec3 pos, Vec3 rot, const std::string& playerName, const std::string& partName);
    void ActivateCurrentVisualObj(bool isFriend);

protected:
    /// At half its speed.
    void BounceOff(const RayHit& hit);

private:
    Ref<SceneObject> _velcroObject;
    std::vector<Ref<SceneObject>> friendlyObj, enemyObj;
};

/// Bursts on impact into the same fan of flak on every client. The fan widens while the ball flies.
class CannonGrenade final : public VelcroGrenade {
public:
    using VectorData = NetworkTypes::VectorData;

    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnStart() override;
    void Crush(const RayHit& hit) override;

    void CreateArrows(Vec3 startPos, Vec3 reflectedDirection, bool isMine, float lifeArrow);
    void CreateArrowsToOther(VectorData startPlace, VectorData direction, std::int16_t width, std::int16_t lifeArrow);

    int angle = 60; ///< The fan's width.

private:
    static constexpr int MAGIC_SEED = 66; ///< Every burst draws the same fan.

    Routine Widen();

    Ref<SceneObject> bullet;
    int numArrows = 0;
    float speedKoeff = 1;
};

/// Bounces until it settles, then hurts everything round it, or heals friends, at a steady beat.
class SphereGrenade final : public VelcroGrenade {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void Crush(const RayHit& hit) override;

private:
    void GrenadeCrushAnimation() override;
    std::vector<Ref<Collider>> GetVictims() const override;
    float GetTotalDamage(const Collider&) const override { return damage; }
    Routine Pulse();
    void DoHealth();

    void (SphereGrenade::*DoInSphere)() = nullptr; ///< What each pulse does, chosen when it settles.
    bool isHealth = false;
    Vec3 CollidersOffset{0};
    float timeForDamage = 0.5f; ///< Between two pulses.
};

/// Goes off for an enemy who touches it or comes near, and when anybody shoots it.
class MineGrenade final : public VelcroGrenade {
public:
    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void Crush(const RayHit& hit) override;
    void Boom(Vec3 pos) override;

    /// Without damage on this client. The owner's, when it is another, deals it.
    void ForceDestroy();

private:
    void DestroyObjOnCopies() override { RemoveBody(); }
    /// Off a friend, at half speed.
    void BounceBack(const RayHit& hit);
    void GrenadeCrushAnimation() override;
    void DoDamage() override;
    float GetTotalDamage(const Collider&) const override { return damage; }
    void DamageVictims(Ref<DamageGetter> dg, const Collider& col, float totalDamage) override;

    Ref<CheckCollidersObjects> ColliderChecker;
    bool isDamageYet = false, isBoomYet = false;
};

/// A mine's hit zone.
class GrenadeDamageGetter final : public DamageGetter {
public:
    void OnStart() override {}
    void TakeDamage(float damage, const VirtualPlayerPtr&, const RayHit&, const std::string&) override;
    bool IsEnemy() const override { return false; }
};
