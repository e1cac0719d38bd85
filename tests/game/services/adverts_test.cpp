/*
 * Checks when adverts are offered, which service plays them, what happens when none can, and how a
 * win streak is reported to analytics. The viewer takes callbacks for each outcome, and most tests
 * turn those calls into a short text of letters, so that one comparison covers which were called,
 * how often and in what order. Limits and periods come from SetConfig, while waiting is done
 * either by running the game with RunFor or by moving the server clock. Some of the code reads its
 * settings or saved times once, so they have to be in place before it starts.
 */
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/time/server_date_time.h"
#include "game/match/virtual_player.h"
#include "game/services/adverts/advertisement_buff.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/services/adverts/after_match_ads_controller.h"
#include "game/services/adverts/garage_ads.h"
#include "game/services/analytics/analytics_data.h"
#include "game/services/analytics/analytics_manager.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "support/online_game_test.h"

namespace {

using namespace Scripts::Advertising;
using AdvertTest = GameTest;
using AnalyticsTest = OnlineGameTest;
using GarageAdvertTest = OnlineGameTest;

// Keeps the event names in order and drops their parameters, so a test can compare a whole
// sequence at once.
struct Recorder final : BaseAnalyticsAdapter {
    void Event(std::string_view newEvent, const std::vector<Json::Member>&) override
    {
        names += std::string(newEvent) + " ";
    }

    std::string names;
};

TEST_F(AdvertTest, WithoutAServiceARewardedAdvertGivesUpAndASkippableOneGoesOn)
{
    std::string calls;
    // Makes a callback that adds its letter to the text. The letter is captured by value because
    // the parameter is gone once this function returns, while the text is shared by reference and
    // has to outlive every callback.
    const auto note = [&](char letter) {
        return Callback<>(Tracked::Process(), [&calls, letter] { calls += letter; });
    };
    AdvertisingViewer::Singleton()->ShowSkipping(AdViewCategory::SKIPPABLE, note('s'), note('x'));
    AdvertisingViewer::Singleton()->PrepareToShow(AdViewCategory::UNKNOWN, note('r'), note('f'), note('e'));
    // The skippable advert has gone on by now, while the rewarded one is still waiting for a
    // service. It gives up between 7 and 8.5 seconds through its third callback, so neither the
    // reward nor the second callback is heard.
    RunFor(7);
    EXPECT_EQ(calls, "s");
    RunFor(1.5);
    EXPECT_EQ(calls, "se");
}

/// A service that plays every advert at once and notes its name for each.
struct InstantAds final : AdsManager {
    std::string ServiceName() const override { return name; }
    bool IsSupportAndReady(AdTypes) const override { return ready; }
    void Init(Callback<>) override {}
    void Show(Callback<> successCallback, Callback<>) override
    {
        *played += name;
        successCallback();
    }
    void ShowSkipped(Callback<> callback) override
    {
        *played += name;
        callback();
    }

