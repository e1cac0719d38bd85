#include "game/services/analytics/analytics_data.h"

#include "game/match/virtual_player.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"
#include "platform/base/record.h"

#include <limits>

namespace {

bool isLoaded = false;

float Ratio(int wins, int losses)
{
    using Limits = std::numeric_limits<float>;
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

AnalyticsData::WinRate AnalyticsData::winRate;
AnalyticsData::Streak AnalyticsData::winStreak;

float AnalyticsData::WinRate::GetTotal() const { return Ratio(WinTotal, LoseTotal); }

float AnalyticsData::WinRate::GetOnLevel() const { return Ratio(WinOnLevel, LoseOnLevel); }

Routine AnalyticsData::Load()
{
    std::optional<std::string> answer;
    co_await DataTransfer::TransferController::RequestToServerWait(Request("GetAnalyticsBattle", {}, {}), answer);
    if (answer)
        SuccessDownload(*answer);
}

bool AnalyticsData::SuccessDownload(std::string_view result)
{
    if (!result.empty() && result != "[]" && result != "{}") {
        const Json record = Json::ParseOrNull(result);
        const auto rate = TryFromJson<WinRate>(record["WinRate"].ToCompactString());
        const auto streak = TryFromJson<Streak>(record["WinStreak"].ToCompactString());
        if (!rate || !streak)
            return false;
        winRate = *rate;
        winStreak = *streak;
    }
    isLoaded = true;
    return true;
}

void AnalyticsData::Save()
{
    if (isLoaded)
        DataTransfer::TransferController::Instance().EnqueueTask(
            Request("SetAnalyticsBattle", ToJsonTree(winRate), ToJsonTree(winStreak)));
}

void AnalyticsData::ResetOnLevel()
{
    winRate.WinOnLevel = winRate.LoseOnLevel = 0;
    Save();
}

AnalyticsData::EndedStreak AnalyticsData::GetNewStreak(MatchResult newResult)
{
    const auto run = static_cast<MatchResult>(std::exchange(winStreak.Result, static_cast<int>(newResult)));
    if (run == newResult) {
        ++winStreak.Current;
        return {};
    }
    const int length = std::exchange(winStreak.Current, 1);
    if (length >= 2 && run == MatchResult::Win)
        return {"Winstreak", ++winStreak.WinCount, length};
    if (length >= 2 && run == MatchResult::Lose)
        return {"Losestreak", ++winStreak.LoseCount, length};
    return {};
}
