#pragma once

#include "game/core/game_mode.h"
#include "platform/scene/event.h"

#include <string>

/// The player's wins, in all and by mode.
namespace WinCounter {

inline Event<GameMode> onWinsCounterUpdated;

/// Empty for a mode that is not counted. The two team modes share theirs.
std::string GetWinCounterPrefs(GameMode gameMode);
int GetWinCount(GameMode gameMode);
inline int GetOnlineWinsCounter() { return GetWinCount(GameMode::TeamBattle); }
/// For the current mode, and in all.
void IncWinsCounter();
void IncCommonWins();

} // namespace WinCounter
