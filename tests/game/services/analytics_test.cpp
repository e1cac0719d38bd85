/*
 * Checks what the game reports to analytics by registering an adapter that writes every event it
 * receives into one string, calling AnalyticsManager or the shop, and comparing the whole text.
 * The order of events and parameters is therefore part of each expectation, and an extra event
 * fails as surely as a missing one. Inputs are shared state that a test sets before sending:
 * counters in Preferences, the rate and streak held by AnalyticsData, ModeController::isOnline and
 * the server clock. Other tests call AnalyticsData::GetNewStreak directly or read the stored
 * counters and dates back.
 */
#include "game/core/mode_controller.h"
#include "game/core/time/server_date_time.h"
#include "game/match/virtual_player.h"
#include "game/player_data/items/weapon_data.h"
#include "game/rewards/prize.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/services/analytics/analytics_data.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/purchases/purchase_controller.h"
#include "platform/base/enum_names.h"
#include "platform/storage/preferences.h"
#include "support/game_test.h"
#include "support/online_game_test.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Scripts::Advertising::AdViewCategory;
using AnalyticsEventTest = GameTest;
using PurchaseAnalyticsTest = OnlineGameTest;

/// Writes each event as its name and its parameters, in the order they were given.
struct Recorder final : BaseAnalyticsAdapter {
    // Values are written as compact JSON, so text keeps its quotes and numbers stay bare:
    // Name="kill_5" but RewardCount=30. The tests can thus tell a number from the same digits sent
    // as text.
    void Event(std::string_view newEvent, const std::vector<Json::Member>& parameters) override
    {
        sent += std::string(newEvent);
        for (const Json::Member& parameter : parameters)
            sent += " " + parameter.name + "=" + parameter.value.ToCompactString();
        // The separator follows the last event too, so expected strings end in "; ". An event
        // without parameters reads "AdvOpen; ".
        sent += "; ";
    }

    std::string sent;
};

// The manager and the test share the recorder, which lets the test read or clear the text between
// calls. It has to be registered before the events a test wants to see, and each call returns a
// new one that starts empty.
std::shared_ptr<Recorder> Record()
{
    auto recorder = std::make_shared<Recorder>();
    AnalyticsManager::AddAdapter(recorder);
    return recorder;
}

TEST_F(AnalyticsEventTest, EachAdvertCategorySendsItsTypeOrFailsWithoutSending)
{
    const auto recorder = Record();
    // SKIPPABLE differs from the other sending rows: it has its own event and no AdvType. The last
    // row passes the raw value 4, which must fail in the same way as the named categories without
    // a type.
    const struct {
        AdViewCategory category;
        const char* sent; ///< Null when the category has no advert type.
    } cases[] = {
        {AdViewCategory::MULTIPLE_BATTLE_REWARD, R"(PlayerAdvOpen AdvType="MultiplaerMatchReward"; )"},
        {AdViewCategory::DUBLICATE_REWARD_IN_PRIZE, nullptr},
        {AdViewCategory::SKIPPABLE, "AdvOpen; "},
        {AdViewCategory::SWITCH_MISSION, R"(PlayerAdvOpen AdvType="TaskRefreshAdv"; )"},
        {AdViewCategory::ARENA_RESPAWN, R"(PlayerAdvOpen AdvType="ArenaReliveAdv"; )"},
        {AdViewCategory::FAST_RESPAWN, R"(PlayerAdvOpen AdvType="ReliveAdv"; )"},
        {AdViewCategory::FREE_CURRENCY, R"(PlayerAdvOpen AdvType="FreeCurrency"; )"},
        {AdViewCategory::FIVE_DAYS_WITHOUT_DONATE, nullptr},
        {AdViewCategory::TEST_ARMOR_BY_ADS, R"(PlayerAdvOpen AdvType="TestItemAdv"; )"},
        {AdViewCategory::TEST_GUN_BY_ADS, R"(PlayerAdvOpen AdvType="TestItemAdv"; )"},
        {AdViewCategory::UNKNOWN, nullptr},
        {AdViewCategory::MATCH_START, R"(PlayerAdvOpen AdvType="StartMatchReward"; )"},
        {static_cast<AdViewCategory>(4), nullptr},
    };
    for (const auto& [category, sent] : cases) {
        // Cleared so that a row is compared with its own event and not with the text of the rows
        // before it.
        recorder->sent.clear();
        if (sent)
            AnalyticsManager::EventViewADS(category);
        else
            EXPECT_THROW(AnalyticsManager::EventViewADS(category), std::out_of_range);
        // This also runs after an expected throw, so the type has to be looked up before anything
        // is sent. An event that went out and then failed would leave text here.
        EXPECT_EQ(recorder->sent, sent ? sent : "") << static_cast<int>(category);
    }
}

