/*
 * Takes a match from warm-up through the last storm cycle, with the room's properties as the state
 * that clients share. StartingNewMatch settles the start second and runs two routines side by
 * side: WaitForStart counts down, lets ExtendWarmUp move the start and then calls Planning, while
 * WaitForPlanning waits until jsonPlan holds a readable plan. The plan gets there from CreatePlan
 * on the client that plans, or from the room through TakePlanFromRoom. Only then do
 * BattleInProcess, which drives the storm by the shared clock, and ReserveCloseRoom begin;
 * StopTimer ends them.
 */
#include "game/battle_royale/match/battle_royale_timer.h"

#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/scene/battle_royale_scene.h"
#include "game/battle_royale/storm/storm_controller.h"
#include "game/builder/objects/scene_object_instantiater.h"
#include "game/core/config/config_readers.h"
#include "game/core/debug_gv.h"
#include "game/core/events.h"
#include "game/core/util/messages.h"
#include "game/core/util/net_properties.h"
#include "game/match/photon_keys.h"
#include "game/match/rooms/disconnect_handlers.h"
#include "game/ui/minimap/minimap_controller.h"
#include "game/ui/scenery/day_night_controller.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/base/numbers.h"
#include "platform/base/record.h"
#include "platform/realtime/room_client.h"
#include "platform/storage/texts.h"

#include <algorithm>
#include <cmath>

using namespace PhotonKeys;
using BattleRoyale::PlannedZoneReducing;
using BattleRoyale::StormController;
using BattleRoyale::StormState;
using BattleRoyale::ZoneCycles;

namespace {

constexpr int startExtensionWindow = 14; ///< Seconds before the start in which the room may extend or jump.
constexpr int lastExtension = 4; ///< From fewer seconds left nothing moves the start any more.
constexpr int fullRoomLead = 15, readyRoomLead = 3; ///< Seconds before the start that a full or ready room jumps to.
constexpr float lateJoinMessageSeconds = 12;

void LogTimer(std::string_view message) { DebugGV::Log(DebugGV::Type::BATTLE_ROYALE, message); }

std::int64_t Room(const char* key) { return PropManager::GetRoomLong(key); }

// ExtendWarmUp comes here every frame, so the property is written only when it differs; otherwise
// each frame would write to the room.
void SetInvisible(bool invisible)
{
    if (PropManager::GetRoomBool(ROOM_IS_INVISIBLE) != invisible)
        PropManager::SetRoomBool(ROOM_IS_INVISIBLE, invisible);
}

// Counts the players whose in-battle flag is set, which can be fewer than those in the room;
// ExtendWarmUp compares the two numbers.
int GetCountPlayersInBattle()
{
    return static_cast<int>(std::ranges::count_if(RoomClient::Players(),
        [](const RoomPlayerPtr& player) { return PropManager::GetPlayerBool(player, PLAYER_IS_IN_BATTLE); }));
}

bool NeedMorePlayers() { return GetCountPlayersInBattle() < PropManager::GetRoomInt(ROOM_MIN_PLAYERS); }

void ShowState(std::int64_t timeLeft)
{
    if (BattleRoyale::BattleRoyalePanel::instance)
        BattleRoyale::BattleRoyalePanel::instance->UpdateState(timeLeft);
}

// Zero stands for no room. ExtendWarmUp rules it out first, since any count of players would
// otherwise pass as a full room.
int RoomMaxPlayers()
{
    const RoomInfo* room = RoomClient::CurrentRoom();
    return room ? room->maxPlayers : 0;
}

// Without these the match could not start; a missing or broken value takes the usual one.
constexpr std::int64_t defaultWaitPlayers = 60, defaultShowStorm = 60;
constexpr int defaultMinPlayers = 2;

// Text that is no number, zero or negative gives the fallback: with a fallback of 60, "90" gives
// 90, while "0" and "abc" give 60.
std::int64_t ConfiguredSeconds(const char* key, std::int64_t fallback)
{
    const std::optional<std::int64_t> seconds = TryParseLong(PropManager::GetConfigurationStringByPlatform(key));
    return seconds && *seconds > 0 ? *seconds : fallback;
}

int ConfiguredMinPlayers()
{
    const std::optional<int> count = TryParseInt(PropManager::GetConfigurationString("BattleRoyaleMinPlayers"));
    return count && *count > 0 ? *count : defaultMinPlayers;
}

} // namespace

