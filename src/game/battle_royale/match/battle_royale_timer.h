#pragma once

#include "game/battle_royale/storm/planned_zone_reducing.h"
#include "game/match/modes/match_timers.h"
#include "platform/scene/event.h"

#include <optional>

/// Carries the start of a battle-royale match and its storm over the room's properties, on one shared clock: the
/// clients agree on a start second, the planner writes the storm plan, and every client then runs the same plan.
class BattleRoyaleTimer final : public BaseTimer {
public:
    static constexpr double reservePlanningSeconds = 21;
    static constexpr double closeRoomSeconds = 5;
    /// Added to a shared clock that reads below the room's creation, which has wrapped round.
    static constexpr std::int64_t clockWrap = 4294968;

    static inline Ref<BattleRoyaleTimer> instance;
    /// The plan that the transport and the storm read; empty until one has been read.
    static inline BattleRoyale::PlannedZoneReducing plannedZoneReducing;

    /// Whole seconds of the room's shared clock, rounded up; 0 without a clock.
    static std::int64_t GetServerTime();
    static double GetServerTimeDouble();
    /// The clock's seconds as the match counts them, given the room's creation second.
    static std::int64_t ServerSeconds(double networkTime, std::int64_t roomCreateTime);
    static double ServerSecondsDouble(double networkTime, std::int64_t roomCreateTime);
    /// The plan in that text, or none when it is unreadable or has no cycles to fly and shrink by.
    static std::optional<BattleRoyale::PlannedZoneReducing> ReadPlan(std::string_view json);

    void OnCreate() override;
    void OnDestroy() override;

    std::int64_t GetTimeLeft() const override { return 0; }
    std::int64_t GetTimePassed() const override { return 0; }
    void OffTime() override {}
    void StartNewMatch() override;
    void StartTimer() override {}
    void StopTimer() override;

    void Planning();
    void CreatePlan();
    /// Takes the plan that is in the room now; false when it holds none that can be read.
    bool UpdatePlan();

    std::string jsonPlan; ///< As last read or written here.
    Event<> onPlanCreated; ///< This client has written a plan.

private:
    Routine StartingNewMatch();
    Routine WaitForStart();
    Routine WaitForPlanning();
    Routine ReservePlanning();
    Routine ReserveCloseRoom();
    Routine BattleInProcess();

    void ExtendWarmUp(std::int64_t left);
    void SetDayNightTime(std::int64_t now) const;
    /// Keeps a readable plan from the room in `jsonPlan`; false while there is none.
    bool TakePlanFromRoom();
    /// The clock and the storm line, both with the same seconds left.
    void ShowTimeLeft(std::int64_t timeLeft);

    std::int64_t waitPlayers = 0; ///< Seconds of each warm-up and extension.
    RoutineHandle reservePlanning;
};
