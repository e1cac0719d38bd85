#pragma once

#include "game/match/virtual_player.h"
#include "platform/physics/contacts.h"
#include "platform/physics/physics.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

class BotController;
class NetworkView;
class PlayerManager_2;
struct RoomPlayer;
using RoomPlayerPtr = std::shared_ptr<const RoomPlayer>;

enum class TypeDamage { Block = 0, Player = 1, PlayerBot = 3, Resource = 4 };

/// A hit zone: it sits beside a collider, applies the match's rules to a hit and passes it to whoever is hurt.
class DamageGetter : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

    /// The entry for every source of damage. Negative damage heals. Of `hit` only the point and the normal count.
    void TakeDeflectDamage(float damage, const RoomPlayerPtr& killer, const RayHit& hit, const std::string& weaponName);
    virtual void TakeDamage(
        float damage, const VirtualPlayerPtr& killer, const RayHit& hit, const std::string& weaponName);
    virtual bool IsEnemy() const;
    virtual std::string ToString() const { return Name(); }
    bool IsSameCharacter(Ref<DamageGetter> other) const;

    ::TypeDamage TypeDamage() const { return _typeDamage; }
    bool IsMine() const;
    bool IsDead() const;
    bool IsHeadShot() const { return Name() == "Head_Rotate"; }
    static float DamageHeadshotMod();
    static float DamageAreaMod();

    /// Scaled for an area weapon or else for a head shot.
    float GetChangedDamage(float damage, const std::string& weaponName) const;
    void PlayerDamage(float damage, const std::string& weaponName, const std::string& killerId);
    void BotDamage(float damage, const std::string& weaponName, const VirtualPlayerPtr& killer);
    void ShowBlood(float damage, const RayHit& hit) const;
    void DoHitParticles(const RayHit& hit) const;
    void DoBigExplosion() const;

    ::TypeDamage _typeDamage = ::TypeDamage::Block;
    Ref<PlayerManager_2> MyPlayer;
    Ref<BotController> MyBot;

private:
    void FindOwner();
    bool AllowsHit(float damage, const VirtualPlayerPtr& killer) const;
    RoomPlayerPtr OwningPlayer() const;

    Ref<NetworkView> _myPhotonView;
};

/// The hit zone of a story target: it only reports its hits.
class SpecialDamageGetter final : public DamageGetter {
public:
    using Hitted = Event<float, Vec3>;

    void OnStart() override {}
    void TakeDamage(float damage, const VirtualPlayerPtr&, const RayHit& hit, const std::string&) override
    {
        onHitted.Raise(damage, hit.point);
    }

    Hitted onHitted; ///< With the damage and the point.
};

/// A trigger volume that hurts the local player on entering and then every `time` seconds.
class DamageCollider final : public Component, public TriggerListener {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    float damage = 10;
    float time = 1;
    std::string weaponName = "weapon";

private:
    Routine Rearm();

    float timer = 0;
    Ref<PlayerManager_2> pm;
    bool isActive = true; ///< False from a kill until the player has been alive for a second.
};

/// Keeps hurting the hit zone on its object's parent, once a second, until that dies.
class DamageTimer final : public Component {
public:
    /// Each tick deals a twentieth of `damage`.
    void StartDamageOverTime(float damage, const std::string& weapon);

private:
    Routine Tick();

    float mainDamage = 0;
    std::string nameWeapon;
    Ref<DamageGetter> dg;
};
