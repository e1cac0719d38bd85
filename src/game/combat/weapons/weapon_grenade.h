#pragma once

#include "game/combat/weapons/weapon.h"

/// Throws or fires the projectile of its controller's `WhizzbangPath`.
class WeaponGrenade final : public Weapon {
public:
    void OnUpdate() override;

    void Init(Ref<Animator> characterAnimator, Ref<WeaponController> controller, Ref<PlayerManager_2> player) override;
    /// A consumable goes by the level of the player's stock of it.
    void LoadWeaponController() override;
    void Armed(Ref<SceneObject> hand) override;
    void Disarmed(Ref<SceneObject> container, bool isMine) override;
    float ModifiedDamage() const override;
    void Reload() override;
    /// Whether it is one of the consumables, and which.
    bool CheckIsConsumable(int& consumableId);

private:
    void HandleMine();
    void HandleNotMine();
    Routine StartThrow();
    Routine ShowThrow();
    void ThrowGrenade();
    Vec3 AimDirection() const;

    float _timeToSpawnWhizzbang = 0; ///< From the start of the throw to the launch.
    std::string _whizzbangPath; ///< The network template, or offline the resource.
    Ref<SceneObject> _grenadePrefab; ///< What is launched offline.
    bool _risePower = false; ///< A throw is under way.
    float rapid = -1; ///< Seconds until the next may start.
};
