#pragma once

#include "platform/scene/event.h"

/// What follows when the advert reminder closes.
enum class AdsReminderAction { RESTART, QUIT };

/// Decides which adverts follow a match.
// TODO(services): everything; these are the calls that matches make.
class AfterMatchAdsController {
public:
    static AfterMatchAdsController& Singleton()
    {
        static AfterMatchAdsController controller;
        return controller;
    }

    void CheckForGoodExpAndGold(int expReward, int gold) {}
    void RegisterRewardedAd() {}
    bool ShowADSReminder() { return false; }
    void Show(Callback<> sceneLoadCallback) { sceneLoadCallback(); }

    bool IsRewardMiltiplyViewed = false;
    bool IsGoodExp = false;
};
