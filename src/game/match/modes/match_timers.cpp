/*
 * Keeps the match clock, online from a finish time in the room's properties and offline from a
 * local countdown. Online, each client works out the time left from the network time every second,
 * so a player who joins late sees the same clock. StartNewMatch sets the duration, StartTimer
 * makes the timer active, and OffTime announces the end of the match. Both loops stop once
 * IsActive is cleared.
 */
#include "game/match/modes/match_timers.h"

#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/base_match_controller.h"
#include "game/match/photon_keys.h"
#include "game/match/rating_controller.h"
#include "game/story/training.h"
#include "game/ui/hud/interface_controller.h"
#include "platform/base/text.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/time.h"
#include "platform/widgets/label.h"

using namespace PhotonKeys;
using PropManager::GetRoomBool;
using PropManager::GetRoomLong;

namespace {

constexpr float speed = 10, sinCoef = 0.15f, defScale = 1.2f; // Of the warning's pulse.

/// Any client may write the room's times, so they are kept where differences cannot overflow.
std::int64_t RoomTime(const char* key) { return Clamp<std::int64_t>(GetRoomLong(key), 0, INT32_MAX); }

void CheckPlayerCountOfMatch()
{
    if (const Ref<BaseMatchController> match = BattleController::GetController())
        match->CheckPlayerCount();
}

} // namespace

void BaseTimer::UpdateOutput(std::int64_t timeLeft)
{
    // A finish time that has passed gives a negative rest, which is shown as 00:00. A rest of 125
    // reads 02:05.
    timeLeft = std::max<std::int64_t>(timeLeft, 0);
    const int minutes = static_cast<int>(timeLeft / 60 % 60), seconds = static_cast<int>(timeLeft % 60);
    if (!_outputLabel)
        return;
    // Someone else may have written on the label since (the royale's "00:00" at the warm-up's end): once the clock
    // has shown a time, it is written again whenever the label no longer reads it.
    std::string text = FormatText("{0:00}:{1:00}", minutes, seconds);
    if (minutes == _minutes && seconds == _seconds && (!_written || _outputLabel->Text() == text))
        return;
    _written = true;
    _minutes = minutes;
    _seconds = seconds;
    _outputLabel->SetText(std::move(text));
    const bool warns = timeLeft <= RED_WARNING_SECONDS && !ModeController::isBattleRoyale;
    _outputLabel->SetColor(warns ? warningColor : Colors::white);
    // The handle is kept so that the following seconds do not start a second pulse on the same
    // label.
    if (warns && !_scaling)
        _scaling = Run(Pulse());
}

Routine BaseTimer::Pulse()
{
    while (_outputLabel) {
        // The sine moves the scale between 1.05 and 1.35, with one beat in about 0.63 seconds.
        const float scale = defScale + static_cast<float>(std::sin(Time::Now() * speed)) * sinCoef;
        _outputLabel->Object().SetLocalScale({scale, scale, 1.f});
        co_await NextFrame();
    }
}

void BaseTimer::OffTime()
{
    // Set before the event, so that whatever handles the end of the match already finds the flag
    // raised.
    RatingController::Instance().NotReculculate = true;
    Events::MatchCompleted();
    IsActive = false;
}

void BaseTimer::StartNewMatch()
{
    MatchDuration = Training::BasicTrainingInProgress()
        ? TUTORIAL_MATCH_DURATION
        : ParseInt(PropManager::GetConfigurationStringByPlatform("TimeMatch" + ToText(ModeController::ModeGame())));
}

void BaseTimer::StopTimer()
{
    IsActive = false;
    // Ends the warning's pulse along with the clock's own loop.
    StopAllRoutines();
}

// Rounded up to whole seconds: 100.2 becomes 101.
std::int64_t PhotonTimer::GetServerTime() { return TruncateToInt64(std::ceil(RoomClient::NetworkTime())); }
std::int64_t PhotonTimer::GetTimeLeft() const { return RoomTime(ROOM_FINISH_KEY) - GetServerTime(); }
// A finish time of 0 means that none has been set, and such a match is not over.
bool PhotonTimer::IsTimeUp() const { return RoomTime(ROOM_FINISH_KEY) > 0 && GetTimeLeft() <= 0; }

