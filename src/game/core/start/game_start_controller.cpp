/*
 * Sets up language, transport, frame rate and quality once, then works through a list of start
 * steps. OnCreate does the set-up, OnStart builds the list, and OnUpdate drives the current step
 * by its State, which the step itself or a late callback changes. ShowTrouble turns that same
 * state into the failure panel or the slow notice, and Retry puts a failed step back in line. The
 * order of the list matters, because later steps use what earlier ones stored, such as the user id
 * from the first login.
 */
#include "game/core/start/game_start_controller.h"

#include "game/core/global_variables.h"
#include "game/core/start/connection_steps.h"
#include "game/core/start/player_steps.h"
#include "game/core/start/sign_in.h"
#include "game/data_layer/transport_settings.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user_data.h"
#include "game/progression/achievements/achievement_controller.h"
#include "game/services/social/social_services_connection.h"
#include "game/social/leaderboards/leaderboard_controller.h"
#include "game/ui/messages/saving_notice.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "platform/base/settings.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"

namespace GameStartStep {
namespace {

// A position in _steps, counted from 0, and not the number shown to the player: the social
// connection is shown as 5 but stands at index 1.
constexpr std::size_t signInStepIndex = 1;
constexpr float patienceSeconds = 4;

// The texts are looked up when a step is added, so the language must be set by then; OnCreate does
// that before OnStart builds the list.
std::string GetStepStory(std::string_view textKey, int number)
{
    return FormatText("{0} {1}: {2}", Texts::Get("1245"), number, Texts::Get(textKey));
}

} // namespace

void GameStartController::Describe(Fields& fields)
{
    SingletonMonoBehavior::Describe(fields);
    fields.Add("_loadingLabelGO", _loadingLabelGO);
    fields.Add("_noInternetGO", _noInternetGO);
    fields.Add("_blockVersionGO", _blockVersionGO);
    fields.Add("failurePanel", failurePanel);
    fields.Add("failureLabel", failureLabel);
    fields.Add("slowNotice", slowNotice);
    fields.Action("Retry", &GameStartController::Retry);
}

void GameStartController::OnCreate()
{
    SingletonMonoBehavior::OnCreate();
    // A second controller is on its way out, and must neither prepare the process again nor run its own steps.
    if (IsDuplicate())
        return;
    GlobalVariables::debug = AppSettings::GetBool("debug");
    SavingNotice::Watch();
    // Has to come before GetMyLanguage below, which reads the language set here and throws when it
    // has no matching enumerator.
    DataTransfer::LanguageInitializer::Initialize();
    AchievementController::Initialize();
    LeaderboardController::Initialize();
    Transport::Settings::SetMyLanguage(DataTransfer::LanguageInitializer::GetMyLanguage());
    DataTransfer::ServerConfigHelper::SetWebAdresses(AppSettings::GetInt("mainServerNumber"),
        AppSettings::GetInt("legacyServerNumber"), AppSettings::GetInt("sessionServerNumber"));
    Tessarin::Common::Store store{};
    ParseValue(AppSettings::Get("store"), store);
    // AddSteps reads the store back to decide whether the web portal's sign-in joins the list.
    Transport::Settings::SetMyStore(store);
    LocalBlocksParams = AppSettings::GetBool("localBlocksParams");
    Time::SetFrameRateCap(Preferences::GetBool("EcoBattary") ? 30 : 60);
    // The first scene's objects ask for the level before its settings panel has applied it.
    QualityEffectsController::LoadLevel();
    PhotonId = AppSettings::Get("roomVersion");
}

void GameStartController::OnStart()
{
    if (IsDuplicate())
        return;
    _steps.clear();
    AddComponents();
    AddSteps();
}

void GameStartController::AddComponents() { DataTransfer::TransferController::Install(); }

// The number only goes into the loading text. A step's turn is decided by the order of the AddStep
// calls, so the gaps between numbers, and steps left out by a condition, do no harm.
template <class Step, class... Arguments>
void GameStartController::AddStep(int number, std::string_view textKey, Arguments... arguments)
{
    _steps.push_back(std::make_unique<Step>(arguments...));
    _steps.back()->LoadingLocalization = GetStepStory(textKey, number);
}

void GameStartController::AddSteps()
{
    AddStep<InternetCheckStep>(1, "0771", _loadingLabelGO, _noInternetGO);
    // Must stay second, since signInStepIndex points here. A step added before it would make Retry
    // return to the wrong one.
    AddStep<SocialServiceConnectStep>(5, "0774");
    AddStep<DownloadConfigStep>(10, "0772", _loadingLabelGO, _blockVersionGO);
    AddStep<GetServerTimeStep>(20, "0771");
    // The web portal's players sign in on its own panel, once the configuration has named the server.
    if (Transport::Settings::MyStore() == Tessarin::Common::Store::Zelm)
        AddStep<ZelmInitStep>(30, "0774");
    AddStep<DownloadGDECheckStep>(40, "0773");
    if (!AppSettings::GetBool("localLocalization"))
        AddStep<LocalizationDownloadStep>(50, "0773");
    // The account steps take UIBanController::banPanelStatic while they are constructed, so that
    // component's OnCreate must have run by now. Otherwise they hold no ban panel, and a ban only
    // hides the loading label.
    AddStep<AuthorizationGoStep>(80, "0775", _loadingLabelGO);
    // Needs the user id that the step above stores from its answer.
    AddStep<AuthorizationASPStep>(85, "0775", _loadingLabelGO);
    AddStep<CatalogLoadStep>(87, "0775", _loadingLabelGO);
    AddStep<DownloadTrainingStep>(91, "0775");
    AddStep<DownloadDataGoStep>(100, "0775");
    AddStep<InitAnalyticsStep>(120, "1229");
    AddStep<InitAdsStep>(130, "1229");
    AddStep<InitStorePurchaseStep>(140, "1230");
    AddStep<SyncBattleRoyaleStep>(150, "1230");
    AddStep<LoadNewsStep>(160, "1229");
    AddStep<LevelLoadStep>(170, "1230");
}

// Once the index has passed the last step there is nothing left to drive, and the panels stay as
// they are.
void GameStartController::OnUpdate()
{
    if (_currentStepIndex >= _steps.size())
        return;
    GameStep& step = *_steps[_currentStepIndex];
    secondsInStep += Time::RealDelta();
    Drive(step);
    // Drive may have moved the index on, but this is still the step it worked on. If that one has
    // just succeeded, the time is 0 and it has not failed, so both panels are hidden.
    ShowTrouble(step);
}

// A step that succeeds inside ProcessStep is still left only on the next frame, when SUCCESS is
// read here. A step must change its State in ProcessStep, or it is run again on the following
// frame.
void GameStartController::Drive(GameStep& step)
{
    switch (step.State) {
    case GameStep::READY_TO_START:
        Log::Info("<color=blue>{} {} start</color>", _currentStepIndex, step.ToString());
        step.SetLoadingLabel();
        try {
            step.ProcessStep();
        } catch (const Device::UnreadableIdError& fault) {
            // Said on the panel; the device logged what it kept.
            using enum Device::UnreadableIdError::Problem;
            step.Fail(fault.problem == Empty  ? "Start_DeviceIdEmpty"
                    : fault.problem == Folder ? "Start_DeviceIdFolder"
                                              : "Start_DeviceIdUnreadable",
                fault.path);
        } catch (const std::exception& fault) {
            // The exception's own text goes to the log only; the player sees the general failure
            // text.
            Log::Error("{}: {}", step.ToString(), fault.what());
            step.Fail("Start_Failed");
        }
        break;
    case GameStep::IN_PROGRESS: break;
    case GameStep::SUCCESS:
        Log::Info("<color=blue>{} from {} success finish</color>", _currentStepIndex, step.ToString());
        ++_currentStepIndex;
        secondsInStep = 0;
        break;
    case GameStep::FAILED:
        Log::Info("<color=red>{} from {} failed</color>", _currentStepIndex, step.ToString());
        // Only the state goes back, and secondsInStep runs on. A step that fails and repeats every
        // second therefore brings up the slow notice after four seconds, although no single
        // attempt took that long. Without the flag the step stays FAILED until Retry.
        if (step.IsRepeatAfterFail)
            step.State = GameStep::READY_TO_START;
        break;
    }
}

void GameStartController::ShowTrouble(const GameStep& step)
{
    const bool failed = step.State == GameStep::FAILED;
    // A failure without a key, as Conclude(false) leaves it, has a panel or scene of its own, so
    // the general panel stays hidden.
    const bool explained = failed && !step.failureKey.empty();
    // The label is filled only as the panel opens, not on every frame while it is shown.
    if (explained && !failurePanel->IsActiveSelf()) {
        if (step.failureDetail.empty())
            failureLabel->SetKey(step.failureKey);
        else
            failureLabel->SetText(Texts::Format(step.failureKey, step.failureDetail));
    }
    failurePanel->SetActive(explained);
    slowNotice->SetActive(!failed && secondsInStep > patienceSeconds);
}

void GameStartController::Retry()
{
    // ResetState is virtual, so a guard step also hides its panel and shows the loading label
    // again. The at() throws if no step is current.
    _steps.at(_currentStepIndex)->ResetState();
    secondsInStep = 0;
    // A failed sign-in shows only at the login. The steps between the two have succeeded, and are passed over.
    if (!SocialServicesConnection::isInstanceConnected()) {
        // For example, with the localization download but without the portal step, the first login
        // has index 6. The index returns to 1, the connection runs again, steps 2 to 5 still hold
        // SUCCESS and take a frame each, and then the login, reset above, runs anew.
        _currentStepIndex = signInStepIndex;
        _steps[signInStepIndex]->ResetState();
    }
}

} // namespace GameStartStep
