/*
 * Measures game time as a stopwatch or countdown, and formats it or the device's clock as text.
 * While it runs, each frame adds its scaled length to `currentTime` and derives `parseTime`, which
 * `GetFormattedTime` reads as it stands. The getters for hours, minutes and seconds refresh
 * `parseTime` first, even while the timer is stopped.
 */
#include "game/ui/widgets/timer.h"

#include "platform/base/numbers.h"

#include <cmath>

namespace {

/// `last` is the hundredths, or what stands for them.
std::string Format(int hour, int minute, int second, const std::string& last, int layout)
{
    const std::string middle = ToText(minute, "00") + ":" + ToText(second, "00");
    if (layout == 2)
        return middle;
    // For 3723.45 seconds, layout 2 gives 02:03, layout 1 gives 02:03:45 and layout 0 gives
    // 01:02:03:45.
    return (layout == 1 ? "" : ToText(hour, "00") + ":") + middle + ":" + last;
}

} // namespace

void Timer::StartTimer()
{
    isTimerRunning = true;
    doneCallback = false;
    // Keeps the time before the start out of the next frame's step. `currentTime` stays, so a
    // stopped timer resumes.
    lastTime = Time::Now();
}

void Timer::ResetTimer()
{
    doneCallback = false;
    timeElapsed = 0;
    currentTime = 0;
    lastTime = Time::Now();
}

void Timer::SetCallback(Ref<SceneObject> object)
{
    callback = object;
    // A new object is thus told even if the countdown ran out earlier, at the next running frame.
    doneCallback = false;
}

int Timer::GetHours() { return TruncateToInt(TakeShownTime()) / 3600; }

int Timer::GetMinutes() { return TruncateToInt(TakeShownTime()) / 60 % 60; }

int Timer::GetSeconds() { return TruncateToInt(TakeShownTime()) % 60; }

std::string Timer::GetFormattedTime(int returnType)
{
    const int s = TruncateToInt(parseTime);
    const int hundredths = TruncateToInt(std::fmod(parseTime * 100, 100.0));
    return Format(s / 3600 % 24, s / 60 % 60, s % 60, ToText(hundredths, "00"), returnType);
}

int Timer::getClockTimeHour() { return DateTime::Now().Hour(); }

int Timer::getClockTimeMinute() { return DateTime::Now().Minute(); }

int Timer::getClockTimeSeconds() { return DateTime::Now().Second(); }

std::string Timer::GetClockFormattedTime(int returnType, DateTime time)
{
    // One reading, so that the parts cannot come from either side of a second.
    const int millisecond = static_cast<int>(time.TimeOfDay().TotalMilliseconds() % 1000);
    std::string first = ToText(millisecond).substr(0, 2);
    // Millisecond 456 gives "45", and 7 is padded to "07".
    if (first.size() < 2)
        first.insert(0, "0");
    return Format(time.Hour(), time.Minute(), time.Second(), first, returnType);
}

void Timer::Describe(Fields& fields)
{
    fields.Add("cdTime", cdTime);
    fields.Add("timeScaleFactor", timeScaleFactor);
    fields.Add("callback", callback);
    fields.Action("StartTimer", &Timer::StartTimer);
    fields.Action("StopTimer", &Timer::StopTimer);
    fields.Action("ResetTimer", &Timer::ResetTimer);
    fields.Action("SetCountdownTime", &Timer::SetCountdownTime);
}

void Timer::OnUpdate()
{
    const double now = Time::Now();
    timeElapsed = now - lastTime;
    if (isTimerRunning) {
        currentTime += timeElapsed * timeScaleFactor;
        if (cdTime <= 0) {
            parseTime = currentTime;
        } else if (parseTime = cdTime - currentTime; parseTime < 0) {
            // The mark is set only when there is an object to tell, so one that is set later still
            // gets its action.
            if (callback && !std::exchange(doneCallback, true))
                callback->Send("timerDone");
            parseTime = 0;
        }
    }
    // Also moved on while stopped, so that the pause is not counted.
    lastTime = now;
}

double Timer::TakeShownTime()
{
    parseTime = cdTime > 0 ? std::max(cdTime - currentTime, 0.0) : currentTime;
    return parseTime;
}