std::int64_t PhotonTimer::GetTimePassed() const
{
    // While the timer is inactive, the stored pause value is taken as seconds left: 300 - 120
    // gives 180 passed.
    return IsActive ? GetServerTime() - RoomTime(ROOM_START_KEY) : MatchDuration - RoomTime(ROOM_PAUSE_KEY);
}

void PhotonTimer::StartNewMatch()
{
    BaseTimer::StartNewMatch();
    // The clock is left stopped at 00:00; it takes a call of StartTimer to run it.
    IsActive = false;
    UpdateOutput(0);
    CheckPlayerCountOfMatch();
}

void PhotonTimer::StartTimer()
{
    IsActive = true;
    // Repeated calls make the timer active again without starting a second loop.
    if (!std::exchange(tickStarted, true))
        Run(Tick());
}

void PhotonTimer::OffTime()
{
    // The first client to get here closes the room's match, and those that see the flag cleared
    // skip the write. A later Tick then finds no active match and sets new times.
    if (GetRoomBool(ROOM_ACTIVE_KEY))
        RoomClient::SetRoomProperties({{ROOM_START_KEY, GetRoomLong(ROOM_FINISH_KEY)}, {ROOM_ACTIVE_KEY, false}});
    BaseTimer::OffTime();
}

void PhotonTimer::ResetTimer()
{
    const std::int64_t now = GetServerTime();
    RoomClient::SetRoomProperties(
        {{ROOM_FINISH_KEY, now + MatchDuration}, {ROOM_START_KEY, now}, {ROOM_ACTIVE_KEY, true}});
}

void PhotonTimer::LockRoom()
{
    // Called on each tick, but the stored flag lets the room be closed only once, after the
    // connecting time has passed.
    if (GetRoomBool(ROOM_IS_INVISIBLE) || GetTimePassed() <= BattleController::ConnectingSeconds)
        return;
    PropManager::SetRoomBool(ROOM_IS_INVISIBLE, true);
    CheckPlayerCountOfMatch();
}

Routine PhotonTimer::Tick()
{
    // Neither the network time nor the duration may be known yet, and times built from a 0 would
    // be wrong.
    co_await Until([this] { return GetServerTime() > 0 && MatchDuration > 0; });
    const std::int64_t start = RoomTime(ROOM_START_KEY);
    // A running match is joined and not restarted: with start 100, finish 400 and the server at
    // 250, the times stay and 150 seconds are left. Inactive or contradictory times are replaced.
    if (!GetRoomBool(ROOM_ACTIVE_KEY) || RoomTime(ROOM_FINISH_KEY) <= start || GetServerTime() < start)
        ResetTimer();
    _secondsLeft = GetTimeLeft();

    while (RoomClient::IsInRoom() && IsActive) {
        const std::int64_t left = GetTimeLeft();
        LockRoom();
        UpdateOutput(left);
        RatingController::Instance().CheckNotRecalculateByTime(left);
        co_await Seconds(1);
        // The rest was measured before the wait, so 00:00 stays visible for a second before the
        // match ends.
        if (left <= 0 && RoomClient::IsInRoom())
            co_return OffTime();
    }
    StopAllRoutines();
}

void OfflineTimer::StartNewMatch()
{
    BaseTimer::StartNewMatch();
    _timeLeft = MatchDuration;
    if (const Ref<InterfaceController> hud = InterfaceController::instance();
        hud && !Training::BasicTrainingInProgress())
        hud->ShowStartMessage();
    Run(CountDown());
}

Routine OfflineTimer::CountDown()
{
    StartTimer();
    while (_timeLeft > 0) {
        // Stopping the timer leaves the loop without OffTime, so no completion is announced.
        if (!IsActive)
            co_return;
        // Counts down before showing: a match of 300 seconds opens with 04:59, and 00:00 is shown
        // for a second before OffTime.
        UpdateOutput(--_timeLeft);
        co_await Seconds(1);
    }
    OffTime();
}
