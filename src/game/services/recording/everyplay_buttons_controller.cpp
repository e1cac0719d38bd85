/*
 * Runs the recording panel as a state machine. SetState enters a state, whose method lays out the
 * buttons and gives them the actions that lead on to the next state. With the screen recorder,
 * starting and stopping are only requests, and the state follows when the recorder answers;
 * without it the state changes at once. A thread counts the recorded time, and the preferences
 * hold how many upload rewards are left for the day.
 */
#include "game/services/recording/everyplay_buttons_controller.h"

#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/time/server_date_time.h"
#include "game/core/util/messages.h"
#include "game/player_data/exchange_w_db.h"
#include "game/shop/add_to_player.h"
#include "game/shop/currency.h"
#include "game/shop/shop_purchase_manager.h"
#include "platform/base/settings.h"
#include "platform/sdk/device.h"
#include "platform/sdk/screen_recorder.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget.h"

#include <condition_variable>
#include <mutex>

namespace {

// The count is valid only for the day stored beside it; GetTodayReward renews the two together.
constexpr char rewardDateKey[] = "EveryplayRewDate", rewardCountKey[] = "EveryplayRewCnt";

bool IsSwitchedOn()
{
    // The platform is tested first, so elsewhere the settings are not even read.
    return Device::CurrentPlatform() == Device::Platform::Ios && AppSettings::GetBool("recorder")
        && PropManager::GetConfigurationStringByPlatform("EveryplayActive") == "1";
}

void SetActive(const Ref<SceneObject>& object, bool active)
{
    if (object)
        object->SetActive(active);
}

template <class T>
Ref<SceneObject> ObjectOf(const Ref<T>& component)
{
    // A missing component gives an empty reference, which SetActive ignores, so Apply can name
    // widgets that the scene does not have.
    return component ? Ref<SceneObject>(&component->Object()) : Ref<SceneObject>();
}

} // namespace

void EveryplayButtonsController::Describe(Fields& fields)
{
    fields.Add("recordButton", recordButton);
    fields.Add("pauseButton", pauseButton);
    fields.Add("shareButton", shareButton);
    fields.Add("stopButton", stopButton);
    fields.Add("recordIndicator", recordIndicator);
    fields.Add("pauseIndicator", pauseIndicator);
    fields.Add("shareIndicator", shareIndicator);
    fields.Add("timerLabel", timerLabel);
    fields.Add("recLabel", recLabel);
    fields.Add("reward", reward);
    fields.Add("rewardLabel", rewardLabel);
    fields.Add("coinsSound", coinsSound);
    fields.Action("PressRecord", &EveryplayButtonsController::PressRecord);
    fields.Action("PressPause", &EveryplayButtonsController::PressPause);
    fields.Action("PressStop", &EveryplayButtonsController::PressStop);
    fields.Action("PressShare", &EveryplayButtonsController::PressShare);
}

void EveryplayButtonsController::OnCreate()
{
    // Fetched before the first SetState, because the disabled state hides this widget too.
    _mainWidget = Get<Widget>();
    if (!IsSwitchedOn())
        return SetState(EveryplayState::Disabled);
    ScreenRecorder& recorder = ScreenRecorder::Instance();
    if (!_isReplayKitAvailable)
        _isReplayKitAvailable = recorder.IsAvailable();
    if (!_isReplayKitAvailable)
        return SetState(EveryplayState::Disabled);
    Log::Info("the screen recorder is available");
    // Set before SetState below, since entering a state depends on it.
    withRecorder = true;
    // With the recorder, idle shows only the record button and recording only the stop button, so
    // both can share one place.
    if (stopButton && recordButton)
        stopButton->Object().SetLocalPosition(recordButton->Object().LocalPosition());
    SetState(_state);
    recorder.onRecordingStarted.Subscribe(this, &EveryplayButtonsController::OnRecordingStarted);
    recorder.onRecordingStopped.Subscribe(this, &EveryplayButtonsController::OnRecordingStopped);
}

void EveryplayButtonsController::OnDestroy()
{
    ScreenRecorder& recorder = ScreenRecorder::Instance();
    recorder.onRecordingStarted.Unsubscribe(this);
    recorder.onRecordingStopped.Unsubscribe(this);
    Events::OnMatchStarted.Unsubscribe(this);
    Events::OnMatchCompleted.Unsubscribe(this);
}

void EveryplayButtonsController::OnUpdate()
{
    if ((_state != EveryplayState::Rec && _state != EveryplayState::RecResume) || !timerLabel)
        return;
    // The timer thread writes this value, so it is read once through the atomic, and both parts of
    // the text come from the same moment.
    const int seconds = static_cast<int>(_recTotalTime.load());
    // Minutes wrap at the hour: 3725 seconds are 62 minutes and 5 seconds, shown as "02:05".
    timerLabel->SetText(fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60));
}

