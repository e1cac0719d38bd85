/*
 * Brings the player's data in at the start, and then calls either done or failed. InitData() first
 * sends what was postponed, then downloads the account while the feature loaders and the purchases
 * run beside it. The local stores are read again only after that download, and the old upgrade
 * slots and the offers follow, each behind the data it needs. The loaders have ended when done is
 * called; failed is called when there is neither a downloaded account nor a local level.
 */
#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/builder/sync_build_modules.h"
#include "game/character/armor/armor_controller.h"
#include "game/core/time/date_manager.h"
#include "game/player_data/content.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/user_craft_items.h"
#include "game/player_data/items/user_suits.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/maps.h"
#include "game/player_data/migrations.h"
#include "game/player_data/postpone_controller.h"
#include "game/player_data/user.h"
#include "game/player_data/user_data.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/rewards/chests/chest_prizes_data.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/services/analytics/analytics_data.h"
#include "game/shop/balances_data.h"
#include "game/shop/offers/offer.h"
#include "game/shop/purchases/purchase_controller.h"
#include "game/shop/sales/test_items_by_category.h"
#include "game/social/chat/chat_customization.h"
#include "platform/storage/preferences.h"

#include "game/rewards/chests/battle_chest.h"
namespace DataTransfer::ExchangeWDb {
namespace {

RoutineHandle Start(Routine loader) { return DateManager::Instance()->Run(std::move(loader)); }

/// The features whose records need nothing else. A fault in one is logged, and ends only that one.
std::vector<RoutineHandle> StartFeatureLoaders()
{
    return {
        Start(BattleRoyale::BlueprintController::DownloadDataFromDb()),
        Start(SoftTasks::SoftTaskController::DownloadDataFromDb()),
        Start(MapCraft::SyncBuildModules::LoadData()),
        Start(TestItemsByCategory::DownloadData()),
        Start(UserMaps::GetUserMaps()),
        Start(Shards::Data::Load()),
        Start(UserSuits::Instance().LoadData()),
        Start(AnalyticsData::Load()),
        Start(RoyaleTagsData::Load()),
        Start(Chests::Data::Load()),
        Start(BattleChest::BattleChestController::Instance().Load()),
        Start(AuthoriData::UserCraftItems::GetUserBlocks()),
        Start(VipSystem::VipController::Instance().LoadMyData()),
        Start(GlobalChat::ChatCustomization::LoadUserData()),
    };
}

// The flag belongs to the caller, which must await this routine so that the reference stays valid.
// It remains false when the answer brings no user, and no user is written to the preferences then.
Routine DownloadAccount(bool& arrived)
{
    const auto store = [&arrived](const User* user) {
        if (user)
            User::SetUserToPrefs(*user);
        arrived = user != nullptr;
    };
    co_await User::GetUserFromDbWait(
        {Tracked::Process(), store}, User::GetCurrentUserId(), SynchronizationDb::Field::GetAllFieldsNamesForRead());
    if (UserData::CurrentStartMode == StartMode::FromClearPrefs)
        co_await GetPrefsFromDbWait({}, {content::Weapons, content::Armors, content::Consumables});
}

// These stores are filled from the preferences, so this has to run after DownloadAccount() has
// written there.
void ReloadLocalStores()
{
    DateManager::Instance()->Init();
    UserWeapons::Instance().LoadFromPrefs();
    UserConsumables::Instance().LoadFromPrefs();
    UserConsumableData::Instance().LoadFromPrefs();
    ArmorSystem::ArmorController::Instance()->Init();
}

} // namespace

Routine InitData(Callback<> done, Callback<> failed)
{
    Postpone::PostponeController::CreateInstance();
    // Awaited before the downloads start, so the server is offered the local changes before its
    // records are read.
    co_await SendPostponed();
    std::vector<RoutineHandle> loaders = StartFeatureLoaders();
    const RoutineHandle purchases = Start(PurchaseController::LoadPurchases());

    bool accountArrived = false;
    co_await DownloadAccount(accountArrived);
    // A failed download alone does not end the start: with a level in the preferences it goes on
    // from the local copy.
    if (!accountArrived && !Preferences::HasKey(content::Level)) {
        // Playing on would upload empty values over the account.
        for (const RoutineHandle& loader : loaders)
            loader.Stop();
        purchases.Stop();
        co_return failed();
    }
    ReloadLocalStores();

    // The old upgrade slots are forgotten once read, so the owned items must be known by then.
    loaders.push_back(Start(Modification::ModificationMigration::CheckOldModificationSystem()));
    // The offers start loading only once the purchases have ended.
    co_await purchases;
    loaders.push_back(Start(Offer::LoadData()));
    // The loaders run at the same time, so waiting for them in turn takes about as long as the
    // slowest. The crystal history begins after the last one.
    for (const RoutineHandle& loader : loaders)
        co_await loader;
    co_await Start(OfferCrystal::LoadHistoryData());
    done();
}

} // namespace DataTransfer::ExchangeWDb
