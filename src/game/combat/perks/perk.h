#pragma once

#include "platform/physics/physics.h"
#include "platform/scene/routine.h"

#include <map>
#include <memory>
#include <string>

class DamageGetter;
class Texture;

namespace ItemPerks {

/// A passive bonus that a weapon or an armour set names by number. There is one object of each type, which all such
/// items share. Its figures are the game data's "ItemPerk_NUMBER".
class Perk : public Tracked {
public:
    enum class Type : std::int16_t {
        None,
        Collector,
        Poison,
        Burner,
        Sprinter,
        SmartReload,
        Survivor,
        RiseReload,
        ExplosionAmmo,
        Rage,
        Camper,
        Marksman,
        LastBullet,
        Trickster,
        SaveBullet,
        Berserk,
        TasteVictory,
        Hunter,
        SurpriseAmmo,
        ReserveAmmo,
        Vampire,
        Regeneration = 100,
        BattlePatches,
        SurpriseArmor,
        VulkanEdge,
        Pyrotech,
        FastOrDead,
        Healer,
        ForTheArmor,
        Ricochet,
        DareDevil,
        FastEye,
        Kleptoman,
        Grenader,
    };
    static constexpr float UPDATE_TIME = 0.5f;

    explicit Perk(Type type = Type::None) : _type(type) {}

    Type type() const { return _type; }
    float Value() const; ///< Mostly per cent.
    float ExtraValue() const;
    float TimeInSeconds() const;
    /// Null for a perk without a type.
    std::shared_ptr<Texture> Icon() const;
    std::string GetLocalizedTitle() const;
    std::string GetLocalizedDescription() const;

    virtual void OnArmed();
    /// Ends the updates and every subscription, but not a delayed action.
    virtual void OnDisarmed();
    /// Every `UPDATE_TIME` while armed.
    virtual void OnUpdate() {}
    /// By the local player: for a gun perk, with any weapon that has it.
    virtual void OnKill() {}

protected:
    /// Runs the routine on the date manager, so across scene loads.
    static RoutineHandle Host(Routine routine);

    virtual std::string_view iconPath() const { return {}; }
    virtual bool CountsKillWith(const std::string& weaponName) const { return true; }
    /// After `TimeInSeconds` of real time. It takes the place of a pending one.
    void DoAfterTime(std::function<void()> action);

private:
    std::string RecordKey() const;

    Type _type;
    RoutineHandle _updateRoutine, _doAfterTimeRoutine;
};

/// Armed while its weapon is in the local player's hand. A plain one does nothing.
class GunPerk : public Perk {
public:
    using Perk::Perk;
    /// Never null.
    static std::shared_ptr<GunPerk> GetByGunName(std::string_view weaponName);

    void OnDisarmed() override;
    /// Before the damage is sent, for friend and foe.
    virtual void OnDealDamage(const RayHit& hit, float damage, Ref<DamageGetter> zone) {}
    virtual void OnHitObstacle(const RayHit& hit) {}
    virtual void AfterReload() {}

    bool infiniteBullets = false;

protected:
    std::string_view iconPath() const override { return "PerkIcons/icon_effects_weapon_"; }
    bool CountsKillWith(const std::string& weaponName) const override;
};

/// Armed while enough of its set is worn. A plain one does nothing.
class ArmorPerk : public Perk {
public:
    using Perk::Perk;
    /// Never null.
    static std::shared_ptr<ArmorPerk> GetBySetName(std::string_view setName);
    /// Of the worn set.
    static std::vector<std::shared_ptr<ArmorPerk>> ActivePerks();
    /// Null when none of that class is active.
    template <class Kind>
    static std::shared_ptr<Kind> GetActivePerk()
    {
        for (const std::shared_ptr<ArmorPerk>& perk : ActivePerks()) {
            if (auto found = std::dynamic_pointer_cast<Kind>(perk))
                return found;
        }
        return nullptr;
    }
    /// The product of a coefficient over the active perks of its class: `Product(&VulkanEdge::GetCoef)`.
    template <class Kind>
    static float Product(float (Kind::*coefficient)() const)
    {
        float product = 1;
        for (const std::shared_ptr<ArmorPerk>& perk : ActivePerks()) {
            if (const auto* found = dynamic_cast<const Kind*>(perk.get()))
                product *= (found->*coefficient)();
        }
        return product;
    }
    /// Multiplies the damage that the local player takes from that weapon.
    static float GetFullDamageCoef(std::string_view weaponName);
    static void DisarmAll();

    /// `ExtraValue` with the full set worn, `Value` with half of it, else 0.
    float GetValue() const;
    /// A format with one place, for the value.
    std::string GetLocalizedPower() const;

    void OnArmed() override;
    virtual void OnGetDamage(float damage) {}
    virtual void OnPlayerDeath() {}
    virtual float GetDamageCoef(std::string_view weaponName) const { return 1; }

protected:
    std::string_view iconPath() const override { return "PerkIcons/icon_effects_armor_"; }

    std::string uid; ///< New at each arming.
};

/// Alive, and below full health.
bool IsPlayerHurt();
/// Up to the maximum.
void HealPlayer(float amount);

template <class... Kinds>
std::vector<std::shared_ptr<Perk>> MakePerks()
{
    return {std::make_shared<Kinds>()...};
}

namespace PerkList {
const std::map<Perk::Type, std::shared_ptr<Perk>>& All();
}

} // namespace ItemPerks