// The recording states set _state in their own methods, because with the recorder a request may
// leave it unchanged for now. The indicators are refreshed last and so show the state really
// reached, not the one asked for.
void EveryplayButtonsController::SetState(EveryplayState state)
{
    switch (state) {
    case EveryplayState::Rec: EnterRec(); break;
    case EveryplayState::RecPause: EnterPause(); break;
    case EveryplayState::RecResume: EnterResume(); break;
    case EveryplayState::RecFin: EnterFinished(); break;
    case EveryplayState::Disabled:
        HideAll();
        _state = state;
        break;
    default:
        EnterIdle();
        _state = state;
        break;
    }
    RefreshIndicators();
}

void EveryplayButtonsController::Press(const Action& action)
{
    if (action)
        action();
}

// Replaces the whole layout. What a caller leaves out is cleared: its action becomes empty and its
// button is hidden, so no action of the previous state can linger.
void EveryplayButtonsController::Apply(Layout layout)
{
    recordAction = std::move(layout.record);
    stopAction = std::move(layout.stop);
    pauseAction = std::move(layout.pause);
    shareAction = std::move(layout.share);
    SetActive(ObjectOf(recordButton), bool(recordAction));
    SetActive(ObjectOf(stopButton), bool(stopAction));
    SetActive(ObjectOf(pauseButton), bool(pauseAction));
    SetActive(ObjectOf(shareButton), bool(shareAction));
    SetActive(ObjectOf(timerLabel), layout.timer);
    SetActive(recLabel, layout.caption);
}

// The message has to follow the state change, because EnterFinished stores the length that the
// message judges.
EveryplayButtonsController::Action EveryplayButtonsController::StopThenMessage()
{
    return [this] {
        SetState(EveryplayState::RecFin);
        CheckShowRewardMessage();
    };
}

void EveryplayButtonsController::EnterIdle()
{
    if (!withRecorder)
        CheckUploadRewardRemains();
    // Also ends a count that is still running, so the next recording starts from zero.
    ResetTimer();
    Apply({.record = [this] { SetState(EveryplayState::Rec); }, .caption = true});
    if (withRecorder)
        SetActive(reward, false);
}

void EveryplayButtonsController::EnterRec()
{
    if (!withRecorder) {
        StartTimer();
        Apply({.stop = StopThenMessage(), .pause = [this] { SetState(EveryplayState::RecPause); }, .timer = true});
        _state = EveryplayState::Rec;
        return;
    }
    // Recording is under way already, so only the timer and the buttons are renewed, without a
    // second request to the recorder.
    if (_state == EveryplayState::Rec)
        return GoOnRecording();
    // The state stays as it is until OnRecordingStarted brings a success. After a refusal the
    // panel therefore still offers the record button.
    ScreenRecorder::Instance().StartRecording(true);
}

void EveryplayButtonsController::GoOnRecording()
{
    StartTimer();
    Apply({.stop = [this] { SetState(EveryplayState::RecFin); }, .timer = true});
    SetActive(reward, false);
    _state = EveryplayState::Rec;
}

void EveryplayButtonsController::OnRecordingStarted(bool success)
{
    if (!success)
        return;
    GoOnRecording();
    // SetState refreshed the indicators before the recorder had answered, so they are brought up
    // to date here.
    RefreshIndicators();
}

void EveryplayButtonsController::EnterPause()
{
    // Stopped but not reset: the total stays, and EnterResume counts on from it.
    StopTimer();
    Apply({.record = [this] { SetState(EveryplayState::RecResume); }, .stop = StopThenMessage(), .timer = true});
    _state = EveryplayState::RecPause;
}

void EveryplayButtonsController::EnterResume()
{
    StartTimer();
    Apply({.stop = StopThenMessage(), .pause = [this] { SetState(EveryplayState::RecPause); }, .timer = true});
    _state = EveryplayState::RecResume;
}

void EveryplayButtonsController::EnterFinished()
{
    if (withRecorder) {
        // Raised before the request, so an answer that arrives during the call is already
        // expected. The rest happens in OnRecordingStopped.
        waitingForStop = true;
        ScreenRecorder::Instance().StopRecording();
        return;
    }
    StopTimer();
    // Taken between stopping and resetting: earlier the thread could still add to it, and later it
    // would be zero.
    _recLastTime = _recTotalTime.load();
    ResetTimer();
    Apply({.record = [this] { SetState(EveryplayState::Rec); }, .share = [] {}});
    _state = EveryplayState::RecFin;
}

void EveryplayButtonsController::OnRecordingStopped(bool success)
{
    // A stop that this panel did not ask for is ignored. The flag is cleared by the first
    // successful answer, so the share dialog opens once for one request.
    if (!success || !std::exchange(waitingForStop, false))
        return;
    SetState(EveryplayState::Idle);
    ScreenRecorder::Instance().ShowShareDialog();
    _state = EveryplayState::Idle;
}

void EveryplayButtonsController::HideAll()
{
    // An empty layout clears the four actions and hides their buttons, the timer and the caption.
    Apply({});
    SetActive(reward, false);
    // The widget's own plate goes with the controls.
    if (_mainWidget)
        _mainWidget->Object().SetActive(false);
}

