/*
 * Sells products for real money: it reads the product list, passes a payment to the publisher and,
 * once that is paid, grants the reward, records the purchase and tells the listeners. Initialize
 * has to run first, since Purchase refuses a product that is not in the table. New payments and
 * those left from an earlier run meet in OnPurchaseSuccess, so both are granted and recorded in
 * the same way. The field beingBought holds the single purchase that is under way and decides
 * whether a buyer's callback is due.
 */
#include "game/shop/purchases/purchase_controller.h"

#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/time/server_date_time.h"
#include "game/player_data/content.h"
#include "game/player_data/exchange_w_db.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/publisher/sorvani.h"
#include "game/shop/server_record.h"
#include "game/shop/shop_purchase_manager.h"
#include "platform/base/enum_names.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

#include <algorithm>
#include <utility>

namespace {

ServerRecord& History()
{
    static ServerRecord record("GetPurchases", "SetPurchases");
    return record;
}

// Turns one configuration entry into a product. Without a "payId" the publisher's name is the
// product's own id, and a reward name that is not known becomes NONE, which Initialize then
// judges.
IAP_ItemData ReadProduct(const Json& entry)
{
    IAP_ItemData product;
    product.itemId = entry["id"].AsText();
    product.payId = entry.Has("payId") ? entry["payId"].AsText() : product.itemId;
    product.price = Price::GetPrice(entry["price"].AsInt(), Currency::Real);
    product.localizedPrice = entry["price"].AsText() + " 元";
    product.reward_type = EnumFromName<PrizeType>(entry["reward"].AsText()).value_or(PrizeType::NONE);
    product.reward_raw = entry["count"].AsInt();
    product.reward_free = entry["free"].AsInt();
    // The sum is formed in double, so that two large counts cannot overflow an int while being
    // added. A count of 100 with 20 free gives 120.
    product.reward_count = TruncateToInt(static_cast<double>(product.reward_raw) + product.reward_free);
    product.removeAdOnBuy = entry["removeAds"].AsBool();
    return product;
}

// Adds the purchase to the server's history and keeps its date as the player's last one, both in
// the preferences and in the database. New entries go to the end, which is what gives Purchases
// its order.
void RecordPurchase(const std::string& productId)
{
    Json items = History().data["Items"];
    items.Add(Json::Object({{"Id", productId}, {"Date", GetServerDateTime::DateForSQL()}}));
    History().data.Set("Items", items);
    History().Save();
    Preferences::SetString(content::LastDonate, GetServerDateTime::DateForSQL());
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({content::LastDonate});
}

PriceInfo PriceOf(const std::string& id)
{
    const auto found = PricesCollector::prices.find(id);
    // An id without a price gives an empty PriceInfo, so the getters return 0 and an empty
    // currency code.
    return found == PricesCollector::prices.end() ? PriceInfo() : found->second;
}

} // namespace

std::string PricesCollector::GetPriceLocalized(const std::string& ID)
{
    if (prices.contains(ID))
        return prices.at(ID).LocalizedPriceString;
    Log::Warning("No localized price for product id:{}", ID);
    return Texts::Get("0049");
}

void China::SorvaniPurchaseAdapter::Purchase(const IAP_ItemData& product, Callback<> onSuccess, Callback<> onFailure)
{
    Sorvani::Instance().Pay(product.payId, std::move(onSuccess), std::move(onFailure));
}

Routine PurchaseController::LoadPurchases() { return History().Load(); }

std::vector<PurchaseController::Record> PurchaseController::Purchases()
{
    std::vector<Record> purchases;
    for (const Json& item : History().data["Items"].Elements())
        purchases.push_back(
            {item["Id"].AsText(), DateTime::TryParse(item["Date"].AsText()).value_or(content::minDate)});
    return purchases;
}

DateTime PurchaseController::LastPurchaseDate()
{
    return DateTime::TryParse(Preferences::GetString(content::LastDonate)).value_or(content::minDate);
}

