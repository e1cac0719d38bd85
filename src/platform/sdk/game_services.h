#pragma once

#include "platform/scene/event.h"
#include "platform/scene/world.h"

#include <map>
#include <string>

/// Stands in for a phone's game services. It contacts nobody, keeps what it is told for the run, and answers in a
/// later frame.
class GameServices final : public System {
public:
    /// The error with which a sign-in ends when the player declines it.
    static constexpr int declined = 2;

    static GameServices& Instance() { return World::Use<GameServices>(); }

    void SignIn();
    bool IsSignedIn() const { return signedIn; }
    void LoadAchievements();
    void SubmitAchievement(const std::string& id, float percent) { achievements[id] = percent; }
    void ResetAchievements() { achievements.clear(); }
    void ReportScore(const std::string& leaderboard, std::int64_t score) { scores[leaderboard] = score; }
    void ShowLeaderboard(const std::string& leaderboard);

    void OnPhase(Phase phase) override;

    /// With the error; 0 is success.
    Event<int> onSignInFinished;
    /// With the error, 0 for success, and what went wrong.
    Event<int, std::string> onAchievementsLoaded;
    Event<> onViewDismissed;

    int signInError = 0, loadError = 0; ///< For tests.
    std::string loadErrorText = "The game services are out of reach";
    std::map<std::string, float> achievements;
    std::map<std::string, std::int64_t> scores;

private:
    bool signedIn = false, signInDue = false, loadDue = false;
};
