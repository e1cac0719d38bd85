#include "game/ui/widgets/timer.h"

#include "platform/base/numbers.h"

namespace {

std::string Format(int hour, int minute, int second, int hundredths, int layout)
{
    const std::string middle = ToText(minute, "00") + ":" + ToText(second, "00");
    if (layout == 2)
        return middle;
    return (layout == 1 ? "" : ToText(hour, "00") + ":") + middle + ":" + ToText(hundredths, "00");
}

} // namespace

void Timer::StartTimer()
{
    isTimerRunning = true;
    doneCallback = false;
}

void Timer::ResetTimer()
{
    doneCallback = false;
    currentTime = 0;
}

void Timer::SetCallback(Ref<SceneObject> object)
{
    callback = object;
    doneCallback = false;
}

std::string Timer::GetFormattedTime(int returnType) const
{
    return Format(GetHours() % 24, GetMinutes(), GetSeconds(), TruncateToInt(ShownTime() * 100) % 100, returnType);
}

int Timer::getClockTimeHour() { return DateTime::Now().Hour(); }

int Timer::getClockTimeMinute() { return DateTime::Now().Minute(); }

int Timer::getClockTimeSeconds() { return DateTime::Now().Second(); }

std::string Timer::GetClockFormattedTime(int returnType, DateTime time)
{
    return Format(time.Hour(), time.Minute(), time.Second(),
        static_cast<int>(time.TimeOfDay().TotalMilliseconds() / 10 % 100), returnType);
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
    if (!isTimerRunning)
        return;
    currentTime += Time::Delta() * timeScaleFactor;
    if (cdTime > 0 && currentTime > cdTime && callback && !std::exchange(doneCallback, true))
        callback->Send("timerDone");
}

double Timer::ShownTime() const { return cdTime > 0 ? std::max(cdTime - currentTime, 0.0) : currentTime; }
