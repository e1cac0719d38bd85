#pragma once

#include "platform/base/date_time.h"
#include "platform/scene/component.h"

/// A stopwatch or a countdown in game time.
class Timer final : public Component {
public:
    void StartTimer();
    void StopTimer() { isTimerRunning = false; }
    void ResetTimer();
    /// 0 or less makes it a stopwatch.
    void SetCountdownTime(int seconds) { cdTime = static_cast<float>(seconds); }
    /// That object gets the action "timerDone" once when the countdown runs out.
    void SetCallback(Ref<SceneObject> object);

    /// The whole seconds that it has run.
    int GetTime() const { return TruncateToInt(currentTime); }
    // These give the time left of a countdown.
    int GetHours() const { return TruncateToInt(ShownTime()) / 3600; }
    int GetMinutes() const { return TruncateToInt(ShownTime()) / 60 % 60; }
    int GetSeconds() const { return TruncateToInt(ShownTime()) % 60; }
    /// 2 gives minutes and seconds, 1 adds hundredths, and any other number also the hours.
    std::string GetFormattedTime(int returnType) const;

    // The device's clock.
    static int getClockTimeHour();
    static int getClockTimeMinute();
    static int getClockTimeSeconds();
    static std::string GetClockFormattedTime(int returnType, DateTime time = DateTime::Now());

    void Describe(Fields& fields) override;
    void OnUpdate() override;

    float timeScaleFactor = 1;
    double currentTime = 0; ///< Seconds that it has run.

private:
    double ShownTime() const;

    float cdTime = 0;
    bool isTimerRunning = false, doneCallback = false;
    Ref<SceneObject> callback;
};
