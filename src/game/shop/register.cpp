#include "game/shop/offers/booster.h"
#include "game/shop/offers/offer_banner_activator.h"
#include "game/shop/panel_user_currency.h"

void RegisterShopComponents(ComponentRegistry& registry)
{
    registry.Add<PanelUserCurrency, CurrencyCounter>();
    registry.Add<OfferBannerActivator, BoosterOfQuazzle::QuazzleBaffFinishPanel>();
}
