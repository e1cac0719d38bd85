#pragma once

#include "platform/scene/routine.h"

#include <string>

enum class MatchResult;

/// The player's record of online wins, losses and streaks. Only the server keeps it.
class AnalyticsData {
public:
    struct WinRate {
        int WinTotal = 0, WinOnLevel = 0, LoseTotal = 0, LoseOnLevel = 0;

        /// Infinity or not-a-number without a loss.
        float GetTotal() const;
        float GetOnLevel() const;
        void Describe(auto& fields)
        {
            fields.Add("WinTotal", WinTotal)
                .Add("WinOnLevel", WinOnLevel)
                .Add("LoseTotal", LoseTotal)
                .Add("LoseOnLevel", LoseOnLevel);
        }
    };

    struct Streak {
        int Current = 0; ///< The length of the present run of equal results.
        int Result = 1; ///< Its `MatchResult`.
        int WinCount = 0, LoseCount = 0; ///< Runs of two or more that have ended.

        void Describe(auto& fields)
        {
            fields.Add("Current", Current).Add("Result", Result).Add("WinCount", WinCount).Add("LoseCount", LoseCount);
        }
    };

    struct EndedStreak {
        std::string event; ///< Empty when none ended.
        int count = 0, length = 0;
    };

    /// The record as the server last gave it and this run changed it. It goes with the world.
    static WinRate& Rate();
    static Streak& CurrentStreak();

    static Routine Load();
    /// False, with nothing changed, for an answer that is neither empty nor a whole record.
    static bool SuccessDownload(std::string_view result);
    /// Sends nothing until a load has succeeded, which would replace the server's record by zeros.
    static void Save();
    static void ResetOnLevel();
    static EndedStreak GetNewStreak(MatchResult newResult);
};
