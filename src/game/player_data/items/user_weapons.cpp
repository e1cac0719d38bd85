/*
 * Keeps the player's guns in preferences, as one line of keys plus an upgrade entry and a battle
 * count for each gun, and holds them in memory in a list that lives as long as the world. Instance
 * fills that list from the preferences, and again after AddWeaponToPrefs has marked it stale;
 * other changes to it stay in memory until SaveToPrefs. Levels change scale on the way: AddWeapon
 * converts from the stored scale to the game data's, and SetWeapon converts back. The power
 * functions at the end rate the loadout and rented guns, not this list.
 */
#include "game/player_data/items/user_weapons.h"

#include "game/character/armor/armor_controller.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/start/prefs_control.h"
#include "game/player_data/content.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/weapon_data.h"
#include "game/player_data/upgrade_levels.h"
#include "game/player_data/user.h"
#include "game/shop/sales/user_item_sale.h"
#include "platform/base/text.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

#include <algorithm>

using namespace Modification::ModificationMigration;
using namespace PropManager;
using SynchronizationDb::DbCatalog;

namespace {

constexpr auto& gunsKey = UserWeapons::PREFS_KEY;
constexpr char defaultGuns[] = "Weapon_23 Weapon_14 Weapon_1";

// Shared by AddWeaponToPrefs, which sets it, and Instance, which clears it. It starts true so that
// the first use loads.
bool isCacheStale = true;

/// Keeps the first of each.
std::vector<std::string> Distinct(const std::vector<std::string>& keys)
{
    std::vector<std::string> distinct;
    for (const std::string& key : keys) {
        if (std::ranges::count(distinct, key) == 0)
            distinct.push_back(key);
    }
    return distinct;
}

// Damage over the time between shots, divided by 3: Damage 30 and Rapid 0.5 give 30 / 0.5 / 3 =
// 20. A Rapid of 0 yields 0, which keeps an infinite value out of the conversions to int that
// follow.
float FirePower(std::string_view key, int upgrade)
{
    const float rapid = GDEGetProperty(key, "Rapid", upgrade);
    return rapid == 0 ? 0 : GDEGetProperty(key, "Damage", upgrade) / rapid / 3;
}

} // namespace

// Writes this gun's own entries only. The line of keys is written by UserWeapons::SaveToPrefs, so
// a gun that is not yet in it does not become owned through this.
void UserWeapon::SaveToPrefs() { UserWeapons::SetWeapon(weapon.name, level, chance, equipBattleCnt); }
void UserWeapon::SendToDb() const { DataTransfer::ExchangeWDb::SendPrefsUserToDB({UserWeapons::FIELD_NAME}); }
int UserWeapon::GetPower() const { return PowerFrom(FirePower(weapon.name, level)); }

int UserWeapon::GetDamagePerSecondForShop(std::string_view key, int currentMod, float rapidSpecial)
{
    // A coefficient of 0 counts as 1, or the shop would show no damage at all. With Damage 30,
    // coefficient 2, Rapid 0.5 and rapidSpecial 0.5, the result is 60 / 0.25 = 240.
    const float coefficient = GDEGetFloat(key, "CoefShopDamage");
    const float damage = GDEGetProperty(key, "Damage", currentMod) * (coefficient == 0 ? 1 : coefficient);
    const float interval = GDEGetProperty(key, "Rapid", currentMod) * rapidSpecial;
    return interval == 0 ? 0 : TruncateToInt(damage * (1 / interval));
}

UserWeapons& UserWeapons::Instance()
{
    // Goes with the world, as the preferences that it is read from.
    struct Cache final : System {
        UserWeapons weapons;
        Cache() { isCacheStale = true; }
    };
    // Must come before the flag is tested: in a new world this call builds the cache, whose
    // constructor sets the flag, and the load below then fills it.
    UserWeapons& cached = World::Use<Cache>().weapons;
    // The flag is cleared before loading, so a call to Instance from within the load would not
    // start another one. A reload replaces the UserWeapon objects: a pointer taken earlier stays
    // valid but is no longer part of the list, and changes that were not saved are gone.
    if (std::exchange(isCacheStale, false))
        cached.LoadFromPrefs();
    return cached;
}

