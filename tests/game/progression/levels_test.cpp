/*
 * Runs the level, count and tournament controllers against stored preferences and checks what they
 * write back. The level tests give a level table to the configuration, attach a LevelController
 * and raise Events::ConfigLoaded before they build the interface from XML. Results are read from
 * Preferences, from the Currency balances and from the widgets. The online tests also ask the
 * server, after WaitUntilSent has let the pending writes through.
 */
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/time/server_date_time.h"
#include "game/progression/achievements/achievement_controller.h"
#include "game/progression/achievements/win_counter.h"
#include "game/progression/levels/level_controller.h"
#include "game/progression/levels/level_up_window.h"
#include "game/progression/tournament/storage_controller.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/shop/currency.h"
#include "game/story/training.h"
#include "platform/base/numbers.h"
#include "platform/base/settings.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/sprite.h"
#include "support/online_game_test.h"

namespace {

using LevelTest = GameTest;
using TournamentTest = GameTest;
using OnlineLevelTest = OnlineGameTest;

TEST_F(LevelTest, TheLevelFollowsTheExperienceAndTheExperienceStaysInItsBand)
{
    // The table has no level 5, so the band of level 4 runs from 600 up to the 900 of level 6.
    // Level 1 has no exp and starts at 0.
    SetConfig("LevelsData_",
        R"([{"lvl":1},{"lvl":2,"exp":100},{"lvl":3,"exp":300},{"lvl":4,"exp":600},{"lvl":6,"exp":900}])");
    Preferences::SetInt(Training::fieldNameBasics, static_cast<int>(TrainingState::BASICS_DONE));
    SceneObject::Create("Levels")->Add<LevelController>();
    Events::ConfigLoaded();
    const Ref<SceneObject> root =
        BuildFromXml(R"(<Use template="Skin/Root"><Use template="Progression/LevelBar"/></Use>)");
    const Ref<Sprite> bar = root->FindDescendant("Fill")->Get<Sprite>();
    struct Standing {
        int level, experience;
    };
    struct Case {
        Standing before, after;
        float fill;
        bool online = true;
    };
    // Experience below its level's band keeps its share of the band it falls in: 150 is a quarter
    // of the way from 100 to 300, so at level 3 it becomes 300 + 0.25 * 300 = 375. Experience
    // above the band raises the level instead, and beyond the last threshold it is cut to 900. A
    // bar at the start of its band still shows 0.02.
    for (const Case& c : std::vector<Case>{
             {{0, 0}, {1, 0}, 0.02f},
             {{1, 300}, {3, 300}, 0.02f},
             {{3, 150}, {3, 375}, 0.25f},
             {{3, 100}, {3, 300}, 0.02f},
             {{4, 700}, {4, 700}, 1 / 3.f},
             {{1, 5000}, {6, 900}, 1},
             {{6, 150}, {6, 900}, 1},
             // Offline the experience cannot be written: the level still rises, and the bar shows the cut.
             {{1, 5000}, {6, 5000}, 1, false},
             {{3, 150}, {3, 150}, 0.25f, false},
         }) {
        Device::SetNetworkReachable(c.online);
        Preferences::SetInt("Level", c.before.level);
        Preferences::SetInt("Score", c.before.experience);
        ExpController::RefreshIfPresent();
        const std::string name = ToText(c.before.level) + " with " + ToText(c.before.experience);
        EXPECT_EQ(Preferences::GetInt("Level"), c.after.level) << name;
        EXPECT_EQ(Preferences::GetInt("Score"), c.after.experience) << name;
        EXPECT_FLOAT_EQ(bar->Fill(), c.fill) << name;
    }
}

TEST_F(OnlineLevelTest, ALevelUpPaysItsLevelAndSendsTheLevelWithTheAchievementProgress)
{
    // Level 2 pays no gems and level 3 pays 5, so one window must first hide its gem block and
    // then bring it back.
    SetConfig("LevelsData_", R"([{"lvl":1},{"lvl":2,"exp":100,"coins":40,"gems":0},{"lvl":3,"exp":300,"gems":5}])");
    AppSettings::Override("platform=ios");
    AchievementController::Initialize();
    SceneObject::Create("Levels")->Add<LevelController>();
    Events::ConfigLoaded();
    const Ref<SceneObject> root =
        BuildFromXml(R"(<Use template="Skin/Root"><Use template="Progression/NewLevel"/></Use>)");
    // Read before the window opens, because ShowLevelInfo itself pays the 40 coins.
    const int coins = Currency::Coins.GetUserBalance();
    Preferences::SetString("achieveProgressIOS", "idKill20_True;");
    // This stored 2, not the 3 passed to ShowWindow later, is the level that the server must hold
    // at the end.
    Preferences::SetInt("Level", 2);
    root->GetInChildren<Assets::Scripts::UI::LevelUpWindowController>(Inactive::Include)->ShowLevelInfo(2);
    EXPECT_EQ(Currency::Coins.GetUserBalance(), coins + 40);
    EXPECT_FALSE(root->FindDescendant("Gems")->IsActiveSelf()) << "no gems, no gem block";
    const Ref<SceneObject> coinsBlock = root->FindDescendant("Coins");
    EXPECT_FLOAT_EQ(coinsBlock->LocalPosition().x, 40) << "the coins alone stand in the middle";
    root->GetInChildren<Assets::Scripts::UI::LevelUpWindowController>(Inactive::Include)->ShowWindow(3);
    EXPECT_TRUE(root->FindDescendant("Gems")->IsActiveSelf());
    EXPECT_LT(coinsBlock->LocalPosition().x, 0) << "and beside the gems again at the next level";
    WaitUntilSent();
    EXPECT_EQ(Server("get last Level"), "2");
    EXPECT_EQ(Server("get last achieveProgressIOS"), "\"idKill20_True;\"");
}

TEST_F(OnlineLevelTest, ALevelUpOnABalanceNearTheTopFillsItAndTheServerKeepsIt)
{
    SetConfig("LevelsData_", R"([{"lvl":1},{"lvl":2,"exp":100,"coins":300,"gems":50}])");
    SceneObject::Create("Levels")->Add<LevelController>();
    Events::ConfigLoaded();
    const Ref<SceneObject> root =
        BuildFromXml(R"(<Use template="Skin/Root"><Use template="Progression/NewLevel"/></Use>)");
    constexpr int full = std::numeric_limits<int>::max();
    // There is room for 47 coins and 20 gems, while level 2 pays 300 and 50, so a plain int sum
    // would overflow. The gems of the table go into Energy.
    Preferences::SetInt("Coins", 2'147'483'600);
    Preferences::SetInt("Energy", full - 20);
    Preferences::SetInt("Level", 2);
    root->GetInChildren<Assets::Scripts::UI::LevelUpWindowController>(Inactive::Include)->ShowLevelInfo(2);
    EXPECT_EQ(Currency::Coins.GetUserBalance(), full);
    EXPECT_EQ(Currency::Energy.GetUserBalance(), full);
    WaitUntilSent();
    EXPECT_EQ(Server("get last Coins"), ToText(full));
    EXPECT_EQ(Server("get last Energy"), ToText(full));
}

TEST_F(OnlineLevelTest, CountsAndBalancesStopAtTheLargestNumber)
{
    constexpr int full = std::numeric_limits<int>::max();
    Preferences::SetInt("Wins", full);
    WinCounter::IncCommonWins();
    EXPECT_EQ(Preferences::GetInt("Wins"), full);
    // With room for 5 points and 100 added, the balance has to stop at the limit instead of
    // wrapping round to a negative number.
    Preferences::SetInt("VipPoints", full - 5);
    VipSystem::VipController::Instance().AddPoints(100, false, CurrencyLogCategory::VIP_POINT);
    EXPECT_EQ(Currency::VipPoints.GetUserBalance(), full);
    WaitUntilSent();
    EXPECT_EQ(Server("get last Wins"), ToText(full));
}

TEST_F(TournamentTest, OnlyMarkedMatchesCountUntilTheLossesOrTheDatesEndIt)
{
    using namespace StorageController;
    SetConfig("CatTournamentStart", "2024-06-15 00:00:00");
    SetConfig("CatTournamentLength", "0.5");
    SetExactConfig("LoseLine", "1");
    ModeController::SetModeGame(GameMode::TeamBattle);
    // StartTournament marks just the next match, so the WinNow that ends each pass must add
    // nothing to the count. The two losses in the list leave lose_line at 2 with the tournament
    // still open.
    for (const auto result : {WinNow, DrawNow, LoseNow, WinNow, LoseNow}) {
        StartTournament();
        result();
        WinNow();
    }
    EXPECT_EQ(GetCountKristal(), 7);
    EXPECT_EQ(Preferences::GetString("lose_line"), "2");
    EXPECT_TRUE(IsCatTournamentAvailable());

    // This relies on the fixture's clock standing at the very end of the tournament: one more
    // second closes it, and the count then reads 0 instead of 7.
    GetServerDateTime::dtm = GetServerDateTime::dtm.AddSeconds(1);
    EXPECT_FALSE(IsCatTournamentAvailable());
    EXPECT_EQ(GetCountKristal(), 0);
}

} // namespace
