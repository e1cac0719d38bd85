/*
 * Decides when adverts are due around a match, from configured limits and from counters kept in
 * the preferences. Before a battle, a counter of battles says when to propose an advert, and a
 * flag in memory holds the bonus until it is paid or the battle is abandoned. After a match, one
 * check tells whether the result qualifies for the reward-multiplying advert, and another whether
 * a skippable advert comes before the next scene. The two sides meet in ShowADSReminder, which
 * gives way to a proposal that is due.
 */
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/time/server_date_time.h"
#include "game/player_data/fields/field.h"
#include "game/services/adverts/advertisement_buff.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/services/adverts/after_match_ads_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/purchases/purchase_controller.h"
#include "game/story/training.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

using PropManager::GetConfigInt;

namespace {

constexpr char PREFS_KEY[] = "BattlesWithoutProposal", KONFIG_KEY[] = "BattlesToAdvProposal";
constexpr char allowanceDateKey[] = "SkippingAdsDate", allowanceCountKey[] = "SkippingAdsDayCount";

// Kept in memory only, so a bonus that was not used is lost when the game is closed.
bool advWasWatched = false;
Subscription onAbandoned = Subscription::None;

/// The windows of the reward-multiplying advert, read once a run. -1 is not read yet.
struct AdsLimits final : System {
    int _minExpForAds = -1, _maxExpForAds = -1, _minGoldForAds = -1, _maxGoldForAds = -1;
};

// The member pointer picks which limit is cached, so one function serves all four. A limit
// configured as -1 looks unread and is fetched again on each call.
int Limit(int AdsLimits::* limit, std::string_view key, std::string_view logName)
{
    int& cached = World::Use<AdsLimits>().*limit;
    if (cached == -1) {
        cached = GetConfigInt(key);
        Log::Info("{}{}", logName, cached);
    }
    return cached;
}

// Fractions count: 36 hours are 1.5 days.
double DaysSince(DateTime date) { return (GetServerDateTime::dtm - date).TotalDays(); }

// Each count also renews the date, so the allowance is measured from the latest advert: after one
// at 10:00 and one at 20:00, the wait runs from 20:00.
void StoreAllowance(int used)
{
    Preferences::SetString(allowanceDateKey, GetServerDateTime::DateForSQL());
    Preferences::SetInt(allowanceCountKey, used);
}

} // namespace

bool AdvertisementBuff::NeedToShowProposal()
{
    const int period = GetConfigInt(KONFIG_KEY);
    // Turns the proposal off, and keeps the remainder below from dividing by zero.
    if (period < 1)
        return false;
    // With a period of 3, a count of 0 is due, 1 and 2 are not, and 3 wraps to 0 and is due again.
    // The wrapped count is stored, so asking again before the next battle gives the same answer.
    const int battles = Preferences::GetInt(PREFS_KEY) % period;
    Preferences::SetInt(PREFS_KEY, battles);
    return battles == 0;
}

void AdvertisementBuff::BattleEntered()
{
    Preferences::SetInt(PREFS_KEY, Preferences::GetInt(PREFS_KEY) + 1);
    // Dropping the former subscription first leaves one handler, however many battles are entered
    // in a row.
    Events::OnMatchAbandoned.Unsubscribe(onAbandoned);
    onAbandoned = Events::OnMatchAbandoned.Subscribe(Tracked::Process(), [] { RewardReceived(); });
}

void AdvertisementBuff::AdvertisementWatched() { advWasWatched = true; }

bool AdvertisementBuff::BonusActive() { return advWasWatched; }

// Also runs from the abandon handler, which thereby ends its own subscription.
void AdvertisementBuff::RewardReceived()
{
    advWasWatched = false;
    Events::OnMatchAbandoned.Unsubscribe(onAbandoned);
}

AfterMatchAdsController& AfterMatchAdsController::Singleton()
{
    static AfterMatchAdsController controller;
    return controller;
}

