#pragma once

#include "game/shop/currency.h"
#include "game/ui/menus/menu_base.h"

/// The menu `Bank`. Its one parameter is the page to open on.
class BankPanel final : public PlainMenu<MenuType::Bank> {
public:
    enum class Goods { Coins = 0, Energy = 1, Vip = 2, Keys = 3, Blueprints = 4, Modules = 5 };

    /// Opens the bank where that currency is sold. False for one that it does not sell.
    static bool Open(CurrencyType currency);
};
