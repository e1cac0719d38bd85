/*
 * Checks the battle's recording controls: the buttons shown in each state, the timer and its
 * label, the share dialog and the daily reward for uploads. State and times are static members of
 * the controller, so they outlive a widget and the fixture resets them around each test. With the
 * recorder, a press takes effect a frame later, once the recorder has answered; without it the
 * state changes within the call. A thread counts the time by the real clock, so tests shorten
 * timerTick before a timer starts.
 */
#include "game/core/time/server_date_time.h"
#include "game/services/recording/everyplay_buttons_controller.h"
#include "game/shop/currency.h"
#include "platform/base/settings.h"
#include "platform/scene/template_builder.h"
#include "platform/sdk/screen_recorder.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "support/eventually.h"
#include "support/online_game_test.h"

#include <thread>

namespace {

using State = EveryplayState;

/// The battle's recording controls, on iOS with the recorder switched on unless a test says otherwise.
class Recording : public OnlineGameTest {
protected:
    // The settings are in place before a test calls Create, as the controller decides from them
    // whether it is enabled.
    Recording()
    {
        AppSettings::Set("platform", "ios");
        AppSettings::Set("recorder", "true");
        SetConfig("EveryplayActive", "1");
        EveryplayButtonsController::_state = State::Idle;
        EveryplayButtonsController::_recLastTime = 0;
        EveryplayButtonsController::_isReplayKitAvailable = false;
        EveryplayButtonsController::ResetTimer();
    }

    // Ends a timer that a test left running, then gives back the tick of one second and the
    // settings, which are global and would reach the tests that follow.
    ~Recording() override
    {
        EveryplayButtonsController::ResetTimer();
        EveryplayButtonsController::timerTick = std::chrono::milliseconds(1000);
        AppSettings::Set("platform", "desktop");
        AppSettings::Set("recorder", "false");
    }

    // The step gives the new controller its first frame, after which its state and buttons can be
    // read.
    Ref<EveryplayButtonsController> Create()
    {
        const Ref<SceneObject> widget = Instantiate(LoadTemplate("Services/Recorder"));
        Step();
        return widget->Get<EveryplayButtonsController>();
    }

