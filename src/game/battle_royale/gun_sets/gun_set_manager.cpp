/*
 * Holds the catalogue of gun sets together with the player's bought and equipped ids, and dresses
 * guns in the equipped look. The constructor reads the catalogue once, loads both lists from the
 * preferences and then listens for weapon changes. Each change to a list is written back at once
 * through SavePrefs. When the weapon changes, the gun's slot gives the equipped id, SpawnGunSet
 * attaches the model, and the id is published as a player property for the rest of the room.
 */
#include "game/battle_royale/gun_sets/gun_set_manager.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/effects/blocks_container.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/scene_helpers.h"
#include "platform/base/record.h"
#include "platform/realtime/room_client.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace BattleRoyale {
namespace {

/// Nothing when the key is absent; an empty text is an empty list, and so is one that cannot be read.
std::optional<std::vector<int>> StoredIds(std::string_view key)
{
    // An absent key is kept apart from an empty list so that each caller can supply its own
    // default.
    if (!Preferences::HasKey(key))
        return std::nullopt;
    std::vector<int> ids;
    const Json stored = Json::ParseOrNull(Preferences::GetString(key));
    for (const Json& id : stored.Elements()) {
        // Entries that are not numbers are dropped: [3, "x", 7] reads as 3 and 7.
        if (id.IsNumber())
            ids.push_back(id.AsInt());
    }
    return ids;
}

std::string ModelPath(const std::string& setName, const Item& gun)
{
    // Set "A" on a gun of rank 2 in slot 1 gives "BattleRoyale/GunSets/A/2_1", so a set needs one
    // model for each rank and slot it covers.
    return fmt::format("BattleRoyale/GunSets/{}/{}_{}", setName, gun.rank, gun.slot);
}

} // namespace

GunSetManager::GunSetManager()
{
    for (const std::string& key : GameData::Keys(BP_TABLE_NAME)) {
        GunSet set{key, PropManager::GDEGetInt(key, "ID"), GameData::Find(key)->GetString("Set"),
            PropManager::GDEGetInt(key, "Slot"), Price::GetPrice(key)};
        // Rows with a negative slot stay out of the catalogue; EquipGunSet relies on this and
        // checks only the upper bound before it indexes.
        if (set.slot >= 0)
            _sets.push_back(std::move(set));
    }
    LoadPrefs();
    Events::onWeaponChanged.Subscribe(this, &GunSetManager::SpawnGunSetOnMyPlayer);
}

void GunSetManager::LoadPrefs()
{
    _purchasedSets = StoredIds(BlueprintController::PREFS_GUN_SETS).value_or(std::vector<int>{});
    // A stored [4, 7] becomes 4, 7, -1, -1, -1 after the resize, and a longer list is cut to five.
    _equippedSets = StoredIds(PREFS_EQUIPPED).value_or(std::vector<int>(slotCount, -1));
    // One entry for each gun slot, whatever was stored.
    _equippedSets.resize(slotCount, -1);
}

const GunSetManager::GunSet* GunSetManager::GetGunSet(int gunSetId) const
{
    // The returned pointer stays valid because the catalogue is filled only in the constructor.
    const auto found = std::ranges::find(_sets, gunSetId, &GunSet::id);
    return found == _sets.end() ? nullptr : &*found;
}

bool GunSetManager::IsPurchased(int gunSetId) const { return std::ranges::count(_purchasedSets, gunSetId) > 0; }

// Compares stored ids without looking at the catalogue, so an id that has left the catalogue still
// counts here although EquippedIn answers -1 for it.
bool GunSetManager::IsEquipped(int gunSetId) const { return std::ranges::count(_equippedSets, gunSetId) > 0; }

int GunSetManager::EquippedIn(int slot) const
{
    if (slot < 0 || slot >= slotCount)
        return -1;
    const int id = _equippedSets[static_cast<size_t>(slot)];
    return GetGunSet(id) ? id : -1;
}

void GunSetManager::AddGunSet(int gunSetId)
{
    if (!GetGunSet(gunSetId))
        return;
    _purchasedSets.push_back(gunSetId);
    SavePrefs();
    // Only a purchase also saves the blueprint controller's data; equipping and unequipping stop
    // at the preferences.
    BlueprintController::Instance().SaveData();
}

void GunSetManager::EquipGunSet(int gunSetId)
{
    const GunSet* set = GetGunSet(gunSetId);
    if (!set || set->slot >= slotCount)
        return;
    _equippedSets[static_cast<size_t>(set->slot)] = gunSetId;
    SavePrefs();
}

void GunSetManager::UnequipGunSet(int gunSetId)
{
    // An id that is not equipped leaves the list as it was.
    std::ranges::replace(_equippedSets, gunSetId, -1);
    SavePrefs();
}

void GunSetManager::SavePrefs() const
{
    Preferences::SetString(BlueprintController::PREFS_GUN_SETS, ToJson(_purchasedSets));
    Preferences::SetString(PREFS_EQUIPPED, ToJson(_equippedSets));
}

void GunSetManager::SpawnGunSetOnMyPlayer(const std::string& gunName)
{
    if (!ModeController::isBattleRoyale)
        return;
    const ItemPtr gun = BlueprintController::Instance().FindItem(gunName);
    if (!gun || gun->type != PrizeType::GUN)
        return;
    const int setId = EquippedIn(gun->slot);
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (setId >= 0 && player && player->currWeapon)
        SpawnGunSet(gunName, &player->currWeapon->Object(), setId);
    // Published even when it is -1, so that the others learn that this gun wears no set instead of
    // keeping the id of the previous gun.
    if (ModeController::isOnline && RoomClient::CurrentRoom())
        PropManager::SetPlayerInt(RoomClient::LocalPlayer(), PLAYER_PROP, setId);
}

void GunSetManager::SpawnGunSet(const std::string& gunName, Ref<SceneObject> onTransform, int setId)
{
    const ItemPtr gun = BlueprintController::Instance().FindItem(gunName);
    const GunSet* set = GetGunSet(setId);
    if (!gun || gun->type != PrizeType::GUN || !set || !onTransform)
        return;
    const Ref<SceneObject> body = TransformExtender::FindTransformByNameContains(onTransform, "Body");
    // A set that is already on the body stays, even if setId names a different one.
    if (!body || body->GetInChildren<GunSetPrefab>())
        return;
    const Ref<SceneObject> model = PropManager::InstantiateGO(ModelPath(set->setName, *gun), body);
    // The model takes the body's layer so that whatever treats objects by layer handles the gun
    // and its look alike.
    if (model)
        PropManager::SetLayerRecursively(model, body->Layer());
}

std::vector<ShopItemPtr> GunSetManager::GetShopItemList() const
{
    std::vector<ShopItemPtr> items;
    for (const GunSet& set : _sets) {
        auto item = std::make_shared<ShopItem>();
        item->SlotSortingName = item->ItemId = set.key;
        item->id = set.id;
        item->OpenLevel = 1;
        item->ResourcePath = fmt::format("BattleRoyale/GunSets/{}/ShopIcon", set.setName);
        // The category is the slot number as text, so a set for slot 2 is listed under "2".
        item->ShopCategory = fmt::format("{}", set.slot);
        item->Type = ItemType::BR_GUN_SET;
        item->price = set.price;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace BattleRoyale
