/*
 * Keeps one shared list of blueprint items, built on first use from the game data with the stored
 * levels and prints laid over it. Lookups hand out pointers into that list, so a change made
 * through one is what the next save writes. Saving goes to the preferences first, and on to the
 * server only once a server answer has been received; before that it asks for a download instead.
 * A received record overwrites the preferences, after which the list is rebuilt from them.
 */
#include "game/battle_royale/blueprints/blueprint_controller.h"

#include "game/battle_royale/equip/battle_royale_equip_data.h"
#include "game/battle_royale/gun_sets/gun_set_manager.h"
#include "game/character/armor/armor_set.h"
#include "game/core/config/config_readers.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/time/date_manager.h"
#include "game/core/util/extenders.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/record.h"
#include "platform/base/text.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace BattleRoyale {
namespace {

constexpr int gunSlots = 5, armorSlots = 4;

/// A JSON list of numbers; nothing for an empty or unreadable text.
std::optional<std::vector<int>> ParseIds(std::string_view text)
{
    const Json json = Json::ParseOrNull(text);
    if (!json.IsArray())
        return std::nullopt;
    std::vector<int> ids;
    for (const Json& element : json.Elements()) {
        if (element.IsNumber())
            ids.push_back(element.AsInt());
    }
    return ids;
}

// A missing list is stored as "null", which ParseIds turns back into nothing, so it stays distinct
// from a list without entries.
std::string SavedIds(const std::optional<std::vector<int>>& ids) { return ids ? ToJson(*ids) : "null"; }

std::string Entity(std::string_view entity)
{
    // The object is left open: callers append further fields or just the closing brace, so the
    // result alone is not valid JSON.
    return fmt::format(R"({{ "sender":{},"entity":"{}")", DataTransfer::User::GetCurrentUserId(), entity);
}

} // namespace

void BlueprintController::ItemForSave::Describe(RecordFields& fields)
{
    fields.Add("slot", slot).Add("rank", rank).Add("level", level).Add("prints", prints).Add("type", type);
}

void BlueprintController::ResponseForSave::Describe(RecordFields& fields)
{
    fields.Add("chance", chance).Add("items", items).Add("equipItems", equipItems).Add("gunSets", gunSets);
}

const std::vector<ItemPtr>& BlueprintController::MyItemsData()
{
    if (!_myItemsData) {
        // The list is handed to LoadData directly, not fetched through this method again. The
        // returned reference holds until ReloadData; code that needs an item for longer keeps its
        // ItemPtr.
        _myItemsData = GetNewItemsData();
        LoadData(*_myItemsData);
    }
    return *_myItemsData;
}

std::vector<ItemPtr> BlueprintController::GetNewItemsData() const
{
    std::vector<ItemPtr> items;
    const auto read = [&](const char* schema, PrizeType type) {
        for (const std::string& key : GameData::Keys(schema)) {
            const int rank = PropManager::GDEGetInt(key, "Rank");
            // Ranks and gun slots count from 1 in the game data and from 0 here: Rank 3 becomes 2.
            // A key without a rank of at least 1 is left out.
            if (rank < 1)
                continue;
            auto item = std::make_shared<Item>();
            item->type = type;
            item->name = key;
            item->rank = rank - 1;
            item->slot = type == PrizeType::ARMOR
                ? static_cast<int>(ArmorItem::GetSlot(PropManager::GDEGetString(key, "Type")))
                : PropManager::GDEGetInt(key, "Slot") - 1;
            items.push_back(std::move(item));
        }
    };
    read("BR_Armor", PrizeType::ARMOR);
    read("BR_Guns", PrizeType::GUN);

    // Runs before LoadData, so a new player owns the lowest item of each slot at level 1 with one
    // print, while a saved entry for the same item replaces both numbers.
    const auto unlockFirst = [&](PrizeType type, int slot) {
        const auto first = std::ranges::find_if(
            items, [&](const ItemPtr& item) { return item->type == type && item->slot == slot && item->rank == 0; });
        if (first == items.end())
            return Log::Warning("battle royale: no starting item of slot {} among the {}", slot,
                type == PrizeType::ARMOR ? "armour" : "guns");
        (*first)->level = 1;
        (*first)->prints = 1;
    };
    for (int slot = 0; slot < gunSlots; ++slot)
        unlockFirst(PrizeType::GUN, slot);
    for (int slot = 0; slot < armorSlots; ++slot)
        unlockFirst(PrizeType::ARMOR, slot);
    return items;
}

