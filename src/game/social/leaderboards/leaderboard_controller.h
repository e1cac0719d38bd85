#pragma once

#include "platform/scene/component.h"

enum class LeaderboardType { TeamBattle, DeathMatch, Arena, Challenge };

/// The leaderboards of the phone's game services. They exist on iOS only, once the player has signed in.
namespace LeaderboardController {

void Initialize();
/// Reports the player's stored count.
void UpdateLeaderboard(LeaderboardType type);
void ShowLeaderboardUI(LeaderboardType type);

} // namespace LeaderboardController

class LeaderboardPanel final : public Component {
public:
    void Describe(Fields& fields) override;

    void ShowTeamBattleLeaderBoardUI() { LeaderboardController::ShowLeaderboardUI(LeaderboardType::TeamBattle); }
    void ShowDeathMatchLeaderBoardUI() { LeaderboardController::ShowLeaderboardUI(LeaderboardType::DeathMatch); }
    void ShowArenaLeaderBoardUI() { LeaderboardController::ShowLeaderboardUI(LeaderboardType::Arena); }
};
