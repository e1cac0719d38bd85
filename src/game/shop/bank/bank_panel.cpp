/*
 * Runs the bank menu, from choosing a page to completing a purchase. `OnShow` turns the menu's
 * parameter into a tab and calls `ChoosePage`, which switches the panels and rebuilds the product
 * cards. A card's button leads to `Purchase`, which ends in one of two callbacks. One table ties
 * pages to currencies, both for opening the bank by currency and for sorting products onto pages.
 */
#include "game/shop/bank/bank_panel.h"

#include "game/core/util/messages.h"
#include "game/rewards/prize_manager.h"
#include "game/shop/menu/item_figures.h"
#include "game/shop/purchases/purchase_controller.h"
#include "platform/base/enum_names.h"
#include "platform/base/numbers.h"
#include "platform/render/content/picture.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

namespace {

// Blueprints has no row, so that page gets no product cards and `Open` never leads to it. A
// currency without a row makes `Open` return false.
constexpr std::pair<BankPanel::Goods, CurrencyType> soldOnPage[] = {
    {BankPanel::Goods::Coins, CurrencyType::COINS},
    {BankPanel::Goods::Energy, CurrencyType::ENERGY},
    {BankPanel::Goods::Vip, CurrencyType::VIP_POINTS},
    {BankPanel::Goods::Keys, CurrencyType::KEY},
    {BankPanel::Goods::Modules, CurrencyType::BUILD_MODULES},
};

/// The smallest first.
std::vector<IAP_ItemData> ProductsOn(BankPanel::Goods goods)
{
    std::vector<IAP_ItemData> products;
    for (const auto& [id, product] : PurchaseController::Instance().Products()) {
        if (std::ranges::count(soldOnPage, std::pair(goods, Currency::Get(product.reward_type).Type)) > 0)
            products.push_back(product);
    }
    // The order matters beyond looks: `ChoosePage` numbers the products in it, and the number
    // selects each card's picture.
    std::ranges::sort(products, {}, &IAP_ItemData::reward_count);
    return products;
}

BankPanel::Goods PageAskedFor(const MenuParams& params)
{
    using Goods = BankPanel::Goods;
    const std::string text = params.Get<std::string>(0);
    const int number = params.Get<int>(0, TryParseInt(text).value_or(0));
    // A parameter of type `Goods` wins; otherwise the text is tried as a name, then the number is
    // used. "Vip" is found by name, while "3" is parsed to 3 and gives Keys. The number is not
    // range-checked here; `OnShow` deals with a page that has no tab.
    return params.Get<Goods>(0, EnumFromName<Goods>(text).value_or(static_cast<Goods>(number)));
}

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

void BankPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("tabs", tabs);
    fields.Add("product", product);
    fields.Add("smallProduct", smallProduct);
    fields.Add("productPage", productPage);
    fields.Add("vipPage", vipPage);
    fields.Add("printPage", printPage);
    fields.Add("waiting", waiting);
    fields.Action("ChoosePage", &BankPanel::ChoosePage);
}

void BankPanel::OnShow()
{
    // Has to precede the choice of tab, which tests whether the tab is active: with no blueprints,
    // a request for that page falls back to the first tab, as does an unknown page.
    tabs->FindChild("Blueprints")->SetActive(printPage->ChildCount() > 0);
    Ref<SceneObject> tab = tabs->FindChild(EnumName(PageAskedFor(Params)));
    if (!tab || !tab->IsActiveSelf())
        tab = tabs->Child(0);
    tab->Get<Toggle>()->SetValue(true);
    // Fills the page without relying on the toggle to report a change. Calling it twice for one
    // page does no harm, as the old cards are cleared first.
    ChoosePage(tab->Name());
}

void BankPanel::ChoosePage(std::string_view name)
{
    // There is no fallback here, so each tab's name must be that of a `Goods` value.
    const Goods goods = EnumFromName<Goods>(name).value();
    vipPage->SetActive(goods == Goods::Vip);
    printPage->SetActive(goods == Goods::Blueprints);
    productPage->SetActive(goods != Goods::Vip && goods != Goods::Blueprints);

    const Ref<SceneObject> prototype = goods == Goods::Vip ? smallProduct : product;
    // Coins, Energy, Keys and Modules share one prototype, so the cards of the page shown before
    // must go first.
    ClearCopies(prototype);
    int size = 0;
    for (const IAP_ItemData& sold : ProductsOn(goods))
        AddProduct(prototype, sold, ++size);
}

void BankPanel::AddProduct(Ref<SceneObject> prototype, const IAP_ItemData& sold, int size)
{
    const Ref<SceneObject> card = AddCopy(prototype, sold.itemId);
    const auto label = [&](std::string_view path) { return card->FindChild(path)->Get<Label>(); };
    // The third smallest product looks for a picture ending in "_3"; where there is none, the
    // general picture of the reward type is used.
    const std::shared_ptr<Texture> heap = FindPicture(fmt::format("Prizes/{}_{}", EnumName(sold.reward_type), size));

    card->FindChild("Picture")->Get<TextureWidget>()->SetTexture(
        heap ? heap : PrizeManager::GetTexture(sold.reward_type));
    label("Amount")->SetText(ToText(sold.reward_count));
    label("Amount")->SetIcon(Currency::Get(sold.reward_type).Icon());
    card->FindChild("Bonus")->SetActive(sold.reward_free > 0);
    label("Bonus/Label")->SetText(Texts::Format("bank.bonus", sold.reward_free));
    label("Buy/Label")->SetText(PricesCollector::GetPriceLocalized(sold.itemId));
    // The id is copied into the handler because `sold` refers to a list that is gone once
    // `ChoosePage` returns, long before a click.
    card->FindChild("Buy")->Get<Button>()->onClick.Add(this, [this, id = sold.itemId] { Purchase(id); });
}

void BankPanel::Purchase(const std::string& productId)
{
    const auto bought = [this](const std::string& id) {
        waiting->SetActive(false);
        const IAP_ItemData& sold = PurchaseController::Instance().Products().at(id);
        PrizeManager::Show({.type = sold.reward_type, .count = sold.reward_count});
    };
    const auto failed = [this] {
        waiting->SetActive(false);
        PropManager::SendGlobalMessage(Texts::Get("bank.failed"));
    };
    // Shown before the purchase starts, so that a callback arriving at once can still hide it; in
    // the reverse order it would stay on.
    waiting->SetActive(true);
    PurchaseController::Instance().Purchase(productId, {this, bought}, {this, failed});
}
