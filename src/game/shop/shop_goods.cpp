/*
 * Applies the shop's rules to an item by switching on its type and handing the work to the class
 * that stores that kind. A purchase passes IsForSale and IsLocked, then payment, then granting and
 * equipping. Upgrades follow a similar path: NextUpgrade works out the step, BuyUpgrade pays for
 * it and GrantUpgrade stores it. No state is kept here, so each answer is read from the player's
 * data. Buy, Equip, TakeOff and GrantUpgrade raise their events after the change, so that
 * listeners read the new state.
 */
#include "game/shop/shop_goods.h"

#include "game/battle_royale/equip/battle_royale_equip_data.h"
#include "game/battle_royale/gun_sets/gun_set_manager.h"
#include "game/character/armor/armor_controller.h"
#include "game/character/emotions/emotions.h"
#include "game/combat/hud/inventory.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/player_data/db_catalog.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_armors.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/user_looks.h"
#include "game/player_data/items/user_suits.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/items/weapon_data.h"
#include "game/player_data/upgrade_levels.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/rewards/prize_manager.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/add_to_player.h"
#include "game/shop/sales/user_item_sale.h"
#include "game/shop/shop_purchase_manager.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"

#include <algorithm>

using ArmorSystem::ArmorController;
using BattleRoyale::BattleRoyaleEquipData;
using BattleRoyale::GunSetManager;
using DataTransfer::ExchangeWDb::SendPrefsUserToDB;
using namespace PropManager;