void EveryplayButtonsController::RefreshIndicators()
{
    SetActive(pauseIndicator, _state == EveryplayState::RecPause);
    SetActive(recordIndicator, _state == EveryplayState::Rec || _state == EveryplayState::RecResume);
    SetActive(shareIndicator, _state == EveryplayState::RecFin);
}

void EveryplayButtonsController::StartTimer()
{
    // Ends an earlier thread first, so two can never count at the same time.
    StopTimer();
    _timerThread = std::jthread([](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // The predicate never holds, so the wait ends either after a full tick, which counts one,
        // or at a stop request, which counts nothing. The request also wakes the wait, so joining
        // need not last out the tick. Loading and storing separately is enough, because this
        // thread is the only writer while it runs.
        while (!wake.wait_for(lock, stop, timerTick, [] { return false; }) && !stop.stop_requested())
            _recTotalTime.store(_recTotalTime.load() + 1);
    });
}

void EveryplayButtonsController::StopTimer()
{
    if (_timerThread.joinable()) {
        _timerThread.request_stop();
        // Once joined, the thread can no longer write, and callers may read or reset the total.
        _timerThread.join();
    }
}

void EveryplayButtonsController::ResetTimer()
{
    // Zeroing first would let a running thread write its old total back.
    StopTimer();
    _recTotalTime = 0;
}

int EveryplayButtonsController::GetTodayReward()
{
    const std::string today = GetServerDateTime::dtm.ToString("dd:MM:yyyy");
    // Any other stored day, or none, refills the count. The day comes from the server's time, and
    // the refill is saved at once, so later calls that day read the reduced count.
    if (Preferences::GetString(rewardDateKey) != today) {
        Preferences::SetString(rewardDateKey, today);
        Preferences::SetInt(rewardCountKey, REWARD_MAX_CNT);
        Log::Info("New day: {} => rewards count : {}", today, REWARD_MAX_CNT);
        return REWARD_MAX_CNT;
    }
    return Preferences::GetInt(rewardCountKey);
}

// More than a question: it also sets the reward's label and shows or hides its plate. While the
// panel is disabled it touches nothing and answers no.
bool EveryplayButtonsController::CheckUploadRewardRemains()
{
    if (_state == EveryplayState::Disabled)
        return false;
    const int left = GetTodayReward();
    if (reward) {
        if (rewardLabel)
            rewardLabel->SetText("+" + std::to_string(UPLOAD_REWARD));
        reward->SetActive(left > 0);
    }
    return left > 0;
}

void EveryplayButtonsController::OnUploadStart(int videoId)
{
    SetState(EveryplayState::Idle);
    TakeUploadReward();
}

void EveryplayButtonsController::TakeUploadReward()
{
    if (!CheckUploadRewardConditions())
        return;
    if (const int left = GetTodayReward(); left > 0) {
        // The smaller count is saved before the energy is given. With one reward left, 0 is stored
        // and the check at the end then hides the plate.
        Preferences::SetInt(rewardCountKey, left - 1);
        Log::Info("Reward remains:{}", left - 1);
        AddToPlayer::AddEnergy(UPLOAD_REWARD, true);
        // Sent after the energy has been added, so the new amount is what goes to the database.
        DataTransfer::ExchangeWDb::SendPrefsUserToDB({Currency::Energy.KeyCode});
        LogCurrency::Write(UPLOAD_REWARD, CurrencyLogCategory::EVERYPLAY, Currency::Energy);
        Sound::Play(coinsSound);
    }
    CheckUploadRewardRemains();
}

void EveryplayButtonsController::CheckShowRewardMessage()
{
    if (!CheckUploadRewardRemains())
        return;
    // A video of exactly the minimum length is long enough. A shorter one gets the message that
    // names the minimum, and when no reward is left neither appears.
    if (_recLastTime >= MIN_VIDEO_DURATION)
        PropManager::SendGlobalMessage(Texts::Get("0625"), 3);
    else
        PropManager::SendGlobalMessage(Texts::Format("0627", static_cast<int>(MIN_VIDEO_DURATION)), 6);
}

void EveryplayButtonsController::OnMatchStarted()
{
    if (!_mainWidget)
        return;
    // The present anchor is read and only its first two axes are replaced, so whatever else it
    // holds is kept.
    Anchor anchor = _mainWidget->GetAnchor();
    anchor.axes[0] = {Anchor::Distance{0, 0}, Anchor::Distance{1, -32}, std::nullopt};
    // Both edges hang from the top of the screen.
    anchor.axes[1] = {Anchor::Distance{1, -177}, Anchor::Distance{0, 96}, std::nullopt};
    _mainWidget->SetAnchor(anchor);
}

void EveryplayButtonsController::OnMatchCompleted()
{
    if (!_mainWidget)
        return;
    // Sets both axes anew, so the result does not depend on OnMatchStarted having run before.
    Anchor anchor = _mainWidget->GetAnchor();
    anchor.axes[0] = {Anchor::Distance{1, -32}, Anchor::Distance{0, 0}, std::nullopt};
    anchor.axes[1] = {Anchor::Distance{1, -81}, Anchor::Distance{0, 0}, std::nullopt};
    _mainWidget->SetAnchor(anchor);
}
