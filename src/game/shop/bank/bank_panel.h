#pragma once

#include "game/shop/currency.h"
#include "game/ui/menus/menu_base.h"

struct IAP_ItemData;

/// The menu `Bank`. Its one parameter is the page to open on, as `Goods`, or its number or name.
class BankPanel final : public PlainMenu<MenuType::Bank> {
public:
    enum class Goods { Coins = 0, Energy = 1, Vip = 2, Keys = 3, Blueprints = 4, Modules = 5 };

    /// Opens the bank where that currency is sold. False for one that it does not sell.
    static bool Open(CurrencyType currency);

    void Describe(Fields& fields) override;
    void OnShow() override;

private:
    void ChoosePage(std::string_view name);
    void AddProduct(Ref<SceneObject> prototype, const IAP_ItemData& product, int size);
    void Purchase(const std::string& productId);

    Ref<SceneObject> tabs; ///< Its children are named like the `Goods`.
    Ref<SceneObject> product, smallProduct; ///< Prototypes: for a page of its own, and for under the VIP levels.
    Ref<SceneObject> productPage, vipPage, printPage, waiting;
};
