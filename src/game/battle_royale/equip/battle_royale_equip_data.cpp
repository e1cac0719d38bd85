/*
 * Keeps the catalogue of battle-royale skins, read from the game data, beside the ids that the
 * player owns and has equipped, read from the preferences. Granting or equipping changes those ids
 * and writes them back at once. Slots and names are found by searching the catalogue, so an id it
 * lacks yields an empty string and belongs to neither slot.
 */
#include "game/battle_royale/equip/battle_royale_equip_data.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/core/config/game_data_readers.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/progression/quests/task_kinds.h"
#include "platform/base/record.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace BattleRoyale {

void BattleRoyaleEquipData::Init()
{
    LoadCatalogue();
    LoadUserList();
}

void BattleRoyaleEquipData::LoadCatalogue()
{
    _allEquip.clear();
    // The key of a record is also its price key and the end of its picture path: key "X" gives
    // "BattleRoyale_Items/X".
    for (const std::string& key : GameData::Keys("EquipSkins")) {
        auto item = std::make_shared<ShopItem>();
        item->id = PropManager::GDEGetInt(key, "ItemID");
        item->ItemId = item->SlotSortingName = key;
        item->OpenLevel = PropManager::GDEGetInt(key, "LevelToOpen");
        item->ShopCategory = GameData::Find(key)->GetString("Slot");
        item->ResourcePath = "BattleRoyale_Items/" + key;
        item->Type = ItemType::BR_EQUIP;
        item->price = Price::GetPrice(key);
        _allEquip.push_back(std::move(item));
    }
}

void BattleRoyaleEquipData::LoadUserList()
{
    _owned.clear();
    const Json owned = Json::ParseOrNull(Preferences::GetString(BlueprintController::PREFS_EQUIP));
    for (const Json& id : owned.Elements()) {
        if (id.IsNumber())
            _owned.push_back(id.AsInt());
    }
    _curFlierId = Preferences::GetInt(BR_USER_CUR_FLIER, DEFAULT_FLIER);
    _curTrailId = Preferences::GetInt(BR_USER_CUR_TRAIL, DEFAULT_TRAIL);
    // Only a missing or non-array value falls back to the equipped pair, which is why the two
    // current ids are read first. With nothing stored they are 0 and 14, so _owned becomes {0,
    // 14}; a stored empty array stays empty.
    if (!owned.IsArray())
        _owned = {_curFlierId, _curTrailId};
}

bool BattleRoyaleEquipData::IsUserHaveItem(int id) const { return std::ranges::count(_owned, id) > 0; }

bool BattleRoyaleEquipData::IsUserHaveFlier() const
{
    // Relies on a loaded catalogue: an owned id without a record has an empty slot and does not
    // count. Owning only flier 0 gives false.
    return std::ranges::any_of(_owned, [this](int id) { return GetSlotById(id) == FLIERS && id != DEFAULT_FLIER; });
}

bool BattleRoyaleEquipData::IsUserHaveLine() const
{
    return std::ranges::any_of(_owned, [this](int id) { return GetSlotById(id) == LINES && id != DEFAULT_TRAIL; });
}

std::string BattleRoyaleEquipData::GetSlotById(int id) const
{
    const auto found = std::ranges::find(_allEquip, id, &ShopItem::id);
    return found == _allEquip.end() ? "" : (*found)->ShopCategory;
}

std::string BattleRoyaleEquipData::GetNameById(int id) const
{
    const auto found = std::ranges::find(_allEquip, id, &ShopItem::id);
    return found == _allEquip.end() ? "" : (*found)->ItemId;
}

void BattleRoyaleEquipData::AddItem(int id)
{
    using SoftTasks::GetSpecificItem;
    const GetSpecificItem::ItemType kind =
        GetSlotById(id) == FLIERS ? GetSpecificItem::ItemType::BR_FLIER : GetSpecificItem::ItemType::BR_LINE;
    SoftTasks::Report(
        SoftTasks::SoftTask::Type::GetSpecificItem, 1, GetSpecificItem::Report(GetNameById(id), kind, false));
    _owned.push_back(id);
    Equip(id);
    SaveUserList();
}

void BattleRoyaleEquipData::Equip(int id)
{
    // The catalogue decides which of the two current ids is replaced; the other stays. An unknown
    // id changes neither.
    for (const ShopItemPtr& item : _allEquip) {
        if (item->id != id)
            continue;
        if (item->ShopCategory == FLIERS)
            _curFlierId = id;
        else if (item->ShopCategory == LINES)
            _curTrailId = id;
    }
    SaveUserList();
}

void BattleRoyaleEquipData::SaveUserList()
{
    // The preferences are written first, so that SaveData runs with the new values already stored.
    Preferences::SetString(BlueprintController::PREFS_EQUIP, ToJson(_owned));
    Preferences::SetInt(BR_USER_CUR_FLIER, _curFlierId);
    Preferences::SetInt(BR_USER_CUR_TRAIL, _curTrailId);
    BlueprintController::Instance().SaveData();
}

} // namespace BattleRoyale
