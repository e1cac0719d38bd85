/*
 * Connects the offer wall's SDK with the game's loading overlay, gem rewards and menu button. The
 * widget shows itself when the wall is enabled and starts the connection; a successful connection
 * sets the user and asks for the balance. A click raises the overlay and requests the content, and
 * the SDK's events then show it, lower the overlay or report earnings. Gems are paid in one place,
 * when the SDK reports earned currency.
 */
#include "game/services/adverts/offerwall_widget.h"

#include "game/player_data/user.h"
#include "game/rewards/prize_manager.h"
#include "game/shop/currency.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/menus/menu_events.h"
#include "platform/base/settings.h"
#include "platform/sdk/offer_wall.h"

namespace {

// RequestOfferwall raises the overlay and returns at once, so the event handlers have to lower it,
// on failure as well as on success.
void HideOverlay() { UI::LoadingMenuController::SetLoadingInOneScene(false); }

} // namespace

// Each event subscribed here must also stand in OnDestroy's list, or its handler would remain
// after this component is gone.
void TapjoyOfferwall::OnCreate()
{
    OfferWall& wall = OfferWall::Instance();
    wall.onConnectSuccess.Subscribe(this, &TapjoyOfferwall::OnConnectSuccess);
    wall.onConnectFailure.Subscribe(
        this, [](const std::string& why) { Log::Info("Offerwall: connect failed: {}", why); });
    wall.onCurrencyBalance.Subscribe(this,
        [](const std::string& currency, int balance) { Log::Info("Offerwall: balance {} {}", balance, currency); });
    wall.onCurrencyBalanceFailure.Subscribe(
        this, [](const std::string& why) { Log::Info("Offerwall: no balance: {}", why); });
    wall.onEarnedCurrency.Subscribe(this, &TapjoyOfferwall::OnEarnedCurrency);
    wall.onRequestSuccess.Subscribe(this, &TapjoyOfferwall::OnRequestSuccess);
    wall.onRequestFailure.Subscribe(this, [](const std::string& placement, const std::string& why) {
        HideOverlay();
        Log::Info("Offerwall: {} failed: {}", placement, why);
    });
    // `wall` may be captured by reference, since it names the shared instance and not a local
    // object.
    wall.onContentReady.Subscribe(this, [&wall](const std::string& placement) {
        Log::Info("Offerwall: {} is ready", placement);
        if (!wall.IsContentReady(placement))
            HideOverlay();
    });
    wall.onContentShow.Subscribe(
        this, [](const std::string& placement) { Log::Info("Offerwall: {} shown", placement); });
    wall.onContentDismiss.Subscribe(this, [](const std::string& placement) {
        Log::Info("Offerwall: {} dismissed", placement);
        HideOverlay();
    });
    // Purchases and rewards are handled alike: only the request's number is used, the remaining
    // arguments are dropped.
    wall.onPurchaseRequest.Subscribe(this, [this](int request, const std::string&) { OnActionRequest(request); });
    wall.onRewardRequest.Subscribe(this, [this](int request, const std::string&, int) { OnActionRequest(request); });
}

void TapjoyOfferwall::OnDestroy()
{
    OfferWall& wall = OfferWall::Instance();
    // The events differ in their arguments but share EventBase, so one loop can release them all.
    for (EventBase* event : std::initializer_list<EventBase*>{&wall.onConnectSuccess, &wall.onConnectFailure,
             &wall.onCurrencyBalance, &wall.onCurrencyBalanceFailure, &wall.onEarnedCurrency, &wall.onRequestSuccess,
             &wall.onRequestFailure, &wall.onContentReady, &wall.onContentShow, &wall.onContentDismiss,
             &wall.onPurchaseRequest, &wall.onRewardRequest})
        event->Unsubscribe(this);
}

void TapjoyOfferwall::Init()
{
    OfferWall& wall = OfferWall::Instance();
    // Each widget that starts calls Init, so a wall that is already connected is left as it is.
    if (wall.IsConnected())
        return;
    // Consent and the GDPR flag are set before Connect, so that they are in place when the
    // connection starts.
    wall.SetUserConsent("1");
    wall.SubjectToGdpr(true);
    wall.Connect(SDK_KEY());
}

std::string TapjoyOfferwall::SDK_KEY() { return AppSettings::Get("offerWallKey"); }

