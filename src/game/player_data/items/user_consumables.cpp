/*
 * Keeps two lists, the consumables owned with their amounts and the ids equipped for a match, and
 * holds each of them twice in the world: the player's own copy and a battle royale copy.
 * `StoreOfMode` picks the copy by the mode at the moment of the call, so a reference kept across a
 * change of mode still points at the earlier copy. A change is made in memory, then saved, then
 * sent. Item records are looked up in the game data, by "ItemID" for the equipped ids and by text
 * "id" for match items.
 */
#include "game/player_data/items/user_consumables.h"

#include "game/core/config/game_data_readers.h"
#include "game/core/mode_controller.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/upgrade_levels.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/story/training.h"
#include "platform/scene/scenes.h"
#include "platform/scene/world.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"

#include <algorithm>
#include <optional>

using namespace Modification::ModificationMigration;
using DataTransfer::ExchangeWDb::SendPrefsUserToDB;
using PropManager::GDEGetString;
using SynchronizationDb::DbCatalog;

namespace {

/// The player's own, read from the preferences at the first use, and the battle royale's, which start empty. Both go
/// with the world.
template <class Store>
struct Stores final : System {
    Store royale;
    // Empty means not loaded yet, which differs from a loaded store that owns nothing.
    std::optional<Store> own;
};

template <class Store>
Store& RoyaleStore()
{
    return World::Use<Stores<Store>>().royale;
}

// The mode is tested first, so asking for the battle royale copy never causes the player's own one
// to be loaded.
template <class Store>
Store& StoreOfMode()
{
    if (ModeController::isBattleRoyale)
        return RoyaleStore<Store>();
    // A reference to the world's optional: a copy would be filled, returned and lost, and every
    // call would load again.
    std::optional<Store>& own = World::Use<Stores<Store>>().own;
    if (!own)
        own.emplace().LoadFromPrefs();
    return *own;
}

// Gives no value when the record's "type" names no enumerator. Callers compare the result with a
// plain type, and an empty optional equals none of them, so such an item is never found by type.
std::optional<CONSUMABLE_TYPE> TypeOf(std::string_view key)
{
    return EnumFromName<CONSUMABLE_TYPE>(GDEGetString(key, "type"), true);
}

template <class Test>
std::optional<std::string> FindKey(Test test)
{
    const std::vector<std::string>& keys = GameData::Keys("Consumables");
    const auto found = std::ranges::find_if(keys, test);
    return found == keys.end() ? std::nullopt : std::optional(*found);
}

// Gives the first match in list order. The caller shares ownership, so the item outlives a reload
// that clears the list, but it is then no longer the one in the store.
template <class Test>
std::shared_ptr<UserConsumable> FindOwned(const std::vector<std::shared_ptr<UserConsumable>>& owned, Test test)
{
    const auto found = std::ranges::find_if(owned, [&](const auto& item) { return test(*item); });
    return found == owned.end() ? nullptr : *found;
}

} // namespace

// Works on a temporary store read afresh from the preferences, so the other saved items keep their
// saved values and unsaved changes in the shared store are not written along. The shared store
// does not learn of this item's values. In battle royale mode the last call writes nothing.
void UserConsumable::SaveToPrefs()
{
    UserConsumables stored;
    stored.LoadFromPrefs();
    stored.SetItem(consumable.id, amount, level, chance);
    stored.SaveToPrefs();
}

void UserConsumable::SendToDb() const { SendPrefsUserToDB({UserConsumables::FIELD_NAME}); }

UserConsumables& UserConsumables::Instance() { return StoreOfMode<UserConsumables>(); }

void UserConsumables::ResetBattleRoyal()
{
    UserConsumables& royale = RoyaleStore<UserConsumables>();
    for (const int id : {1, 2, 3, 4}) {
        // Without this test `SetItem` would create entries for ids that were not picked up.
        // Entries are set to 0 rather than removed, so pointers to them stay attached to the
        // store.
        if (royale.Has(id))
            royale.SetItem(id, 0, 1, 1);
    }
}

std::optional<std::string> UserConsumables::GetConsumableKey(std::string_view itemId)
{
    return FindKey([&](const std::string& key) { return GDEGetString(key, "id") == itemId; });
}

// An item whose amount has run down to 0 is still found; use `Has` to ask whether any are left.
std::shared_ptr<UserConsumable> UserConsumables::Get(int id) const
{
    return FindOwned(_myConsumables, [&](const UserConsumable& item) { return item.consumable.id == id; });
}

