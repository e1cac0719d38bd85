#pragma once

#include "platform/scene/world.h"
#include "platform/sdk/publisher_sdk.h"

/// Stands in for a publisher. It contacts nobody and no money moves: adverts and payments are placards that say so.
/// The account and the unconsumed purchases are kept in a file of the profile, apart from the preferences.
class LocalPublisher final : public System, public PublisherSdk {
public:
    /// Requests that tests make fail. `holdConsume` leaves consumptions unanswered, as a slow publisher whose player
    /// quits first; the setting "publisherHoldsConsume" turns it on for a run.
    struct Faults {
        bool signIn = false, inventory = false, consume = false, holdConsume = false;
    };

    LocalPublisher();

    void Initialize(Callback<const User&> onSignedIn, Failure onFail) override;
    bool AdsEnabled() const override { return adsEnabled; }
    void PlayInterstitial() override;
    void PlayRewarded(Callback<> onLoaded, Callback<> onComplete, Callback<> onClosedEarly) override;
    void QueryInventory(
        const std::string& userId, Callback<const std::vector<Purchase>&> onList, Failure onFail) override;
    void Pay(const Order& order, const std::string& userId, Callback<const PayResult&> onPaid, Failure onFail) override;
    void Consume(
        const std::string& productId, const std::string& orderId, Callback<> onConsumed, Failure onFail) override;
    bool UsesOwnExit() const override { return ownExit; }
    void Exit() override;

    void OnPhase(Phase phase) override;

    Faults faults;
    bool adsEnabled = true;
    bool ownExit = false;

private:
    void Later(std::function<void()> answer);
    void Load();
    /// False when the file cannot be written.
    bool Save() const;

    User user;
    std::vector<Purchase> unconsumed;
    std::vector<std::function<void()>> answers;
};