void AfterMatchAdsController::CheckForGoodExpAndGold(int expReward, int gold)
{
    // Both ends belong to the window: with limits 10 and 50, rewards of 10 and 50 both fit.
    const bool expFits = Limit(&AdsLimits::_minExpForAds, "MinExpForADS", "MIN_EXP_FOR_ADS: ") <= expReward
        && expReward <= Limit(&AdsLimits::_maxExpForAds, "MaxExpForADS", "MAX_EXP_FOR_ADS: ");
    const bool goldFits = Limit(&AdsLimits::_minGoldForAds, "MinGoldForADS", "MIN_GOLD_FOR_ADS: ") <= gold
        && gold <= Limit(&AdsLimits::_maxGoldForAds, "MaxGoldForADS", "MAX_GOLD_FOR_ADS: ");
    // The allowance is asked only when both rewards fit. That order matters, because
    // CanShowRewardedAd may reset the stored count.
    IsGoodExp = expFits && goldFits && CanShowRewardedAd() && !ModeController::isBattleRoyale;
    Log::Info("CheckForGoodExpAndGold    exp: {}  gold: {}   IsGoodExp: {}   expcheck: {}   goldcheck: {}", expReward,
        gold, IsGoodExp, expFits, goldFits);
}

bool AfterMatchAdsController::CanShowRewardedAd()
{
    const std::optional<DateTime> last = DateTime::TryParse(Preferences::GetString(allowanceDateKey));
    // Without a readable date, or within the day, the count decides: with 5 allowed, 4 used still
    // permits one and 5 used does not.
    if (!last || !GetServerDateTime::IsNextDay(*last))
        return Preferences::GetInt(allowanceCountKey) < GetConfigInt("SkippedAdsCount");
    // The day has passed: the count starts anew, and the date is stamped now.
    StoreAllowance(0);
    return true;
}

void AfterMatchAdsController::RegisterRewardedAd()
{
    if (Training::BasicTrainingInProgress())
        AnalyticsManager::Event("GROUP_TRAINING_BATTLE", "ADS_MULTIPLIED_REWARD");
    StoreAllowance(Preferences::GetInt(allowanceCountKey) + 1);
}

bool AfterMatchAdsController::ShowADSReminder() const
{
    // No reminder when the next battle will propose an advert itself, so the player is not asked
    // twice in a row. That question comes last, as it writes to the preferences.
    return IsGoodExp && !IsRewardMiltiplyViуwed && !AdvertisementBuff::NeedToShowProposal();
}

void AfterMatchAdsController::Show(Callback<> sceneLoadCallback)
{
    using namespace Scripts::Advertising;
    // Counted before the check, so with a frequency of 3 the third, sixth and ninth calls can show
    // an advert.
    ++ViewsCount;
    Log::Info("AfterMatchAdsController   Show  try ads");
    IsAftermatchAdViуwed = CheckSkippingAds();
    if (IsAftermatchAdViуwed) {
        // The same callback serves both outcomes. ShowSkipping runs exactly one of them, so the
        // scene is loaded once.
        AdvertisingViewer::Singleton()->ShowSkipping(
            AdViewCategory::FIVE_DAYS_WITHOUT_DONATE, sceneLoadCallback, sceneLoadCallback);
    } else {
        Log::Info("AfterMatchAdsController   sceneLoadCallback");
        sceneLoadCallback();
    }
    Log::Info("AfterMatchAdsController   Show   success");
}

bool AfterMatchAdsController::CheckSkippingAds() const
{
    const int frequency = GetConfigInt("SkippedAdsFrequency");
    // A frequency below 1 turns these adverts off and must be tested before the remainder is
    // taken.
    if (IsRewardMiltiplyViуwed || frequency < 1 || ViewsCount % frequency != 0)
        return false;
    const DateTime firstSession = SynchronizationDb::UserInfo::Instance().FirstSession();
    Log::Info("FirstSession{}", firstSession.ToString());
    // Spares new players: with 7 days configured, a first session 6.5 days ago still gives false.
    if (DaysSince(firstSession) < GetConfigInt("SkippedAdsRegDays")) {
        Log::Info("CheckSkippingAds false by reg days");
        return false;
    }
    // A recent purchase holds these adverts back for the configured number of days.
    if (const DateTime purchase = PurchaseController::LastPurchaseDate();
        DaysSince(purchase) < GetConfigInt("SkippedAdsDonateDays")) {
        Log::Info("lastPurchaseDate {}", purchase.ToString());
        return false;
    }
    Log::Info("CheckSkippingAds true");
    return true;
}
