/*
 * Keeps win totals as integer preferences, one field for each counted mode or pair of modes and
 * "Wins" for the sum. IncWinsCounter raises and sends the field of the current mode, then the sum,
 * and raises its event last so that listeners read the new numbers.
 */
#include "game/progression/achievements/win_counter.h"

#include "game/core/mode_controller.h"
#include "game/core/util/pref_helpers.h"
#include "game/player_data/exchange_w_db.h"
#include "platform/storage/preferences.h"

namespace WinCounter {
namespace {

void Increase(const std::string& field)
{
    PropManager::AddPrefsInt(field, 1);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({field});
}

} // namespace

std::string GetWinCounterPrefs(GameMode gameMode)
{
    switch (gameMode) {
    case GameMode::BotDeathMatch: return "ChallengeWins";
    case GameMode::Arena: return "MaxScoreArena";
    case GameMode::TeamBattle:
    case GameMode::CapturePoint: return "TeamBattleWins";
    case GameMode::DeathMatch: return "DeathmatchWins";
    default: return {};
    }
}

int GetWinCount(GameMode gameMode)
{
    const std::string field = GetWinCounterPrefs(gameMode);
    return field.empty() ? 0 : Preferences::GetInt(field);
}

void IncWinsCounter()
{
    // A mode without a field still adds to "Wins" and raises the event.
    if (const std::string field = GetWinCounterPrefs(ModeController::Mode()); !field.empty())
        Increase(field);
    IncCommonWins();
    onWinsCounterUpdated.Raise(ModeController::Mode());
}

void IncCommonWins() { Increase("Wins"); }

} // namespace WinCounter
