#pragma once

#include "game/rewards/prize.h"
#include "game/shop/currency.h"

#include <map>

/// A product that is sold for real money.
struct IAP_ItemData {
    std::string itemId;
    Price price;
    int reward_count = 0; ///< All that it gives: `reward_raw` and the bonus `reward_free`.
    PrizeType reward_type = PrizeType::NONE;
    bool removeAdOnBuy = false;
    int reward_raw = 0, reward_free = 0;
    std::string localizedPrice;
    std::string payId; ///< Its name at the publisher.
};

/// A product's price as the store shows it.
struct PriceInfo {
    std::string LocalizedPriceString;
    std::string IsoCurrencyCode;
    double LocalizedPrice = 0;
};

namespace PricesCollector {

inline std::map<std::string, PriceInfo> prices; ///< By product id.

/// For an unknown product, a warning and the word for buying.
std::string GetPriceLocalized(const std::string& ID);

} // namespace PricesCollector
