/*
 * Turns the names of sets into pieces, counts and perks. An `ArmorSet` holds nothing but one set
 * name for each slot, and pieces are looked up in the controller's catalogue at every call, so the
 * result follows the mode and any new reading. `GetSetNameCounts` is the base of the bonus rules:
 * `isHalf`, `GetActivePerks` and the half and full bonus tests all compare its counts with a
 * threshold.
 */
#include "game/character/armor/armor_set.h"

#include "game/character/armor/armor_controller.h"
#include "game/core/config/game_data_readers.h"
#include "platform/base/enum_names.h"
#include "platform/base/text.h"

#include <algorithm>

using ArmorSystem::ArmorController;
using namespace PropManager;

namespace {

// Indexed by the value of `ArmorSlot`, so the order must match that enum. `None` is 4, one past
// the end, and has to be ruled out before indexing.
constexpr std::string ArmorSet::* slotNames[] = {
    &ArmorSet::setHead, &ArmorSet::setBody, &ArmorSet::setArms, &ArmorSet::setLegs};

// `needed` picks the threshold. With 2 for half and 4 for full, three pieces reach half but not
// full. Each set is counted by itself, so single pieces of two sets with the same perk do not add
// up to two.
bool Reaches(const ArmorSet& worn, ItemPerks::Perk::Type perkType, int ArmorSetItem::* needed)
{
    return std::ranges::any_of(worn.GetSetNameCounts(), [&](const auto& counted) {
        const ArmorSetItem* set = ArmorSetItem::Find(counted.first);
        return set && set->perkType == perkType && counted.second >= set->*needed;
    });
}

} // namespace

// Takes the points for the level owned at this moment, so the owned armour must be loaded before.
// Later changes arrive through `ArmorController::UpdateArmor`.
ArmorItem::ArmorItem(const std::string& key)
    : setName(GDEGetString(key, "SetName")),
      slot(GetSlot(GDEGetString(key, "Type"))),
      armorPoints(TruncateToInt(GDEGetProperty(key, "AP", ArmorController::GetArmorLevel(key)))),
      rank(GDEGetInt(key, "Rank")),
      tier(GDEGetInt(key, "Tier"))
{
    ItemId = key;
    Type = ItemType::ARMOR;
    ShopCategory = GDEGetString(key, "Type");
    id = GDEGetInt(key, "ItemID");
    OpenLevel = GDEGetInt(key, "Level");
    // Expects a bonus name and a number: "HP_0.1" gives `HP` and 0.1. Any other number of parts
    // leaves no bonus; an unreadable number keeps the kind with a coefficient of 0.
    if (const std::vector<std::string> words = Split(GDEGetString(key, "Bonus"), '_'); words.size() == 2) {
        bonus = EnumFromName<Bonus>(words[0]).value_or(Bonus::NONE);
        bonusCoeff = TryParseFloat(words[1]).value_or(0);
    }
    keyBonus = ArmorController::BonusLocalizationKey(bonus);
}

ArmorSlot ArmorItem::GetSlot(std::string_view text) { return EnumFromName<ArmorSlot>(text).value_or(ArmorSlot::None); }

const ArmorSetItem* ArmorSetItem::Find(std::string_view name)
{
    const std::vector<ArmorSetItem>& sets = ArmorController::AllArmorSets();
    const auto found = std::ranges::find(sets, name, &ArmorSetItem::keyName);
    // Points into the catalogue's vector, so it must not be kept across `LoadArmorList`.
    return found == sets.end() ? nullptr : &*found;
}

std::string ArmorSet::GetSetNameInSlot(ArmorSlot slot) const
{
    return slot == ArmorSlot::None ? "" : this->*slotNames[static_cast<int>(slot)];
}

ArmorSet ArmorSet::With(ArmorSlot slot, const std::string& setName) const
{
    ArmorSet changed = *this;
    if (slot != ArmorSlot::None)
        changed.*slotNames[static_cast<int>(slot)] = setName;
    return changed;
}

// Returns the catalogue's own object and not a copy, so callers can tell pieces apart by address.
std::shared_ptr<ArmorItem> ArmorSet::GetItemInSlot(ArmorSlot slot) const
{
    const std::string worn = GetSetNameInSlot(slot);
    for (const std::shared_ptr<ArmorItem>& piece : ArmorController::AllArmor()) {
        if (piece->slot == slot && piece->setName == worn)
            return piece;
    }
    return nullptr;
}

// `name` is the key of a piece, not the name of a set.
bool ArmorSet::HaveArmorPart(std::string_view name) const
{
    const std::shared_ptr<ArmorItem> piece = ArmorController::Find(name);
    return piece && GetItemInSlot(piece->slot) == piece;
}

// Example: head A, body A, legs "None" and arms B give A 2 and B 1. Names are not checked against
// the catalogue here.
std::vector<std::pair<std::string, int>> ArmorSet::GetSetNameCounts() const
{
    std::vector<std::pair<std::string, int>> counts;
    for (const std::string& name : AllSetNames()) {
        const auto counted = std::ranges::find(counts, name, &std::pair<std::string, int>::first);
        if (counted != counts.end())
            ++counted->second;
        else if (name != NONE)
            counts.emplace_back(name, 1);
    }
    return counts;
}

// The two is fixed and does not depend on the set's own `countForHalfBonus`.
bool ArmorSet::isHalf() const
{
    return std::ranges::any_of(GetSetNameCounts(), [](const auto& counted) { return counted.second > 1; });
}

std::vector<std::shared_ptr<ItemPerks::ArmorPerk>> ArmorSet::GetActivePerks() const
{
    std::vector<std::shared_ptr<ItemPerks::ArmorPerk>> perks;
    for (const auto& [name, count] : GetSetNameCounts()) {
        // The half threshold is enough to be active; `HaveFullBonus` tells whether the full one is
        // reached. If two pieces suffice, two pairs of different sets give two perks.
        if (const ArmorSetItem* set = ArmorSetItem::Find(name); set && count >= set->countForHalfBonus)
            perks.push_back(ItemPerks::ArmorPerk::GetBySetName(name));
    }
    return perks;
}

bool ArmorSet::HaveHalfBonus(ItemPerks::Perk::Type perkType) const
{
    return Reaches(*this, perkType, &ArmorSetItem::countForHalfBonus);
}

bool ArmorSet::HaveFullBonus(ItemPerks::Perk::Type perkType) const
{
    return Reaches(*this, perkType, &ArmorSetItem::countForFullBonus);
}
