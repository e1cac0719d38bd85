/*
 * Makes the shop's component types known to the registry in three groups: the balances and the
 * bank, the shop's pages with its character and item figures, and the offers with the booster's
 * part of the finish panel.
 */
#include "game/shop/bank/bank_panel.h"
#include "game/shop/menu/item_figures.h"
#include "game/shop/menu/modification_panel.h"
#include "game/shop/menu/shop_controller.h"
#include "game/shop/menu/shop_slot.h"
#include "game/shop/offers/booster.h"
#include "game/shop/offers/offer_banner_activator.h"
#include "game/shop/offers/offer_pack_panel.h"
#include "game/shop/panel_user_currency.h"
#include "game/shop/shop_character.h"

void RegisterShopComponents(ComponentRegistry& registry)
{
    registry.Add<PanelUserCurrency, CurrencyCounter, BankPanel>();
    registry.Add<ShopController, ShopSlot, ShopCharacter, ItemFigures, UpgradeStars, Modification::ModificationPanel>();
    registry.Add<OfferBannerActivator, BoosterOfQuazzle::QuazzleBaffFinishPanel, OfferPackPanel>();
}
