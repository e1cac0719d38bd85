/*
 * Carries two older states of a player's account over, each in the same steps: ask the server, act
 * on the answer, then tell the server that it is done. The first migration collects unfinished
 * upgrade slots in OldUpgradeItems and leaves applying them to others. The second raises the gem
 * balance, adds a suit, and waits for the garage scene before it shows the gifts. An answer that
 * is refused returns before the server is told, so the same question can be asked again later.
 */
#include "game/player_data/migrations.h"

#include "game/core/config/game_data_readers.h"
#include "game/core/time/date_manager.h"
#include "game/player_data/items/user_armors.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/user_suits.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"
#include "game/rewards/prize.h"
#include "game/shop/currency.h"
#include "game/shop/shop_item.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/menus/menu_events.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/scene/scenes.h"

#include <algorithm>

using DataTransfer::TransferController;
using DataTransfer::User;

namespace Modification::ModificationMigration {
namespace {

// The members are pasted in unchanged, so they must already be valid JSON: user 7 gives {
// "sender":7,"entity":"UpgradeSlotGet"}.
std::string SlotRequest(std::string_view members)
{
    return "{ \"sender\":" + ToText(User::GetCurrentUserId()) + "," + std::string(members) + "}";
}

std::vector<std::shared_ptr<ShopItem>> ShopItemsOf(ModificationType type)
{
    switch (type) {
    case ModificationType::Weapon: return ItemLoader::GetItemList("Guns", true);
    case ModificationType::Armor: return ItemLoader::GetItemList("Armor", true);
    case ModificationType::ConsumableWeapon: return ItemLoader::GetItemList("Consumable", true);
    // Any other type has no shop items, so its slot is passed over.
    default: return {};
    }
}

std::shared_ptr<IUserUpgradable> FindOwned(const std::string& key, ModificationType type)
{
    switch (type) {
    case ModificationType::Weapon: return UserWeapons::Instance().GetWeaponByName(key);
    case ModificationType::Armor: return UserArmors::Instance().GetArmorByName(key);
    case ModificationType::ConsumableWeapon:
        // Consumables are found by the number in their game data, the other kinds by key.
        return UserConsumables::Instance().Get(PropManager::GDEGetInt(key, "ItemID"));
    default: return nullptr;
    }
}

} // namespace

Routine CheckOldModificationSystem(Callback<> done)
{
    co_await TransferController::RequestToServerWait(
        SlotRequest(R"("entity":"UpgradeSlotGet")"), {Tracked::Process(), SuccessDownload});
    // Runs once the wait is over, also when the answer held nothing to migrate.
    done();
}

void SuccessDownload(const std::string& result)
{
    const Json answer = Json::ParseOrNull(result);
    if (result == "{}" || !answer.IsObject() || answer["error"].AsInt() != 0)
        return;

    // A repeated answer replaces the earlier items instead of adding to them.
    OldUpgradeItems.clear();
    // "data" is a text that holds JSON itself, so it needs a second parse.
    const Json oldData = Json::ParseOrNull(answer["data"].AsText());
    for (const Json& slot : oldData["items"].Elements()) {
        const auto type = static_cast<ModificationType>(slot["type"].AsInt());
        const std::vector<std::shared_ptr<ShopItem>> items = ShopItemsOf(type);
        const auto item = std::ranges::find(items, slot["name"].AsText(), &ShopItem::ItemId);
        // Slots whose item has left the shop, is not owned or has no open step are dropped here
        // for good, since the request below clears them all on the server.
        if (item != items.end() && IsUpgradeAvailable(**item, type))
            OldUpgradeItems.emplace_back(*item, type);
    }
    // Cleared now, not when the upgrades are applied: a start in between would grant them twice.
    TransferController::Instance().EnqueueTask(SlotRequest(R"("entity":"UpgradeSlotSet", "data":"")"));
}

bool IsUpgradeAvailable(const ShopItem& item, ModificationType typeMod)
{
    const std::shared_ptr<IUserUpgradable> owned = FindOwned(item.ItemId, typeMod);
    // The null test comes first: an item that is not owned has no level to read.
    return owned && IsStepOpen(owned->level, item.ItemId);
}

} // namespace Modification::ModificationMigration

namespace GemsMigration {
namespace {

constexpr char giftSuit[] = "Suits1";

Subscription garageWatch = Subscription::None;

std::string Request(const char* entity, int value)
{
    return Json::Object({{"sender", User::GetCurrentUserId()}, {"entity", entity}, {"Value", value}}).ToCompactString();
}

void ShowPrizeInGarage(const std::string& scene)
{
    if (scene != "GaragePlayer")
        return;
    // Scenes loaded before the garage leave the subscription in place. It ends with the first
    // garage, or each later visit would show the gifts again.
    Scenes::OnLoaded().Unsubscribe(garageWatch);
    DateManager::Instance()->Run(ShowGifts());
}

} // namespace

Routine Load()
{
    return TransferController::RequestToServerWait(
        Request("GetGemsMigration", 0), {Tracked::Process(), SuccessDownload});
}

void SuccessDownload(const std::string& result)
{
    const Json answer = Json::ParseOrNull(result);
    // A "Value" other than 0 means that the migration has been done, as SaveMigration sets it to
    // 1. An empty object is refused too.
    if (!answer.IsObject() || answer.Count() == 0 || answer["error"].AsInt() != 0 || answer["Value"].AsInt() != 0)
        return;

    // Read before the balance is set, since the prize window shows only the gain: 40 gems become
    // 120, and GettedGems is 80.
    const int before = Currency::Energy.GetUserBalance();
    const int after = TruncateToInt(3.0 * before);
    Currency::Energy.SetUserBalance(after);
    GettedGems = after - before;
    UserSuits::Instance().AddSuit(UserSuits::IdFromKey(giftSuit), false);
    UserSuits::Instance().SaveData();

    // The gifts are already granted at this point; only showing them waits for the garage.
    garageWatch = Scenes::OnLoaded().Subscribe(Tracked::Process(), ShowPrizeInGarage);
    SaveMigration();
}

// Without this mark the next Load would find "Value" still 0 and triple the balance once more.
void SaveMigration() { TransferController::Instance().EnqueueTask(Request("SetGemsMigration", 1)); }

Routine ShowGifts()
{
    // A player who had no gems gains none and sees only the suit.
    if (GettedGems > 0)
        MenuEvents::OpenMenuEvent(MenuType::GetPrize, MenuParams::Of(PrizeType::GEM, GettedGems));
    // Lets a frame pass before the test below, so that a gem window that has only just been
    // requested can be counted.
    co_await NextFrame();
    // Holds the suit back until no popup or menu is open, including those that have nothing to do
    // with the gifts, so the two prizes appear one after the other.
    co_await While(
        [] { return Scripts::UI::PopupWindowsController::AnyPopupOpened() || MenuController::OpenedMenuCount() > 0; });
    MenuEvents::OpenMenuEvent(MenuType::GetPrize, MenuParams::Of(PrizeType::SUIT, 1, giftSuit));
    GettedGems = 0;
}

} // namespace GemsMigration
