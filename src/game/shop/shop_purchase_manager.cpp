/*
 * Takes payment in the game's currencies and keeps count of it. CanBuy tells the player when money
 * or network is lacking; Buy repeats that check, then lowers the balance, adds to the lifetime
 * count, reports progress and tells the listeners, in that order. LogCurrency::Write passes a
 * change on to the server queue and to analytics.
 */
#include "game/shop/shop_purchase_manager.h"

#include "game/core/events.h"
#include "game/core/util/messages.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"
#include "game/progression/achievements/achievement_controller.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/bank/bank_panel.h"
#include "platform/base/enum_names.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

namespace {

// Each currency has its own count. The key is built from the enum's name, so renaming a value
// would lose its stored count.
std::string SpendCountKey(CurrencyType type) { return std::string(EnumName(type)) + "SpendCount"; }

void ReportShortage(const Currency& currency)
{
    PropManager::SendGlobalMessage(Texts::Get(fmt::format("shop.short.{}", EnumName(currency.Type))));
    BankPanel::Open(currency.Type);
}

void ReportProgress(const Price& spent)
{
    if (*spent.Currency == Currency::Coins)
        SoftTasks::Report(SoftTasks::SoftTask::Type::SpendCoins, spent.Value);
    else if (*spent.Currency == Currency::Energy)
        SoftTasks::Report(SoftTasks::SoftTask::Type::SpendGems, spent.Value);
    if (*spent.Currency == Currency::Coins)
        AchievementController::IncSpendCoinsCounter(spent.Value);
}

} // namespace

bool ShopPurchaseManager::CanBuy(const Price& price)
{
    // Nothing is free here: a price of 0 is refused, and without a message.
    if (price.Value <= 0)
        return false;
    // Balance comes before network, so a player who is both short and offline hears only of the
    // shortage.
    if (price.Currency->GetUserBalance() < price.Value) {
        ReportShortage(*price.Currency);
        return false;
    }
    // What is bought could not be granted.
    if (!Device::IsNetworkReachable()) {
        PropManager::SendGlobalMessage(Texts::Get("shop.offline"));
        return false;
    }
    return true;
}

bool ShopPurchaseManager::Buy(
    const Price& buyPrice, CurrencyLogCategory buyContext, std::string_view itemName, ItemType, int)
{
    if (!CanBuy(buyPrice))
        return false;
    Currency& currency = *buyPrice.Currency;
    const int change = currency.Adjust(-buyPrice.Value);
    // Added as doubles, because the sum of two ints could overflow: 2147483600 plus 100 is above
    // the int limit of 2147483647.
    const double spentEver = static_cast<double>(GetSpended(currency.Type)) + buyPrice.Value;
    Preferences::SetInt(SpendCountKey(currency.Type), TruncateToInt(spentEver));
    ReportProgress(buyPrice);
    // The displays hear of the spending once it has been counted.
    Events::ChangeCurrencyEvent(Price::GetPrice(change, currency));
    if (!itemName.empty())
        AnalyticsManager::EventBuyItem(itemName, buyPrice);
    // Negative, so that Write reports it as spent and not as gained.
    LogCurrency::Write(-buyPrice.Value, buyContext, currency);
    return true;
}

int ShopPurchaseManager::GetSpended(CurrencyType type) { return Preferences::GetInt(SpendCountKey(type)); }

void LogCurrency::Write(int amount, CurrencyLogCategory category, const Currency& currencyType)
{
    const Json entry = Json::Object({{"entity", "Currency"}, {"userId", DataTransfer::User::GetCurrentUserId()},
        {"amount", amount}, {"category", static_cast<int>(category)}, {"type", static_cast<int>(currencyType.Type)}});
    // Without a user id nothing is queued, but analytics still hears of the change. An amount of 0
    // can be queued but raises neither analytics event.
    if (Transport::Settings::Go::HasMyUserId())
        DataTransfer::TransferController::Instance().EnqueueTask(entry.ToCompactString());
    if (amount > 0)
        AnalyticsManager::EventAddCurrency(category, amount, currencyType);
    else if (amount < 0)
        AnalyticsManager::EventConsumeCurrency(category, amount, currencyType);
}
