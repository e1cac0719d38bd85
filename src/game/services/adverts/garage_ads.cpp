/*
 * Offers a repeatable advert in the garage that pays a configured prize and then rests for a set
 * time. Init reads the prize, the period and the stored end of the rest, and has to run before the
 * advert can become available. The button asks for its state and countdown on each update; a
 * watched advert leads to ViewsDone, which pays and starts the next rest. The end of the rest is
 * kept in the preferences, so it outlasts the session.
 */
#include "game/services/adverts/garage_ads.h"

#include "game/core/config/config_readers.h"
#include "game/core/time/server_date_time.h"
#include "game/player_data/exchange_w_db.h"
#include "game/rewards/prize.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/shop/currency.h"
#include "game/ui/menus/menu_events.h"
#include "platform/base/log.h"
#include "platform/base/record.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/tween.h"

namespace Advertising::Garage::GarageAds {
namespace {

constexpr char nextTimeKey[] = "GarageAdsNextTime";

// Empty before Init and when the configuration holds no valid prize; either way IsAvailable is
// false.
std::optional<Prize> _prize;
int _period = 0; ///< Seconds.
int _multiplyCount = 0;
DateTime _nextTime;

} // namespace

void Init()
{
    using PropManager::GetConfigurationStringByPlatform;
    _prize = TryFromJson<Prize>(GetConfigurationStringByPlatform("GarageAdsPrizes"));
    if (!_prize)
        Log::Warning("No garage advert: GarageAdsPrizes is not a prize");
    // Falls back to 30 seconds when the setting is not a number.
    _period = TryParseInt(GetConfigurationStringByPlatform("GarageAdsPeriod")).value_or(30);
    _multiplyCount = PropManager::GetConfigInt("GarageAdsMultiplyCount");
    // A stored time that is missing or unreadable counts as now, so the advert is not held back by
    // a rest.
    _nextTime = TryFromJson<DateTime>(Preferences::GetString(nextTimeKey)).value_or(GetServerDateTime::dtm);
}

bool IsAvailable() { return _prize && GetServerDateTime::dtm >= _nextTime; }

void ViewsDone()
{
    // When the payment fails, neither the rest nor the prize window follows, and the player may
    // try again at once.
    if (!_prize || !_prize->ApplyReward(CurrencyLogCategory::AD_GARAGE))
        return;
    // The rest runs from the payment by the server's clock: paid at 12:00:00 with a period of 30,
    // the advert is back at 12:00:30 exactly.
    _nextTime = GetServerDateTime::dtm.AddSeconds(_period);
    Preferences::SetString(nextTimeKey, ToJson(_nextTime));
    MenuEvents::OpenMenuEvent(
        MenuType::GetPrize, MenuParams::Of(_prize->type, _prize->count, "", "", false, _multiplyCount));
}

// Looks only at the time, not at whether a prize is configured.
std::string GetTimerText()
{
    if (GetServerDateTime::dtm >= _nextTime)
        return Texts::Get("0059");
    const TimeSpan left = _nextTime - GetServerDateTime::dtm;
    // Days are folded into the hours: 1 day, 2 hours, 3 minutes and 4 seconds read 26:03:04.
    return FormatText("{0:00}:{1:00}:{2:00}", left.Days() * 24 + left.Hours(), left.Minutes(), left.Seconds());
}

} // namespace Advertising::Garage::GarageAds

using namespace Advertising::Garage;

void GarageAdsUI::Describe(Fields& fields)
{
    fields.Add("_labelTimer", _labelTimer);
    fields.Action("ViewAds", &GarageAdsUI::ViewAds);
}

void GarageAdsUI::OnUpdate()
{
    _labelTimer->SetText(GarageAds::GetTimerText());
    Object().Get<Button>()->SetInteractable(GarageAds::IsAvailable());
    // Looked up on the first update and then kept. ViewsDone can come before that, which is why it
    // tests for null.
    if (!_anim)
        _anim = Object().GetInChildren<TweenScale>();
    _anim->SetEnabled(GarageAds::IsAvailable());
}

void GarageAdsUI::ViewAds()
{
    using namespace Scripts::Advertising;
    // Checked again at the click, because the button's state is only as fresh as its last update.
    if (GarageAds::IsAvailable())
        // The prize is paid also when the garage has gone meanwhile.
        AdvertisingViewer::Singleton()->PrepareToShow(
            AdViewCategory::FREE_CURRENCY, {Tracked::Process(), [button = Ref<GarageAdsUI>(this)] {
                                                // While the button exists, its own ViewsDone is
                                                // used, since that also puts the scale right.
                                                if (button)
                                                    button->ViewsDone();
                                                else
                                                    GarageAds::ViewsDone();
                                            }});
}

void GarageAdsUI::ViewsDone()
{
    // If this payment fails, the advert stays available and the next OnUpdate switches the pulse
    // on again.
    GarageAds::ViewsDone();
    // The pulse may stop half way; the button rests at its own size.
    if (_anim) {
        _anim->SetEnabled(false);
        _anim->Object().SetLocalScale(Vec3(1));
    }
    Object().SetLocalScale(Vec3(1));
}

// The count cannot fall below 0: 2 becomes 1, while 0 is left alone and nothing is sent.
void ViewVideoButton::OnEnable()
{
    constexpr char field[] = "FreeRespawnPlayer";
    if (Preferences::GetInt(field) < 1)
        return;
    Preferences::SetInt(field, Preferences::GetInt(field) - 1);
    // Only the field's name is passed, so the new count must be stored before this call.
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({field});
}
