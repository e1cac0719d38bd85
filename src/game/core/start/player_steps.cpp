/*
 * Prepares everything between the logins and the first scene: catalogues, the player's data,
 * analytics, adverts, purchases, network types and news. Some steps do their work in the call and
 * succeed at once, while others stay IN_PROGRESS until a callback ends them. The training state
 * must be in the preferences before the data step picks the start mode, and LevelLoadStep comes
 * last because it never gives way to another.
 */
#include "game/core/start/player_steps.h"

#include "game/core/loading/loading_screen.h"
#include "game/core/start/network_types.h"
#include "game/core/start/prefs_control.h"
#include "game/core/time/date_manager.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/player_data/db_catalog.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/maps.h"
#include "game/player_data/user.h"
#include "game/player_data/user_data.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/services/adverts/garage_ads.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/purchases/purchase_controller.h"
#include "game/social/news/news_controller.h"
#include "game/story/training.h"
#include "platform/base/settings.h"
#include "platform/sdk/install_rewards.h"

namespace GameStartStep {

using namespace DataTransfer;

void CatalogLoadStep::ProcessStep()
{
    SynchronizationDb::DbCatalog::InitCatalogs();
    // Reached only if InitCatalogs did not throw; an exception is caught by the controller, which
    // marks the step as failed.
    Succeed();
}

void DownloadTrainingStep::ProcessStep()
{
    State = IN_PROGRESS;
    const auto store = [this](const User* user) {
        if (!user)
            return Fail("Start_NoPlayerData");
        // Stored before Succeed, so the next step finds the training state in the preferences.
        User::SetUserToPrefs(*user);
        Succeed();
    };
    DateManager::Instance()->Run(
        User::GetUserFromDbWait({this, store}, User::GetCurrentUserId(), {Training::fieldNameBasics}));
}

void DownloadDataGoStep::ProcessStep()
{
    State = IN_PROGRESS;
    DateManager::Instance()->Run(Download(this));
}

Routine DownloadDataGoStep::Download(Ref<DownloadDataGoStep> step)
{
    // What an earlier run left unsent goes out before InitData loads the player's data.
    co_await ExchangeWDb::SendPostponed();
    UserData::InitStartMode();
    if (UserData::CurrentStartMode == StartMode::FromClearPrefs) {
        // Nothing is awaited between this and the defaults below, so they are written before the
        // controller's next look at the state. No player data is loaded in this mode.
        step->Succeed();
        PrefsControl::SetDefaultSettings();
    } else {
        // Exactly which of the two callbacks runs decides the step's end; until then it stays
        // IN_PROGRESS.
        co_await ExchangeWDb::InitData(
            {step, [step] { step->Succeed(); }}, {step, [step] { step->Fail("Start_NoPlayerData"); }});
    }
}

void InitAnalyticsStep::ProcessStep()
{
    State = IN_PROGRESS;
    // Subscribes first, in case the initialization raises the event before it returns.
    AnalyticsManager::onInitialized.Subscribe(this, &InitAnalyticsStep::AnaluticsInitDone);
    AnalyticsManager::Initialization();
}

void InitAnalyticsStep::AnaluticsInitDone()
{
    // Keeps a second raise from opening another game session.
    AnalyticsManager::onInitialized.Unsubscribe(this);
    AnalyticsManager::NewGameSession();
    Succeed();
}

void InitAdsStep::ProcessStep()
{
    Scripts::Advertising::AdvertisingViewer::Singleton()->StartInit();
    Advertising::Garage::GarageAds::Init();
    // The step does not wait for the adverts to be ready; it only sets them going.
    Succeed();
}

void InitStorePurchaseStep::ProcessStep()
{
    PurchaseController::Instance().Initialize();
    Succeed();
}

void SyncBattleRoyaleStep::ProcessStep()
{
    State = IN_PROGRESS;
    NetworkTypes::Register();
    Succeed();
}

void LoadNewsStep::ProcessStep()
{
    NewsController::LoadMessages();
    Succeed();
}

void LevelLoadStep::ProcessStep()
{
    // Stays in this state until the scene changes, so a load of more than four seconds also brings
    // up the controller's slow notice.
    State = IN_PROGRESS;
    Source::Scripts::LoadLevelAsync::StartLoadLevel();
}

void MapLoadStep::ProcessStep()
{
    State = IN_PROGRESS;
    const auto keep = [](const Tessarin::Gorvash::Legacy::LoadMapResponse& answer) {
        // An answer with an error or without a map is ignored. The map is copied, so it outlives
        // the answer.
        if (answer.NoError() && answer.Map())
            UserMaps::GetUserMaps(
                answer.data, std::make_shared<Tessarin::Gorvash::Legacy::BuildedMapData>(*answer.Map()));
    };
    DAL::Gorvash::Legacy::MapCraftAPI::LoadMap(1).Subscribe({this, keep});
}

void InstallRewardStep::ProcessStep()
{
    InstallRewards& network = InstallRewards::Instance();
    network.Register(AppSettings::Get("installRewardSiteId"), AppSettings::Get("installRewardSiteKey"), false);
    const bool reported =
        network.ReportAction({"install", AppSettings::Get("installRewardCampaignId"), "gorvashsp://"});
    Log::Info("the installation was reported: {}", ToText(reported));
    // Succeeds whether or not the report went through; the result is only logged.
    Succeed();
}

} // namespace GameStartStep
