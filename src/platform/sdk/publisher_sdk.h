#pragma once

#include "platform/scene/event.h"

#include <string>
#include <vector>

/// A publisher's account, advert and payment service. Every answer comes on the main thread, in a later frame.
class PublisherSdk {
public:
    struct User {
        std::string userId, userName, userToken;
    };
    struct PayResult {
        std::string productId, cpOrderId, productName, extension;
    };
    /// What a payment is for, as the publisher's own window names it to the player.
    struct Order {
        std::string payId, productName, price;
    };
    /// Paid for, and not yet consumed.
    struct Purchase {
        std::string itemType, cpOrderId, extension, productId;
    };
    using Failure = Callback<const std::string&>;

    /// The one that the game uses: the world's LocalPublisher.
    static PublisherSdk& Instance();

    virtual ~PublisherSdk() = default;

    virtual void Initialize(Callback<const User&> onSignedIn, Failure onFail) = 0;

    virtual bool AdsEnabled() const = 0;
    virtual void PlayInterstitial() = 0;
    /// After `onLoaded` comes `onComplete`, or `onClosedEarly` when the player did not watch to the end.
    virtual void PlayRewarded(Callback<> onLoaded, Callback<> onComplete, Callback<> onClosedEarly) = 0;

    virtual void QueryInventory(
        const std::string& userId, Callback<const std::vector<Purchase>&> onList, Failure onFail) = 0;
    /// A paid purchase stays in the inventory, across restarts, until it is consumed.
    virtual void Pay(
        const Order& order, const std::string& userId, Callback<const PayResult&> onPaid, Failure onFail) = 0;
    /// Succeeds once for an order.
    virtual void Consume(
        const std::string& productId, const std::string& orderId, Callback<> onConsumed, Failure onFail) = 0;

    virtual bool UsesOwnExit() const = 0;
    virtual void Exit() = 0;
};
