/*
 * Keeps the crystal tournament's wins, losses and crystals as text in the preferences.
 * StartTournament leaves a mark there, and the next online result removes it through TakeMark, so
 * one match counts at most once. The first access in a run passes a leftover mark to LoseNow
 * before any count is read or changed. The dates come from the configuration and are compared with
 * the server's time.
 */
#include "game/progression/tournament/storage_controller.h"

#include "game/core/config/config_readers.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/core/util/messages.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

namespace StorageController {
namespace {

constexpr char STORAGEKRISTAL[] = "kristal_count", WINLINE[] = "win_line", LOSELINE[] = "lose_line",
               STARTMATCH[] = "start_match";
constexpr int mediumCrystals = 105, highCrystals = 210, countedMatches = 100;

struct Dates {
    DateTime start, end;
};

int Configured(std::string_view key, int fallback)
{
    return TryParseInt(PropManager::GetConfigurationString(key)).value_or(fallback);
}

/// At the first use in a run, a match that never reported its result counts as lost.
void SettleInterruptedMatch()
{
    static bool settled = false;
    // The flag is set before LoseNow runs, because LoseNow comes back here through TakeMark and
    // would otherwise recurse without end.
    if (!std::exchange(settled, true))
        LoseNow();
}

int Stored(std::string_view key)
{
    SettleInterruptedMatch();
    return TryParseInt(Preferences::GetString(key)).value_or(0);
}

// The sum is made in double, since an int sum could overflow before it is converted.
void Add(std::string_view key, int amount)
{
    Preferences::SetString(key, ToText(TruncateToInt(static_cast<double>(Stored(key)) + amount)));
}

/// True when a counted match was under way.
bool TakeMark(std::string_view result)
{
    SettleInterruptedMatch();
    if (!ModeController::isOnline)
        return false;
    const bool marked = Preferences::HasKey(STARTMATCH);
    Log::Info("STORAGE CONTROLLER  ->  {}: {}", result, ToText(marked));
    Preferences::DeleteKey(STARTMATCH);
    return marked;
}

std::optional<Dates> TournamentDates()
{
    const auto start = DateTime::TryParse(PropManager::GetConfigurationStringByPlatform("CatTournamentStart"));
    const auto days = TryParseDouble(PropManager::GetConfigurationStringByPlatform("CatTournamentLength"));
    if (!start || !days)
        return std::nullopt;
    // Asking for the dates before the start also sets a counter that announces the tournament and
    // raises the update event when it begins.
    if (GetServerDateTime::dtm < *start) {
        const auto announce = [] {
            PropManager::SendGlobalMessage(Texts::Get("1151"));
            updateCatTournamentData.Raise();
        };
        DateManager::Instance()->SetTimeCounter(TimeCounterType::CatTournament, *start, {Tracked::Process(), announce});
    }
    return Dates{*start, start->AddDays(*days)};
}

} // namespace

void StartTournament()
{
    // An old mark must be settled before the new one is written over it, or the interrupted match
    // would be lost from the count.
    SettleInterruptedMatch();
    Log::Info("STORAGE CONTROLLER  ->  START TOURNAMENT");
    Preferences::SetString(STARTMATCH, "true");
}

void WinNow()
{
    // The mark is taken first, so the match is used up even when the win adds nothing.
    if (!TakeMark("WIN") || IsStorageOver() || GetRate(true) + GetRate(false) == countedMatches)
        return;
    Add(STORAGEKRISTAL, GetReward());
    Add(WINLINE, 1);
}

void LoseNow()
{
    if (TakeMark("LOSE"))
        Add(LOSELINE, 1);
}

void DrawNow() { TakeMark("DRAW"); }

int GetCountKristal() { return Stored(STORAGEKRISTAL); }

int GetRate(bool isWin) { return Stored(isWin ? WINLINE : LOSELINE); }

int GetReward() { return Configured("CristalReward", 7); }

bool IsAvailable() { return GetRate(true) >= Configured("WinLine", 75); }

// Enough losses end the storage whatever it holds. With the default 7 crystals for a win, 14 wins
// give 98 and LOW, 15 give 105 and MEDIUM, and 30 give 210 and HIGH.
States State()
{
    if (GetRate(false) >= Configured("LoseLine", 25))
        return States::OVER;
    const int count = GetCountKristal();
    if (count == 0)
        return States::NONE;
    return count < mediumCrystals ? States::LOW : count < highCrystals ? States::MEDIUM : States::HIGH;
}

// Both ends of the period count as inside it. Without configured dates the counts are left alone.
bool IsCatTournamentAvailable()
{
    const std::optional<Dates> dates = TournamentDates();
    if (!dates)
        return false;
    if (dates->start <= GetServerDateTime::dtm && GetServerDateTime::dtm <= dates->end)
        return true;
    for (const char* key : {STORAGEKRISTAL, WINLINE, LOSELINE})
        Preferences::SetString(key, "0");
    return false;
}

// After the tournament this still gives its end, a date in the past.
std::optional<DateTime> GetDateToTournamentStartOrEnd()
{
    const std::optional<Dates> dates = TournamentDates();
    return dates ? std::optional(GetServerDateTime::dtm > dates->start ? dates->end : dates->start) : std::nullopt;
}

void StartTimerForEnd(Ref<Label> label)
{
    if (!IsCatTournamentAvailable())
        return;
    DateManager::Instance()->SetTimeCounter(TimeCounterType::CatTournament, *GetDateToTournamentStartOrEnd(),
        {Tracked::Process(), [] { updateCatTournamentData.Raise(); }});
    DateManager::Instance()->WriteTimerOnLabel(label, TimeCounterType::CatTournament);
}

} // namespace StorageController
