#pragma once

#include <map>
#include <string>

/// A product that is sold for real money.
// TODO(shop): the rest of the record.
struct IAP_ItemData {
    double price = 0;
    std::string localizedPrice;
};

/// A product's price as the store shows it.
struct PriceInfo {
    std::string LocalizedPriceString;
    std::string IsoCurrencyCode;
    double LocalizedPrice = 0;
};

namespace PricesCollector {

inline std::map<std::string, PriceInfo> prices; ///< By product id.

} // namespace PricesCollector