    std::string name;
    bool ready = true;
    // Shared by all services of a test, so that the order of play across them is kept in one text.
    // It starts as null and must be set before the first advert is shown.
    std::shared_ptr<std::string> played;
};

TEST_F(AdvertTest, TheFirstReadyServicePlaysEveryCategoryAlsoOnesWithoutAnAnalyticsName)
{
    const auto played = std::make_shared<std::string>();
    const Ref<SceneObject> object = SceneObject::Create("Services");
    auto& services = AdvertisingViewer::Singleton()->_adsServices;
    services.clear();
    // Service a is passed over because it is not ready, b is the first that is, and c must not be
    // reached although it is ready.
    for (const auto& [name, ready] : {std::pair{"a", false}, {"b", true}, {"c", true}}) {
        const Ref<InstantAds> service = object->Add<InstantAds>();
        service->name = name;
        service->ready = ready;
        service->played = played;
        services.push_back(service);
    }
    std::string calls;
    const auto note = [&](char letter) {
        return Callback<>(Tracked::Process(), [&calls, letter] { calls += letter; });
    };
    for (const AdViewCategory category : {AdViewCategory::FREE_CURRENCY, AdViewCategory::DUBLICATE_REWARD_IN_PRIZE,
             AdViewCategory::FIVE_DAYS_WITHOUT_DONATE, AdViewCategory::UNKNOWN}) {
        // Four categories with two adverts each make eight plays by b, and each pair calls back
        // first with r and then with s.
        AdvertisingViewer::Singleton()->PrepareToShow(category, note('r'), note('f'), note('e'));
        AdvertisingViewer::Singleton()->ShowSkipping(category, note('s'), note('x'));
    }
    Step();
    EXPECT_EQ(*played, "bbbbbbbb");
    EXPECT_EQ(calls, "rsrsrsrs");
    // The viewer is a singleton, so its list is emptied here instead of being left with the
    // services of this test.
    services.clear();
}

TEST_F(AdvertTest, TheProposalComesEveryFewBattlesAndAbandoningEndsItsBonus)
{
    using namespace AdvertisementBuff;
    SetConfig("BattlesToAdvProposal", "3");
    // The question is asked before each battle is counted, so the four answers belong to 0, 1, 2
    // and 3 battles entered. With a period of 3, the first and the last are due.
    for (const bool due : {true, false, false, true}) {
        EXPECT_EQ(NeedToShowProposal(), due);
        BattleEntered();
    }
    AdvertisementWatched();
    // Leaving the match takes away the bonus that the watched advert has just given.
    Events::MatchAbandoned();
    EXPECT_FALSE(BonusActive());
    // A period of 0 turns the proposal off.
    SetConfig("BattlesToAdvProposal", "0");
    EXPECT_FALSE(NeedToShowProposal());
}

TEST_F(AdvertTest, TheMultiplierNeedsAGoodMatchAndAnAllowance)
{
    std::string log;
    // Keeps just the lines that report a limit, so other log output cannot upset the comparison at
    // the end.
    const Log::Listener listener{[&](Log::Level, std::string_view line) {
        if (line.find("_FOR_ADS: ") != std::string_view::npos)
            log.append(line).append("|");
    }};
    SetConfig("MinExpForADS", "10");
    SetConfig("SkippedAdsCount", "1");
    AfterMatchAdsController& ads = AfterMatchAdsController::Singleton();
    // The 20 gold lies within the logged limits of 1 and 1000, so experience alone decides here.
    const auto qualifies = [&](int experience) {
        ads.CheckForGoodExpAndGold(experience, 20);
        return ads.IsGoodExp;
    };
    EXPECT_FALSE(qualifies(9));
    // The lower limit is inclusive: 10 is enough and 9 is not.
    EXPECT_TRUE(qualifies(10));
    // With an allowance of 1, a single rewarded advert uses it up, and the same match result no
    // longer qualifies until 24 hours have passed.
    ads.RegisterRewardedAd();
    EXPECT_FALSE(qualifies(10));
    GetServerDateTime::dtm = GetServerDateTime::dtm.AddHours(24);
    EXPECT_TRUE(qualifies(10));
    SetConfig("MinExpForADS", "50");
    EXPECT_TRUE(qualifies(10)) << "the windows are read once a run";
    // Five checks were made, but each limit is logged once.
    EXPECT_EQ(log, "MIN_EXP_FOR_ADS: 10|MIN_GOLD_FOR_ADS: 1|MAX_GOLD_FOR_ADS: 1000|MAX_EXP_FOR_ADS: 1000|");
}

// With a frequency of 2 every second exit shows an advert, and a frequency of 0 shows none.
TEST_F(AdvertTest, TheSkippableAdvertComesEveryFewExits)
{
    SetConfig("SkippedAdsRegDays", "0");
    AfterMatchAdsController& ads = AfterMatchAdsController::Singleton();
    int loads = 0;
    for (const auto& [frequency, shown] : {std::pair{"2", false}, {"2", true}, {"2", false}, {"0", false}}) {
        SetConfig("SkippedAdsFrequency", frequency);
        // The callback must run on each exit, with or without an advert, or the player would not
        // get any further. Four exits therefore make four loads.
        ads.Show({Tracked::Process(), [&] { ++loads; }});
        EXPECT_EQ(ads.IsAftermatchAdViуwed, shown);
    }
    EXPECT_EQ(loads, 4);
}

TEST_F(AnalyticsTest, AStreakIsKeptOnTheServerAndReportedWhenItEnds)
{
    const auto play = [](MatchResult result) {
        AnalyticsManager::EventMatchStarted(GameMode::TeamBattle, "Fort");
        AnalyticsManager::EventMatchCompleted(result, GameMode::TeamBattle, "Fort");
    };
    ModeController::SetModeGame(GameMode::TeamBattle);
    Finish(AnalyticsData::Load());
    play(MatchResult::Win);
    play(MatchResult::Win);
    WaitUntilSent();
    // The local streak is wiped, so the one reported below can only have come from the server
    // through Load.
    AnalyticsData::CurrentStreak() = {};
    Finish(AnalyticsData::Load());
    // A reply without the needed data is refused, and the streak just loaded must survive it.
    EXPECT_FALSE(AnalyticsData::SuccessDownload(R"({"WinRate":{}})"));

    // Added after the two wins, so the recorded names belong to the lost match alone. The loss
    // ends the streak, and that is when Winstreak is sent.
    const auto recorder = std::make_shared<Recorder>();
    AnalyticsManager::AddAdapter(recorder);
    play(MatchResult::Lose);
    EXPECT_EQ(recorder->names, "StartMatch_3 Winstreak GUN_WIN_RATE PlayMatch EndMatch_3 ");
    EXPECT_EQ(AnalyticsData::Rate().GetTotal(), 2);
}

TEST_F(GarageAdvertTest, RestsForItsPeriodAndCountsDownInWholeHours)
{
    using namespace Advertising::Garage;
    const DateTime start = GetServerDateTime::dtm;
    // Hours are not turned into days: 90000 seconds show as 25:00:00, and 3661 seconds later 86339
    // are left, shown as 23:58:59. The rest is over at exactly 30 of 30 seconds. A period that is
    // not a number falls back to 30 seconds.
    const struct {
        const char* period;
        double later; ///< Seconds after the reward.
        const char* label; ///< Null for the text of an available advert.
    } cases[] = {
        {"30", 0, "00:00:30"},
        {"30", 29, "00:00:01"},
        {"30", 30, nullptr},
        {"90000", 0, "25:00:00"},
        {"90000", 3661, "23:58:59"},
        {"not a number", 0, "00:00:30"},
    };
    for (const auto& [period, later, label] : cases) {
        // Each case starts like a first install: the saved time and the clock are put back and the
        // period is set before Init runs, or the rest of the case before would carry over.
        Preferences::DeleteKey("GarageAdsNextTime");
        GetServerDateTime::dtm = start;
        SetConfig("GarageAdsPeriod", period);
        GarageAds::Init();
        ASSERT_TRUE(GarageAds::IsAvailable()) << "a first install may watch at once";
        EXPECT_EQ(GarageAds::GetTimerText(), Texts::Get("0059"));
        GarageAds::ViewsDone();
        GetServerDateTime::dtm = start.AddSeconds(later);
        EXPECT_EQ(GarageAds::IsAvailable(), label == nullptr) << period << " " << later;
        EXPECT_EQ(GarageAds::GetTimerText(), label ? label : Texts::Get("0059")) << period << " " << later;
        // A second Init stands for a restart and must pick up the running rest, not clear it or
        // begin a new one.
        GarageAds::Init();
        EXPECT_EQ(GarageAds::GetTimerText(), label ? label : Texts::Get("0059")) << "the rest is kept";
    }
}

TEST_F(AdvertTest, APlainAdvertButtonReportsAFailureAndAShownRespawnOfferUsesOneUp)
{
    std::string log;
    const Log::Listener listener{[&](Log::Level, std::string_view line) { log.append(line).append("|"); }};
    BuildFromXml("<Object><ShowAdsHandler/></Object>")->Send("ShowAds");
    // Long enough for the viewer to give up on finding a service, which is when the failure is
    // logged.
    RunFor(8.5f);
    EXPECT_NE(log.find("Ошибка|"), std::string::npos);

    // Each activation of the offer uses up one respawn and the count stops at zero: 2 goes to 1
    // and then 0, while 0 stays 0.
    for (const auto& [before, after] : {std::pair{2, 1}, {0, 0}}) {
        Preferences::SetInt("FreeRespawnPlayer", before);
        // Built inactive, so that nothing is used up until SetActive shows the offer.
        const Ref<SceneObject> offer = BuildFromXml("<Object active='false'><ViewVideoButton/></Object>");
        offer->SetActive(true);
        EXPECT_EQ(Preferences::GetInt("FreeRespawnPlayer"), after);
        offer->SetActive(false);
        offer->SetActive(true);
        EXPECT_EQ(Preferences::GetInt("FreeRespawnPlayer"), std::max(after - 1, 0));
    }
}

} // namespace