// Unrounded, so that the storm can move within a second. In a room created at 4294900, a clock
// reading of 10 has wrapped and counts as 4294978, which is 78 seconds after creation.
double BattleRoyaleTimer::ServerSecondsDouble(double networkTime, std::int64_t roomCreateTime)
{
    if (networkTime != 0 && networkTime < static_cast<double>(roomCreateTime))
        return networkTime + static_cast<double>(clockWrap);
    return networkTime;
}

// Rounds up before comparing, because the stored creation second was itself rounded up: a room
// created at 100.2 stores 101, and a reading of 100.4 becomes 101, which is not below it and gets
// no wrap added.
std::int64_t BattleRoyaleTimer::ServerSeconds(double networkTime, std::int64_t roomCreateTime)
{
    const std::int64_t now = TruncateToInt64(std::ceil(networkTime));
    if (now != 0 && now < roomCreateTime)
        return now + clockWrap;
    return now;
}

double BattleRoyaleTimer::GetServerTimeDouble()
{
    return ServerSecondsDouble(RoomClient::NetworkTime(), Room(ROOM_CREATE_TIME_KEY));
}

std::int64_t BattleRoyaleTimer::GetServerTime()
{
    return ServerSeconds(RoomClient::NetworkTime(), Room(ROOM_CREATE_TIME_KEY));
}

// Empty text returns before any parsing, so WaitForPlanning can poll every frame without a warning
// each time. A plan without cycles is refused because BattleInProcess takes the first and last
// cycle unchecked.
std::optional<PlannedZoneReducing> BattleRoyaleTimer::ReadPlan(std::string_view json)
{
    if (json.empty())
        return std::nullopt;
    try {
        PlannedZoneReducing plan = FromJson<PlannedZoneReducing>(json);
        if (plan.zoneCycles.empty())
            return std::nullopt;
        return plan;
    } catch (const FormatError& error) {
        Log::Warning("The storm plan in the room cannot be read: {}", error.what());
        return std::nullopt;
    }
}

void BattleRoyaleTimer::OnCreate()
{
    instance = this;
    Events::OnMatchAbandoned.Subscribe(this, &BattleRoyaleTimer::StopTimer);
    Events::OnBattleRoyalEnd.Subscribe(this, &BattleRoyaleTimer::StopTimer);
}

void BattleRoyaleTimer::OnDestroy()
{
    Events::OnMatchAbandoned.Unsubscribe(this);
    Events::OnBattleRoyalEnd.Unsubscribe(this);
    // Another timer may have registered itself in the meantime; its entry must stay.
    if (instance.Pointer() == this)
        instance = nullptr;
}

// Both waiting loops run while jsonPlan is empty, so a plan left from an earlier match would start
// the storm at once with old times. The static plan outlives this component and is reset for the
// same reason.
void BattleRoyaleTimer::StartNewMatch()
{
    jsonPlan.clear();
    plannedZoneReducing = {};
    Run(StartingNewMatch());
}

// ReserveCloseRoom and the end of BattleInProcess loop without a condition; stopping the routines
// is what ends them.
void BattleRoyaleTimer::StopTimer()
{
    StopAllRoutines();
    BaseTimer::StopTimer();
}

// The warm-up.

