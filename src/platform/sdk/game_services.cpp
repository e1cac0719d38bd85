/*
 * Requests only set flags, and the next Receive phase clears each flag before raising its event,
 * so several requests of a kind made before it share one answer.
 */
#include "platform/sdk/game_services.h"

#include "platform/sdk/placard.h"

void GameServices::SignIn() { signInDue = true; }

void GameServices::LoadAchievements() { loadDue = true; }

void GameServices::ShowLeaderboard(const std::string& leaderboard)
{
    Placard::Show(
        "Sdk/Leaderboard", std::to_string(scores[leaderboard]), {this, [this](bool) { onViewDismissed.Raise(); }});
}

void GameServices::OnPhase(Phase phase)
{
    if (phase != Phase::Receive)
        return;
    if (std::exchange(loadDue, false))
        onAchievementsLoaded.Raise(loadError, loadError == 0 ? std::string() : loadErrorText);
    if (std::exchange(signInDue, false)) {
        // Set before the event, so that its listeners already see the new state.
        signedIn = signInError == 0;
        onSignInFinished.Raise(signInError);
    }
}
