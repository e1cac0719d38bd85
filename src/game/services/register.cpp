/*
 * Puts the services area's component types into the registry it is given, in a single function
 * made up only of `Add` calls.
 */
#include "game/services/adverts/advert_menus.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/services/adverts/garage_ads.h"
#include "game/services/adverts/offerwall_widget.h"
#include "game/services/portal/page_bridges.h"
#include "game/services/portal/zelm_auth_panel.h"
#include "game/services/prompts/prompts.h"
#include "game/services/recording/everyplay_buttons_controller.h"
#include "game/services/social/connection_panels.h"

void RegisterServicesComponents(ComponentRegistry& registry)
{
    using namespace Scripts::Advertising;
    registry.Add<ConnectionDependedObject, ConnectionCheckForPanelsActivity, SorvaniSpriteColor>();
    registry.Add<AdvertisingViewer, SorvaniAdsManager, ShowAdsHandler>();
    registry.Add<PanelAdsReminder, AdvPropositionPanel, GarageAdsUI, ViewVideoButton, OfferwallWidget>();
    registry.Add<TapjoyOfferwall, OfferwallPanel>();
    // `RateMeController` is spelled out in full because its namespace is not the one that the
    // `using` above opens.
    registry.Add<Assets::Scripts::UI::Rate::RateMeController, PrivacyPolicy>();
    registry.Add<TolvanePlayerAPI, SocialManager, ZelmManager, GameState, Orders>();
    registry.Add<ZelmAuthPanel, ZelmErrorWindowController, ZelmGarage, EveryplayButtonsController>();
}
