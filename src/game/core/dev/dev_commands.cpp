/*
 * Carries out console commands that inspect or change preferences, the current room and the
 * player's goods, and prints JSON and configuration fragments to the log. Describe ties the
 * editable fields and the command names to the members. The commands take no arguments, so those
 * that need input read it from these fields, which have to be filled in beforehand. Results go to
 * the log and are not returned.
 */
#include "game/core/dev/dev_commands.h"

#include "game/character/player/player_speed_controller.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/game_mode.h"
#include "game/core/start/prefs_control.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/quellbrook_extensions.h"
#include "game/match/photon_keys.h"
#include "game/player_data/items/weapon_data.h"
#include "game/progression/quests/task_kinds.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/rewards/vip/vip_info_panel.h"
#include "game/shop/currency.h"
#include "game/shop/sales/user_item_sale.h"
#include "platform/base/record.h"
#include "platform/realtime/room_client.h"
#include "platform/storage/preferences.h"

void PrefsCommands::Describe(Fields& fields)
{
    fields.Add("prefsToDelete", prefsToDelete);
    fields.Add("prefsToShowString", prefsToShowString);
    fields.Add("prefsToShowInt", prefsToShowInt);
    fields.Add("prefsToSet", prefsToSet);
    fields.Add("prefsToSetData", prefsToSetData);
    fields.Action("DeletePrefs", &PrefsCommands::DeletePrefs);
    fields.Action("DeleteAll", &PrefsCommands::DeleteAll);
    fields.Action("SetPrefs", &PrefsCommands::SetPrefs);
    fields.Action("PrintInfo", &PrefsCommands::PrintInfo);
    fields.Action("DebugSales", &PrefsCommands::DebugSales);
    fields.Action("CloseRoom", &PrefsCommands::CloseRoom);
    // A second name for CloseRoom; both entries run the same method.
    fields.Action("InvisRoom", &PrefsCommands::CloseRoom);
    fields.Action("ListBRRooms", &PrefsCommands::ListBRRooms);
    fields.Action("PrintSpeedInfo", &PrefsCommands::PrintSpeedInfo);
    fields.Action("AddAmo", &PrefsCommands::AddAmo);
    fields.Action("AddVipInfo", &PrefsCommands::AddVipInfo);
    fields.Action("ResetRoyaleTags", &PrefsCommands::ResetRoyaleTags);
    fields.Action("AddVipPoints", &PrefsCommands::AddVipPoints);
    fields.Action("GenerateMarathonList", &PrefsCommands::GenerateMarathonList);
}

void PrefsCommands::DeletePrefs()
{
    // The deletion is logged for each listed key without checking that it existed.
    for (const std::string& key : prefsToDelete) {
        Preferences::DeleteKey(key);
        Log::Info("Prefs deleted: {}", key);
    }
}

void PrefsCommands::DeleteAll() { PrefsControl::DeleteAll(); }
// The value is stored as text even when it consists of digits, so PrintInfo should be given this
// key through prefsToShowString.
void PrefsCommands::SetPrefs() { Preferences::SetString(prefsToSet, prefsToSetData); }

void PrefsCommands::PrintInfo()
{
    // The caller has read the value before the key is checked here. HasKey is what tells a missing
    // key from one that holds an empty text or 0.
    const auto print = [](const std::string& key, const std::string& value) {
        Log::Info(Preferences::HasKey(key) ? key + " = " + value : "There is no " + key);
    };
    for (const std::string& key : prefsToShowString)
        print(key, Preferences::GetString(key));
    for (const std::string& key : prefsToShowInt)
        print(key, ToText(Preferences::GetInt(key)));
}

void PrefsCommands::DebugSales()
{
    // Just hours and minutes are printed, so an end time on another day looks like one today.
    for (const auto& sale : ItemSale::UserItemSale::Instance().GetActiveSales())
        Log::Info("Sale item {} end time {} rent end time {}", sale->itemId, sale->dateEnd.ToString("HH:mm"),
            sale->GetRentTimeEnd().ToString("HH:mm"));
}

void PrefsCommands::CloseRoom()
{
    // The room is marked twice: by a room property, which ListBRRooms reads back, and by the room
    // client's own visibility setting.
    PropManager::SetRoomBool(PhotonKeys::ROOM_IS_INVISIBLE, true);
    RoomClient::SetRoomVisible(false);
}

void PrefsCommands::ListBRRooms()
{
    for (const RoomInfo& room : RoomClient::RoomList()) {
        if (QuellbrookExtensions::GetGameMode(room) == static_cast<int>(GameMode::BattleRoyale)) {
            // The room is passed along so that the property is read from this list entry, not from
            // the room the player is in.
            Log::Error("BR ROOM players {} invisible {}", room.playerCount,
                ToText(PropManager::GetRoomBool(PhotonKeys::ROOM_IS_INVISIBLE, &room)));
        }
    }
}

