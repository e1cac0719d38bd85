#pragma once

#include "platform/audio/sound.h"
#include "platform/scene/component.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

class Button;
class Label;
class Widget;

enum class EveryplayState : std::int32_t { Idle = 0, Rec = 1, RecPause = 2, RecResume = 3, RecFin = 4, Disabled = 5 };

/// The controls of gameplay recording, with a daily reward for uploading a long enough video. Only on iOS, with the
/// setting "recorder" and the configuration's "EveryplayActive" at "1"; everywhere else it hides itself.
class EveryplayButtonsController final : public Component {
public:
    static constexpr float MIN_VIDEO_DURATION = 30; ///< Seconds that earn the reward.
    static constexpr int REWARD_MAX_CNT = 3; ///< Rewards a server day.
    static inline int UPLOAD_REWARD = 1; ///< Gems.

    // Kept across scenes, so that a later widget goes on where this one stopped.
    static inline EveryplayState _state = EveryplayState::Idle;
    static inline std::atomic<float> _recTotalTime = 0; ///< Seconds; only the timer thread adds while it runs.
    static inline float _recLastTime = 0;
    static inline bool _isReplayKitAvailable = false;
    /// Adds a second to the total at every tick until it is stopped; only the main thread starts and stops it.
    static inline std::jthread _timerThread;
    /// How long the timer waits between seconds; tests shorten it.
    static inline std::chrono::milliseconds timerTick{1000};

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void SetState(EveryplayState state);
    void OnUploadStart(int videoId);
    void TakeUploadReward();
    int GetTodayReward();
    bool CheckUploadRewardRemains();
    bool CheckUploadRewardConditions() const { return _recLastTime >= MIN_VIDEO_DURATION; }
    void CheckShowRewardMessage();

    /// Stops the running timer, if any, then starts one that goes on from the present total.
    static void StartTimer();
    /// Stops it and sets the total to 0.
    static void ResetTimer();
    /// Stops it, keeping the total: once this returns, nothing adds to it any more.
    static void StopTimer();

    void OnMatchStarted();
    void OnMatchCompleted();
    void OnShareBtnClick() {}
    void OnEveryplayClosed() {}
    void ShowEveryplay() {}

    /// What the buttons do at present.
    void PressRecord() { Press(recordAction); }
    void PressPause() { Press(pauseAction); }
    void PressStop() { Press(stopAction); }
    void PressShare() { Press(shareAction); }

    /// For tests: whether the platform's recorder is used; decided when the widget is created.
    bool withRecorder = false;

    Ref<Button> recordButton, pauseButton, shareButton, stopButton;
    Ref<SceneObject> recordIndicator, pauseIndicator, shareIndicator;
    Ref<Label> timerLabel;
    Ref<SceneObject> recLabel, reward;
    Ref<Label> rewardLabel;
    SoundClip coinsSound;

private:
    using Action = std::function<void()>;
    /// The buttons that show, each with what it does; the others hide.
    struct Layout {
        Action record, stop, pause, share;
        bool timer = false, caption = false;
    };

    static void Press(const Action& action);

    void Apply(Layout layout);
    void EnterIdle();
    void EnterRec();
    void GoOnRecording();
    void EnterPause();
    void EnterResume();
    void EnterFinished();
    void HideAll();
    void RefreshIndicators();
    void OnRecordingStarted(bool success);
    void OnRecordingStopped(bool success);
    Action StopThenMessage();

    Ref<Widget> _mainWidget;
    Action recordAction, pauseAction, stopAction, shareAction;
    bool waitingForStop = false;
};
