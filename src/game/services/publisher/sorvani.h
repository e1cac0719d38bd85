#pragma once

#include "game/services/social/social_services_connection.h"
#include "game/shop/purchases/products.h"
#include "platform/scene/world.h"
#include "platform/sdk/publisher_sdk.h"

#include <map>

namespace China {

/// The game's only door to the publisher: sign-in, adverts and payments.
class Sorvani final : public System {
public:
    static Sorvani& Instance() { return World::Use<Sorvani>(); }
    /// Puts the Chinese for "room number" into a generated room name.
    static std::string ChinaRoomRename(std::string_view roomName);

    /// Signs in, once. `onInitialize` runs at once when that is done already.
    void Initialize(Callback<> onInitialize, Callback<> onFail = {});
    /// Lets the publisher end the program, if it wants to.
    void Disconnected();

    bool IsAdsEnabled() const { return _superSDK.AdsEnabled(); }
    void ShowSkipped() { _superSDK.PlayInterstitial(); }
    void Show(Callback<> loaded, Callback<> complete, Callback<> closedUnfinished = {});

    /// Fills PricesCollector::prices. Until then no old purchase is delivered.
    void SetPrices(const std::map<std::string, IAP_ItemData>& productMap);
    /// Success is reported only once the purchase is consumed. While one payment is open, another fails at once. The
    /// publisher's window names a known product by what it gives, and its price.
    void Pay(const std::string& payID, Callback<> onPurchaseSuccess, Callback<> onPurchaseFailed);
    /// Delivers what was paid for and not consumed, as soon as the products are known and the player is in the garage.
    void CheckOldPurchases();

    PublisherSdk::User UserInfo; ///< Empty until the sign-in.
    bool IsInitialized = false;
    /// An old purchase of this product has been consumed and must be granted.
    Event<const std::string&> onOldPurchase;

private:
    void DeliverOldPurchases();
    void ProcessPurchase(const PublisherSdk::Purchase& purchase);
    void PaidActionSuccess(const PublisherSdk::PayResult& result);
    void PaidActionFailed(const std::string& message);

    PublisherSdk& _superSDK = PublisherSdk::Instance();
    std::map<std::string, IAP_ItemData> products; ///< By product id, as SetPrices had them.
    Callback<> OnPurchaseSuccess, OnPurchaseFailed;
    bool paying = false, productsKnown = false, deliveryDue = false;
};

class SorvaniSocialServicesConnection final : public SocialServicesConnection {
public:
    void Connect() override;
    bool isConnected() override { return Sorvani::Instance().IsInitialized; }
    void Disconnect() override { Sorvani::Instance().Disconnected(); }
    std::string GetId() override { return Sorvani::Instance().UserInfo.userId; }
    std::string GetName() override { return Sorvani::Instance().UserInfo.userName; }
};

} // namespace China