void PrefsCommands::PrintSpeedInfo() { PlayerSpeedController::DebugAllCurrentMods(); }

void PrefsCommands::AddAmo()
{
    for (const std::string& weapon : WeaponData::Instance().currentWeapons)
        Ammo::AddHalfAmmo(weapon);
}

void PrefsCommands::AddVipInfo()
{
    // The panel's static instance shows whether one is open already; a second call then does
    // nothing.
    if (!VipSystem::VipInfoPanel::instance)
        VipSystem::VipInfoPanel::ShowInfo();
}

void PrefsCommands::ResetRoyaleTags() { Currency::RoyaleTags.SetUserBalance(0); }

void PrefsCommands::AddVipPoints()
{
    VipSystem::VipController::Instance().AddPoints(1000, true, CurrencyLogCategory::VIP_POINT);
}

std::vector<Prize> PrefsCommands::MarathonPrizes()
{
    using enum PrizeType;
    // The position in the list is the day: GenerateMarathonList gives the first entry id 0 and the
    // last id 29, so inserting or moving a line renumbers the days after it. The second value
    // names an item and stays empty for plain currencies and keys. The last is the amount, such as
    // 3 for the first KEY, and is 0 for single things such as a gun, skin or suit.
    return {
        {ARMOR, "Body_Simple", "", 0},
        {KEY, "", "", 3},
        {OFFER_GUN, "Weapon_64", "", 0},
        {GRENADE, "Weapon_260", "", 5},
        {GEM, "", "", 10},
        {GUN, "Weapon_35", "", 0},
        {GRENADE, "Weapon_266", "", 10},
        {VIP_POINT, "", "", 15},
        {HEALTH, "First-aid_1", "", 10},
        {SKIN, "skin18", "", 0},
        {GOLD, "", "", 30},
        {GRENADE, "Weapon_261", "", 15},
        {KEY, "", "", 5},
        {GEM, "", "", 25},
        {BR_PRINT_PACK, "BR_PrintPack_1", "", 0},
        {HEALTH, "First-aid_2", "", 15},
        {VIP_POINT, "", "", 30},
        {GRENADE, "Weapon_265", "", 15},
        {GOLD, "", "", 50},
        {GUN, "Weapon_10", "", 0},
        {KEY, "", "", 10},
        {GRENADE, "Weapon_262", "", 20},
        {BR_PRINT_PACK, "BR_PrintPack_2", "", 0},
        {GOLD, "", "", 100},
        {EMOTION, "Emotion2", "", 0},
        {GRENADE, "Weapon_263", "", 25},
        {GEM, "", "", 50},
        {HEALTH, "First-aid_3", "", 20},
        {GRENADE, "Weapon_264", "", 15},
        {SUIT, "Suits6", "", 0},
    };
}

void PrefsCommands::GenerateMarathonList()
{
    SoftTasks::Quests days;
    for (const Prize& prize : MarathonPrizes()) {
        days.push_back(std::make_shared<SoftTasks::MarathonTask>());
        // The task is already in the list at this point, so the size less 1 is its own index: the
        // first task gets 0.
        days.back()->id = static_cast<int>(days.size()) - 1;
        days.back()->SetPrize(prize);
    }
    Log::Info("Marathon:{}", ToJson(days));
}

void ConfigDataGenerator::Block::Describe(Fields& fields)
{
    fields.Add("key", key);
    fields.Add("data", data);
    fields.Add("comment", comment);
}

void ConfigDataGenerator::Describe(Fields& fields)
{
    fields.Add("blocks", blocks);
    fields.Add("prizes", prizes);
    fields.Action("Generate", &ConfigDataGenerator::Generate);
    fields.Action("GeneratePrizes", &ConfigDataGenerator::GeneratePrizes);
}

void ConfigDataGenerator::Generate()
{
    std::string text;
    for (const Block& block : blocks) {
        // Key "Path" yields the two elements PathAndroid and PathIOS with the same data, which
        // fits the suffixed keys that the readers by platform look up. The texts are inserted as
        // typed, without escaping, so they must already be valid inside the document.
        text += fmt::format("<!-- {0} -->\n<{1}Android>{2}</{1}Android>\n<{1}IOS>{2}</{1}IOS>\n\n", block.comment,
            block.key, block.data);
    }
    // All blocks are joined into one text first, so they arrive in the log as a single message in
    // list order.
    Log::Info(text);
}

void ConfigDataGenerator::GeneratePrizes() { Log::Info(ToJson(prizes)); }