Routine BattleRoyaleTimer::StartingNewMatch()
{
    waitPlayers = ConfiguredSeconds("TimeWaitPlayers", defaultWaitPlayers);
    StormController::stormState = StormState::WAITPLAYERS;
    StormController::currentCicle = -1;
    // The match starts with the scene, before the room's news that waited while it loaded are read; the start they
    // may have moved is taken from the next frame on, or one who arrived in time could be sent away.
    co_await NextFrame();
    std::int64_t timeStart = Room(ROOM_START_KEY);
    if (GetServerTime() == 0) {
        Log::Warning("WARNING! BattleRoyaleTimer.GetServerTime() == 0 !!!");
        co_await Until([] { return GetServerTime() > 0; });
    }
    std::int64_t now = GetServerTime();
    // No start second means that no client has opened the match yet. At clock 1000 with a wait of
    // 60 the start becomes 1060, and it goes out in one call with the creation second that the
    // clock needs to detect a wrap.
    if (timeStart == 0) {
        timeStart = now + waitPlayers;
        RoomClient::SetRoomProperties(
            {{ROOM_START_KEY, timeStart}, {ROOM_CREATE_TIME_KEY, now}, {ROOM_MIN_PLAYERS, ConfiguredMinPlayers()}});
        now = GetServerTime();
    }
    // With the start at 1060, a client at clock 1058 still warms up, while one at 1059 or later is
    // sent back to the garage.
    if (timeStart - now > 1) {
        ShowState(0);
        Run(WaitForStart(), "WaitForStart");
        Run(WaitForPlanning(), "WaitForPlanning");
        SetDayNightTime(now);
        co_return;
    }
    PropManager::SendGlobalMessage(Texts::Get("1082"), lateJoinMessageSeconds);
    PropManager::SetRoomBool(ROOM_IS_INVISIBLE, true);
    co_await Seconds(1);
    // Marks the exit as intended, so that DisconnectAFKBattleRoyale::OnDisconnected does not add a
    // lost-connection message to the one already shown.
    if (DisconnectAFKController::disconnectAfk)
        DisconnectAFKController::disconnectAfk->disconnectedBySelf = true;
    DisconnectAFKAbstract::LoadGarage();
}

// Reads the start from the room again every frame, because an extension or a jump, from here or
// from another client, can move it during the countdown.
Routine BattleRoyaleTimer::WaitForStart()
{
    while (true) {
        const std::int64_t left = Room(ROOM_START_KEY) - GetServerTime();
        if (left <= 0)
            break;
        UpdateOutput(left);
        ExtendWarmUp(left);
        co_await EndOfFrame();
    }
    LogTimer("Start time " + ToText(Room(ROOM_START_KEY)) + ", server time " + ToText(GetServerTime()));
    Planning();
    SetInvisible(true);
}

// Runs once a frame during the countdown. The order of the checks matters: a room short of players
// is extended before a jump is considered, and the two leads are chosen so that a jump does not
// meet its own condition again.
void BattleRoyaleTimer::ExtendWarmUp(std::int64_t left)
{
    const int inBattle = GetCountPlayersInBattle();
    if (left <= startExtensionWindow) {
        // With a wait of 60, a start 14 seconds away moves to 74 seconds away. That is outside the
        // window again, so the room stays visible for new players.
        if (left >= lastExtension && NeedMorePlayers()) {
            PropManager::SetRoomLong(ROOM_START_KEY, Room(ROOM_START_KEY) + waitPlayers);
            SetInvisible(false);
            return;
        }
        SetInvisible(true);
        // Everyone in the room is in battle, so waiting longer gains nothing. The jump leaves 3
        // seconds, which is below lastExtension, so it is not repeated.
        if (RoomClient::IsMaster() && inBattle == static_cast<int>(RoomClient::Players().size())
            && left >= lastExtension)
            PropManager::SetRoomLong(ROOM_START_KEY, GetServerTime() + readyRoomLead);
        return;
    }
    SetInvisible(false);
    // A full room jumps to 15 seconds left and, as the test asks for more than 15, does not jump
    // again. Only the master writes, so that the clients do not each set their own start.
    if (left > fullRoomLead && RoomClient::IsMaster() && RoomMaxPlayers() > 0 && inBattle >= RoomMaxPlayers())
        PropManager::SetRoomLong(ROOM_START_KEY, GetServerTime() + fullRoomLead);
}

