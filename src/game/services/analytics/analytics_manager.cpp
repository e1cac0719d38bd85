/*
 * Turns what happens in the game into named events with parameters and passes each through Send to
 * the registered adapters. The session and match counts live in the preferences, while wins,
 * losses and streaks live in AnalyticsData. EventMatchStarted raises the match count and
 * EventMatchCompleted reads it, so they have to be called in that order for their numbers to
 * agree. Events that depend on elapsed time run as routines or time counters of the DateManager.
 */
#include "game/services/analytics/analytics_manager.h"

#include "game/character/armor/armor_controller.h"
#include "game/combat/hud/inventory.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/debug_gv.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/match/rating_controller.h"
#include "game/match/virtual_player.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/weapon_data.h"
#include "game/player_data/user_data.h"
#include "game/rewards/prize_manager.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/services/analytics/analytics_data.h"
#include "game/shop/purchases/purchase_controller.h"
#include "game/shop/sales/user_item_sale.h"
#include "game/shop/shop_purchase_manager.h"
#include "game/social/squads/group_controller.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

#include <algorithm>
#include <stdexcept>

namespace AnalyticsManager {
namespace {

constexpr char PREFS_MATCH_COUNT[] = "AnalyticsMatchCount", PREFS_SESSION_COUNT[] = "AnalyticsSessionCount";
constexpr char PREFS_PREVIOUS_GAME_DATE[] = "AnalyticsPreviousGameDate",
               PREFS_CROSS_SESSION_TIMER[] = "CrossSessionTimerState";
constexpr int EVENTABLE_MATCH_COUNT = 20, EVENTABLE_FIRST_MATCH_COUNT = 3;
// Minutes, in rising order. The preferences store an index into this array, so inserting or
// removing an entry shifts the progress of existing players.
constexpr int _crossSessionMinutes[] = {1, 3, 5, 10, 15, 20, 25, 30, 35, 40, 50, 60};
/// In game time: both stop while the game is paused.
constexpr float _waitSessionTimer = 60, _logEquipTimer = 1;

/// They go with the world, as the routines that wait for them do.
struct Adapters final : System {
    std::vector<std::shared_ptr<BaseAnalyticsAdapter>> _adapters;
};

std::vector<std::shared_ptr<BaseAnalyticsAdapter>>& TheAdapters() { return World::Use<Adapters>()._adapters; }

// Appends the session number, level and score to the caller's own parameters, which stay in front.
Parameters WithPlayer(Parameters parameters)
{
    parameters.push_back({"SessionNumber", GetSessionCount()});
    parameters.push_back({"PlayerLVL", Preferences::GetInt("Level")});
    parameters.push_back({"PlayerXPCount", Preferences::GetInt("Score")});
    return parameters;
}

// Zero is a real value and is passed on; only a negative number means that the value was not
// given.
void AddIfGiven(Parameters& parameters, std::string name, int value)
{
    if (value >= 0)
        parameters.push_back({std::move(name), value});
}

Routine WaitAdaptersReady()
{
    for (const auto& adapter : TheAdapters())
        adapter->Init();
    Log::Info("AnalyticsManager wait for all adapters ready...");
    // The base class never sets IsReady, so each adapter has to do so itself, in Init or later.
    // The list is read afresh at each check: an adapter added during the wait would be waited for
    // without having had its Init called here.
    co_await Until([] { return std::ranges::all_of(TheAdapters(), &BaseAnalyticsAdapter::IsReady); });
    onInitialized.Raise();
}

// The name is taken by value so that the coroutine keeps its own copy for as long as it runs. The
// wait comes before the event, so the first one, with SessionTime 1, is sent after a full minute.
Routine SessionTimer(std::string eventName)
{
    for (int minutes = 1;; ++minutes) {
        co_await Seconds(_waitSessionTimer);
        Event(eventName, "SessionTime", minutes);
    }
}

void CrossSessionTimer()
{
    // The stored number is the index of the first mark not yet reached. With 2 stored, counters
    // are set for 5 minutes (300 seconds) up to 60 minutes (3600 seconds); with 12 stored, none
    // are left to set. The lambda captures the mark by value because it runs after the loop has
    // moved on.
    for (int mark = std::max(Preferences::GetInt(PREFS_CROSS_SESSION_TIMER), 0);
        mark < std::ssize(_crossSessionMinutes); ++mark) {
        const auto reached = [mark] {
            Event("InGameTime", "Time", _crossSessionMinutes[mark]);
            Preferences::SetInt(PREFS_CROSS_SESSION_TIMER, mark + 1);
        };
        DateManager::Instance()->SetTimeCounter(
            60.f * static_cast<float>(_crossSessionMinutes[mark]), {Tracked::Process(), reached});
    }
}

Routine LogBattleEquip()
{
    for (const std::string& weapon : WeaponData::Instance().GetAllActiveWeapons()) {
        co_await Seconds(_logEquipTimer);
        EventItemUse(weapon);
    }
    // The armour worn once the weapons are logged, a few seconds into the match.
    std::vector<std::string> pieces;
    // The ids are copied before the next wait, so a change of armour during the waits below cannot
    // disturb the loop.
    for (const auto& piece : ArmorSystem::ArmorController::Instance()->GetEquippedItems())
        pieces.push_back(piece->ItemId);
    for (const std::string& piece : pieces) {
        co_await Seconds(_logEquipTimer);
        EventItemUse(piece);
    }
}

void ReportMostUsedWeapon(MatchResult result)
{
    size_t slot = 0;
    // The counter's position is used as the index into currentWeapons, so both have to keep the
    // same slot order. On a tie the first slot wins: counters 2, 5, 5 give slot 1. Without an
    // inventory, or with all counters equal, it is slot 0.
    if (const Ref<Inventory> inventory = SceneObject::FindComponent<Inventory>(Inactive::Include))
        slot = static_cast<size_t>(
            std::ranges::max_element(inventory->GunUsageCounters) - inventory->GunUsageCounters.begin());
    const std::string& held = WeaponData::Instance().currentWeapons[slot];
    // A slot that holds no weapon is reported with an empty name instead of the marker.
    const std::string gun = held == WeaponData::none ? std::string() : held;
    Send("GUN_WIN_RATE",
        {{"GUN", gun}, {"UPGRADE", PropManager::GetBlockModification(gun)}, {"EndType", EnumName(result)}});
}

// A result other than a win or a loss leaves the rate alone but still goes to GetNewStreak, where
// it ends a run of wins or losses. Saving is left to the caller.
void RecordOnlineResult(MatchResult result)
{
    AnalyticsData::WinRate& rate = AnalyticsData::Rate();
    if (result == MatchResult::Win) {
        ++rate.WinTotal;
        ++rate.WinOnLevel;
    } else if (result == MatchResult::Lose) {
        ++rate.LoseTotal;
        ++rate.LoseOnLevel;
    }
    // The back ends know this key with a Cyrillic first letter.
    if (const AnalyticsData::EndedStreak streak = AnalyticsData::GetNewStreak(result); !streak.event.empty())
        Send(streak.event, {{"\u0435vent_count", streak.count}, {"Weight", streak.length}});
    ReportMostUsedWeapon(result);
}

// One event shape for both kinds of purchase: priceType is the name of the currency type for a
// price in game currency, and the real currency's code for an in-app purchase.
void BuyAll(PrizeType buyType, CurrencyAnalyticsType currencyType, std::string_view priceType, double price)
{
    Send("BuyAll",
        {{"BuyType", EnumName(buyType)}, {"CurrencyType", EnumName(currencyType)}, {"PriceType", priceType},
            {"Price", price}});
}

} // namespace

void AddAdapter(std::shared_ptr<BaseAnalyticsAdapter> adapter) { TheAdapters().push_back(std::move(adapter)); }

void Initialization()
{
    // With no adapters the event is raised inside this call, so listeners have to subscribe before
    // it.
    if (TheAdapters().empty())
        onInitialized.Raise();
    else
        DateManager::Instance()->Run(WaitAdaptersReady());
}

int GetSessionCount() { return Preferences::GetInt(PREFS_SESSION_COUNT); }

int GetMatchCount() { return Preferences::GetInt(PREFS_MATCH_COUNT); }

void NewGameSession()
{
    CrossSessionTimer();
    // The count is still the old one here, 0 in the very first run, and is raised only at the end.
    // During that first run GetSessionCount then gives 1, which EventMatchCompleted relies on.
    DateManager::Instance()->Run(SessionTimer(GetSessionCount() == 0 ? "FirstSession" : "Session"));
    const std::optional<DateTime> previous = DateTime::TryParse(Preferences::GetString(PREFS_PREVIOUS_GAME_DATE));
    // The old date has to be read before the new one replaces it below. A gap of 7 days or more
    // sends the event; a shorter gap, or a stored text that is not a date, sends nothing.
    if (previous && (GetServerDateTime::dtm - *previous).TotalDays() >= 7)
        Event("NewUser");
    Preferences::SetString(PREFS_PREVIOUS_GAME_DATE, GetServerDateTime::DateForSQL());
    Preferences::SetInt(PREFS_SESSION_COUNT, GetSessionCount() + 1);
}

void Send(std::string_view newEvent, const Parameters& parameters)
{
    DebugGV::Log(DebugGV::Type::ANALYTICS, "AnalyticsManager event: " + std::string(newEvent));
    // IsReady is not consulted, so an adapter also receives events that are sent before it is
    // ready.
    for (const auto& adapter : TheAdapters())
        adapter->Event(newEvent, parameters);
}

void EventFirstMatches(std::string_view newEvent, const Parameters& parameters)
{
    // The count rises when a match starts, so events during the third match still pass and those
    // of the fourth do not.
    if (GetMatchCount() <= EVENTABLE_FIRST_MATCH_COUNT)
        Send(newEvent, parameters);
}

void EventMatchStarted(GameMode mode, std::string_view)
{
    // The number of the match now starting. With 19 counted, "StartMatch_20" is sent; with 20
    // counted, no numbered event is.
    const int number = GetMatchCount() + 1;
    if (number <= EVENTABLE_MATCH_COUNT)
        Event("StartMatch_" + ToText(number), "PlayMode", EnumName(mode));
    if (GroupSystem::GroupController::Instance().GetMyState() != GroupSystem::GroupState::SOLO)
        Event("SquadPlayMatch", "PlayMode", EnumName(mode));
    DateManager::Instance()->Run(LogBattleEquip());
    Preferences::SetInt(PREFS_MATCH_COUNT, number);
}

void EventMatchCompleted(MatchResult result, GameMode mode, std::string_view)
{
    // An offline match leaves the win-rate record unchanged. The save comes after this step so
    // that it carries the new result.
    if (ModeController::isOnline)
        RecordOnlineResult(result);
    AnalyticsData::Save();
    // The start of this match has already raised the count, so this is the match's own number and
    // "EndMatch_5" pairs with "StartMatch_5".
    const int number = GetMatchCount();
    if (number == 1 && (result == MatchResult::Win || result == MatchResult::Lose))
        Event(result == MatchResult::Win ? "Match01Win" : "Match01Loss");
    if (GetSessionCount() == 1)
        Event("FirstSessionPlayMatch", "EndType", EnumName(result));
    MatchEventHelper("PlayMatch", result, mode);
    if (number <= EVENTABLE_MATCH_COUNT)
        MatchEventHelper("EndMatch_" + ToText(number), result, mode);
}

void MatchEventHelper(std::string_view eventToFire, MatchResult Result, GameMode Mode)
{
    Send(eventToFire, {{"PlayMode", EnumName(Mode)}, {"EndType", EnumName(Result)}});
}

void EventLevelUp(int level)
{
    using ShopPurchaseManager::GetSpended;
    // A reference to the live record, so the event has to be sent before ResetOnLevel clears the
    // level's counters. Both rates are wins per loss, not a share of matches: 6 wins and 4 losses
    // give 1.5.
    const AnalyticsData::WinRate& rate = AnalyticsData::Rate();
    Send("PlayerLVLUp",
        {{"Number", level}, {"SoftCount", Currency::Coins.GetUserBalance()},
            {"SoftCountSpend", GetSpended(CurrencyType::COINS)}, {"HardCount", Currency::Energy.GetUserBalance()},
            {"HardCountSpend", GetSpended(CurrencyType::ENERGY)}, {"SpecialCount", Currency::Key.GetUserBalance()},
            {"SpecialCountSpend", GetSpended(CurrencyType::KEY)}, {"WinRate", rate.GetTotal()},
            {"LWLWinRate", rate.GetOnLevel()}, {"SessionNumber", GetSessionCount()},
            {"IAPCount", PurchaseController::Purchases().size()}, {"MatchCount", rate.WinTotal + rate.LoseTotal},
            {"WinCount", rate.WinTotal}, {"DeffCount", rate.LoseTotal},
            {"MMR", RatingController::Instance().PlayerRating()}});
    AnalyticsData::ResetOnLevel();
}

void EventNewProgress()
{
    // One flag fills both members, so NewAccount and NewDeviceID never differ.
    const int isNew = DataTransfer::UserData::IsNewUser ? 1 : 0;
    Send("UserAcc", {{"NewProgress", 1}, {"NewAccount", isNew}, {"NewDeviceID", isNew}});
}

void EventItemUpgrade(std::string_view itemName, int itemLevel)
{
    Send("ItemUpgrade", WithPlayer({{"ItemLVL", itemLevel}, {"IDname", itemName}}));
}

void EventItemGet(std::string_view itemName, CurrencyLogCategory log)
{
    Send("ItemGet",
        WithPlayer(
            {{"Sorce", EnumName(log)}, {"IDname", itemName}, {"Type", EnumName(PrizeManager::GetItemType(itemName))}}));
}

void EventItemUse(std::string_view itemName)
{
    Send("ItemGet",
        WithPlayer({{"IDname", itemName}, {"Type", EnumName(PrizeManager::GetItemType(itemName))},
            {"ItemLVL", PropManager::GetBlockModification(itemName)}, {"WinRate", AnalyticsData::Rate().GetTotal()}}));
}

void EventConsumeItem(std::string_view itemId) { Send("ItemDestroy", WithPlayer({{"IDname", itemId}})); }

void EventBuyOffer(std::string_view inAppId) { Send("BuyOffers", WithPlayer({{"IDname", inAppId}})); }

void EventBuyItem(std::string_view productId, const Price& price)
{
    // The price has to carry a currency, which is dereferenced here.
    BuyAll(PrizeManager::GetItemType(productId), price.Currency->GetAnalyticsType(), EnumName(price.Currency->Type),
        price.Value);
}

void EventAddCurrency(CurrencyLogCategory, int, const Currency&) {}

void EventConsumeCurrency(CurrencyLogCategory, int, const Currency&) {}

void EvenBuyIAP(const IAP_ItemData& iap)
{
    constexpr const char* firstPurchases[] = {"FirstIAP", "SecondIAP", "ThirdIAP"};
    Event(iap.itemId);
    if (!ItemSale::GunSale::GetAllOffers().empty())
        Event("RentOfferBuy");
    // The new purchase has to be in the list already: size 1 picks "FirstIAP" and size 3
    // "ThirdIAP". An empty list or a fourth purchase sends none of the three.
    if (const size_t count = PurchaseController::Purchases().size(); count >= 1 && count <= std::size(firstPurchases))
        Event(firstPurchases[count - 1], "IDname", iap.itemId);

    const double price = PurchaseController::Instance().GetInAppRealPrice(iap.itemId);
    const std::string code = PurchaseController::Instance().GetInAppRealCurrencyCode(iap.itemId);
    const Currency& reward = Currency::Get(iap.reward_type);
    // A reward without an analytics type skips only the event named after its currency; the BuyAll
    // below is sent for it too.
    if (reward.GetAnalyticsType() != CurrencyAnalyticsType::None) {
        Send("Buy" + EnumName(reward.GetAnalyticsType()),
            WithPlayer(
                {{"IDname", iap.itemId}, {"PriceType", EnumName(reward.Type)}, {"Value", ToText(price) + " " + code}}));
    }
    BuyAll(iap.reward_type, CurrencyAnalyticsType::Real, code, price);

    Preferences::SetString("LastBuy", GetServerDateTime::DateForSQL());
    Preferences::SetString("LastDonate", GetServerDateTime::DateForSQL());
    // The call is given only the key, so the date has to be stored before it.
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({"LastDonate"});
}

void EventViewADS(Scripts::Advertising::AdViewCategory adsCategory)
{
    using enum Scripts::Advertising::AdViewCategory;
    const auto opened = [](const char* type) { Event("PlayerAdvOpen", "AdvType", type); };
    // A new category needs a case here, or viewing its advert throws. The two trial categories
    // share one type, so the event does not tell armour from guns.
    switch (adsCategory) {
    case SKIPPABLE: return Event("AdvOpen");
    case MULTIPLE_BATTLE_REWARD: return opened("MultiplaerMatchReward");
    case SWITCH_MISSION: return opened("TaskRefreshAdv");
    case ARENA_RESPAWN: return opened("ArenaReliveAdv");
    case FAST_RESPAWN: return opened("ReliveAdv");
    case FREE_CURRENCY: return opened("FreeCurrency");
    case TEST_ARMOR_BY_ADS:
    case TEST_GUN_BY_ADS: return opened("TestItemAdv");
    case MATCH_START: return opened("StartMatchReward");
    default: throw std::out_of_range("adsCategory: " + ToText(static_cast<int>(adsCategory)) + " has no advert type");
    }
}

void EventGetMarathonReward(int day, PrizeType rewardType, int rewardCount)
{
    Send("GetMarafonReward", {{"DayNumber", day}, {"RewardType", EnumName(rewardType)}, {"RewardCount", rewardCount}});
}

void EventSoftTask(
    std::string_view newEvent, std::string_view name, PrizeType rewardType, int rewardCount, int adRefresh)
{
    Parameters parameters{{"Name", name}, {"RewardType", EnumName(rewardType)}, {"RewardCount", rewardCount}};
    // An adRefresh of 0 is sent as 0, while -1 leaves the member out.
    AddIfGiven(parameters, "AdvRefresh", adRefresh);
    Send(newEvent, parameters);
}

void EventVip(std::string_view newEvent, int vipLevel, int upLevel, int price)
{
    Parameters parameters = WithPlayer({{"VipLVL", vipLevel}});
    // With upLevel 2 and price -1 the event holds VipLVL, the three player values and UpgradeLVL,
    // but no CurrencyPrice.
    AddIfGiven(parameters, "UpgradeLVL", upLevel);
    AddIfGiven(parameters, "CurrencyPrice", price);
    Send(newEvent, parameters);
}

} // namespace AnalyticsManager
