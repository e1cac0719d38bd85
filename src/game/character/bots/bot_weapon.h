#pragma once

#include "game/combat/weapons/weapon.h"

class BotController;
class BotEyes;

/// A weapon in a bot's hand: one ray a shot from the bot's eyes, while `IsShooting`.
class BotWeapon final : public Weapon {
public:
    static constexpr int BOT_WEAPON_UPGRADE_LEVEL = 0;

    void OnUpdate() override;
    void Init(Ref<Animator> characterAnimator, Ref<WeaponController> controller, Ref<PlayerManager_2> player) override;
    void LoadWeaponController() override { Controller->LoadParamsByUpgrade(BOT_WEAPON_UPGRADE_LEVEL); }
    float ModifiedDamage() const override { return Controller->Damage * DamageCoeff; }
    /// A bot's weapon has no perk effect.
    std::shared_ptr<ItemPerks::GunPerk> MyPerk() override;
    /// Takes two seconds, whatever the weapon.
    Routine Reloading() override;

    float BotAccuracy = 1, DamageCoeff = 1;
    Ref<BotEyes> Eyes;
    Ref<BotController> MyBot;

private:
    bool IsGunner() const;
    Routine Shot();
    void SingleShoot();
    void HandleHit(Ref<BotController> bot, Ref<PlayerManager_2> player);

    std::shared_ptr<ItemPerks::GunPerk> _plainPerk;
    bool _isShoot = false;
    int _ammoInClip = 0;
};