// The first client stores the second at which the day began; a later one moves its own day on by
// the difference, so a day begun at 1000 is 25 seconds old for a client arriving at 1025.
void BattleRoyaleTimer::SetDayNightTime(std::int64_t now) const
{
    const std::int64_t dayStart = Room(ROOM_START_DAY_KEY);
    if (dayStart == 0) {
        PropManager::SetRoomLong(ROOM_START_DAY_KEY, now);
        return;
    }
    if (DayNightController::instance)
        DayNightController::instance->SynchronizationDayTime(static_cast<float>(now - dayStart));
}

// Planning.

void BattleRoyaleTimer::Planning()
{
    LogTimer("BattleRoyal:BattleRoyalTimer: Planning");
    if (RoomClient::IsMaster())
        CreatePlan();
    else
        reservePlanning = Run(ReservePlanning(), "ReservePlanning");
}

void BattleRoyaleTimer::CreatePlan()
{
    const std::int64_t show = ConfiguredSeconds("TimeShowStorm", defaultShowStorm);
    PlannedZoneReducing plan;
    plan.timeStart = GetServerTime();
    plan.timeShowStorm = plan.timeStart + show;
    plan.zoneCycles = StormController::GetZoneCycles(plan.timeStart, show);
    plan.timeUfoFly = 30;
    const auto [start, end] = BattleRoyaleScene::SetupUfoPoints();
    plan.ufoPositionStart = {start.x, start.y, start.z};
    plan.ufoPositionEnd = {end.x, end.y, end.z};
    // Filling jsonPlan here lets this client's own WaitForPlanning go on without reading the plan
    // back from the room.
    jsonPlan = ToJson(plan);
    PropManager::SetRoomString(PLANNING_ZONE_REDUCING, jsonPlan);
    onPlanCreated.Raise();
    SceneObjectInstantiater::CreateResource();
}

// The text is kept only once it has parsed with at least one cycle, which is why callers can
// dereference a second ReadPlan of jsonPlan without a check.
bool BattleRoyaleTimer::TakePlanFromRoom()
{
    const std::string text = PropManager::GetRoomString(PLANNING_ZONE_REDUCING);
    if (!ReadPlan(text))
        return false;
    jsonPlan = text;
    return true;
}

bool BattleRoyaleTimer::UpdatePlan()
{
    if (!TakePlanFromRoom())
        return false;
    plannedZoneReducing = *ReadPlan(jsonPlan);
    return true;
}

// Stands in for a master that never delivers a plan. Players are ranked once by number, and every
// 21 seconds without a plan passes the turn on: the second in the list plans after 21 seconds, the
// third after 42. The index rises before it is compared, so the first is not asked. A player who
// has left still uses up a turn.
Routine BattleRoyaleTimer::ReservePlanning()
{
    LogTimer("BattleRoyal:BattleRoyalTimer: ReservePlanning");
    std::vector<RoomPlayerPtr> players = RoomClient::Players();
    std::ranges::sort(players, {}, &RoomPlayer::number);
    std::size_t index = 0;
    while (jsonPlan.empty()) {
        co_await Seconds(reservePlanningSeconds);
        if (TakePlanFromRoom())
            break;
        ++index;
        if (index < players.size() && RoomClient::LocalPlayer()
            && players[index]->number == RoomClient::LocalPlayer()->number)
            CreatePlan();
    }
}

// Starts with the warm-up, so another client's plan can arrive before this countdown ends;
// ReservePlanning then finds jsonPlan filled and finishes at once.
Routine BattleRoyaleTimer::WaitForPlanning()
{
    co_await Seconds(1);
    while (jsonPlan.empty() && !TakePlanFromRoom())
        co_await EndOfFrame();
    LogTimer("BattleRoyal:BattleRoyalTimer: PLANNING_ZONE_REDUCING = <" + jsonPlan + ">");
    reservePlanning.Stop();
    plannedZoneReducing = *ReadPlan(jsonPlan);
    if (const Ref<SceneObjectInstantiater> instantiater = SceneObjectInstantiater::Instance())
        instantiater->Run(instantiater->WaitForPACK(), "WaitForPACK");
    Run(BattleInProcess(), "BattleInProcess");
    Run(ReserveCloseRoom(), "ReserveCloseRoom");
    BattleRoyale::BattleRoyaleController::BattleRoyaleStart();
}