void PurchaseController::Initialize()
{
    // Starting from an empty table drops products that a newly read list no longer has.
    products.clear();
    const Json list = Json::ParseOrNull(PropManager::GetConfigurationStringByPlatform("IAPList_"));
    for (const Json& entry : list.Elements()) {
        const IAP_ItemData product = ReadProduct(entry);
        // A product of reward NONE and count 0, such as a chat set, is handed out by its buyer.
        const bool givenByBuyer = product.reward_type == PrizeType::NONE && product.reward_raw == 0;
        // A product needs an id. Unless its buyer hands it out, it must also give a positive total
        // in a currency other than Free: coins with count 0 and free 10 pass, coins with 0 and 0
        // are left out with a warning.
        if (product.itemId.empty()
            || (!givenByBuyer && (product.reward_count <= 0 || Currency::Get(product.reward_type) == Currency::Free)))
            Log::Warning("IAPList_: the product \"{}\" gives no currency", product.itemId);
        else
            products[product.itemId] = product;
    }
    China::Sorvani& publisher = China::Sorvani::Instance();
    // The table is complete by now, which DeliverOldPurchase needs to find a product.
    // Unsubscribing first keeps a second Initialize from having each old purchase delivered twice.
    publisher.onOldPurchase.Unsubscribe(this);
    publisher.onOldPurchase.Subscribe(this, &PurchaseController::DeliverOldPurchase);
    publisher.SetPrices(products);
}

double PurchaseController::GetInAppRealPrice(const std::string& id) const { return PriceOf(id).LocalizedPrice; }
std::string PurchaseController::GetInAppRealCurrencyCode(const std::string& id) const
{
    return PriceOf(id).IsoCurrencyCode;
}

void PurchaseController::Purchase(
    const std::string& itemId, Callback<const std::string&> successCallback, Callback<> failCallback, Callback<>)
{
    // A repeated request for the same product calls neither callback; the first request's
    // callbacks still stand.
    if (!beingBought.empty() && beingBought == itemId)
        return;
    if (!beingBought.empty() || !products.contains(itemId))
        return failCallback();
    // Both fields are set before the payment starts, so that a result finds its buyer even if it
    // comes during the call.
    beingBought = itemId;
    boughtCallback = std::move(successCallback);
    Events::OnPurchaseStart(itemId);
    // The id is captured by value, as the caller's string may be gone when the publisher answers.
    const auto paid = [=, this] { OnPurchaseSuccess(itemId); };
    const auto failed = [=, this] {
        // The purchase is cleared before anyone is told, so a listener or the fail callback can
        // start the next one at once.
        beingBought.clear();
        boughtCallback = {};
        OnPurchaseFailed(itemId);
        failCallback();
    };
    adapter->Purchase(products.at(itemId), {this, paid}, {this, failed});
}

void PurchaseController::OnPurchaseSuccess(const std::string& productId)
{
    // Nothing is granted or recorded for an unknown product, but a purchase waiting under that id
    // is released, or it would block all later ones.
    if (!products.contains(productId)) {
        Log::Error("a purchase of the unknown product \"{}\" succeeded", productId);
        if (beingBought == productId) {
            beingBought.clear();
            boughtCallback = {};
        }
        return;
    }
    const IAP_ItemData& product = products.at(productId);
    Currency& currency = Currency::Get(product.reward_type);
    // A product that its buyer hands out has no currency to credit, yet it is recorded and
    // reported below like the others.
    if (currency != Currency::Free) {
        currency.Credit(product.reward_count);
        LogCurrency::Write(product.reward_count, CurrencyLogCategory::BANK, currency);
    }
    RecordPurchase(productId);
    AnalyticsManager::EvenBuyIAP(product);
    // The queue dies with a killed game. In the retry store the balance outlives the next start's download.
    if (currency == Currency::Coins || currency == Currency::Energy || currency == Currency::Key
        || currency == Currency::VipPoints)
        DataTransfer::ExchangeWDb::SendPrefsUserToDB(true, {currency.KeyCode});
    onPurchaseResult.Raise(productId, true);
    // The buyer hears of it before the purchase counts as ended; a purchase delivered from an earlier run has none.
    if (!beingBought.empty() && beingBought == productId) {
        beingBought.clear();
        // The callback is moved out of the field before it runs, so that it can start another
        // purchase and store a new callback there.
        std::exchange(boughtCallback, {})(productId);
    }
    Events::OnPurchaseEnd(productId);
}

void PurchaseController::OnPurchaseFailed(const std::string& productId)
{
    Events::OnPurchaseEnd(productId);
    onPurchaseResult.Raise(productId, false);
}

void PurchaseController::DeliverOldPurchase(const std::string& payId)
{
    // The publisher knows a product by its payId, while the table is keyed by product id, hence
    // the search. A payId without a match is passed on as it is, and is logged as unknown unless
    // it is itself a product id.
    const auto found = std::ranges::find_if(products, [&](const auto& entry) { return entry.second.payId == payId; });
    OnPurchaseSuccess(found == products.end() ? payId : found->first);
}