TEST_F(AnalyticsEventTest, OptionalValuesBelowZeroAreLeftOut)
{
    const auto recorder = Record();
    // The stored Level and Score come back as PlayerLVL=4 and PlayerXPCount=120 in the VIP events.
    // The task events below do not carry them.
    Preferences::SetInt("Level", 4);
    Preferences::SetInt("Score", 120);
    AnalyticsManager::EventVip("VipGet", 2, -1, -1);
    // Zero is a real value and is sent as UpgradeLVL=0, while the -1 in the same place one line
    // above leaves the parameter out. A test for "greater than zero" in the sender would lose it.
    AnalyticsManager::EventVip("VipClose", 0, 0, -1);
    AnalyticsManager::EventSoftTask("DayTaskOpen", "kill_5", PrizeType::GOLD, 30, -1);
    // Differs from the call above in its last argument alone: -1 sends no AdvRefresh, 1 sends
    // AdvRefresh=1.
    AnalyticsManager::EventSoftTask("DayTaskOpen", "kill_5", PrizeType::GOLD, 30, 1);
    EXPECT_EQ(recorder->sent,
        "VipGet VipLVL=2 SessionNumber=0 PlayerLVL=4 PlayerXPCount=120; "
        "VipClose VipLVL=0 SessionNumber=0 PlayerLVL=4 PlayerXPCount=120 UpgradeLVL=0; "
        R"(DayTaskOpen Name="kill_5" RewardType="GOLD" RewardCount=30; )"
        R"(DayTaskOpen Name="kill_5" RewardType="GOLD" RewardCount=30 AdvRefresh=1; )");
}

TEST_F(AnalyticsEventTest, ItemAndOfferEventsNameTheirIdWithTheCommonThree)
{
    const auto recorder = Record();
    // The three stored numbers become SessionNumber, PlayerLVL and PlayerXPCount, which close each
    // of the three events below in that order.
    Preferences::SetInt("AnalyticsSessionCount", 2);
    Preferences::SetInt("Level", 6);
    Preferences::SetInt("Score", 900);
    AnalyticsManager::EventBuyOffer("offer_starter");
    AnalyticsManager::EventConsumeItem("Medkit");
    // An upgrade puts ItemLVL ahead of IDname, unlike the other two events, whose id comes first.
    AnalyticsManager::EventItemUpgrade("AK", 3);
    EXPECT_EQ(recorder->sent,
        R"(BuyOffers IDname="offer_starter" SessionNumber=2 PlayerLVL=6 PlayerXPCount=900; )"
        R"(ItemDestroy IDname="Medkit" SessionNumber=2 PlayerLVL=6 PlayerXPCount=900; )"
        R"(ItemUpgrade ItemLVL=3 IDname="AK" SessionNumber=2 PlayerLVL=6 PlayerXPCount=900; )");
}

