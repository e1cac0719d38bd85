#pragma once

#include "platform/scene/event.h"

#include <string>
#include <vector>

enum class AchievementType { Kill, Wins, Level, SpendCoins, CreateSkin };

struct Achievement {
    std::string id; ///< At the game services, and the start of its text keys.
    int requiredConditionValue = 0;
    int gemReward = 0; ///< Shown, but not granted.
    int coinReward = 0; ///< Shown, but not granted; no achievement pays coins.
    int orderInGroup = 0; ///< From 1, easiest first.

    bool isUnlocked() const;
    std::string GetNativeName() const;
    std::string GetNativeDescription() const;
};

struct AchievementGroup {
    AchievementType type;
    std::string textureName; ///< The group's name.
    std::string icon;
    std::string prefKeyCounter;
    std::vector<Achievement> achievements; ///< Easiest first.

    int counter() const;
    bool condition(int requiredConditionValue) const;
};

/// The achievements, which exist on iOS only. Elsewhere there are no groups and nothing is counted.
namespace AchievementController {

inline Event<> AchievementFirstLoadEvent;

void Initialize();
/// Empty without achievements; their groups are empty until the game services have answered.
const std::vector<AchievementGroup>& GetAchievementGroups();
/// The user field that holds what is unlocked; empty without achievements.
std::string GetProgressPrefKey();
/// Unlocks whatever of that group has been reached.
void UnlockAchievement(AchievementType type);
void IncKillCounter();
void IncSpendCoinsCounter(int coins);
/// Unlocks what the stored wins have reached and sends them; the wins themselves are counted by `WinCounter`.
void IncWinsCounter();
/// Ids with whether they are unlocked, in stored order.
std::vector<std::pair<std::string, bool>> GetPrefsProgress();
void SetPrefsProgress(const std::string& idAchievement, bool isUnlocked);
void Reset();

} // namespace AchievementController
