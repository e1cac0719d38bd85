/*
 * Wraps the publisher's SDK for sign-in, adverts and payments. After the sign-in, old purchases
 * wait for both the product list and the garage, and whichever comes last starts the query. New
 * and old purchases alike are consumed before they are reported, a new one through the callbacks
 * of Pay and an old one through onOldPurchase. One flag keeps a second payment from replacing the
 * callbacks of the first.
 */
#include "game/services/publisher/sorvani.h"

#include "game/core/time/date_manager.h"
#include "game/core/util/waiting.h"
#include "game/rewards/prize_manager.h"
#include "game/shop/purchases/products.h"
#include "platform/base/text.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace China {

// "Random Name 12" becomes "房间号 12"; a name without those words comes back unchanged.
std::string Sorvani::ChinaRoomRename(std::string_view roomName) { return Replace(roomName, "Random Name", "房间号"); }

void Sorvani::Initialize(Callback<> onInitialize, Callback<> onFail)
{
    if (IsInitialized)
        return onInitialize();

    // The callbacks are captured by copy, since the answer may come after Initialize has returned.
    // The user is stored before anything else starts, because the query for old purchases needs
    // the id.
    const auto signedIn = [=, this](const PublisherSdk::User& user) {
        Log::Info("Sorvani success init id:{} name:{}", user.userId, user.userName);
        UserInfo = user;
        IsInitialized = true;
        CheckOldPurchases();
        DateManager::Instance()->Run(PropManager::WaitWhile(onInitialize));
    };
    const auto failed = [=](const std::string& message) {
        Log::Info("<SorvaniController> Init Fail message: {}", message);
        onFail();
    };
    _superSDK.Initialize({this, signedIn}, {this, failed});
}

void Sorvani::Disconnected()
{
    if (_superSDK.UsesOwnExit())
        _superSDK.Exit();
}

void Sorvani::Show(Callback<> loaded, Callback<> complete, Callback<> closedUnfinished)
{
    _superSDK.PlayRewarded(std::move(loaded), std::move(complete), std::move(closedUnfinished));
}

void Sorvani::SetPrices(const std::map<std::string, IAP_ItemData>& productMap)
{
    // Emptied first, so a product that has left the list does not keep its old price.
    PricesCollector::prices.clear();
    for (const auto& [id, product] : productMap)
        PricesCollector::prices[id] = {
            product.localizedPrice, product.localizedPrice, static_cast<double>(product.price.Value)};
    products = productMap;
    productsKnown = true;
    // Starts the query if the garage was reached before the products came. Otherwise only
    // productsKnown stays behind, for the garage action to find.
    DeliverOldPurchases();
}

void Sorvani::CheckOldPurchases()
{
    // By the garage the player's data has been loaded on every road, so a grant can no longer be overwritten.
    DateManager::Instance()->AddGarageAction({this, [this] {
                                                  deliveryDue = true;
                                                  DeliverOldPurchases();
                                              }});
}

void Sorvani::DeliverOldPurchases()
{
    // The order of the two tests matters. If the garage comes first, productsKnown is false and
    // deliveryDue stays set; the later SetPrices then passes and clears it, so a further SetPrices
    // does not query again.
    if (!productsKnown || !std::exchange(deliveryDue, false))
        return;
    const auto deliver = [this](const std::vector<PublisherSdk::Purchase>& purchases) {
        Log::Info("<SorvaniController> QueryInventory Success connection");
        for (const PublisherSdk::Purchase& purchase : purchases)
            ProcessPurchase(purchase);
    };
    const auto failed = [](const std::string& message) {
        Log::Info("<SorvaniController> QueryInventory Fail message: {}", message);
    };
    _superSDK.QueryInventory(UserInfo.userId, {this, deliver}, {this, failed});
}

void Sorvani::ProcessPurchase(const PublisherSdk::Purchase& purchase)
{
    // The event is raised only from here, so a purchase that could not be consumed is logged and
    // not granted. The id is copied because the answer outlives the loop over the purchases.
    const auto consumed = [this, productId = purchase.productId] {
        Log::Info("Sorvani ProcessPurchase pInfo: {}", productId);
        onOldPurchase.Raise(productId);
    };
    _superSDK.Consume(purchase.productId, purchase.cpOrderId, {this, consumed},
        {this, [](const std::string& message) { Log::Info(message); }});
}

void Sorvani::Pay(const std::string& payID, Callback<> onPurchaseSuccess, Callback<> onPurchaseFailed)
{
    Log::Info("Sorvani Pay payID: {}", payID);
    // The exchange tests and takes the lock in one step. A refused call hears its own failure, and
    // the callbacks of the open payment stay untouched.
    if (std::exchange(paying, true))
        return onPurchaseFailed();
    OnPurchaseSuccess = std::move(onPurchaseSuccess);
    OnPurchaseFailed = std::move(onPurchaseFailed);
    PublisherSdk::Order order{.payId = payID, .productName = payID};
    // The map is keyed by product id, while payID is matched against the payId inside the entry,
    // hence the search. An unknown payID is still sent, under itself as the name and without a
    // price.
    const auto sold = std::ranges::find(products, payID, [](const auto& entry) { return entry.second.payId; });
    if (sold != products.end()) {
        order.productName = PrizeManager::GetLocalizedTitle(sold->second.reward_type, sold->second.reward_count);
        // A product that gives no currency, such as a chat set, has a name of its own.
        if (const std::string own = "Product_" + sold->first; order.productName.empty() && Texts::Has(own))
            order.productName = Texts::Get(own);
        order.price = sold->second.localizedPrice;
    }
    _superSDK.Pay(order, UserInfo.userId, {this, &Sorvani::PaidActionSuccess}, {this, &Sorvani::PaidActionFailed});
}

void Sorvani::PaidActionSuccess(const PublisherSdk::PayResult& result)
{
    Log::Info("Sorvani PaidActionSuccess pResult: {}", result.productId);
    const auto consumed = [this] {
        Log::Info("Sorvani ProcessPurchase  OnPurchaseSuccess Invoke");
        paying = false;
        OnPurchaseSuccess();
    };
    // The lock stays closed until the consumption is answered. If that fails, PaidActionFailed
    // opens it again, just as after a failed payment.
    _superSDK.Consume(result.productId, result.cpOrderId, {this, consumed}, {this, &Sorvani::PaidActionFailed});
}

void Sorvani::PaidActionFailed(const std::string& message)
{
    Log::Info("Sorvani PaidActionFailed pResult: {}", message);
    paying = false;
    OnPurchaseFailed();
}

// When the sign-in is done already, success is raised at once. Failure is not tied to a list taken
// now: it reaches whoever listens when it comes.
void SorvaniSocialServicesConnection::Connect()
{
    // Only those who listen now hear of this attempt's success.
    Sorvani::Instance().Initialize({Tracked::Process(), [listeners = onConnectSuccess] { listeners.Raise(); }},
        {Tracked::Process(), [] { onConnectFailed.Raise(); }});
}

} // namespace China