namespace ShopGoods {
namespace {

UserEmotions OwnedEmotions()
{
    UserEmotions emotions;
    emotions.LoadFromPrefs();
    return emotions;
}

// Null means not owned for the three kinds listed, and not upgradable for the rest. IsOwned relies
// on this for guns and armour, the upgrade functions for all three.
std::shared_ptr<IUserUpgradable> FindUpgradable(const ShopItem& item)
{
    switch (item.Type) {
    case ItemType::WEAPON: return UserWeapons::Instance().GetWeaponByName(item.ItemId);
    case ItemType::ARMOR: return UserArmors::Instance().GetArmorByName(item.ItemId);
    case ItemType::CONSUMABLE: return UserConsumables::Instance().Get(item.id);
    default: return nullptr;
    }
}

/// Painted skins are stored without gaps, so their slots are bought in order.
bool IsNextCustomSlot(const ShopItem& item)
{
    // Slot 1 is open from the start; slot 3 needs the key "CustomSkin2" to be stored.
    return item.id == 1 || Preferences::HasKey(fmt::format("CustomSkin{}", item.id - 1));
}

void WearArmor(const ShopItem& item, bool on)
{
    const std::shared_ptr<ArmorItem> piece = ArmorController::Find(item.ItemId);
    if (!piece)
        return;
    if (on)
        ArmorController::Instance()->EquipArmor(*piece);
    else
        ArmorController::Instance()->UnEquipArmor(piece->slot);
    Events::BroadcastString("WearShopArmor");
    SlotArmor::onArmorChanged.Raise();
}

/// A gun that is chosen for the next life counts in place of the one that it will replace.
bool IsWeaponEquipped(const std::string& key)
{
    // Slots count from 1 in the game data and from 0 in the code, so a "Slot" of 2 is index 1.
    // Once a gun waits for that index, currentWeapons is not asked.
    if (Inventory::IsEquippedForNextRound(GDEGetInt(key, "Slot") - 1))
        return Inventory::IsEquippedForNextRound(key);
    return std::ranges::count(WeaponData::Instance().currentWeapons, key) > 0;
}

void EquipWeapon(const ShopItem& item)
{
    // During a battle the inventory takes the gun, and this function leaves the loadout and the
    // rents below alone.
    if (Inventory::Instance)
        return Inventory::AddToEquipInBattle(item.ItemId);
    // A rented gun in the same slot is taken off first, or two guns would claim one slot. Rents in
    // other slots stay.
    for (const auto& rent : ItemSale::GunSale::GetAllEquippedRents()) {
        if (rent->GetGunSlot() == GDEGetInt(item.ItemId, "Slot") - 1)
            ItemSale::GunSale::UnequipByName(rent->itemId);
    }
    WeaponData::Equip(item.ItemId);
    SendPrefsUserToDB({WeaponData::FIELD_NAME});
}

void EquipConsumable(const ShopItem& item)
{
    UserConsumableData::Instance().Equip(item.id);
    UserConsumableData::Instance().SaveToPrefs();
    SendPrefsUserToDB({UserConsumableData::FIELD_NAME});
}

void PutOnSkin(const ShopItem& item)
{
    if (item.Type == ItemType::SKIN) {
        UserSkins::Equip(item.ItemId);
    } else {
        UserSkinsCustom::SetCustomSkinApply(item.ItemId);
        UserSkins::onSkinChanged.Raise();
    }
    UserSkins::SyncToDb();
    // A suit would hide it.
    if (!UserSuits::Instance().IsDefaultSuit())
        UserSuits::Instance().EquipSuit(0);
}

void ReportUpgrade(const ShopItem& item, int level)
{
    using enum SoftTasks::SoftTask::Type;
    AnalyticsManager::EventItemUpgrade(item.ItemId, level);
    // The kind comes from the item's key and not from item.Type, because a consumable may be a
    // grenade or a health pack, each with a quest of its own.
    switch (PrizeManager::GetItemType(item.ItemId)) {
    case PrizeType::GUN: return SoftTasks::Report(UpgradeWeapon, level);
    case PrizeType::ARMOR: return SoftTasks::Report(UpgradeArmor, level, {item.OpenLevel});
    case PrizeType::GRENADE: return SoftTasks::Report(UpgradeGrenade);
    case PrizeType::HEALTH: return SoftTasks::Report(UpgradeHealthPack);
    default: return;
    }
}

} // namespace

bool IsOwned(const ShopItem& item)
{
    // Suit 0 is the default and needs no record. Kinds without a case, such as chests, are never
    // owned, so Equip ignores them.
    switch (item.Type) {
    case ItemType::WEAPON:
    case ItemType::ARMOR: return FindUpgradable(item) != nullptr;
    case ItemType::CONSUMABLE: return UserConsumables::Instance().Has(item.id);
    case ItemType::SKIN: return UserSkins::HasSkin(item.ItemId);
    case ItemType::CUSTOM_SKIN: return Preferences::HasKey(item.ItemId);
    case ItemType::SUIT: return item.id == 0 || UserSuits::Instance().IsHasSuit(item.id);
    case ItemType::EMOTION: return std::ranges::count(OwnedEmotions().EmotionsList, item.id) > 0;
    case ItemType::BR_EQUIP: return BattleRoyaleEquipData::Instance().IsUserHaveItem(item.id);
    case ItemType::BR_GUN_SET: return GunSetManager::Instance().IsPurchased(item.id);
    default: return false;
    }
}

bool IsEquipped(const ShopItem& item)
{
    switch (item.Type) {
    case ItemType::WEAPON: return IsWeaponEquipped(item.ItemId);
    case ItemType::ARMOR: return ArmorController::Instance()->newSet.HaveArmorPart(item.ItemId);
    case ItemType::CONSUMABLE: return UserConsumableData::Instance().IsEquipped(item.id);
    // A painted skin takes the place of the ordinary one, which therefore counts as worn only
    // while no painted slot is applied.
    case ItemType::SKIN: return UserSkinsCustom::GetCustomSkinApplyNumber() == 0 && UserSkins::IsEquiped(item.ItemId);
    case ItemType::CUSTOM_SKIN: return UserSkinsCustom::IsEquiped(item.ItemId);
    case ItemType::SUIT: return UserSuits::Instance().CurrentSuit == item.id;
    case ItemType::EMOTION: return IsOwned(item);
    case ItemType::BR_EQUIP: return BattleRoyaleEquipData::Instance().IsItemEquip(item.id);
    case ItemType::BR_GUN_SET: return GunSetManager::Instance().IsEquipped(item.id);
    default: return false;
    }
}

// A level of 0 counts as 1, so an OpenLevel of 1 is open to a new player, while level 4 is too low
// for an OpenLevel of 5.
bool IsLocked(const ShopItem& item) { return std::max(GlobalVariables::Level(), 1) < item.OpenLevel; }

bool IsForSale(const ShopItem& item)
{
    // A price of 0 or less keeps an item out of sale. Consumables can be bought again and again,
    // other kinds only until they are owned.
    if (item.price.Value <= 0 || (item.Type == ItemType::CUSTOM_SKIN && !IsNextCustomSlot(item)))
        return false;
    return item.Type == ItemType::CONSUMABLE || !IsOwned(item);
}

int PackSize(const ShopItem& item)
{
    // A ShopCount of 5 gives 5 for one payment; 0 still gives 1, so a pack is never empty.
    return item.Type == ItemType::CONSUMABLE ? std::max(GDEGetInt(item.ItemId, "ShopCount"), 1) : 1;
}

bool Buy(const ShopItem& item)
{
    // Payment is the last condition. The earlier ones stop the chain before any money goes, and a
    // refused payment leaves nothing to undo.
    if (!IsForSale(item) || IsLocked(item)
        || !ShopPurchaseManager::Buy(
            item.price, CurrencyLogCategory::BUY_GOODS, item.ItemId, item.Type, PackSize(item)))
        return false;
    if (item.Type == ItemType::WEAPON) {
        WeaponData::Buy(item.ItemId);
        if (Inventory::Instance)
            AddToPlayer::GiveGunInBattle(item.ItemId);
    } else if (item.Type == ItemType::ARMOR) {
        ArmorData::Buy(item.ItemId);
    } else {
        // Grant has to come before Equip, which ignores an item that is not owned yet.
        Grant(item, PackSize(item));
        // A slot for painting is still blank.
        if (item.Type != ItemType::CUSTOM_SKIN)
            Equip(item);
    }
    // Only the consumable with catalogue id 1 counts for this quest, and by the number in the
    // pack: a pack of 5 reports 5.
    if (const auto consumable = SynchronizationDb::DbCatalog::GetByName("Consumables", item.ItemId);
        consumable && consumable->id == 1)
        SoftTasks::Report(SoftTasks::SoftTask::Type::BuyZuridivs, PackSize(item));
    Events::OnResetShopCharacter();
    return true;
}

bool Grant(const ShopItem& item, int count, bool fromChest)
{
    // Refused before anything changes. Further down, the count matters to consumables only, and
    // fromChest to guns and armour only.
    if (!Device::IsNetworkReachable())
        return false;
    switch (item.Type) {
    case ItemType::WEAPON: return AddToPlayer::AddWeapon(item.ItemId, fromChest);
    case ItemType::ARMOR: return AddToPlayer::AddArmor(item.ItemId, fromChest);
    case ItemType::CONSUMABLE:
        UserConsumables::Instance().AddItem(item.id, count);
        SendPrefsUserToDB({UserConsumables::FIELD_NAME});
        return true;
    case ItemType::SKIN:
        UserSkins::AddSkin(item.ItemId);
        UserSkins::SyncToDb();
        return true;
    case ItemType::CUSTOM_SKIN:
        UserSkinsCustom::AddSlotSkin(item.ItemId);
        UserSkinsCustom::SyncToDb();
        return true;
    case ItemType::SUIT: UserSuits::Instance().AddSuit(item.id, true); return true;
    case ItemType::EMOTION:
        UserEmotions().AddEmotion(item.id);
        SendPrefsUserToDB({UserEmotions::FIELD_NAME});
        if (EmotionController::instance)
            EmotionController::instance->UpdateEmotions();
        return true;
    case ItemType::BR_EQUIP: BattleRoyaleEquipData::Instance().AddItem(item.id); return true;
    case ItemType::BR_GUN_SET:
        GunSetManager::Instance().AddGunSet(item.id);
        GunSetManager::Instance().EquipGunSet(item.id);
        return true;
    default: return false;
    }
}

void Equip(const ShopItem& item)
{
    if (!IsOwned(item))
        return;
    // An emotion passes the check above but matches no case, so only the event is raised for it.
    switch (item.Type) {
    case ItemType::WEAPON: EquipWeapon(item); break;
    case ItemType::ARMOR: WearArmor(item, true); break;
    case ItemType::CONSUMABLE: EquipConsumable(item); break;
    case ItemType::SKIN:
    case ItemType::CUSTOM_SKIN: PutOnSkin(item); break;
    case ItemType::SUIT: UserSuits::Instance().EquipSuit(item.id); break;
    case ItemType::BR_EQUIP: BattleRoyaleEquipData::Instance().Equip(item.id); break;
    case ItemType::BR_GUN_SET: GunSetManager::Instance().EquipGunSet(item.id); break;
    default: break;
    }
    Events::OnResetShopCharacter();
}

void TakeOff(const ShopItem& item)
{
    if (!IsEquipped(item))
        return;
    if (item.Type == ItemType::ARMOR)
        WearArmor(item, false);
    else if (item.Type == ItemType::BR_GUN_SET)
        GunSetManager::Instance().UnequipGunSet(item.id);
    else
        return;
    Events::OnResetShopCharacter();
}

int UpgradeCount(const ShopItem& item)
{
    // Only these two counts can be stored.
    const int steps = static_cast<int>(GDEGetStringArray(item.ItemId, "UpgradeLevels").size());
    return steps == 3 || steps == 4 ? steps : 0;
}

int UpgradeLevel(const ShopItem& item)
{
    const std::shared_ptr<IUserUpgradable> owned = FindUpgradable(item);
    return owned ? owned->level : 0;
}

std::optional<Upgrade> NextUpgrade(const ShopItem& item)
{
    const int level = UpgradeLevel(item);
    // UpgradeLevel gives 0 both for an item without upgrades and for one that is not owned, so
    // ownership is asked separately.
    if (!FindUpgradable(item) || level >= UpgradeCount(item))
        return std::nullopt;
    // The current level is also the index of the next step: an item at level 1 of 3 reads entry 1
    // of each list and is led to level 2. At level 3 nothing is left.
    const auto line = [&](std::string_view field) { return TruncateToInt(GDEGetProperty(item.ItemId, field, level)); };
    return Upgrade{level + 1, line("UpgradeLevels"), Price::GetPrice(line("UpgradePrices"), Currency::Coins)};
}

bool BuyUpgrade(const ShopItem& item)
{
    const std::optional<Upgrade> next = NextUpgrade(item);
    // The step is passed counted from 0, hence the minus 1. It is asked before the payment,
    // because GrantUpgrade asks it too and would refuse a closed step after the money had gone.
    return next && Modification::ModificationMigration::IsStepOpen(next->level - 1, item.ItemId)
        && ShopPurchaseManager::Buy(next->price, CurrencyLogCategory::UPGRADE, item.ItemId, ItemType::UPGRADE)
        && GrantUpgrade(item);
}

bool GrantUpgrade(const ShopItem& item)
{
    // Worked out before the level is raised: asked again afterwards, NextUpgrade would describe
    // the step after this one.
    const std::optional<Upgrade> next = NextUpgrade(item);
    if (!next || !Modification::ModificationMigration::IsStepOpen(next->level - 1, item.ItemId))
        return false;
    const std::shared_ptr<IUserUpgradable> owned = FindUpgradable(item);
    owned->level = next->level;
    owned->SaveToPrefs();
    owned->SendToDb();
    ReportUpgrade(item, next->level);
    Events::OnItemChanged(item.ItemId);
    Events::ShopCurrentItemUpdate();
    return true;
}

} // namespace ShopGoods
