/*
 * Implements the armour perks that act on events, on regular updates or through a damage
 * multiplier, and builds one object of each kind for the perk list. Strengths come from
 * `GetValue`, which depends on the set worn, so they are read when the perk acts and not when it
 * is armed. Perks that change speed or attack store a multiplier under a key that contains `uid`,
 * and must remove it before arming makes a new `uid`.
 */
#include "game/combat/perks/armor_perks.h"

#include "game/character/player/player_speed_controller.h"
#include "game/combat/projectiles/grenade.h"
#include "game/combat/weapons/player_attack_controller.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/time/date_manager.h"
#include "game/ui/hud/bars.h"
#include "platform/base/enum_names.h"
#include "platform/base/random.h"

using namespace GlobalVariables;

namespace ItemPerks {
namespace {

class Regeneration final : public ArmorPerk {
public:
    Regeneration() : ArmorPerk(Type::Regeneration) {}

    // Damage restarts both counts, so healing needs `TimeInSeconds` without damage and then about
    // one second more for each portion.
    void OnGetDamage(float) override { _timerDamage = _timerHeal = 0; }

    void OnUpdate() override
    {
        _timerDamage += UPDATE_TIME;
        if (_timerDamage < TimeInSeconds())
            return;
        _timerHeal += UPDATE_TIME;
        if (_timerHeal < 1 || !IsPlayerHurt())
            return;
        HealPlayer(maxPlayerHealth * GetValue() / 100);
        _timerHeal = 0;
    }

private:
    float _timerDamage = 0, _timerHeal = 0; ///< Seconds since the last of each.
};

struct BattlePatches final : ArmorPerk {
    BattlePatches() : ArmorPerk(Type::BattlePatches) {}

    void OnKill() override
    {
        // The sum is capped at full armour: 90 of 100 with a value of 20 would give 110, and ends
        // at 100.
        SetPlayerArmor(std::min(playerArmor() + maxPlayerArmor * GetValue() / 100, maxPlayerArmor));
        HPBar::UpdateHPBar();
    }
};

struct SurpriseArmor final : ArmorPerk {
    SurpriseArmor() : ArmorPerk(Type::SurpriseArmor) {}

    void OnPlayerDeath() override
    {
        // The player is captured at death, but the position is read when the delay ends. If the
        // player object is gone by then, nothing explodes.
        const auto explode = [this, player = myPlayer] {
            if (player)
                DoExplosion(player->Position());
        };
        if (const Ref<DateManager> clock = DateManager::Instance())
            clock->SetTimeCounter(TimeInSeconds(), {this, explode});
    }

    void DoExplosion(Vec3 point) const
    {
        if (const Ref<Grenade> blast = Grenade::SpawnGrenade("Whizzbangs/InstantExplosion", point)) {
            blast->damage = maxPlayerArmor * GetValue() / 100;
            blast->blastRadius = 2;
        }
    }
};

struct Pyrotech final : ArmorPerk {
    Pyrotech() : ArmorPerk(Type::Pyrotech) {}

    float GetDamageCoef(std::string_view weaponName) const override
    {
        // A value of 30 lets 0.7 of the damage through for weapons with that death animation, and
        // 1 leaves the damage of others unchanged.
        return PropManager::GDEGetString(weaponName, "AnimationDeath") == "ExplosionDead" ? 1 - GetValue() / 100 : 1;
    }
};

/// Holds a multiplier of its own while the armour is used up.
class BrokenArmorPerk : public ArmorPerk {
public:
    using ArmorPerk::ArmorPerk;

    void OnArmed() override
    {
        // This must come before the base call, which changes `uid`: afterwards `Id` would no
        // longer name the old multiplier, and it would stay in force.
        RemoveMod();
        ArmorPerk::OnArmed();
        // Subscribed after the base call, because arming first drops this perk's earlier
        // subscriptions. With a value of 20 the multiplier is 1.2 at zero armour, and 1 as soon as
        // some armour is back.
        Events::onArmorChanged.Subscribe(this, [this] { SetMod(playerArmor() <= 0 ? 1 + GetValue() / 100 : 1); });
    }

    void OnDisarmed() override
    {
        ArmorPerk::OnDisarmed();
        RemoveMod();
    }

private:
    virtual void SetMod(float amount) const = 0;
    virtual void RemoveMod() const = 0;
};

struct FastOrDead final : BrokenArmorPerk {
    FastOrDead() : BrokenArmorPerk(Type::FastOrDead) {}

    std::string Id() const { return EnumName(SpeedMods::ARMOR_PERK_FAST_OR_DEAD) + uid; }
    void SetMod(float amount) const override { PlayerSpeedController::SetMod(Id(), amount); }
    void RemoveMod() const override { PlayerSpeedController::RemoveMod(Id()); }
};

struct ForTheArmor final : BrokenArmorPerk {
    ForTheArmor() : BrokenArmorPerk(Type::ForTheArmor) {}

    std::string Id() const { return EnumName(AttackMods::ARMOR_PERK_FOR_THE_ARMOR) + uid; }
    void SetMod(float amount) const override { PlayerAttackController::SetMod(Id(), amount); }
    void RemoveMod() const override { PlayerAttackController::RemoveMod(Id()); }
};

struct Ricochet final : ArmorPerk {
    Ricochet() : ArmorPerk(Type::Ricochet) {}

    // Each call draws anew, so every hit is decided by itself: with a value of 25, a draw below
    // 0.25 cancels the damage whole.
    float GetDamageCoef(std::string_view) const override { return Random::Value() < GetValue() / 100 ? 0.f : 1.f; }
};

struct Kleptoman final : ArmorPerk {
    Kleptoman() : ArmorPerk(Type::Kleptoman) {}

    void OnKill() override
    {
        const Ref<Weapon> gun = Weapon::InHand();
        const int most = gun ? gun->Controller->AmmoMax : 0;
        // The gain is a share of the maximum, not of what is left: with a maximum of 120 and a
        // value of 10, 12 rounds are added, and 115 becomes 120.
        if (most > 0)
            gun->SetAmmoAll(std::min(gun->AmmoAll() + RoundToInt(GetValue() * static_cast<float>(most) / 100), most));
    }
};

} // namespace

std::vector<std::shared_ptr<Perk>> MakeArmorPerks()
{
    return MakePerks<Regeneration, BattlePatches, SurpriseArmor, VulkanEdge, Pyrotech, FastOrDead, Healer, ForTheArmor,
        Ricochet, DareDevil, FastEye, Kleptoman, Grenader>();
}

} // namespace ItemPerks
