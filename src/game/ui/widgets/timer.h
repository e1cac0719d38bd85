#pragma once

#include "platform/base/date_time.h"
#include "platform/scene/component.h"

/// A stopwatch or a countdown in game time. It measures the game time between its frames, so time that passes while it
/// runs but its object is off counts at its next frame.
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
    // These give the time left of a countdown, and make it the time that `GetFormattedTime` shows. The hours are not
    // taken modulo a day.
    int GetHours();
    int GetMinutes();
    int GetSeconds();
    /// Of the time last measured or asked for. 2 gives minutes and seconds, 1 adds hundredths, and any other number
    /// also the hour of the day.
    std::string GetFormattedTime(int returnType);

    // The device's clock.
    static int getClockTimeHour();
    static int getClockTimeMinute();
    static int getClockTimeSeconds();
    /// As `GetFormattedTime`, with the first two digits of the millisecond in place of the hundredths.
    static std::string GetClockFormattedTime(int returnType, DateTime time = DateTime::Now());

    void Describe(Fields& fields) override;
    void OnUpdate() override;

    float timeScaleFactor = 1;
    double currentTime = 0; ///< Seconds that it has run; double, so that a day's worth still grows by a frame.

private:
    /// Keeps it as the time to show.
    double TakeShownTime();

    double timeElapsed = 0; ///< Game time between the last two frames.
    double lastTime = 0; ///< Game time at the last frame.
    double parseTime = 0; ///< The time shown: run, or left of a countdown.
    float cdTime = 0;
    bool isTimerRunning = false, doneCallback = false;
    Ref<SceneObject> callback;
};
