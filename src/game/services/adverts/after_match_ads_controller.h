#pragma once

#include "platform/scene/event.h"

/// What follows when the advert reminder closes.
enum class AdsReminderAction { RESTART, QUIT };

/// Decides which adverts follow a match.
class AfterMatchAdsController {
public:
    static AfterMatchAdsController& Singleton();

    /// Sets `IsGoodExp`.
    void CheckForGoodExpAndGold(int expReward, int gold);
    /// Counts a reward-multiplying advert. The allowance returns after 24 hours without one.
    void RegisterRewardedAd();
    /// Restarting or quitting should first open the reminder.
    bool ShowADSReminder() const;
    /// Runs the callback once, after a skippable advert if one is due.
    void Show(Callback<> sceneLoadCallback);
    bool CheckSkippingAds() const;
    bool CanShowRewardedAd();

    int ViewsCount = 0;
    bool IsRewardMiltiplyViуwed = false;
    bool IsAftermatchAdViуwed = false;
    bool IsGoodExp = false; ///< The match qualifies for the reward-multiplying advert.
};
