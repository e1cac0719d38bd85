/*
 * Holds what the server has on record about offers, the crystal marathon and tried items, and
 * answers from it whether an offer or the booster is running. The Load routines fill the records,
 * and the other methods only read them. The end of an offer or of the booster is compared with the
 * server's time at each question, but the banner follows only when CheckOffers is called.
 */
#include "game/core/config/config_readers.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/shop/offers/booster.h"
#include "game/shop/offers/offer.h"
#include "game/shop/offers/offer_banner_activator.h"
#include "game/shop/sales/test_items_by_category.h"
#include "game/shop/server_record.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace {

constexpr char boosterEndKey[] = "QuazzleBaffEnd";

struct Records {
    ServerRecord offers{"GetOffers", "SetOffers"};
    ServerRecord crystalHistory{"MarathonCrystalGet", "MarathonCrystalSet"};
    ServerRecord triedItems{"TryItemGet", "TryItemSet"};
};

/// As the server last gave them: they go with the world.
Records& Stored()
{
    struct Held final : System {
        Records records;
    };
    return World::Use<Held>().records;
}

// A missing or unreadable date becomes a default DateTime instead of an error, so callers can
// compare it without a check.
DateTime DateOf(std::string_view text) { return DateTime::TryParse(text).value_or(DateTime()); }

} // namespace

Routine TestItemsByCategory::DownloadData() { return Stored().triedItems.Load(); }
const Json& TestItemsByCategory::Data() { return Stored().triedItems.data; }
Routine OfferCrystal::LoadHistoryData() { return Stored().crystalHistory.Load(); }
Routine Offer::LoadData() { return Stored().offers.Load(); }

bool Offer::HaveActiveOffers()
{
    // One running offer is enough. The comparison is strict: an offer whose end equals the
    // server's time is already over.
    return std::ranges::any_of(Stored().offers.data["Items"].Elements(),
        [](const Json& offer) { return GetServerDateTime::dtm < DateOf(offer["End"].AsText()); });
}

void OfferBannerActivator::OnStart()
{
    instance = this;
    CheckOffers();
}

void OfferBannerActivator::CheckOffers()
{
    // May be called before a banner has started; it then does nothing, and OnStart makes up for
    // it.
    if (instance)
        instance->banner->SetActive(Offer::HaveActiveOffers());
}

namespace BoosterOfQuazzle {

QuazzleBaff& QuazzleBaff::Instance()
{
    struct Held final : System {
        QuazzleBaff booster;
    };
    return World::Use<Held>().booster;
}

void QuazzleBaff::Init()
{
    if (std::exchange(initialized, true))
        return;
    // The end date has to be read before IsActive is asked below, as that compares against this
    // field.
    dateEnd = DateOf(Preferences::GetString(boosterEndKey));
    gold = PropManager::GetConfigInt("BoosterOfQuazzleGold");
    experience = PropManager::GetConfigInt("BoosterOfQuazzleExp");
    if (IsActive()) {
        // The counter only removes the stored date when the time is up. The bonus itself stops
        // without it, because IsActive compares the times anew at each call.
        DateManager::Instance()->SetTimeCounter(
            TimeCounterType::QuazzleBaff, dateEnd, {this, [] { Preferences::DeleteKey(boosterEndKey); }});
    }
}

bool QuazzleBaff::IsActive() const { return GetServerDateTime::dtm < dateEnd; }

int QuazzleBaffFinishPanel::GetBoosterGold()
{
    return QuazzleBaff::Instance().IsActive() ? QuazzleBaff::Instance().gold : 0;
}

int QuazzleBaffFinishPanel::GetBoosterExp()
{
    return QuazzleBaff::Instance().IsActive() ? QuazzleBaff::Instance().experience : 0;
}

} // namespace BoosterOfQuazzle
