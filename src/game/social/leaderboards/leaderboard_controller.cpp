/*
 * Reports win counts to the platform's leaderboards and opens them on request. Initialize has to
 * run first: it sets the flag that GetLeaderboard checks and subscribes OnWin, from where a win
 * goes through UpdateLeaderboard to the game services. Reporting and showing share GetLeaderboard,
 * so both do nothing on a board while the player is signed out. The panel adds a sign-in whose
 * success refreshes it once.
 */
#include "game/social/leaderboards/leaderboard_controller.h"

#include "game/progression/achievements/win_counter.h"
#include "game/services/social/social_services_connection.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/sdk/device.h"
#include "platform/sdk/game_services.h"

namespace LeaderboardController {
namespace {

struct Leaderboard {
    LeaderboardType type;
    GameMode mode;
    const char* id;
};

// Challenge has no row here, so looking it up gives null. A new board needs only a row.
constexpr Leaderboard leaderboards[] = {
    {LeaderboardType::TeamBattle, GameMode::TeamBattle, "idTeamBattle"},
    {LeaderboardType::DeathMatch, GameMode::DeathMatch, "idDeathmatch"},
    {LeaderboardType::Arena, GameMode::Arena, "idArena"},
};

/// Listens to the wins for as long as the world lasts.
struct Boards final : System {
    // Set by Initialize on iOS only; it also tells that OnWin is subscribed.
    bool exists = false;
};

Boards& State() { return World::Use<Boards>(); }

// Null before Initialize, while signed out, or for a type without a row. Otherwise it points into
// the constant table and stays valid.
const Leaderboard* GetLeaderboard(LeaderboardType type)
{
    for (const Leaderboard& board : leaderboards) {
        if (State().exists && GameServices::Instance().IsSignedIn() && board.type == type)
            return &board;
    }
    return nullptr;
}

// A mode without a board matches no row and reports nothing.
void OnWin(GameMode mode)
{
    for (const Leaderboard& board : leaderboards) {
        if (board.mode == mode)
            UpdateLeaderboard(board.type);
    }
}

} // namespace

void Initialize()
{
    Log::Info("LEADERBOARDS: Step 0 - instance is {}", State().exists ? "True" : "False");
    // The platform is tested first, so elsewhere the flag stays false. On iOS the first call gets
    // the old false and subscribes; a second gets true and does not, which keeps a win from being
    // reported twice.
    if (Device::CurrentPlatform() == Device::Platform::Ios && !std::exchange(State().exists, true))
        WinCounter::onWinsCounterUpdated.Subscribe(&State(), OnWin);
}

void UpdateLeaderboard(LeaderboardType type)
{
    if (const Leaderboard* board = GetLeaderboard(type))
        GameServices::Instance().ReportScore(board->id, WinCounter::GetWinCount(board->mode));
}

void ShowLeaderboardUI(LeaderboardType type)
{
    Log::Info("LEADERBOARDS: Step 1 - from LeaderboardController");
    if (const Leaderboard* board = GetLeaderboard(type))
        GameServices::Instance().ShowLeaderboard(board->id);
    else
        Log::Info("LEADERBOARDS: Not found LB :( ");
}

} // namespace LeaderboardController

void LeaderboardPanel::Describe(Fields& fields)
{
    ConnectionDependedObject::Describe(fields);
    fields.Action("ForceConnect", &LeaderboardPanel::ForceConnect);
    fields.Action("ShowTeamBattleLeaderBoardUI", &LeaderboardPanel::ShowTeamBattleLeaderBoardUI);
    fields.Action("ShowDeathMatchLeaderBoardUI", &LeaderboardPanel::ShowDeathMatchLeaderBoardUI);
    fields.Action("ShowArenaLeaderBoardUI", &LeaderboardPanel::ShowArenaLeaderBoardUI);
}

void LeaderboardPanel::ForceConnect()
{
    // Pressing again while a sign-in is under way leaves one subscription, not two. It is made
    // before Connect, so a success raised during that call is heard as well.
    SocialServicesConnection::onConnectSuccess.Unsubscribe(this);
    SocialServicesConnection::onConnectSuccess.Subscribe(this, &LeaderboardPanel::UpdateLeaderboards);
    SocialServicesConnection::instance().Connect();
}

void LeaderboardPanel::UpdateLeaderboards()
{
    // One success is enough; later ones are ignored until ForceConnect subscribes again.
    SocialServicesConnection::onConnectSuccess.Unsubscribe(this);
    Log::Info("GOOGLE PLAY GAMES: Leaderboard panel gets GPG event! Now update panel activity...");
    UpdatePanelsActivity();
    Log::Info("GOOGLE PLAY GAMES: Leaderboard panel gets GPG event! Now fiil achievements...");
}