// The amount is not looked at, so the equipped item may be one with none left. The equipped list
// is that of the current mode, whichever store this is called on.
std::shared_ptr<UserConsumable> UserConsumables::GetByType(CONSUMABLE_TYPE type) const
{
    return FindOwned(_myConsumables, [&](const UserConsumable& item) {
        return UserConsumableData::Instance().IsEquipped(item.consumable.id) && TypeOf(item.consumable.name) == type;
    });
}

// Takes the first one with something left, equipped or not.
std::shared_ptr<UserConsumable> UserConsumables::GetNotEmpty(CONSUMABLE_TYPE type) const
{
    return FindOwned(_myConsumables,
        [&](const UserConsumable& item) { return item.amount > 0 && TypeOf(item.consumable.name) == type; });
}

int UserConsumables::GetAmount(int id) const
{
    const std::shared_ptr<UserConsumable> item = Get(id);
    // A negative stored amount reads as none: -3 gives 0.
    return item ? std::max(item->amount, 0) : 0;
}

// An existing entry is changed in place, so holders of its pointer see the new values. The amount
// is stored as given, without a lower limit.
void UserConsumables::SetItem(int id, int amount, int level, int chance)
{
    const DbCatalog* entry = DbCatalog::GetById(FIELD_NAME, id);
    if (!entry)
        return;
    std::shared_ptr<UserConsumable> item = Get(id);
    if (!item)
        item = _myConsumables.emplace_back(std::make_shared<UserConsumable>(*entry));
    item->amount = amount;
    item->level = level;
    item->chance = chance;
}

// For an entry that exists, even with amount 0, the level and chance stay as they were.
void UserConsumables::SetItemCount(int id, int amount, int level, int chance)
{
    if (const std::shared_ptr<UserConsumable> item = Get(id))
        item->amount = amount;
    else
        SetItem(id, amount, level, chance);
    SaveToPrefs();
}

void UserConsumables::AddItem(int id, int amount, int level, int chance)
{
    // The sum is made in double because int could overflow: 2147483647 + 1 is 2147483648 there.
    // `GetAmount` starts from 0 for a negative entry, so -3 plus 2 gives 2.
    SetItemCount(id, TruncateToInt(static_cast<double>(GetAmount(id)) + amount), level, chance);
    // Raised after the change, so a listener that asks for the amount gets the new one.
    onAddItem.Raise(id);
    SendPrefsUserToDB(true, {FIELD_NAME});
}

bool UserConsumables::SpendItem(int id, int spendAmount)
{
    if (!Has(id))
        return false;
    // Spending more than there is takes what is left: 3 minus 5 leaves 0, and the call still
    // succeeds.
    SetItemCount(id, std::max(GetAmount(id) - spendAmount, 0));
    SendPrefsUserToDB({FIELD_NAME});
    // The pointer cannot be null here: `Has` found the entry, and spending the last one keeps it
    // in the list.
    AnalyticsManager::EventConsumeItem(Get(id)->consumable.name);
    return true;
}

// The item must have an entry, but its amount may be 0. The choice is written to the preferences
// at once and not sent.
void UserConsumables::SetActiveConsumable(int id)
{
    if (!Get(id))
        return Log::Error("Unable to set active consumable id:{}. User have not this item.", id);
    activeConsumableId = id;
    Preferences::SetInt("ActiveConsumable", id);
}

Json UserConsumables::GetJson() const
{
    Json items = Json::Array();
    for (const auto& item : _myConsumables) {
        // Levels are held on the game data's scale and stored on the base scale; `SetFromJson`
        // converts them back.
        const int storedLevel = ConvertToBaseLevel(item->level, GDEGetString(item->consumable.name, "id"));
        items.Add(Json::Object(
            {{"Id", item->consumable.id}, {"Level", storedLevel}, {"Chance", item->chance}, {"Amount", item->amount}}));
    }
    return Json::Object({{FIELD_NAME, items}});
}