bool TapjoyOfferwall::IsAvailable() { return AppSettings::GetBool("offerWall"); }

void TapjoyOfferwall::RequestOfferwall()
{
    // Raised before the request, so that an answer arriving at once still finds an overlay to
    // lower.
    UI::LoadingMenuController::SetLoadingInOneScene(true);
    OfferWall::Instance().RequestContent(PLACEMENT_OFFERWALL);
}

void TapjoyOfferwall::OnConnectSuccess()
{
    Log::Info("Offerwall: connected");
    OfferWall& wall = OfferWall::Instance();
    // The user is set before the balance is asked for, so that the balance belongs to the current
    // player.
    wall.SetUserId(std::to_string(DataTransfer::User::GetCurrentUserId()));
    wall.GetCurrencyBalance();
}

void TapjoyOfferwall::OnRequestSuccess(const std::string& placement)
{
    Log::Info("Offerwall: {} answered", placement);
    OfferWall& wall = OfferWall::Instance();
    // A request can succeed and still bring nothing to show; then only the overlay goes.
    if (!wall.IsContentAvailable(placement))
        return HideOverlay();
    if (placement == PLACEMENT_OFFERWALL) {
        // The overlay is lowered before the wall opens, so the two do not overlap.
        HideOverlay();
        wall.ShowContent(placement);
    }
}

// Completes the request but pays nothing; paying is left to OnEarnedCurrency. The balance is asked
// for after the request is completed.
void TapjoyOfferwall::OnActionRequest(int request)
{
    Log::Info("Offerwall: action request {}", request);
    OfferWall& wall = OfferWall::Instance();
    wall.CompleteActionRequest(request);
    wall.GetCurrencyBalance();
    HideOverlay();
}

void TapjoyOfferwall::OnEarnedCurrency(const std::string& currency, int amount)
{
    HideOverlay();
    Log::Info("Offerwall: earned {} {}", amount, currency);
    // Other currencies are logged but not paid. The expected one is paid one for one: 25 earned
    // become 25 gems.
    if (currency != CURRENCY)
        return;
    // The window opens only for what was really granted: offline, nothing is.
    const Prize prize{.type = PrizeType::GEM, .count = amount};
    if (prize.ApplyReward(CurrencyLogCategory::PRIZE_MANAGER))
        PrizeManager::Show(prize);
}

void OfferwallWidget::Describe(Fields& fields) { fields.Action("OnClickButton", &OfferwallWidget::OnClickButton); }

void OfferwallWidget::OnStart()
{
    // Subscribed before Init can connect, so the first success is not missed. Each later success
    // repeats the check.
    OfferWall::Instance().onConnectSuccess.Subscribe(this, &OfferwallWidget::CheckOfferwalls);
    CheckOfferwalls();
    // With the wall switched off in the settings, this widget makes no connection.
    if (tapjoyAvailable)
        TapjoyOfferwall::Init();
}

void OfferwallWidget::OnDestroy() { OfferWall::Instance().onConnectSuccess.Unsubscribe(this); }

void OfferwallWidget::OnPause(bool paused)
{
    // What was earned outside the game is reported with the balance.
    if (!paused && OfferWall::Instance().IsConnected())
        OfferWall::Instance().GetCurrencyBalance();
}

void OfferwallWidget::CheckOfferwalls()
{
    tapjoyAvailable = TapjoyOfferwall::IsAvailable();
    otherAvailable = false;
    Log::Info("Offerwall: available {} and {}", tapjoyAvailable, otherAvailable);
    // Hiding the object does not end its subscription; that lasts until OnDestroy.
    Object().SetActive(tapjoyAvailable || otherAvailable);
}

// The menu for choosing opens only when there is a choice; with just the one wall, its content is
// requested directly.
void OfferwallWidget::OnClickButton()
{
    if (tapjoyAvailable && otherAvailable)
        MenuEvents::OpenMenuEvent(MenuType::Offerwall);
    else if (tapjoyAvailable)
        TapjoyOfferwall::RequestOfferwall();
}

void OfferwallPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Action("OnClickOffer1", &OfferwallPanel::OnClickOffer1);
    fields.Action("OnClickOffer2", &OfferwallPanel::OnClickOffer2);
}
