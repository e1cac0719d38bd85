/*
 * Keeps the player's armour as a list of pieces, stores it as JSON in the preferences and answers
 * questions about power, levels and sets. Instance() gives the world's shared copy and reads the
 * preferences again whenever the stale flag is set; SaveToPrefs sets that flag, so a save from
 * another copy reaches the shared one. Changes through AddArmor and SetArmor are also sent to the
 * server. Sets, ranks and base levels come from the game data, not from the piece.
 */
#include "game/player_data/items/user_armors.h"

#include "game/character/armor/armor_controller.h"
#include "game/core/config/game_data_readers.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/upgrade_levels.h"
#include "platform/scene/world.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"

#include <algorithm>

using namespace PropManager;
using ArmorSystem::ArmorController;
using SynchronizationDb::DbCatalog;

namespace {

constexpr int piecesInSet = 4;

// One flag for the process, though any copy of the store may set it.
bool isCacheStale = true;

bool IsLegendary(const std::string& key) { return GDEGetInt(key, "Rank") == 1; }
std::string SetOf(const std::string& key) { return GDEGetString(key, "SetName"); }

} // namespace

// Puts a new object in the place of this piece, with a battle count of 0. This one then belongs
// only to those who still hold it.
void UserArmor::SaveToPrefs() { UserArmors::Instance().SetArmor(armor.id, level, chance); }
void UserArmor::SendToDb() const { DataTransfer::ExchangeWDb::SendPrefsUserToDB({UserArmors::FIELD_NAME}); }
int UserArmor::GetPower() const { return PowerFrom(GDEGetProperty(armor.name, "AP", level)); }

UserArmors& UserArmors::Instance()
{
    // Goes with the world, as the preferences that it is read from.
    struct Cache final : System {
        UserArmors armors;
        // A new world starts with an empty copy, which must be filled before its first use.
        Cache() { isCacheStale = true; }
    };
    // Has to come before the flag is tested, since creating the cache sets it.
    UserArmors& cached = World::Use<Cache>().armors;
    // Clears the flag before loading, so that the load runs once for each time it was set.
    if (std::exchange(isCacheStale, false))
        cached.LoadFromPrefs();
    return cached;
}

bool UserArmors::IsUserHaveArmor(int armorId)
{
    return std::ranges::any_of(Instance()._have, [&](const auto& piece) { return piece->armor.id == armorId; });
}

std::vector<std::string> UserArmors::ArmorsArray() const
{
    std::vector<std::string> keys;
    for (const auto& piece : _have)
        keys.push_back(piece->armor.name);
    return keys;
}

std::shared_ptr<UserArmor> UserArmors::GetArmorByName(std::string_view key) const
{
    const auto found = std::ranges::find_if(_have, [&](const auto& piece) { return piece->armor.name == key; });
    return found == _have.end() ? nullptr : *found;
}

// Refuses an id that the catalogue lacks, and does not look for a piece with the same id; SetArmor
// removes that one first.
bool UserArmors::Append(int id, int level, int chance, int equipBattleCnt)
{
    const DbCatalog* entry = DbCatalog::GetById(FIELD_NAME, id);
    if (!entry)
        return false;
    UserArmor& piece = *_have.emplace_back(std::make_shared<UserArmor>(*entry));
    piece.level = level;
    piece.chance = chance;
    piece.equipBattleCnt = equipBattleCnt;
    return true;
}

void UserArmors::AddArmor(int id, int level, int chance, int equipBattleCnt)
{
    if (!Append(id, level, chance, equipBattleCnt))
        return;
    // Otherwise a caller who kept this store across a save would lose the piece to the reload that is then due.
    isCacheStale = false;
    ArmorController::Instance()->SaveArmorData();
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({FIELD_NAME});
}

void UserArmors::SetArmor(int id, int level, int chance)
{
    std::erase_if(_have, [id](const auto& piece) { return piece->armor.id == id; });
    AddArmor(id, level, chance, 0);
}