    static bool Shows(const Ref<Button>& button) { return button->Object().IsActive(); }
};

TEST_F(Recording, ElsewhereTheWidgetHidesAndNoTimerRuns)
{
    // One missing condition is enough: the first case has the recorder on the wrong platform, the
    // second the right platform without the recorder.
    for (const auto& [platform, recorder] : {std::pair{"android", "true"}, {"ios", "false"}}) {
        AppSettings::Set("platform", platform);
        AppSettings::Set("recorder", recorder);
        const Ref<EveryplayButtonsController> controls = Create();
        EXPECT_EQ(EveryplayButtonsController::_state, State::Disabled);
        EXPECT_FALSE(controls->Object().IsActive());
        EXPECT_FALSE(Shows(controls->recordButton));
        EXPECT_FALSE(ScreenRecorder::Instance().IsRecording());
        // Disabled is kept in a static, so without this the next round would begin with it instead
        // of reaching it by itself.
        EveryplayButtonsController::_state = State::Idle;
    }
}

TEST_F(Recording, WithTheRecorderRecordingRunsTheTimerAndStoppingOpensTheShareDialog)
{
    const Ref<EveryplayButtonsController> controls = Create();
    ASSERT_TRUE(controls->withRecorder);
    EXPECT_TRUE(Shows(controls->recordButton));
    EXPECT_FALSE(Shows(controls->stopButton));

    // Has to come before the press that starts the timer. The label counts ticks as seconds, so
    // two of them take about 10 ms here.
    EveryplayButtonsController::timerTick = std::chrono::milliseconds(5);
    controls->PressRecord();
    EXPECT_EQ(EveryplayButtonsController::_state, State::Idle) << "until the recorder has started";
    Step();
    EXPECT_TRUE(ScreenRecorder::Instance().IsRecording());
    EXPECT_TRUE(ScreenRecorder::Instance().microphone);
    EXPECT_EQ(EveryplayButtonsController::_state, State::Rec);
    EXPECT_TRUE(Shows(controls->stopButton));
    EXPECT_FALSE(Shows(controls->pauseButton)) << "the recorder has no pause";
    EXPECT_TRUE(controls->recordIndicator->IsActive());
    // The timer counts real time.
    ASSERT_TRUE(Eventually([] { return EveryplayButtonsController::_recTotalTime >= 2; }));
    // The label is written in a frame, not by the counting thread, so a step must follow the wait.
    Step();
    EXPECT_NE(controls->timerLabel->Text(), "00:00");

    // Compared as a difference, because the recorder is shared and may have counted dialogs
    // before.
    const int dialogs = ScreenRecorder::Instance().shareDialogs;
    controls->PressStop();
    Step();
    EXPECT_EQ(ScreenRecorder::Instance().shareDialogs, dialogs + 1);
    EXPECT_EQ(EveryplayButtonsController::_state, State::Idle);
    EXPECT_EQ(EveryplayButtonsController::_recTotalTime, 0);
    EXPECT_TRUE(Shows(controls->recordButton));
    EXPECT_EQ(EveryplayButtonsController::_recLastTime, 0) << "this flow leaves the reward alone";
}

TEST_F(Recording, AFailedStartOfTheRecorderChangesNothing)
{
    const Ref<EveryplayButtonsController> controls = Create();
    ScreenRecorder::Instance().fails = true;
    controls->PressRecord();
    Step(2);
    // The flag sits on the shared recorder, so it is cleared before the checks and cannot spoil a
    // later start.
    ScreenRecorder::Instance().fails = false;
    EXPECT_EQ(EveryplayButtonsController::_state, State::Idle);
    EXPECT_TRUE(Shows(controls->recordButton));
}

TEST_F(Recording, WithoutTheRecorderPausesKeepTheTotalAndAResetIsFinal)
{
    const Ref<EveryplayButtonsController> controls = Create();
    // Create has just found a recorder; switching it off by hand selects the flow that has a pause
    // and where the state changes at once.
    controls->withRecorder = false;
    EveryplayButtonsController::timerTick = std::chrono::milliseconds(2);
    controls->SetState(State::Rec);
    EXPECT_TRUE(Shows(controls->pauseButton));
    ASSERT_TRUE(Eventually([] { return EveryplayButtonsController::_recTotalTime > 0; }));
    controls->PressPause();
    const float paused = EveryplayButtonsController::_recTotalTime;
    EXPECT_GT(paused, 0);
    // At 2 ms a tick, 20 ms would hold about ten ticks, enough for a timer that is still running
    // to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(EveryplayButtonsController::_recTotalTime, paused) << "no second is added while paused";
    EXPECT_TRUE(controls->pauseIndicator->IsActive());
    controls->PressRecord();
    // Going on after a pause has a state of its own, which keeps the total; Rec is the state of a
    // fresh start.
    EXPECT_EQ(EveryplayButtonsController::_state, State::RecResume);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    controls->PressStop();
    EXPECT_EQ(EveryplayButtonsController::_state, State::RecFin);
    // Stopping hands the total over to _recLastTime before the total returns to 0. The resumed
    // part is added to the paused one, so the result cannot be smaller than the value at the
    // pause.
    EXPECT_GE(EveryplayButtonsController::_recLastTime, paused);
    EXPECT_TRUE(Shows(controls->shareButton));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(EveryplayButtonsController::_recTotalTime, 0) << "the stopped thread adds nothing after the reset";
}

TEST_F(Recording, TheLabelShowsMinutesAndSecondsOnly)
{
    const Ref<EveryplayButtonsController> controls = Create();
    // The state is set directly, so no counting thread starts and the seconds written below stay
    // as they are.
    EveryplayButtonsController::_state = State::Rec;
    // 65 seconds are one minute and five, and 3599 are 59 minutes and 59. At 3600 the minutes wrap
    // to zero, as the label has no hours.
    for (const auto& [seconds, text] : {std::pair{65.f, "01:05"}, {3600.f, "00:00"}, {3599.f, "59:59"}}) {
        EveryplayButtonsController::_recTotalTime = seconds;
        Step();
        EXPECT_EQ(controls->timerLabel->Text(), text);
    }
    EveryplayButtonsController::_state = State::Idle;
}

TEST_F(Recording, AnUploadOfThirtySecondsPaysAGemThreeTimesADay)
{
    const Ref<EveryplayButtonsController> controls = Create();
    const int gems = Currency::Energy.GetUserBalance();
    // One second short of the 30 that are paid for.
    EveryplayButtonsController::_recLastTime = 29;
    controls->TakeUploadReward();
    EXPECT_EQ(Currency::Energy.GetUserBalance(), gems);
    EXPECT_FALSE(Preferences::HasKey("EveryplayRewDate")) << "a short video does not even count the day";

    EveryplayButtonsController::_recLastTime = 30;
    // The length stays at 30 for the four uploads, so it is the day's count that stops the last
    // one: three pay a gem each and the fourth nothing.
    for (int upload = 0; upload < 4; ++upload)
        controls->OnUploadStart(upload);
    EXPECT_EQ(Currency::Energy.GetUserBalance(), gems + 3);
    // The stored count is what is left of the day's three, not what was used.
    EXPECT_EQ(Preferences::GetInt("EveryplayRewCnt"), 0);
    EXPECT_EQ(Preferences::GetString("EveryplayRewDate"), GetServerDateTime::dtm.ToString("dd:MM:yyyy"));
    EXPECT_FALSE(controls->reward->IsActiveSelf()) << "nothing left today";

    // The stored date no longer matches the server's day, so the full three are available again
    // although the stored count is still 0.
    GetServerDateTime::dtm = GetServerDateTime::dtm.AddDays(1);
    EXPECT_EQ(controls->GetTodayReward(), 3);
}

} // namespace