void BlueprintController::LoadData(std::vector<ItemPtr>& items) const
{
    const std::string text = Preferences::GetString(PREFS);
    if (text.empty())
        return;
    std::vector<ItemForSave> saved;
    try {
        // The whole text is read before an item is touched, so an unreadable one leaves the
        // starting values in place.
        saved = FromJson<std::vector<ItemForSave>>(text);
    } catch (const std::exception& error) {
        return Log::Warning("battle royale: the saved blueprints are unreadable ({})", error.what());
    }
    for (const ItemForSave& entry : saved) {
        const PrizeType type = entry.type == 1 ? PrizeType::ARMOR : PrizeType::GUN;
        // Entries are matched by type, slot and rank, not by key, so a renamed key keeps its
        // progress. Of two entries for one item the later wins.
        const auto found = std::ranges::find_if(items, [&](const ItemPtr& item) {
            return item->type == type && item->slot == entry.slot && item->rank == entry.rank;
        });
        // An entry of an item that the catalogue no longer has is kept out.
        if (found == items.end())
            continue;
        (*found)->level = entry.level;
        (*found)->prints = entry.prints;
    }
}

// After ReloadData, a pointer got earlier belongs to the old list, and changes made through it are
// no longer saved. Fetch the item anew.
ItemPtr BlueprintController::GetItem(PrizeType type, int slot, int rank)
{
    for (const ItemPtr& item : MyItemsData()) {
        if (item->type == type && item->slot == slot && item->rank == rank)
            return item;
    }
    return nullptr;
}

ItemPtr BlueprintController::FindItem(std::string_view itemName)
{
    for (const ItemPtr& item : MyItemsData()) {
        if (item->name == itemName)
            return item;
    }
    return nullptr;
}

int BlueprintController::GetUpgradeLevel(std::string_view itemName)
{
    const ItemPtr item = FindItem(itemName);
    return item ? item->level : 0;
}

void BlueprintController::PickupItem(std::string_view pickedName)
{
    if (const ItemPtr item = FindItem(pickedName))
        item->created = true;
}

ItemPtr BlueprintController::GetRewardBlueprint(bool saveResult, int neededRank)
{
    const std::vector<ItemPtr>& items = MyItemsData();
    std::vector<ItemPtr> candidates;
    std::ranges::copy_if(items, std::back_inserter(candidates),
        [](const ItemPtr& item) { return !item->isUnlocked() && !item->HaveMaxPrints(); });

    // With no rank asked for (a negative one) and a locked item left, the draw is among all the
    // locked candidates, whatever their rank.
    if (neededRank >= 0 || candidates.empty()) {
        ListExtender::Shuffle(rewardChances);
        int left = Random::Range(0, 100), rank = 0;
        for (int index = 0; index < static_cast<int>(rewardChances.size()); ++index) {
            left -= rewardChances[static_cast<size_t>(index)];
            if (left < 0) {
                rank = index;
                break;
            }
        }
        if (neededRank >= 0)
            rank = neededRank;
        // This second pool also takes unlocked items, as long as their remaining upgrades can use
        // more prints.
        candidates.clear();
        std::ranges::copy_if(items, std::back_inserter(candidates),
            [&](const ItemPtr& item) { return item->rank == rank && !item->HaveMaxPrints(); });
        if (candidates.empty())
            return nullptr;
    }

    const ItemPtr drawn = Random::Element(candidates);
    // The first print lifts a locked item to level 1; a higher level stays. Without saveResult the
    // print exists in memory alone until the next SaveData, and a ReloadData in between loses it.
    drawn->level = std::max(drawn->level, 1);
    ++drawn->prints;
    if (saveResult)
        SaveData();
    return drawn;
}

int BlueprintController::GetCompensation(int itemRank) const
{
    // A comma-separated list indexed by rank: with "5, 10, 20" rank 1 gives 10. A rank outside the
    // list, or an entry that is no number, gives 0.
    const std::vector<std::string> amounts =
        Split(PropManager::GetConfigurationStringByPlatform(CONFIG_COMPENSATION), ',');
    if (itemRank < 0 || itemRank >= static_cast<int>(amounts.size()))
        return 0;
    return TryParseInt(Trim(amounts[static_cast<size_t>(itemRank)])).value_or(0);
}