// Only the strongest piece of a shop category counts. Powers of 10 and 14 in one category and 20
// in another give 34.
int UserArmors::GetPower() const
{
    std::map<std::string, int> bestByCategory;
    for (const auto& item : ArmorController::AllArmor()) {
        if (const std::shared_ptr<UserArmor> piece = GetArmorByName(item->ItemId)) {
            int& best = bestByCategory[item->ShopCategory];
            best = std::max(best, piece->GetPower());
        }
    }
    int power = 0;
    for (const auto& [category, best] : bestByCategory)
        power += best;
    return power;
}

// Compares the level that the game data gives the armour, not the upgrade level of the owned
// piece.
bool UserArmors::HaveArmorOfLevel(int level) const
{
    return std::ranges::any_of(ArmorsArray(), [&](const auto& key) { return GDEGetInt(key, "Level") >= level; });
}

bool UserArmors::HaveArmorLegendary() const { return std::ranges::any_of(ArmorsArray(), IsLegendary); }

bool UserArmors::HaveAnyFullSet() const
{
    const std::vector<std::string> keys = ArmorsArray();
    // Counts, for an owned piece, how many owned pieces share its set name. Without armour the
    // answer is false.
    return std::ranges::any_of(
        keys, [&](const auto& key) { return std::ranges::count(keys, SetOf(key), SetOf) == piecesInSet; });
}

bool UserArmors::HaveArmorSetOfLevel(int level, bool legendary) const
{
    std::vector<std::string> keys = ArmorsArray();
    std::erase_if(keys, [&](const auto& key) {
        const int rank = GDEGetInt(key, "Rank");
        // With legendary, just rank 1 remains. Without it, ranks from -999 to 999 remain, so
        // legendary pieces count as well.
        return GDEGetInt(key, "Level") < level || !(legendary ? rank > 0 && rank < 2 : rank > -1000 && rank < 1000);
    });
    return std::ranges::any_of(GameData::Keys("ArmorSets"),
        [&](const auto& set) { return std::ranges::count(keys, set, SetOf) >= piecesInSet; });
}

int UserArmors::CountUserArmorOfLevelUpgrade(int levelUpgrade) const
{
    return static_cast<int>(std::ranges::count_if(_have, [&](const auto& piece) {
        // The argument counts from one and the base level from zero: 3 finds pieces with a base
        // level of 2 or more.
        return Modification::ModificationMigration::ConvertToBaseLevel(piece->level, piece->armor.name)
            >= levelUpgrade - 1;
    }));
}

Json UserArmors::GetJson() const
{
    Json items = Json::Array();
    // Writes the last piece first. Loading keeps the order that it reads, so the list turns round
    // with a save and reload.
    for (auto piece = _have.rbegin(); piece != _have.rend(); ++piece)
        items.Add((*piece)->GetJson());
    return Json::Object({{CAP_HAVE, items}});
}

// Expects the bare list, without the object around it. It uses Append rather than AddArmor, which
// would save and send for each piece read. Entries with unknown ids are skipped.
void UserArmors::SetFromJson(const Json& node)
{
    _have.clear();
    for (const Json& item : node.Elements()) {
        if (const DbCatalog* entry = DbCatalog::GetById(FIELD_NAME, item["Id"].AsText())) {
            const int level =
                Modification::ModificationMigration::ConvertToGDELevel(item["Level"].AsInt(), entry->name);
            Append(entry->id, level, item["Chance"].AsInt(), item["EquipBattleCnt"].AsInt());
        }
    }
}

// Text that does not parse leaves the store empty.
void UserArmors::SetFromJsonText(std::string_view text) { SetFromJson(Json::ParseOrNull(text)[CAP_HAVE]); }
void UserArmors::LoadFromPrefs() { SetFromJsonText(Preferences::GetString(FIELD_NAME)); }

void UserArmors::SaveToPrefs()
{
    // The next Instance() builds new pieces from the text, so pointers taken before the save no
    // longer lead to the shared copy's pieces.
    isCacheStale = true;
    Preferences::SetString(FIELD_NAME, GetJson().ToString());
}
