/*
 * Keeps the player's win, loss and streak counters in one record owned by the world and exchanges
 * them with the server as JSON. A load has to succeed before a save sends anything. In between,
 * match results change the record through the references that Rate and CurrentStreak hand out.
 */
#include "game/services/analytics/analytics_data.h"

#include "game/match/virtual_player.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"
#include "platform/base/record.h"
#include "platform/scene/world.h"

#include <limits>

namespace {

constexpr char ENTITY_GET[] = "GetAnalyticsBattle", ENTITY_SET[] = "SetAnalyticsBattle";

struct Record final : System {
    AnalyticsData::WinRate rate;
    AnalyticsData::Streak streak;
    bool isLoaded = false;
};

Record& State() { return World::Use<Record>(); }

float Ratio(int wins, int losses)
{
    using Limits = std::numeric_limits<float>;
    // Without a loss nothing is divided: 0 wins give not-a-number, 3 wins give infinity.
    if (losses == 0)
        return wins == 0 ? Limits::quiet_NaN() : Limits::infinity();
    return static_cast<float>(wins) / static_cast<float>(losses);
}

std::string Request(std::string_view entity, const Json& rate, const Json& streak)
{
    return Json::Object({{"sender", DataTransfer::User::GetCurrentUserId()}, {"entity", entity}, {"WinRate", rate},
                            {"WinStreak", streak}})
        .ToCompactString();
}

} // namespace

AnalyticsData::WinRate& AnalyticsData::Rate() { return State().rate; }
AnalyticsData::Streak& AnalyticsData::CurrentStreak() { return State().streak; }

float AnalyticsData::WinRate::GetTotal() const { return Ratio(WinTotal, LoseTotal); }

float AnalyticsData::WinRate::GetOnLevel() const { return Ratio(WinOnLevel, LoseOnLevel); }

Routine AnalyticsData::Load()
{
    std::optional<std::string> answer;
    co_await DataTransfer::TransferController::RequestToServerWait(Request(ENTITY_GET, {}, {}), answer);
    if (answer)
        SuccessDownload(*answer);
}

bool AnalyticsData::SuccessDownload(std::string_view result)
{
    // An empty answer, array or object leaves the counters as they are but still counts as loaded,
    // so saving is unlocked.
    if (!result.empty() && result != "[]" && result != "{}") {
        const Json record = Json::ParseOrNull(result);
        const auto rate = TryFromJson<WinRate>(record["WinRate"].ToCompactString());
        const auto streak = TryFromJson<Streak>(record["WinStreak"].ToCompactString());
        // Both halves are read into locals first, so one unreadable half cannot leave a mixed
        // record.
        if (!rate || !streak)
            return false;
        Rate() = *rate;
        CurrentStreak() = *streak;
    }
    State().isLoaded = true;
    return true;
}

void AnalyticsData::Save()
{
    if (State().isLoaded)
        DataTransfer::TransferController::Instance().EnqueueTask(
            Request(ENTITY_SET, ToJsonTree(Rate()), ToJsonTree(CurrentStreak())));
}

void AnalyticsData::ResetOnLevel()
{
    Rate().WinOnLevel = Rate().LoseOnLevel = 0;
    Save();
}

AnalyticsData::EndedStreak AnalyticsData::GetNewStreak(MatchResult newResult)
{
    Streak& streak = CurrentStreak();
    // The exchange stores the new result and yields the old one. After three wins, a loss finds
    // run Win and length 3, restarts Current at 1 and returns "Winstreak" with the raised WinCount
    // and 3. A run of one match ends without an event.
    const auto run = static_cast<MatchResult>(std::exchange(streak.Result, static_cast<int>(newResult)));
    if (run == newResult) {
        ++streak.Current;
        return {};
    }
    const int length = std::exchange(streak.Current, 1);
    if (length >= 2 && run == MatchResult::Win)
        return {"Winstreak", ++streak.WinCount, length};
    if (length >= 2 && run == MatchResult::Lose)
        return {"Losestreak", ++streak.LoseCount, length};
    return {};
}