TEST_F(AnalyticsEventTest, ALevelUpReportsTheRecordAndStartsTheLevelsCountsAgain)
{
    /// Keeps the two ratios of each level-up as a back end reads them.
    struct Ratios final : BaseAnalyticsAdapter {
        void Event(std::string_view, const std::vector<Json::Member>& parameters) override
        {
            for (const Json::Member& parameter : parameters) {
                // Both ratios are collected in the order sent, so each level-up adds two entries:
                // WinRate, then LWLWinRate.
                if (parameter.name == "WinRate" || parameter.name == "LWLWinRate")
                    read.push_back(parameter.value.AsDouble());
            }
        }
        std::vector<double> read;
    };
    const auto recorder = Record();
    const auto ratios = std::make_shared<Ratios>();
    AnalyticsManager::AddAdapter(ratios);
    // Seven wins to two losses give WinRate 7/2 = 3.5, and 2 to 4 on the level give LWLWinRate
    // 0.5. MatchCount is the sum of the totals, 7 + 2 = 9.
    AnalyticsData::Rate() = {.WinTotal = 7, .WinOnLevel = 2, .LoseTotal = 2, .LoseOnLevel = 4};
    AnalyticsManager::EventLevelUp(7);
    EXPECT_EQ(recorder->sent,
        "PlayerLVLUp Number=7 SoftCount=0 SoftCountSpend=0 HardCount=0 HardCountSpend=0 SpecialCount=0 "
        "SpecialCountSpend=0 WinRate=3.5 LWLWinRate=0.5 SessionNumber=0 IAPCount=0 MatchCount=9 WinCount=7 "
        "DeffCount=2 MMR=1000; ");
    EXPECT_EQ(AnalyticsData::Rate().WinTotal, 7);
    // The level's counts go back to zero once reported, while the totals run on, so the next
    // level-up measures its own level afresh.
    EXPECT_EQ(AnalyticsData::Rate().WinOnLevel + AnalyticsData::Rate().LoseOnLevel, 0);

    // Without a loss the ratios are what IEEE division gives.
    AnalyticsData::Rate() = {.WinTotal = 3, .WinOnLevel = 1};
    // With wins and no losses both ratios divide by zero, 3/0 and 1/0, and come out infinite. The
    // third level-up, with everything at zero, divides 0 by 0 and gives NaN.
    AnalyticsManager::EventLevelUp(8);
    AnalyticsData::Rate() = {};
    AnalyticsManager::EventLevelUp(9);
    // Three level-ups with two ratios each. This is an ASSERT because the lines below index the
    // vector up to 5. Entries 2 and 3 belong to level 8, entries 4 and 5 to level 9.
    ASSERT_EQ(ratios->read.size(), 6);
    EXPECT_EQ(ratios->read[2], std::numeric_limits<double>::infinity());
    EXPECT_EQ(ratios->read[3], std::numeric_limits<double>::infinity());
    // NaN compares unequal to everything, itself included, so it takes isnan and not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(ratios->read[4]) && std::isnan(ratios->read[5]));
}

TEST_F(AnalyticsEventTest, OnlyTheFirstTwentyMatchesAreNumberedAndOnlyTheFirstHasAnOutcomeEvent)
{
    // An offline match sends no GUN_WIN_RATE, which the online test below does expect.
    ModeController::isOnline = false;
    const auto recorder = Record();
    const struct {
        int counted; ///< Matches counted before this one starts.
        MatchResult result;
        const char* first; ///< The first match's own outcome event.
    } cases[] = {
        {0, MatchResult::Win, "Match01Win; "},
        {0, MatchResult::Lose, "Match01Loss; "},
        {0, MatchResult::Draw, ""},
        {1, MatchResult::Lose, ""},
        {19, MatchResult::Win, ""},
        {20, MatchResult::Win, ""},
    };
    for (const auto& [counted, result, first] : cases) {
        // Starting a match counts it, so a stored 19 makes this match number 20, the last to be
        // numbered, and a stored 20 makes it 21, which sends PlayMatch alone.
        const int number = counted + 1;
        // PlayMatch and EndMatch share these parameters, so the tail is built once and used for
        // both.
        const std::string end = fmt::format(R"(PlayMode="TeamBattle" EndType="{}"; )", EnumName(result));
        // Only matches 1 to 20 are numbered.
        const std::string sent = number <= 20
            ? fmt::format(
                  R"(StartMatch_{0} PlayMode="TeamBattle"; {1}PlayMatch {2}EndMatch_{0} {2})", number, first, end)
            : "PlayMatch " + end;
        Preferences::SetInt("AnalyticsMatchCount", counted);
        recorder->sent.clear();
        // The start has to come before the completion: it raises the stored count, and the
        // completion reads that count for EndMatch without raising it again.
        AnalyticsManager::EventMatchStarted(GameMode::TeamBattle, "Fort");
        AnalyticsManager::EventMatchCompleted(result, GameMode::TeamBattle, "Fort");
        EXPECT_EQ(recorder->sent, sent) << counted;
        EXPECT_EQ(AnalyticsManager::GetMatchCount(), number);
    }
}

