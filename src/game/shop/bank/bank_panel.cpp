#include "game/shop/bank/bank_panel.h"

namespace {

constexpr std::pair<BankPanel::Goods, CurrencyType> soldOnPage[] = {
    {BankPanel::Goods::Coins, CurrencyType::COINS},
    {BankPanel::Goods::Energy, CurrencyType::ENERGY},
    {BankPanel::Goods::Vip, CurrencyType::VIP_POINTS},
    {BankPanel::Goods::Keys, CurrencyType::KEY},
    {BankPanel::Goods::Modules, CurrencyType::BUILD_MODULES},
};

} // namespace

bool BankPanel::Open(CurrencyType currency)
{
    for (const auto& [page, sold] : soldOnPage) {
        if (sold == currency) {
            MenuEvents::OpenMenuEvent(MenuType::Bank, MenuParams::Of(page));
            return true;
        }
    }
    return false;
}