// Expects the array itself, not the object that `GetJson` wraps around it; `LoadFromPrefs` takes
// the array out first.
void UserConsumables::SetFromJson(const Json& node)
{
    _myConsumables.clear();
    for (const Json& item : node.Elements()) {
        const DbCatalog* entry = DbCatalog::GetById(FIELD_NAME, item["Id"].AsText());
        // The first of two entries with the same id wins: amounts 5 and then 9 leave 5.
        if (!entry || Get(entry->id))
            continue;
        const bool isHealth = TypeOf(entry->name) == CONSUMABLE_TYPE::Health;
        // Health packs get level 0 whatever was stored; other types are converted to the game
        // data's scale.
        const int level = isHealth ? 0 : ConvertToGDELevel(item["Level"].AsInt(), GDEGetString(entry->name, "id"));
        SetItem(entry->id, item["Amount"].AsInt(), level, item["Chance"].AsInt());
    }
}

void UserConsumables::LoadFromPrefs()
{
    SetFromJson(Json::ParseOrNull(Preferences::GetString(FIELD_NAME))[FIELD_NAME]);
}

// Both copies share one preference key, so a battle royale list must not reach it. The mode alone
// is not enough: the battle royale copy can also be changed outside that mode, hence the test of
// the object itself.
void UserConsumables::SaveToPrefs()
{
    if (!ModeController::isBattleRoyale && this != &RoyaleStore<UserConsumables>())
        Preferences::SetString(FIELD_NAME, GetJson().ToString());
}

UserConsumableData& UserConsumableData::Instance() { return StoreOfMode<UserConsumableData>(); }

void UserConsumableData::ResetBattleRoyal() { RoyaleStore<UserConsumableData>()._used.clear(); }

// The count is set to 2, not raised by 2, so a repeat adds nothing. One send at the end covers
// both fields.
void UserConsumableData::ConsumableInTrainingFinish()
{
    if (!Training::BasicTrainingInProgress())
        return;
    UserConsumables::Instance().SetItemCount(1, 2);
    Instance().Equip(1);
    Instance().Equip(2);
    SendPrefsUserToDB(true, {UserConsumables::FIELD_NAME, FIELD_NAME});
}

std::string UserConsumableData::GetKeyByID(int id)
{
    return FindKey([&](const std::string& key) { return PropManager::GDEGetInt(key, "ItemID") == id; }).value_or("");
}

std::optional<CONSUMABLE_TYPE> UserConsumableData::GetTypeByID(int id) { return TypeOf(GetKeyByID(id)); }
std::string UserConsumableData::GetIdByItemId(int id) { return GDEGetString(GetKeyByID(id), "id"); }

void UserConsumableData::Equip(int id)
{
    if (!IsEquipped(id)) {
        const std::optional<CONSUMABLE_TYPE> type = GetTypeByID(id);
        // The test of `type` matters: two empty optionals are equal, so an id of unknown type
        // would otherwise replace another unknown one. With a known type the new id takes over the
        // old one's position: if 1 and 3 share a type, {1, 2} becomes {3, 2}.
        const auto sameType = type ? std::ranges::find(_used, type, GetTypeByID) : _used.end();
        if (sameType != _used.end())
            *sameType = id;
        else
            _used.push_back(id);
    }
    // Saved and announced even when the id was already equipped.
    SaveToPrefs();
    onEquipItemUpdated.Raise();
}

void UserConsumableData::UnEquip(int id)
{
    std::erase(_used, id);
    SaveToPrefs();
    onEquipItemUpdated.Raise();
}

bool UserConsumableData::IsEquipped(int id) const { return std::ranges::count(_used, id) > 0; }

Json UserConsumableData::GetJson() const
{
    // Written back to front, while `SetFromJson` reads front to back: {1, 2} is stored as [2, 1]
    // and loads as {2, 1}. Nothing may depend on the order across a save and load.
    return Json::Object({{"used", Json::ArrayOf(std::vector<int>(_used.rbegin(), _used.rend()))}});
}

void UserConsumableData::SetFromJson(const Json& node)
{
    _used.clear();
    for (const Json& id : node["used"].Elements())
        _used.push_back(id.AsInt());
}

void UserConsumableData::LoadFromPrefs() { SetFromJsonText(Preferences::GetString(FIELD_NAME)); }

void UserConsumableData::SaveToPrefs()
{
    // The object is tested as well as the mode, as in `UserConsumables::SaveToPrefs`. In the
    // training scene the choice lives in memory only.
    const bool isRoyale = ModeController::isBattleRoyale || this == &RoyaleStore<UserConsumableData>();
    if (!isRoyale && Scenes::ActiveName() != "Training")
        Preferences::SetString(FIELD_NAME, GetJson().ToString());
}
