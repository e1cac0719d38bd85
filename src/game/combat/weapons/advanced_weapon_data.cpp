/*
 * Translates a weapon loadout between names and the catalogue ids used in JSON. Turning names into
 * ids loses the slot positions, so on the way back each gun's slot is read from the game data.
 * Loading stored values derives the numbers from the names, and loading JSON derives the names
 * from the numbers, so in both the source side has to be filled first.
 */
#include "game/combat/weapons/advanced_weapon_data.h"

#include "game/player_data/db_catalog.h"
#include "platform/storage/game_data.h"

#include <algorithm>

using SynchronizationDb::DbCatalog;

namespace {

int NumberOfBuy(const std::string& lastBuy)
{
    const DbCatalog* bought = lastBuy == WeaponData::none ? nullptr : DbCatalog::GetByName("Weapons", lastBuy);
    return bought ? bought->id : AdvancedWeaponData::DEFAULT_LAST_BUY;
}

} // namespace

std::vector<int> AdvancedWeaponData::GetNumericWeapons()
{
    std::vector<int> ids;
    // By reference, since empty keys are rewritten to none in place. Skipped and unknown names
    // leave no gap: an empty first slot followed by guns with ids 4 and 9 gives 4, 9.
    for (std::string& key : currentWeapons) {
        if (key.empty())
            key = none;
        if (key == none)
            continue;
        if (const DbCatalog* weapon = DbCatalog::GetByName("Weapons", key))
            ids.push_back(weapon->id);
    }
    return ids;
}

std::array<std::string, WeaponData::SLOT_COUNT> AdvancedWeaponData::GetStringWeapons() const
{
    std::array<std::string, SLOT_COUNT> weapons;
    weapons.fill(none);
    for (const std::string& key : GameData::Keys("PlayerGuns")) {
        for (const int id : numericLastWeapons) {
            if (id == -1)
                break;
            const DbCatalog* weapon = DbCatalog::GetById("Weapons", id);
            if (!weapon || weapon->name != key)
                continue;
            // Slots in the data count from 1: 3 becomes index 2, while 0 becomes -1 and is
            // ignored. If two guns share a slot, the later key stays.
            if (const int slot = GameData::Find(key)->GetInt("Slot") - 1; slot >= 0 && slot < SLOT_COUNT)
                weapons[slot] = key;
            break;
        }
    }
    return weapons;
}

Json AdvancedWeaponData::GetJson() const
{
    // Numbering tidies the empty slots even when only the server's form is asked for. No loadout is a const object:
    // the user field that keeps one holds it mutable.
    const std::vector<int> weapons = const_cast<AdvancedWeaponData*>(this)->GetNumericWeapons();
    return Json::Object({{"lastSlot", lastSlot}, {"lastBuy", NumberOfBuy(lastBuy)}, {"lastBuySlot", lastBuySlot},
        {"currentWeapons", Json::ArrayOf(weapons)}});
}

void AdvancedWeaponData::LoadFromPrefs()
{
    ReadStored();
    numericLastWeapons = GetNumericWeapons();
    numericLastBuy = NumberOfBuy(lastBuy);
}

void AdvancedWeaponData::SetFromJson(const Json& node)
{
    lastSlot = node["lastSlot"].AsInt();
    numericLastBuy = node["lastBuy"].AsInt();
    lastBuySlot = node["lastBuySlot"].AsInt();
    // A missing or empty list keeps the numbers from before, and the names below are rebuilt from
    // those.
    if (const Json& listed = node["currentWeapons"]; listed.IsArray() && listed.Count() > 0) {
        numericLastWeapons.resize(std::max<std::size_t>(numericLastWeapons.size(), SLOT_COUNT));
        // Id 0 is the catalogue's first gun, so a short list ends at -1 rather than running on in zeros.
        for (int index = 0; index < SLOT_COUNT; ++index)
            numericLastWeapons[index] = index < listed.Count() ? listed[index].AsInt() : -1;
    }
    currentWeapons = GetStringWeapons();
    const DbCatalog* bought =
        numericLastBuy == DEFAULT_LAST_BUY ? nullptr : DbCatalog::GetById("Weapons", numericLastBuy);
    lastBuy = bought ? bought->name : none;
}
