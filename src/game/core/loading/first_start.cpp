/*
 * Gives an installation without local state its starting point: the preferences are reset first,
 * then a new account goes straight to the training and a known one gets the window with the
 * choice. Both outcomes of that choice raise the loading overlay and run a routine that talks to
 * the server. A failed download or wipe ends in OfferChoiceAgain, which lowers the overlay and
 * shows the window again. Once the wipe is behind it, the training path repeats its download until
 * it succeeds.
 */
#include "game/core/loading/first_start.h"

#include "game/core/loading/loading_screen.h"
#include "game/core/start/prefs_control.h"
#include "game/core/start/sign_in.h"
#include "game/core/time/date_manager.h"
#include "game/core/util/messages.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/user_data.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/story/training.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"

namespace Source::Ambervale::Scripts {
namespace {

using ::Scripts::UI::PopupWindow;

constexpr float retrySeconds = 5;

bool IsNewAccount() { return DataTransfer::UserData::CurrentStartMode == DataTransfer::StartMode::First; }
void ShowOverlay(bool shown) { UI::LoadingMenuController::SetLoadingBetweenScenes(shown, true, false); }
void TellOfFailure() { PropManager::SendGlobalMessage(Texts::Get("Start_NoPlayerData"), retrySeconds); }

void OpenScene(std::string_view name)
{
    // The load starts while the argument is evaluated, so the scene opens even when there is no
    // bar to follow it.
    Source::Scripts::Loading::StartingProgressController::NextStepAsync(Scenes::LoadAsync(name));
}

} // namespace

void FirstStart::Describe(Fields& fields)
{
    SingletonMonoBehavior::Describe(fields);
    fields.Add("_windowsController", _windowsController);
    fields.Action("ChoiceProgress", &FirstStart::ChoiceProgress);
    fields.Action("DownloadFromServer", &FirstStart::DownloadFromServer);
    fields.Action("CallCreateNew", &FirstStart::CallCreateNew);
    fields.Action("StartTrainingConfirm", &FirstStart::StartTrainingConfirm);
    fields.Action("RelinkMe", &FirstStart::RelinkMe);
}

void FirstStart::OnStart()
{
    ResetPreferences();
    if (IsNewAccount())
        StartTraining();
    else
        ChoiceProgress();
}

void FirstStart::ResetPreferences()
{
    // The deletion has to come first, because it would also take whatever the three calls below
    // store.
    PrefsControl::DeleteAll();
    DataTransfer::LanguageInitializer::Initialize();
    PrefsControl::SetStart();
    PrefsControl::SetDefaultSettings();
}

void FirstStart::ChoiceProgress() { _windowsController->ShowWindow(PopupWindow::ProgressRecovery); }
void FirstStart::CallCreateNew() { _windowsController->ShowWindow(PopupWindow::Confirmation); }

// Static, because StartTraining can be called without a FirstStart at hand. The component is
// therefore looked up in the scene, and where there is none the player gets only the message.
void FirstStart::OfferChoiceAgain()
{
    ShowOverlay(false);
    TellOfFailure();
    if (const Ref<FirstStart> scene = SceneObject::FindComponent<FirstStart>())
        scene->ChoiceProgress();
}

void FirstStart::DownloadFromServer()
{
    ShowOverlay(true);
    Run(Recover());
}

Routine FirstStart::Recover()
{
    return DataTransfer::ExchangeWDb::InitData({this, [] { OpenScene("GaragePlayer"); }}, {this, OfferChoiceAgain});
}

void FirstStart::StartTraining()
{
    ShowOverlay(true);
    // A static method has no component of its own to run the routine on, so the DateManager
    // singleton hosts it.
    DateManager::Instance()->Run(StartTrainingWait());
}

Routine FirstStart::StartTrainingWait()
{
    Log::Info("FirstStart  StartTrainingWait  UserData.CurrentStartMode:{}",
        EnumName(DataTransfer::UserData::CurrentStartMode));
    if (IsNewAccount()) {
        Training::SetBasicsState(TrainingState::STARTED);
    } else {
        // A known account is wiped before anything else happens. If that fails, the routine ends
        // here, before the analytics event and the scene change, and the player can choose again.
        const auto wipe = DAL::Gorvash::Legacy::UserAPI::Clear();
        co_await wipe;
        if (!wipe.Succeeded())
            co_return OfferChoiceAgain();
    }
    Log::Info("FirstStart  StartTrainingWait Training.BasicsState:{}", EnumName(Training::BasicsState()));
    AnalyticsManager::EventNewProgress();
    co_await StartTrainingScene();
}

Routine FirstStart::StartTrainingScene()
{
    // There is nothing to go back to by now, so this keeps trying.
    for (bool loaded = false; true;) {
        const Owner host = DateManager::Instance();
        // The success callback writes to a local of this routine, which stays alive while the
        // routine is suspended here. A failure only shows the message and leaves the overlay up,
        // since another attempt follows after the pause.
        co_await DataTransfer::ExchangeWDb::InitData({host, [&loaded] { loaded = true; }}, {host, TellOfFailure});
        if (loaded)
            break;
        co_await RealSeconds(retrySeconds);
    }
    PrefsControl::SetStartPlayerPrefs();
    OpenScene("Training");
}

} // namespace Source::Ambervale::Scripts
