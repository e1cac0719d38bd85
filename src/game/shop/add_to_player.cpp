/*
 * Credits currencies and hands out weapons and armour, reporting quest progress on the way. The
 * currency functions share one helper that refuses a debit beyond the balance. Items are first
 * checked against the catalogue, then reported, taken off sale, equipped and, if new, recorded as
 * owned. The two battle functions skip the network check, the reports and the ownership steps.
 */
#include "game/shop/add_to_player.h"

#include "game/builder/sync_build_modules.h"
#include "game/character/armor/armor_controller.h"
#include "game/combat/hud/inventory.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/global_variables.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_armors.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/items/weapon_data.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/progression/quests/task_kinds.h"
#include "game/shop/sales/user_item_sale.h"
#include "game/shop/shop_goods.h"
#include "platform/audio/sound.h"
#include "platform/sdk/device.h"

using SynchronizationDb::DbCatalog;

namespace {

bool Add(Currency& currency, int amount, bool sound)
{
    // With a balance of 50, an amount of -50 passes and leaves 0, while -51 is refused before
    // anything changes or sounds.
    if (amount < -currency.GetUserBalance())
        return false;
    currency.Credit(amount);
    if (sound)
        Sound::Play(SoundClip::Get("coin"));
    return true;
}

void ReportItem(const std::string& key, SoftTasks::GetSpecificItem::ItemType kind, bool fromChest)
{
    SoftTasks::Report(
        SoftTasks::SoftTask::Type::GetSpecificItem, 1, SoftTasks::GetSpecificItem::Report(key, kind, fromChest));
}

} // namespace

bool AddToPlayer::AddCoins(int coins, bool sound)
{
    // The network is tested first, so that offline the balance is not touched at all.
    if (!Device::IsNetworkReachable() || !Add(Currency::Coins, coins, sound))
        return false;
    // Reached only after the debit went through; the quest counts spending as a positive number,
    // so -30 coins report 30.
    if (coins < 0)
        SoftTasks::Report(SoftTasks::SoftTask::Type::SpendCoins, -coins);
    return true;
}

bool AddToPlayer::AddEnergy(int energy, bool sound) { return Add(Currency::Energy, energy, sound); }

bool AddToPlayer::AddBuildModules(int modules)
{
    // `Add` must stay last, since it changes the balance: both conditions have to hold before
    // that.
    return Device::IsNetworkReachable() && MapCraft::SyncBuildModules::IsLoaded()
        && Add(Currency::Modules, modules, false);
}

bool AddToPlayer::AddScore(int score)
{
    return Device::IsNetworkReachable() && Add(Currency::Experience, score, false);
}

bool AddToPlayer::AddWeapon(const std::string& key, bool fromChest)
{
    // An unknown key is refused here, before any report, sale or equipment is changed.
    if (!Device::IsNetworkReachable() || !DbCatalog::GetByName(UserWeapons::FIELD_NAME, key))
        return false;
    ReportItem(key, SoftTasks::GetSpecificItem::ItemType::GUN, fromChest);
    ItemSale::UserItemSale::Instance().RemoveSale(key);
    WeaponData::Equip(key);
    // A weapon already owned is not added twice, yet it is still reported and equipped, and the
    // result is true.
    if (!UserWeapons::Instance().GetWeaponByName(key))
        UserWeapons::AddWeaponToPrefs(key);
    // Comes after the weapon is added, so that what is sent already includes it.
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({UserWeapons::FIELD_NAME, WeaponData::FIELD_NAME});
    return true;
}

bool AddToPlayer::AddArmor(const std::string& name, bool fromChest)
{
    // Both lookups must succeed before anything is granted: the catalogue entry gives the id for
    // ownership, the shop item is what gets equipped.
    const DbCatalog* piece = DbCatalog::GetByName(UserArmors::FIELD_NAME, name);
    const ShopItemPtr item = ItemLoader::Find(name);
    if (!Device::IsNetworkReachable() || !piece || !item)
        return false;
    SoftTasks::Report(SoftTasks::SoftTask::Type::GetFullArmorSet, 1, {name});
    // One piece is reported twice, as armour in general and as its own kind, so that quests of
    // either sort can count it.
    ReportItem(name, SoftTasks::GetSpecificItem::ItemType::ARMOR, fromChest);
    ReportItem(name, SoftTasks::GetSpecificItem::GetArmorItemType(name), fromChest);
    ItemSale::UserItemSale::Instance().RemoveSale(name);
    // A piece already owned is left alone; adding it again here would ask for the default level
    // and chance.
    if (!UserArmors::IsUserHaveArmor(piece->id))
        UserArmors::Instance().AddArmor(piece->id, UpgradeItem::defaultLevel, UpgradeItem::defaultChance, 0);
    ShopGoods::Equip(*item);
    return true;
}

void AddToPlayer::GiveGunInBattle(const std::string& weapon, int ammo)
{
    WeaponData::Equip(weapon);
    Ammo::AddAmmo(weapon, ammo);
    Inventory::UpdateData();
}

void AddToPlayer::GiveArmorInBattle(const std::string& armorKey)
{
    using namespace GlobalVariables;
    const std::shared_ptr<ArmorItem> piece = ArmorSystem::ArmorController::Find(armorKey);
    if (!piece)
        return;
    // Must be read before the new piece is equipped, because the maximum is read anew below. With
    // 60 of 100 left, 40 is lost; if the new maximum is 200, the call gets 1 - 40/200 = 0.8. A new
    // maximum of 30 would give a negative share, clamped to 0, and a maximum of 0 skips the
    // division.
    const float lost = maxPlayerArmor - playerArmor();
    const auto armor = ArmorSystem::ArmorController::Instance();
    armor->EquipArmorNow(*piece);
    armor->CalculateArmorBonus();
    armor->ChangeCurrentPlayerArmor(maxPlayerArmor > 0 ? Clamp01(1 - lost / maxPlayerArmor) : 0);
}
