#pragma once

#include "game/character/armor/armor_data.h"
#include "game/combat/perks/perk.h"
#include "game/shop/shop_item.h"

#include <array>

/// A piece of armour. Its `ShopCategory` is the name of its slot.
class ArmorItem final : public ShopItem {
public:
    enum class Bonus { HP, SPEED, NONE };

    /// From that record of the game data. A "Bonus" that cannot be read is none.
    explicit ArmorItem(const std::string& key);
    /// `None` for anything but a slot's exact name.
    static ArmorSlot GetSlot(std::string_view text);

    std::string keyBonus; ///< The text key of its bonus.
    std::string setName;
    ArmorSlot slot = ArmorSlot::None;
    int armorPoints = 0; ///< At the owned upgrade level.
    int rank = 0, tier = 0;
    Bonus bonus = Bonus::NONE;
    float bonusCoeff = 0; ///< A share of the health or the speed.
};

/// Pieces that give a perk when enough of them are worn.
struct ArmorSetItem {
    /// Null when the catalogue has none of that name.
    static const ArmorSetItem* Find(std::string_view name);

    std::string keyName, keyLoc;
    ItemPerks::Perk::Type perkType{};
    int countForHalfBonus = 0, countForFullBonus = 0;
};

/// What is worn: the name of a set for each slot.
struct ArmorSet {
    static constexpr char NONE[] = "None"; ///< An empty slot.

    /// Empty for the slot `None`.
    std::string GetSetNameInSlot(ArmorSlot slot) const;
    /// A copy with another set in that slot.
    ArmorSet With(ArmorSlot slot, const std::string& setName) const;
    /// Null when the catalogue has no such piece.
    std::shared_ptr<ArmorItem> GetItemInSlot(ArmorSlot slot) const;
    bool HaveArmorPart(std::string_view name) const;

    std::array<std::string, 4> AllSetNames() const { return {setHead, setBody, setLegs, setArms}; }
    /// How many slots each worn set fills, in the order of `AllSetNames`.
    std::vector<std::pair<std::string, int>> GetSetNameCounts() const;
    /// Two or more pieces belong to one set.
    bool isHalf() const;
    std::vector<std::shared_ptr<ItemPerks::ArmorPerk>> GetActivePerks() const;
    bool HaveHalfBonus(ItemPerks::Perk::Type perkType) const;
    bool HaveFullBonus(ItemPerks::Perk::Type perkType) const;

    bool operator==(const ArmorSet&) const = default;

    std::string setHead = NONE, setBody = NONE, setArms = NONE, setLegs = NONE;
};
