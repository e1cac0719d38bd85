#pragma once

#include "platform/base/date_time.h"
#include "platform/scene/event.h"

class Label;
template <class T>
class Ref;

/// The crystal tournament: while it runs, online wins fill the player's crystal storage.
namespace StorageController {

enum class States { LOW, MEDIUM, HIGH, OVER, NONE };

inline Event<> updateCatTournamentData;

/// Marks a match as counted. The first result that follows takes the mark.
void StartTournament();
void WinNow();
void LoseNow();
void DrawNow();

int GetCountKristal();
States State();
/// Outside the tournament's dates this also empties the storage.
bool IsCatTournamentAvailable();
inline bool IsStorageOver() { return State() == States::OVER; }
/// The wins have earned the chest.
bool IsAvailable();
int GetRate(bool isWin);
/// Crystals for a win.
int GetReward();
/// Nothing when no tournament is configured.
std::optional<DateTime> GetDateToTournamentStartOrEnd();
void StartTimerForEnd(Ref<Label> label);

} // namespace StorageController