std::string UserWeapons::WeaponsLineFromPrefs() { return Preferences::GetString(gunsKey, defaultGuns); }
std::vector<std::string> UserWeapons::WeaponsArrayFromPrefs() { return SplitNonEmpty(WeaponsLineFromPrefs(), ' '); }

bool UserWeapons::IsStoredDamaged()
{
    // No entry at all means a new player, not damage; LoadFromPrefs then writes the default guns.
    if (!Preferences::HasKey(gunsKey))
        return false;
    const std::optional<std::string> line = Preferences::FindString(gunsKey);
    if (!line)
        return true;
    const std::vector<std::string> keys = SplitNonEmpty(*line, ' ');
    const auto isDamaged = [](const std::string& key) {
        if (!DbCatalog::GetByName(FIELD_NAME, key))
            return true;
        if (Preferences::HasKey(key + "Up")) {
            const std::optional<std::string> upgrade = Preferences::FindString(key + "Up");
            // Stricter than LoadFromPrefs, which reads unusable values as 0 and ignores further
            // parts. "3_50" passes here, while "3" and "3_50_1" count as damaged. A gun without an
            // upgrade entry or a battle count is fine.
            const std::vector<std::string> parts = upgrade ? Split(*upgrade, '_') : std::vector<std::string>{};
            if (parts.size() != 2 || !TryParseInt(parts[0]) || !TryParseInt(parts[1]))
                return true;
        }
        const std::string battles = key + "EquipBattleCnt";
        return Preferences::HasKey(battles) && !Preferences::FindInt(battles);
    };
    return keys.empty() || std::ranges::any_of(keys, isDamaged);
}

// For a new player the line read here is the default one, so the result is "Weapon_23 Weapon_14
// Weapon_1" followed by the new key, and the default guns are not lost. A key that is already
// listed is appended again, and Distinct drops the repeat on loading.
void UserWeapons::AddWeaponToPrefs(std::string_view key)
{
    isCacheStale = true;
    Preferences::SetString(gunsKey, WeaponsLineFromPrefs().append(" ").append(key));
}

void UserWeapons::SetWeapon(const std::string& key, int level, int chance, int equipBattleCnt)
{
    // Level and chance share one entry: base level 3 and chance 50 are stored as "3_50".
    // LoadFromPrefs and IsStoredDamaged split it at the underscore, so the format must change in
    // all three places.
    Preferences::SetString(key + "Up", FormatText("{0}_{1}", ConvertToBaseLevel(level, key), chance));
    Preferences::SetInt(key + "EquipBattleCnt", equipBattleCnt);
}

std::string UserWeapons::WeaponsLine() const { return Join(WeaponsArray(), " "); }

std::vector<std::string> UserWeapons::WeaponsArray() const
{
    std::vector<std::string> keys;
    for (const auto& owned : MyWeapons)
        keys.push_back(owned->weapon.name);
    return keys;
}

std::shared_ptr<UserWeapon> UserWeapons::GetWeaponByName(std::string_view key) const
{
    const auto found = std::ranges::find_if(MyWeapons, [&](const auto& owned) { return owned->weapon.name == key; });
    return found == MyWeapons.end() ? nullptr : *found;
}

bool UserWeapons::HaveWeaponOfLevel(int level) const
{
    return std::ranges::any_of(WeaponsArray(), [&](const auto& key) { return GDEGetInt(key, "LevelToOpen") >= level; });
}

bool UserWeapons::HaveWeaponLegendary() const
{
    return std::ranges::any_of(WeaponsArray(), [](const auto& key) { return GDEGetInt(key, "Rank") == 1; });
}

// The highest single value, not a sum; 0 when no gun is owned.
int UserWeapons::GetPower() const
{
    int best = 0;
    for (const auto& owned : MyWeapons)
        best = std::max(best, owned->GetPower());
    return best;
}

void UserWeapons::AddWeapon(std::string_view key, int level, int chance, int equipBattleCnt)
{
    // A key that the catalogue lacks adds nothing, without an error. There is no check for
    // duplicates either, so adding a gun twice lists it twice, and GetWeaponByName finds the
    // first.
    const DbCatalog* entry = DbCatalog::GetByName(FIELD_NAME, key);
    if (!entry)
        return;
    UserWeapon& owned = *MyWeapons.emplace_back(std::make_shared<UserWeapon>(*entry));
    owned.level = ConvertToGDELevel(level, key);
    owned.chance = chance;
    owned.equipBattleCnt = equipBattleCnt;
}

