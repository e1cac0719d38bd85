#pragma once

#include "game/character/armor/armor_set.h"
#include "game/core/singleton.h"

namespace ArmorSystem {

/// The armour catalogue, the worn set and its bonuses. A change during a battle waits in `newSet` for the next life.
class ArmorController final : public DesignPatterns::PersistentSingleton<ArmorController> {
public:
    using Pieces = std::vector<std::shared_ptr<ArmorItem>>;

    /// During a battle royale, that mode's own pieces.
    static const Pieces& AllArmor();
    static const Pieces& BRArmor();
    static const std::vector<ArmorSetItem>& AllArmorSets();
    /// Among `AllArmor`; null when there is none.
    static std::shared_ptr<ArmorItem> Find(std::string_view key);
    /// Reads the catalogue anew; otherwise it is read at its first use.
    static void LoadArmorList();
    /// 0 for a piece that is not owned.
    static int GetArmorLevel(std::string_view key);
    static std::string BonusLocalizationKey(ArmorItem::Bonus bonus);

    void Init();
    void LoadArmorData();
    void SaveArmorData();

    /// With rented pieces in place of the player's own.
    ArmorSet curSet() const;
    bool IsCurrentSetEmpty() const { return curSet() == ArmorSet(); }
    Pieces GetEquippedItems() const;

    void EquipArmor(const ArmorItem& item);
    void UnEquipArmor(ArmorSlot slot);
    /// For this battle only. The caller recalculates the bonuses.
    void EquipArmorNow(const ArmorItem& item);
    /// Saves and sends it.
    void ReplaceCurrentSet(const ArmorSet& set);
    /// Puts on the waiting set, with full armour and health. Not during a battle royale.
    void ApplyNewSet();
    /// Takes everything off, and keeps it waiting for after the battle royale.
    void UndressForBattleRoyale();

    /// Sets the player's maximum armour and health and the three coefficients, and arms the sets' perks.
    void CalculateArmorBonus();
    /// To that share of the maximum.
    void ChangeCurrentPlayerArmor(float fraction);
    void ChangeCurrentPlayerHealth(float fraction);

    void OnCreate() override;

    bool ArmorChanged = false; ///< `newSet` waits to be applied.
    ArmorSet tempSet; ///< What the shop's character tries on.
    ArmorSet newSet;
    float speedCoeff = 1, jumpCoeff = 0, bonusHealthCoeff = 0;

private:
    void Choose(const ArmorSet& set);
    void UpdateArmor(const std::string& armorName);
    void RecalculateAndRefill();

    ArmorSet _curSet;
};

} // namespace ArmorSystem