TEST_F(AnalyticsEventTest, AnOnlineMatchReportsAnEndedStreakAndTheWeaponOfTheFirstSlot)
{
    ModeController::isOnline = true;
    // With no weapon in the first slot, GUN_WIN_RATE goes out with an empty name and upgrade 0
    // instead of being dropped.
    WeaponData::Instance().currentWeapons[0] = WeaponData::none;
    Preferences::SetInt("AnalyticsMatchCount", 5);
    // Two wins are already running, so the loss below ends a streak of length 2, reported as
    // Weight=2.
    AnalyticsData::CurrentStreak() = {.Current = 2, .Result = static_cast<int>(MatchResult::Win)};
    std::string key;
    struct Keys final : BaseAnalyticsAdapter {
        // A local struct cannot use the test's own variables, so the name is handed out through a
        // pointer, which must be set before the adapter receives an event.
        void Event(std::string_view newEvent, const std::vector<Json::Member>& parameters) override
        {
            if (newEvent == "Winstreak")
                *key = parameters.at(0).name;
        }
        std::string* key;
    };
    const auto keys = std::make_shared<Keys>();
    keys->key = &key;
    AnalyticsManager::AddAdapter(keys);
    const auto recorder = Record();
    AnalyticsManager::EventMatchCompleted(MatchResult::Lose, GameMode::TeamBattle, "Fort");
    ModeController::isOnline = false;
    EXPECT_EQ(recorder->sent,
        "Winstreak \u0435vent_count=1 Weight=2; "
        R"(GUN_WIN_RATE GUN="" UPGRADE=0 EndType="Lose"; )"
        R"(PlayMatch PlayMode="TeamBattle" EndType="Lose"; EndMatch_5 PlayMode="TeamBattle" EndType="Lose"; )");
    // Checks the UTF-8 bytes, since a Latin e looks identical on screen but would be a different
    // parameter name to whatever reads the events.
    EXPECT_EQ(key, "\xD0\xB5vent_count") << "the first letter is the Cyrillic ie";
    EXPECT_EQ(AnalyticsData::Rate().LoseTotal, 1);
}

TEST_F(AnalyticsEventTest, FirstMatchEventsStopAfterTheThirdMatch)
{
    const auto recorder = Record();
    // Stored counts 0 to 3 send the event and 4 does not, hence four copies from five calls.
    for (int counted = 0; counted <= 4; ++counted) {
        Preferences::SetInt("AnalyticsMatchCount", counted);
        AnalyticsManager::EventFirstMatches("BattleMenuOpen");
    }
    EXPECT_EQ(recorder->sent, "BattleMenuOpen; BattleMenuOpen; BattleMenuOpen; BattleMenuOpen; ");
}

TEST_F(AnalyticsEventTest, AStreakOfTwoOrMoreIsNamedWhenItEnds)
{
    using enum MatchResult;
    const struct {
        // A change of result ends the run, and the new result starts one of length 1. A run of a
        // single result, or of draws, ends without a name, but a draw does end a run of losses.
        std::vector<MatchResult> results;
        const char* event; ///< The last result's.
        // The count is kept by kind. In the last row the streaks ended are two wins, two losses
        // and three wins, so the final Winstreak is number 2, not 3, with length 3.
        int count, length, current;
    } cases[] = {
        {{Win}, "", 0, 0, 1},
        {{Lose}, "", 0, 0, 1},
        {{Win, Win, Lose}, "Winstreak", 1, 2, 1},
        {{Lose, Lose, Lose, Draw}, "Losestreak", 1, 3, 1},
        {{Draw, Draw, Win}, "", 0, 0, 1},
        {{Win, Win, Lose, Lose, Win, Win, Win, Lose}, "Winstreak", 2, 3, 1},
    };
    for (const auto& [results, event, count, length, current] : cases) {
        // The reset clears the counts as well as the current run. Without it the Winstreak from
        // the third row would be added to those of the last.
        AnalyticsData::CurrentStreak() = {};
        AnalyticsData::EndedStreak ended;
        for (const MatchResult result : results)
            ended = AnalyticsData::GetNewStreak(result);
        EXPECT_EQ(ended.event, event) << results.size();
        EXPECT_EQ(ended.count, count) << results.size();
        EXPECT_EQ(ended.length, length) << results.size();
        EXPECT_EQ(AnalyticsData::CurrentStreak().Current, current) << results.size();
        EXPECT_EQ(AnalyticsData::CurrentStreak().Result, static_cast<int>(results.back())) << results.size();
    }
}