void UserWeapons::AddWeapon(int id, int level, int chance, int equipBattleCnt)
{
    if (const DbCatalog* entry = DbCatalog::GetById(FIELD_NAME, id))
        AddWeapon(entry->name, level, chance, equipBattleCnt);
}

Json UserWeapons::GetJson() const
{
    Json items = Json::Array();
    for (const auto& owned : MyWeapons)
        items.Add(owned->GetJson());
    return Json::Object({{FIELD_NAME, items}});
}

// Expects the array itself, which GetJson wraps in an object under FIELD_NAME. The old list is
// dropped even if the array is empty, and an item whose "Id" is no number is skipped. Preferences
// stay unchanged until SaveToPrefs.
void UserWeapons::SetFromJson(const Json& node)
{
    MyWeapons.clear();
    for (const Json& item : node.Elements()) {
        if (const std::optional<int> id = TryParseInt(item["Id"].AsText()))
            AddWeapon(*id, item["Level"].AsInt(), item["Chance"].AsInt(), item["EquipBattleCnt"].AsInt());
    }
}

void UserWeapons::LoadFromPrefs()
{
    // A damaged list stays as it is, so that it is not taken for the guns of a new player and sent.
    if (!Preferences::HasKey(gunsKey))
        Preferences::SetString(gunsKey, defaultGuns);
    // Repeats go before the order is turned, so the first mention decides the place: "A B A"
    // becomes A B and then B A.
    std::vector<std::string> keys = Distinct(WeaponsArrayFromPrefs());
    std::ranges::reverse(keys);

    MyWeapons.clear();
    for (const std::string& key : keys) {
        std::vector<std::string> upgrade = Split(Preferences::GetString(key + "Up"), '_');
        // A gun that was never upgraded has no such entry and starts at level 0 with chance 0.
        if (upgrade.size() < 2)
            upgrade = {"0", "0"};
        AddWeapon(key, TryParseInt(upgrade[0]).value_or(0), TryParseInt(upgrade[1]).value_or(0),
            Preferences::GetInt(key + "EquipBattleCnt"));
    }
}

void UserWeapons::SaveToPrefs()
{
    // Backwards, so that of a weapon that is listed twice the first counts.
    for (auto owned = MyWeapons.rbegin(); owned != MyWeapons.rend(); ++owned)
        (*owned)->SaveToPrefs();
    Preferences::SetString(gunsKey, Join(Distinct(WeaponsArray()), " "));
}

// Fire power is truncated before health is added: 20.7 and 100 give 120.
int UserPower::GetPowerAbstract(int level, std::string_view bestWeapon)
{
    return TruncateToInt(FirePower(bestWeapon, 0)) + PrefsControl::GetHPbyLevel(level);
}

int UserPower::GetCurrentPower()
{
    using ArmorSystem::ArmorController;

    float best = 0;
    // The best gun counts, not the sum. Loadout guns are rated with their own modification, rented
    // ones below at upgrade 0. With no gun at all, only health and armour remain.
    for (const std::string& key : WeaponData::Instance().currentWeapons) {
        if (key != WeaponData::none)
            best = std::max(best, FirePower(key, GetBlockModification(key)));
    }
    for (const auto& rent : ItemSale::GunSale::GetAllEquippedRents())
        best = std::max(best, FirePower(rent->itemId, 0));

    // Each share is truncated by itself, so fractions do not add up: fire power 20.7, health 100
    // and two pieces with AP 5.6 and 3.9 give 20 + 100 + 5 + 3 = 128, not 130.
    int power = TruncateToInt(best) + PrefsControl::GetHPbyLevel(DataTransfer::User::GetFieldInt(content::Level));
    for (const auto& piece : ArmorController::Instance()->GetEquippedItems())
        power += TruncateToInt(GDEGetProperty(piece->ItemId, "AP", ArmorController::GetArmorLevel(piece->ItemId)));
    return power;
}
