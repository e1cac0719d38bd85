/*
 * Follows wins, kills and sign-ins from the game's controllers to the GameServices singleton,
 * whose fields the tests set to provoke failures and read to see what was reported. Counters and
 * unlocks travel through Preferences, so a test can write a stored value and check how a
 * controller or panel reacts to it. Achievement tests first override the platform to ios, then
 * initialise AchievementController, which signs in and loads, and then let time pass for the
 * answers to arrive. The rest covers the stored schedule of reminders, the log lines that go with
 * it, and panels built from XML that switch between a connected and a disconnected face.
 */
#include "game/core/dev/test_params.h"
#include "game/core/mode_controller.h"
#include "game/progression/achievements/achievement_controller.h"
#include "game/progression/achievements/achievements_panel.h"
#include "game/progression/achievements/win_counter.h"
#include "game/services/notifications/notification_controller.h"
#include "game/services/social/connection_panels.h"
#include "game/services/social/social_services_connection.h"
#include "game/social/leaderboards/leaderboard_controller.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/sdk/game_services.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "support/game_test.h"

namespace {

using GameServicesTest = GameTest;
using ReminderTest = GameTest;

TEST_F(GameServicesTest, FiveTeamWinsUnlockAnAchievementAndOnlyTeamBattlesAreScored)
{
    // Set before Initialize, which already depends on the platform. Without it, as other tests
    // here show, no achievements are listed and no kills are counted.
    AppSettings::Override("platform=ios");
    // An unlock is stored as id, underscore, "True" and a semicolon. The "maybe" entry does not
    // count as one and has disappeared when the text is next saved, while idKill200 is kept.
    Preferences::SetString("achieveProgressIOS", "idKill20_maybe;idKill200_True;");
    Preferences::SetInt("TeamBattleWins", 2);
    std::string log;
    // The listener filters by prefix, so unrelated log lines cannot break the comparison.
    const Log::Listener listener{[&](Log::Level, std::string_view line) {
        if (line.starts_with("//!! ach gr"))
            log.append(line).append("|");
    }};
    AchievementController::Initialize();
    LeaderboardController::Initialize();
    // Sign-in and loading answer later, not within Initialize, so the log is read after some time
    // has run.
    RunFor(0.2);
    EXPECT_EQ(log, "//!! ach gr materei_voyaka counter 2|");
    Preferences::SetInt("TeamBattleWins", 0);
    using enum GameMode;
    // Five wins reach the five-win achievement, the capture-point win among them. The board gets
    // no report of that last win, so its score stays at 4 while the unlock still arrives.
    for (const GameMode mode : {TeamBattle, TeamBattle, TeamBattle, TeamBattle, CapturePoint}) {
        // Checked before every win, so an unlock that came after the fourth win or earlier would
        // fail here.
        EXPECT_TRUE(GameServices::Instance().achievements.empty());
        ModeController::SetModeGame(mode);
        WinCounter::IncWinsCounter();
    }
    EXPECT_EQ(Preferences::GetString("achieveProgressIOS"), "idKill200_True;idWins5_True;");
    EXPECT_EQ(GameServices::Instance().scores["idTeamBattle"], 4);
}

TEST_F(GameServicesTest, AFailedLoadIsLoggedWithItsCodeAndDescriptionAndLeavesTheGroupsEmpty)
{
    AppSettings::Override("platform=ios");
    std::string log;
    const Log::Listener listener{[&](Log::Level, std::string_view line) {
        if (line.starts_with("Start GameCenter") || line.starts_with("instance = ") || line.starts_with("result."))
            log.append(line).append("|");
    }};
    // The error must be in place before Initialize, because the load that meets it is started
    // there.
    GameServices::Instance().loadError = 3;
    GameServices::Instance().loadErrorText = "no net";
    AchievementController::Initialize(); // signs in, and so loads
    RunFor(0.2);
    EXPECT_EQ(log,
        "Start GameCenterAchievementController|instance = GameCenterAchievementController|"
        "result.Error.Code 3 result.Error.descr no net|");
    // The five groups exist even when the load fails; just their contents are missing.
    ASSERT_EQ(AchievementController::GetAchievementGroups().size(), 5);
    for (const AchievementGroup& group : AchievementController::GetAchievementGroups())
        EXPECT_TRUE(group.achievements.empty()) << group.textureName;
}

TEST_F(GameServicesTest, OnlyTheFirstLoadUnlocksAndADeclinedSignInDeniesLaterAutomaticOnes)
{
    AppSettings::Override("platform=ios");
    int firstLoads = 0;
    const Subscription counting =
        AchievementController::AchievementFirstLoadEvent.Subscribe(Tracked::Process(), [&] { ++firstLoads; });
    // Starts out denied, so the later check proves that the sign-in cleared the flag and not that
    // it was never set.
    Preferences::SetBool(SocialServicesConnection::prefConnectDeny, true);
    SocialServicesConnection::instance().Connect();
    AchievementController::Initialize();
    RunFor(0.2);
    EXPECT_EQ(firstLoads, 1);
    EXPECT_FALSE(Preferences::GetBool(SocialServicesConnection::prefConnectDeny)) << "a sign-in clears the denial";
    // A second load raises no first-load event and refills the same five groups instead of adding
    // five more.
    GameServices::Instance().LoadAchievements();
    RunFor(0.2);
    EXPECT_EQ(firstLoads, 1);
    EXPECT_EQ(AchievementController::GetAchievementGroups().size(), 5);
    // The handler refers to the local firstLoads, so it has to go before the test returns and that
    // variable ends.
    AchievementController::AchievementFirstLoadEvent.Unsubscribe(counting);

    // An ordinary failure, here error 1, leaves automatic sign-in allowed. Just the player's
    // refusal sets the denial.
    for (const auto& [error, denied] : {std::pair{1, false}, {GameServices::declined, true}}) {
        Preferences::SetBool(SocialServicesConnection::prefConnectDeny, false);
        GameServices::Instance().onSignInFinished.Raise(error);
        EXPECT_EQ(Preferences::GetBool(SocialServicesConnection::prefConnectDeny), denied) << error;
    }
}

TEST_F(GameServicesTest, EachWinReportsTheStoredCountOfItsModesBoard)
{
    AppSettings::Override("platform=ios");
    AchievementController::Initialize(); // signs in to the game services
    LeaderboardController::Initialize();
    RunFor(0.2);
    // Distinct values, so that a score taken from the wrong counter shows.
    Preferences::SetInt("DeathmatchWins", 7);
    Preferences::SetInt("MaxScoreArena", 41);
    struct Case {
        GameMode mode;
        const char* board; ///< Empty: no board hears of it.
        std::int64_t score;
    };
    for (const Case& row : std::initializer_list<Case>{
             {GameMode::DeathMatch, "idDeathmatch", 7},
             {GameMode::Arena, "idArena", 41},
             {GameMode::BotDeathMatch, "idDeathmatch", 7}, // offline, the death match itself
             {GameMode::CapturePoint, "", 0},
         }) {
        // Old scores would hide a missing report, since the first and third rows expect the same
        // board and number.
        GameServices::Instance().scores.clear();
        ModeController::SetModeGame(row.mode);
        // Raised directly and not through IncWinsCounter, which would add a win first. The stored
        // 7 is therefore reported as 7.
        WinCounter::onWinsCounterUpdated.Raise(ModeController::Mode());
        // A row without a board requires that nothing was reported to any board, not merely that
        // one is absent.
        if (row.board[0] == 0) {
            EXPECT_TRUE(GameServices::Instance().scores.empty()) << static_cast<int>(row.mode);
            continue;
        }
        EXPECT_EQ(GameServices::Instance().scores[row.board], row.score) << row.board;
    }
}

TEST_F(GameServicesTest, WithoutTheBoardsAButtonOnlyLogs)
{
    std::string log;
    // Takes every line unfiltered, so any further log output would fail the comparison.
    const Log::Listener listener{[&](Log::Level, std::string_view line) { log.append(line).append("|"); }};
    LeaderboardController::Initialize();
    LeaderboardController::ShowLeaderboardUI(LeaderboardType::TeamBattle);
    EXPECT_EQ(log,
        "LEADERBOARDS: Step 0 - instance is False|LEADERBOARDS: Step 1 - from LeaderboardController|"
        "LEADERBOARDS: Not found LB :( |");
}

TEST_F(GameServicesTest, TheAchievementsWinCountUnlocksWhatTheStoredWinsReachWithoutCountingOne)
{
    AppSettings::Override("platform=ios");
    AchievementController::Initialize();
    RunFor(0.2);
    Preferences::SetInt("TeamBattleWins", 5);
    Preferences::SetInt("Wins", 9);
    // In spite of its name this adds nothing. It compares the stored wins with the thresholds, so
    // a stored 5 unlocks idWins5 and both counters keep their values.
    AchievementController::IncWinsCounter();
    EXPECT_EQ(Preferences::GetString("achieveProgressIOS"), "idWins5_True;");
    EXPECT_EQ(Preferences::GetInt("Wins"), 9);
    EXPECT_EQ(Preferences::GetInt("TeamBattleWins"), 5);
}

TEST_F(GameServicesTest, OtherPlatformsCountNoKills)
{
    // No platform override here, so the kill counter has to stay at zero.
    AchievementController::Initialize();
    AchievementController::IncKillCounter();
    EXPECT_EQ(Preferences::GetInt("KillCounter"), 0);
}

TEST_F(ReminderTest, ASweepStoresTheThreeRemindersWhateverWasStored)
{
    // Three starting points: nothing stored, text that is not JSON, and an entry dated in the
    // past.
    for (const char* stored : {"", "broken", R"({"VipDayLost":{"id":1004,"date":"2001-01-01T00:00:00"}})"}) {
        // The empty row stores nothing at all, so the sweep meets a missing key.
        Preferences::DeleteKey("GV_1.5");
        if (*stored)
            Preferences::SetString("GV_1.5", stored);
        NotificationController::RegisterChannel();
        NotificationController::UpdateAllNotifications();
        const Json schedule = Json::Parse(Preferences::GetString("GV_1.5"));
        // The old VipDayLost entry is not among the three, so the sweep drops what has expired
        // besides adding what is missing.
        EXPECT_EQ(schedule.Count(), 3) << stored;
        EXPECT_EQ(schedule["Hour170AfterEnter"]["id"].AsInt(), 1009);
        EXPECT_EQ(schedule["Hour340AfterEnter"]["title"].AsText(), "The battle goes on");
    }
}

TEST_F(ReminderTest, ARecordReadsAsItsKindAndTimeOfDayAndASweepLogsWhatItRemoves)
{
    using enum NotificationController::NotificationType;
    struct Case {
        NotificationController::NotificationType type;
        DateTime date;
        const char* shown;
    };
    // Hours, minutes and seconds are printed without leading zeros, so 09:05:00 reads 9:5:0, and
    // the date itself is not shown. The kind's name is found from the numeric id.
    for (const Case& c : {Case{Hour24AfterEnter, DateTime(2026, 3, 1, 9, 5, 0), "<Hour24AfterEnter  9:5:0>"},
             Case{VipHourLost, DateTime(2026, 3, 1, 23, 59, 7), "<VipHourLost  23:59:7>"},
             Case{TEST_NOTIFICATION, DateTime(), "<TEST_NOTIFICATION  0:0:0>"}})
        EXPECT_EQ(
            (NotificationController::NotificationData{static_cast<int>(c.type), "", "", c.date}.ToString()), c.shown);

    // These lines are logged just for the types listed here. The list is shared, so it is cleared
    // again after the sweep.
    TestParams::LogTypes = {DebugGV::Type::NOTIFICATIONS};
    std::string log;
    const Log::Listener listener{[&](Log::Level, std::string_view line) { log.append(line).append("|"); }};
    // One entry lies in the past and one far in the future, so a single sweep takes both paths:
    // VipDayLost is removed and VipHourLost is sent.
    Preferences::SetString("GV_1.5",
        R"({"VipDayLost":{"id":1004,"title":"","text":"","date":"2001-01-01T07:08:09"},)"
        R"("VipHourLost":{"id":1005,"title":"","text":"","date":"2999-01-01T00:00:00"}})");
    NotificationController::RegisterChannel();
    // Drops what registering the channel logged, leaving the sweep's own lines.
    log.clear();
    NotificationController::UpdateAllNotifications();
    TestParams::LogTypes.clear();
    // The expected text stops at "after time:" because the delay that follows depends on the
    // current clock.
    EXPECT_NE(log.find("Notifications   UpdateAllNotifications|NotificationType: VipDayLost   |"
                       "Notifications   Invalid Date: 7:8:9    Removing|NotificationType: VipHourLost   |"
                       "Notifications      SEND|Send    VipHourLost     id:1005     after time:"),
        std::string::npos)
        << log;
    // The sweep ends with TEST_NOTIFICATION and saves after it, so the removal above also reaches
    // the stored schedule, as the next check confirms.
    EXPECT_TRUE(log.ends_with("NotificationType: TEST_NOTIFICATION   |Notifications   SaveData|")) << log;
    EXPECT_FALSE(Json::Parse(Preferences::GetString("GV_1.5")).Has("VipDayLost"));
}

TEST_F(GameServicesTest, ASignInAskedTwiceRefreshesTheLeaderboardsOnceAndTheAchievementsRefillOnResume)
{
    std::string log;
    const Log::Listener listener{[&](Log::Level, std::string_view line) {
        if (line.starts_with("GOOGLE PLAY GAMES"))
            log.append(line).append("|");
    }};
    // The attributes name child objects: the panel shows "In" when connected and "Out" when not.
    const Ref<SceneObject> boards = BuildFromXml(R"(<Object>
        <LeaderboardPanel _connected="In" _disconnected="Out"/><Object name="In"/><Object name="Out"/></Object>)");
    EXPECT_TRUE(boards->FindChild("Out")->IsActiveSelf());
    // Each attempt answers those who listened when it began; the panel listens once, and stops once it has heard.
    boards->Get<LeaderboardPanel>()->ForceConnect();
    boards->Get<LeaderboardPanel>()->ForceConnect();
    // The first raise produces both log lines and the second adds none, because the panel has
    // stopped listening by then.
    SocialServicesConnection::onConnectSuccess.Raise();
    SocialServicesConnection::onConnectSuccess.Raise();
    // The event alone does not turn the panel to its connected face.
    EXPECT_TRUE(boards->FindChild("Out")->IsActiveSelf());
    EXPECT_EQ(log,
        "GOOGLE PLAY GAMES: Leaderboard panel gets GPG event! Now update panel activity...|"
        "GOOGLE PLAY GAMES: Leaderboard panel gets GPG event! Now fiil achievements...|");

    // The list serves both as the connected face and as the grid that the rows go into.
    const Ref<SceneObject> awards = BuildFromXml(R"(<Object>
        <AchievementsPanel IsConnected="true" _connected="List" _disconnected="SignIn" achievementGrid="List"/>
        <Object name="List"/><Object name="SignIn"/></Object>)");
    EXPECT_FALSE(awards->FindChild("SignIn")->IsActiveSelf());
    const Ref<SceneObject> list = awards->FindChild("List");
    // A leftover child shows when the grid is rebuilt: pausing leaves it alone, and resuming
    // clears the grid before filling it.
    BuildFromXml(R"(<Object name="Stale"/>)")->SetParent(list);
    awards->Get<AchievementsPanel>()->OnPause(true);
    EXPECT_EQ(list->ChildCount(), 1);
    awards->Get<AchievementsPanel>()->OnPause(false);
    EXPECT_EQ(list->ChildCount(), 0) << "a platform without achievements shows no row";
}

TEST_F(GameServicesTest, ARowShowsTheAchievementWorkedOnWithItsGroupsStarsAndItsGemsAlone)
{
    AppSettings::Override("platform=ios");
    AchievementController::Initialize();
    RunFor(0.2);
    const Ref<SceneObject> root = BuildFromXml(R"(<Use template="Skin/Root"/>)");
    const Ref<SceneObject> panel = BuildFromXml(R"(<Use template="UI/Menu/Panel_Achievements"/>)");
    panel->SetParent(root);
    const Color active = Color::Hex(0xFFE14A), inactive = Color::Hex(0x3A5AA8);
    struct Case {
        int row;
        const char* progress; ///< The stored unlocks.
        const char* label;
        int stars;
        const char* gems; ///< Empty: no reward shown.
    };
    // The label does not cap the count at the goal: 1200 kills against a goal of 200 read
    // "1200/200".
    Preferences::SetInt("KillCounter", 1200);
    // With the first of three unlocked, the row works on the second and shows one star. With all
    // three, it stays on the last goal with three stars and no reward. Row 4 has a single
    // achievement and no counter, so its label is empty and it goes from no stars to three at
    // once.
    for (const Case& c : std::initializer_list<Case>{
             {0, "idKill20_True;", "1200/200", 1, "+7"},
             {0, "idKill20_True;idKill200_True;idKill1000_True;", "1200/1000", 3, ""},
             {4, "", "", 0, "+5"},
             {4, "idCreateSkin_True;", "", 3, ""},
         }) {
        // Filling reads the stored unlocks again, so the text has to be written first.
        Preferences::SetString("achieveProgressIOS", c.progress);
        panel->GetInChildren<AchievementsPanel>()->FillAchivementsUI();
        // Looked up anew in each round, because filling replaces the rows. A row is named by its
        // number followed by the template's name.
        const Ref<SceneObject> row = panel->FindDescendant(ToText(c.row) + "AchievementRow(Clone)");
        ASSERT_TRUE(row) << c.progress;
        EXPECT_EQ(row->FindChild("ProgressLabel")->Get<Label>()->Text(), c.label) << c.progress;
        // Stars light from the left: with one star, Star1 has the active colour and the other two
        // the inactive one.
        for (int star = 1; star <= 3; ++star)
            EXPECT_EQ(row->FindChild("Stars/Star" + ToText(star))->Get<Sprite>()->GetColor(),
                star <= c.stars ? active : inactive)
                << c.progress << " star " << star;
        const Ref<SceneObject> reward = row->FindChild("Reward");
        // The number and its icon appear and vanish together, so a finished row shows neither.
        EXPECT_EQ(reward->FindChild("CountGemsSingle")->IsActiveSelf(), c.gems[0] != 0) << c.progress;
        EXPECT_EQ(reward->FindChild("IconGemsSingle")->IsActiveSelf(), c.gems[0] != 0) << c.progress;
        if (c.gems[0] != 0)
            EXPECT_EQ(reward->FindChild("CountGemsSingle")->Get<Label>()->Text(), c.gems);
        EXPECT_FALSE(reward->FindChild("CountCoins")->IsActiveSelf()) << "no achievement pays coins";
        EXPECT_FALSE(reward->FindChild("CountGems")->IsActiveSelf());
    }
}

TEST_F(GameServicesTest, APanelShowsTheFaceOfItsConnectionAndTakesTheEditionsColour)
{
    for (const bool connected : {false, true}) {
        const Ref<SceneObject> panel = BuildFromXml(fmt::format(R"(<Object>
            <ConnectionDependedObject _connected="In" _disconnected="Out" IsConnected="{}"/>
            <Object name="In"/><Object name="Out"/></Object>)",
            connected));
        EXPECT_EQ(panel->FindChild("In")->IsActiveSelf(), connected);
        EXPECT_EQ(panel->FindChild("Out")->IsActiveSelf(), !connected);
    }

    // The component lends its red, green and blue to its own sprite and to the child's, while each
    // sprite keeps its alpha: 0.5 stays 0.5 and 0.25 stays 0.25, although the component's own
    // alpha is 1.
    const Ref<SceneObject> frame =
        BuildFromXml(R"(<Object><Sprite color="1 1 1 0.5"/><SorvaniSpriteColor color="0 0.5 1 1"/>
        <Object><Sprite color="1 0 0 0.25"/></Object></Object>)");
    // The colour is applied when the scene runs, not while the XML is built.
    Step();
    EXPECT_EQ(frame->Get<Sprite>()->GetColor(), Color(0, 0.5f, 1, 0.5f));
    EXPECT_EQ(frame->Child(0)->Get<Sprite>()->GetColor(), Color(0, 0.5f, 1, 0.25f));
}

} // namespace
