#pragma once

#include "game/services/social/connection_panels.h"
#include "platform/scene/component.h"

enum class LeaderboardType { TeamBattle, DeathMatch, Arena, Challenge };

/// The leaderboards of the phone's game services. They exist on iOS only, once the player has signed in.
namespace LeaderboardController {

void Initialize();
/// Reports the player's stored count.
void UpdateLeaderboard(LeaderboardType type);
void ShowLeaderboardUI(LeaderboardType type);

} // namespace LeaderboardController

/// The leaderboard buttons. Its faces follow the sign-in to the platform's game services.
class LeaderboardPanel final : public ConnectionDependedObject {
public:
    void Describe(Fields& fields) override;
    /// Signs in, and shows the panel anew once that succeeds.
    void ForceConnect();
    void UpdateLeaderboards();

    void ShowTeamBattleLeaderBoardUI() { LeaderboardController::ShowLeaderboardUI(LeaderboardType::TeamBattle); }
    void ShowDeathMatchLeaderBoardUI() { LeaderboardController::ShowLeaderboardUI(LeaderboardType::DeathMatch); }
    void ShowArenaLeaderBoardUI() { LeaderboardController::ShowLeaderboardUI(LeaderboardType::Arena); }
};
