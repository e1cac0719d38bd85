#pragma once

#include "game/core/singleton.h"
#include "platform/scene/event.h"

namespace Scripts::Advertising {

/// Why an advert is shown.
enum class AdViewCategory {
    MULTIPLE_BATTLE_REWARD = 1,
    DUBLICATE_REWARD_IN_PRIZE = 2,
    SKIPPABLE = 3,
    SWITCH_MISSION = 5,
    ARENA_RESPAWN = 7,
    FAST_RESPAWN = 8,
    FREE_CURRENCY = 9,
    FIVE_DAYS_WITHOUT_DONATE = 10,
    TEST_ARMOR_BY_ADS = 11,
    TEST_GUN_BY_ADS = 12,
    UNKNOWN = 13,
    MATCH_START = 14,
};

/// An advert service.
class AdsManager : public Component {
public:
    enum class AdTypes { Rewarded, Skippable, Offerwall };

    virtual std::string ServiceName() const = 0;
    virtual bool IsSupportAndReady(AdTypes adType) const = 0;
    virtual void Init(Callback<> callback) = 0;
    /// `failCallback` runs when the advert is not watched to its end.
    virtual void Show(Callback<> successCallback, Callback<> failCallback) = 0;
    /// `callback` runs when the game may go on.
    virtual void ShowSkipped(Callback<> callback) = 0;
};

/// The publisher's adverts.
class SorvaniAdsManager final : public AdsManager {
public:
    std::string ServiceName() const override { return "SorvaniADS"; }
    bool IsSupportAndReady(AdTypes adType) const override;
    void Init(Callback<> callback) override;
    void Show(Callback<> successCallback, Callback<> failCallback) override;
    void ShowSkipped(Callback<> callback) override;
};

/// Shows every advert of the game, through the first of its services that is ready.
class AdvertisingViewer final : public DesignPatterns::PersistentSingleton<AdvertisingViewer> {
public:
    static Ref<AdvertisingViewer> Singleton() { return Instance(); }
    static void ShowExceptionsMsg();

    void Describe(Fields& fields) override;
    void StartInit() { Run(InitServices()); }
    /// A rewarded advert. `failure` runs when it is closed early, `error` when no service gets ready in 7.5 seconds.
    void PrepareToShow(AdViewCategory category, Callback<> success, Callback<> failure = {}, Callback<> error = {});
    /// An advert without a reward. It never waits, and exactly one of the callbacks runs.
    void ShowSkipping(AdViewCategory category, Callback<> success, Callback<> error = {});

    std::vector<Ref<AdsManager>> _adsServices;

private:
    Routine InitServices();
    Routine WaitReady(AdViewCategory category, Callback<> success, Callback<> failure, Callback<> error);
    bool Show(AdViewCategory category, const Callback<>& success, const Callback<>& failure);
    Ref<AdsManager> ReadyService(AdsManager::AdTypes adType) const;
};

/// A plain advert button.
class ShowAdsHandler final : public Component {
public:
    void Describe(Fields& fields) override { fields.Action("ShowAds", &ShowAdsHandler::ShowAds); }
    void ShowAds();
};

} // namespace Scripts::Advertising