// Hides the room again every 5 seconds should the property have changed. While disconnected it
// writes nothing but keeps waiting, so it resumes after a reconnection.
Routine BattleRoyaleTimer::ReserveCloseRoom()
{
    while (true) {
        co_await Seconds(closeRoomSeconds);
        if (!RoomClient::IsConnected())
            continue;
        SetInvisible(true);
        LogTimer("BattleRoyal:BattleRoyalTimer: ReserveCloseRoom");
    }
}

// The storm.

void BattleRoyaleTimer::ShowTimeLeft(std::int64_t timeLeft)
{
    UpdateOutput(timeLeft);
    if (BattleRoyale::BattleRoyalePanel::instance)
        BattleRoyale::BattleRoyalePanel::instance->CountDown(timeLeft);
}

// Waits for the storm to be shown, then takes each cycle through a wait and a shrink. Progress is
// computed from the shared clock rather than added up per frame, so a client that stalled lands on
// the current state and passes finished cycles without waiting.
Routine BattleRoyaleTimer::BattleInProcess()
{
    const Ref<StormController> storm = StormController::instance;
    if (!storm)
        co_return;
    ZoneCycles empty;
    storm->SetCicle(empty, plannedZoneReducing.zoneCycles.front(), 0);
    StormController::currentCicle = -1;
    StormController::stormState = StormState::WAITFORSHOWSTORM;
    if (storm->StormEdge())
        storm->StormEdge()->SetActive(true);
    ShowState(plannedZoneReducing.timeShowStorm - GetServerTime());
    while (GetServerTime() < plannedZoneReducing.timeShowStorm) {
        ShowTimeLeft(plannedZoneReducing.timeShowStorm - GetServerTime());
        co_await Seconds(0.2);
    }
    // Reads the plan from the room once more before the storm acts on it, so that clients go by
    // what the room holds now, even if they took or wrote another plan earlier.
    if (!UpdatePlan())
        co_return;
    BattleRoyale::BattleRoyaleController::onShowStorm.Raise();

    std::vector<ZoneCycles>& cycles = plannedZoneReducing.zoneCycles;
    ZoneCycles before;
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        ZoneCycles& previous = i == 0 ? before : cycles[i - 1];
        const ZoneCycles& cycle = cycles[i];
        StormController::currentCicle = static_cast<int>(i);
        StormController::stormState = StormState::WAITREDUCE;
        ShowState(cycle.timeToStartReduce - GetServerTime());
        storm->SetCicle(previous, cycle, 0);
        if (MinimapController::instance)
            MinimapController::instance->PaintRings();
        // The rounded clock would end this wait up to a second early: for a start at 1200 it
        // already reads 1200 at 1199.3.
        while (GetServerTimeDouble() < static_cast<double>(cycle.timeToStartReduce)) {
            ShowTimeLeft(cycle.timeToStartReduce - GetServerTime());
            storm->SetCicle(previous, cycle, 0);
            co_await NextFrame();
        }
        StormController::stormState = StormState::REDUCE;
        ShowState(0);
        const double length = static_cast<double>(cycle.timeToFinishReduce - cycle.timeToStartReduce);
        // A shrink from 1200 to 1240 is a quarter done at 1210. A cycle of no length never enters
        // the loop, as its start has already passed, so the division by length is not reached with
        // zero.
        while (GetServerTimeDouble() < static_cast<double>(cycle.timeToFinishReduce)) {
            UpdateOutput(cycle.timeToFinishReduce - GetServerTime());
            const double done = (GetServerTimeDouble() - static_cast<double>(cycle.timeToStartReduce)) / length;
            storm->SetCicle(previous, cycle, static_cast<float>(std::clamp(done, 0.0, 1.0)));
            co_await NextFrame();
        }
    }
    // After the last cycle the storm is held at full progress towards a default-made cycle, frame
    // after frame, until the routine is stopped.
    ZoneCycles closed;
    while (true) {
        storm->SetCicle(cycles.back(), closed, 1);
        co_await NextFrame();
    }
}
