#include "game/combat/weapons/advanced_weapon_data.h"

#include "game/player_data/db_catalog.h"
#include "platform/storage/game_data.h"

#include <algorithm>

using SynchronizationDb::DbCatalog;

namespace {

/// The list ends early at -1.
std::vector<std::string> ListedKeys(const Json& ids)
{
    std::vector<std::string> keys;
    for (int index = 0; index < WeaponData::SLOT_COUNT && ids[index].AsInt() != -1; ++index) {
        if (const DbCatalog* weapon = DbCatalog::GetById("Weapons", ids[index].AsText()))
            keys.push_back(weapon->name);
    }
    return keys;
}

} // namespace

std::vector<int> AdvancedWeaponData::GetNumericWeapons()
{
    std::vector<int> ids;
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

Json AdvancedWeaponData::GetJson() const
{
    // Numbering tidies the empty slots even when only the server's form is asked for. No loadout is a const object:
    // the user field that keeps one holds it mutable.
    const std::vector<int> weapons = const_cast<AdvancedWeaponData*>(this)->GetNumericWeapons();
    const DbCatalog* bought = DbCatalog::GetByName("Weapons", lastBuy);
    return Json::Object({{"lastSlot", lastSlot}, {"lastBuy", bought ? bought->id : DEFAULT_LAST_BUY},
        {"lastBuySlot", lastBuySlot}, {"currentWeapons", Json::ArrayOf(weapons)}});
}

void AdvancedWeaponData::LoadFromPrefs()
{
    ReadStored();
    GetNumericWeapons();
}

void AdvancedWeaponData::SetFromJson(const Json& node)
{
    lastSlot = node["lastSlot"].AsInt();
    lastBuySlot = node["lastBuySlot"].AsInt();
    const DbCatalog* bought = DbCatalog::GetById("Weapons", node["lastBuy"].AsInt());
    lastBuy = bought && bought->id != DEFAULT_LAST_BUY ? bought->name : none;

    if (node["currentWeapons"].Count() == 0)
        return;
    const std::vector<std::string> listed = ListedKeys(node["currentWeapons"]);
    ClearAllWeapons();
    for (const std::string& key : GameData::Keys("PlayerGuns")) {
        const int slot = GameData::Find(key)->GetInt("Slot");
        if (slot >= 1 && slot <= SLOT_COUNT && std::ranges::count(listed, key) > 0)
            currentWeapons[slot - 1] = key;
    }
}
