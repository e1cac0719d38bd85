#pragma once

#include "game/shop/currency.h"
#include "game/shop/shop_item.h"

/// Checks and spends prices in the game's own currencies.
namespace ShopPurchaseManager {

/// The price is above 0 and the balance covers it. When the balance is short it says so and opens the bank on that
/// currency's page; without a network it says that.
bool CanBuy(const Price& price);
/// Takes the price when `CanBuy`, and reports it to the quests, the statistics and the currency log.
bool Buy(const Price& buyPrice, CurrencyLogCategory buyContext, std::string_view itemName = {},
    ItemType itemType = ItemType::NONE, int count = 1);
/// The total ever spent on this device.
int GetSpended(CurrencyType type);

} // namespace ShopPurchaseManager

namespace LogCurrency {

/// Queues an entry for the server's currency log. A spending is negative.
void Write(int amount, CurrencyLogCategory category, const Currency& currencyType);

} // namespace LogCurrency