bool BlueprintController::HaveAllWeapon()
{
    // An item made in the running battle counts as unlocked too, so the answer can differ between
    // a match and the menu.
    return std::ranges::none_of(
        MyItemsData(), [](const ItemPtr& item) { return item->type == PrizeType::GUN && !item->isUnlocked(); });
}

bool BlueprintController::HaveAllArmor()
{
    return std::ranges::none_of(
        MyItemsData(), [](const ItemPtr& item) { return item->type == PrizeType::ARMOR && !item->isUnlocked(); });
}

void BlueprintController::SaveData()
{
    ResponseForSave record;
    for (const ItemPtr& item : MyItemsData())
        record.items.push_back({item->slot, item->rank, item->level, item->prints, item->type == PrizeType::ARMOR});
    // The items come from memory but the other three parts from their own preferences, so a change
    // to those must be stored before this is called.
    Preferences::SetString(PREFS, ToJson(record.items));
    record.chance = Preferences::GetFloat(PREFS_CHANCE, 1);
    record.equipItems = ParseIds(Preferences::GetString(PREFS_EQUIP));
    record.gunSets = ParseIds(Preferences::GetString(PREFS_GUN_SETS));

    if (!Transport::Settings::Go::HasMyUserId())
        return;
    if (!Preferences::GetBool(PREFS_DOWNLOADED)) {
        // What is stored here is sent once the server's record has come; until then it could replace a better one.
        if (!_download)
            _download = DateManager::Instance()->Run(DownloadDataFromDb());
        return;
    }
    DataTransfer::TransferController::Instance().EnqueueTask(
        Entity("SetBR") + R"(, "data":)" + Json(ToJson(record)).ToCompactString() + "}");
}

Routine BlueprintController::DownloadDataFromDb()
{
    std::optional<std::string> answer;
    co_await DataTransfer::TransferController::RequestToServerWait(Entity("GetBR") + "}", answer);
    if (answer)
        Instance().ReceiveDownload(*answer);
}

bool BlueprintController::ReceiveDownload(std::string_view answer)
{
    const Json envelope = Json::ParseOrNull(answer);
    // Returning before the flag is set means that a later save still does not send over an unseen
    // record.
    if (!envelope.IsObject() || envelope["error"].AsInt() != 0)
        return false;
    const bool hadDownloaded = Preferences::GetBool(PREFS_DOWNLOADED);
    // Set before the record is read, because the SaveData call in the handler below sends only
    // when this flag is true.
    Preferences::SetBool(PREFS_DOWNLOADED, true);
    const std::string& text = envelope["data"].AsText();
    try {
        if (text.empty())
            throw FormatError("no record");
        // Parsed as a whole before the first write, so a broken record leaves the four record
        // preferences as they were.
        const ResponseForSave record = FromJson<ResponseForSave>(text);
        Preferences::SetFloat(PREFS_CHANCE, record.chance);
        Preferences::SetString(PREFS, ToJson(record.items));
        Preferences::SetString(PREFS_EQUIP, SavedIds(record.equipItems));
        Preferences::SetString(PREFS_GUN_SETS, SavedIds(record.gunSets));
    } catch (const std::exception& error) {
        // No record yet, or a broken one: what this install has becomes the record.
        Log::Info("battle royale: the server keeps no blueprints ({})", error.what());
        // Only the first answer uploads the local record; a later empty one sends nothing.
        if (!hadDownloaded)
            SaveData();
        return true;
    }
    // A late answer may come during a match: what is made there stays made.
    std::vector<std::string> made;
    // The made flags live in the list alone, so the names are taken before it is dropped.
    for (const ItemPtr& item : MyItemsData()) {
        if (item->created)
            made.push_back(item->name);
    }
    ReloadData();
    for (const std::string& name : made)
        PickupItem(name);
    BattleRoyaleEquipData::Instance().Init();
    GunSetManager::Instance().LoadPrefs();
    return true;
}

} // namespace BattleRoyale
