#pragma once

#include "game/shop/purchases/products.h"
#include "platform/base/date_time.h"
#include "platform/scene/event.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

/// The way to a store's payment. Exactly one of the two callbacks follows.
class PurchaseAdapter {
public:
    virtual ~PurchaseAdapter() = default;
    virtual void Purchase(const IAP_ItemData& product, Callback<> onSuccess, Callback<> onFailure) = 0;
};

namespace China {

class SorvaniPurchaseAdapter final : public PurchaseAdapter {
public:
    void Purchase(const IAP_ItemData& product, Callback<> onSuccess, Callback<> onFailure) override;
};

} // namespace China

/// Purchases for real money.
class PurchaseController final : public System {
public:
    struct Record {
        std::string productId;
        DateTime date;
    };

    static PurchaseController& Instance() { return World::Use<PurchaseController>(); }
    static Routine LoadPurchases();
    /// Oldest first.
    static std::vector<Record> Purchases();
    /// 2000-01-01 01:01:01 for a player who has bought nothing.
    static DateTime LastPurchaseDate();

    /// Reads the configuration's "IAPList_", and lets the publisher deliver what was paid for in an earlier run.
    void Initialize();
    const std::map<std::string, IAP_ItemData>& Products() const { return products; }
    double GetInAppRealPrice(const std::string& id) const;
    std::string GetInAppRealCurrencyCode(const std::string& id) const;

    /// One at a time: asking again for the product that is being bought is ignored, and any other fails. The publisher
    /// reports a cancelled payment as a failed one.
    void Purchase(const std::string& itemId, Callback<const std::string&> successCallback = {},
        Callback<> failCallback = {}, Callback<> cancelCallback = {});
    /// Grants and records a product that has been paid for, with or without a network.
    void OnPurchaseSuccess(const std::string& productId);

    Event<const std::string&, bool> onPurchaseResult; ///< The product, and whether it was bought.

private:
    void OnPurchaseFailed(const std::string& productId);
    void DeliverOldPurchase(const std::string& payId);

    std::unique_ptr<PurchaseAdapter> adapter = std::make_unique<China::SorvaniPurchaseAdapter>();
    std::map<std::string, IAP_ItemData> products;
    std::string beingBought;
    Callback<const std::string&> boughtCallback; ///< The buyer's, while `beingBought` is paid for.
};