TEST_F(AnalyticsEventTest, ASessionSevenDaysOrMoreAfterThePreviousOneReportsAReturningPlayer)
{
    // The server clock is a plain shared value here, so the test can move it and put it back.
    const DateTime now = GetServerDateTime::dtm;
    const struct {
        std::optional<DateTime> previous;
        bool returning;
    } cases[] = {
        {std::nullopt, false},
        {now.AddHours(-24 * 7 + 1), false},
        {now.AddHours(-24 * 7).AddMinutes(-1), true},
    };
    for (const auto& [previous, returning] : cases) {
        GetServerDateTime::dtm = now;
        if (previous) {
            // DateForSQL formats the clock, so the clock is turned back to store an earlier date
            // in the game's own format. It must return to now before the session starts, or no
            // time would seem to have passed.
            GetServerDateTime::dtm = *previous;
            Preferences::SetString("AnalyticsPreviousGameDate", GetServerDateTime::DateForSQL());
            GetServerDateTime::dtm = now;
        } else {
            // With no stored date nothing is sent: the event named NewUser marks a return after a
            // gap, not a first session. A gap of 167 hours is still too short, while 168 hours and
            // a minute is enough.
            Preferences::DeleteKey("AnalyticsPreviousGameDate");
        }
        const int sessions = AnalyticsManager::GetSessionCount();
        const auto recorder = Record();
        AnalyticsManager::NewGameSession();
        EXPECT_EQ(recorder->sent, returning ? "NewUser; " : "") << returning;
        EXPECT_EQ(AnalyticsManager::GetSessionCount(), sessions + 1);
        // The session stores its own date, from which the next session measures the gap.
        EXPECT_EQ(Preferences::GetString("AnalyticsPreviousGameDate"), GetServerDateTime::DateForSQL());
    }
}

TEST_F(PurchaseAnalyticsTest, ARealMoneyPurchaseIsCountedNamedByItsFamilyAndDated)
{
    SetConfig("IAPList_", R"([{"id":"gems", "price":6, "reward":"GEM", "count":30},
        {"id":"coins", "price":12, "reward":"GOLD", "count":500}])");
    PurchaseController& store = PurchaseController::Instance();
    // The catalogue is loaded from the config set above and has to be complete before the store is
    // initialised with it.
    Finish(store.LoadPurchases());
    store.Initialize();
    const auto recorder = Record();
    // A purchase sends four events: its bare id, its place in the sequence (FirstIAP, SecondIAP),
    // the event of its currency, and BuyAll. Value joins the price and the price text, so 6 and "6
    // 元" give "6 6 元".
    store.OnPurchaseSuccess("gems");
    store.OnPurchaseSuccess("coins");
    // The publisher's store gives the price text as its currency code.
    EXPECT_EQ(recorder->sent,
        R"(gems; FirstIAP IDname="gems"; )"
        R"(BuyHardCurrency IDname="gems" PriceType="ENERGY" Value="6 6 元" SessionNumber=0 PlayerLVL=0 PlayerXPCount=0; )"
        R"(BuyAll BuyType="GEM" CurrencyType="Real" PriceType="6 元" Price=6; )"
        R"(coins; SecondIAP IDname="coins"; )"
        R"(BuySoftCurrency IDname="coins" PriceType="COINS" Value="12 12 元" SessionNumber=0 PlayerLVL=0 )"
        R"(PlayerXPCount=0; )"
        R"(BuyAll BuyType="GOLD" CurrencyType="Real" PriceType="12 元" Price=12; )");
    // Both keys receive the server's date, not the device's.
    EXPECT_EQ(Preferences::GetString("LastBuy"), GetServerDateTime::DateForSQL());
    EXPECT_EQ(Preferences::GetString("LastDonate"), GetServerDateTime::DateForSQL());
}

} // namespace
