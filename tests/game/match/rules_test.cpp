/*
 * Checks the rules of a match from room search to reward screen, partly as plain numbers and
 * partly through small scenes built for one test. The numeric tests write configuration and
 * preferences first, because the calculators read their tables by key, and then compare results
 * from a table of cases. The scene tests build objects from XML or prefabs, drive them by message
 * or direct call, and let frames pass with Step or RunFor before they look at labels, colours and
 * positions. Mode, room client and VIP level are shared state, so a test sets what it needs before
 * it acts.
 */
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/scene_helpers.h"
#include "game/match/finish/finish_panel_base.h"
#include "game/match/finish/finish_rewards.h"
#include "game/match/modes/capture_point.h"
#include "game/match/modes/match_timers.h"
#include "game/match/photon_controller.h"
#include "game/match/photon_keys.h"
#include "game/match/rating_controller.h"
#include "game/match/rooms/disconnect_handlers.h"
#include "game/match/rooms/network_helpers.h"
#include "game/match/rooms/room_filter.h"
#include "game/rewards/vip/vip_controller.h"
#include "platform/realtime/room_client.h"
#include "platform/realtime/room_listener.h"
#include "platform/render/renderer.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/tween.h"
#include "platform/widgets/widget.h"
#include "support/game_test.h"

namespace {

using CapturePointMode::CapturePointSync;
using CapturePointMode::SyncData;

// Puts a player of level 5 and rating 1000 in front of the matchmaking code. GoogleTest builds a
// new fixture for each test, so these values are written again before every one and a settled
// rating does not carry over.
class Matchmaking : public GameTest {
protected:
    Matchmaking()
    {
        RoomClient::SetOfflineMode(true);
        Preferences::SetInt("Level", 5);
        // The rating is stored under this key: the settlement test below sets a rating of 1000 and
        // reads the result back from here.
        Preferences::SetInt("profile_id", 1000);
        SetConfig("RatingTierList", "0,10,20,30");
        // Limits by wait cycle: 50 for cycles 0 and 1, 100 for cycle 2. From cycle 3 on the limit
        // comes from the next list, whose first value, 200, is the one the window test meets.
        SetConfig("Room_Search_Rating_Ranges", "50,100");
        SetConfig("Max_rating_range_values", "200,300");
        SetConfig("RoomLevelSpreadRange_", "5");
    }

    // Builds a room that passes both filters when nothing is changed, so a rejected case can be
    // put down to the properties it passes in. Merge replaces a key that exists, as with Mode 5
    // over 4, and adds one that does not, as with Invis.
    static RoomInfo RoomWith(const NetProperties& changes)
    {
        RoomInfo room{.name = "Room", .playerCount = 1, .maxPlayers = 4};
        room.properties = {{"Mode", 4}, {"Map", "Fort"}, {"Level", 5}, {"RoomRate", 1000}};
        room.properties.Merge(changes);
        return room;
    }
};

// The nine played results fit 25 * (score - expected), with score 1, 0.5 or 0, plus 8 on a loss,
// cut toward zero. A win at 0.5 gives 12.5, so 12; a loss there gives -12.5 + 8 = -4.5, so -4; a
// loss at 0.3 gives 0.5, so 0. Leaving changes nothing here.
TEST_F(Matchmaking, ARatedBattleIsSettledOnceAgainstItsExpectedScore)
{
    using enum MatchResult;
    const std::tuple<float, MatchResult, int> cases[] = {{0.5f, Win, 12}, {0.5f, Draw, 0}, {0.5f, Lose, -4},
        {0.92f, Win, 1}, {0.92f, Draw, -10}, {0.92f, Lose, -15}, {0.3f, Win, 17}, {0.3f, Draw, 4}, {0.3f, Lose, 0},
        {0.5f, Leave, 0}};
    ModeController::SetModeGame(GameMode::TeamBattle);
    RatingController& rating = RatingController::Instance();
    for (const auto& [expected, result, change] : cases) {
        rating.SetPlayerRating(1000);
        // The expected score has to be stored before the battle is finished, since
        // FinishRatingBattle takes only the result. Storing it anew for each case also lets the
        // next battle be settled.
        Preferences::SetFloat(RatingController::E_RESULT, expected);
        rating.FinishRatingBattle(result);
        // The repeated call must leave the rating alone. Were it settled twice, a win at 0.5 would
        // end well above the expected 1012.
        rating.FinishRatingBattle(result);
        EXPECT_EQ(Preferences::GetInt("profile_id"), 1000 + change) << expected;
    }
}

// The score depends on the rating difference in steps: 24 still counts as even, while 30 gives
// 0.53 and -30 its complement 0.47. Large differences stop at 0.92 and 0.08. INT32_MIN is there
// because its negation does not fit an int, so the sign has to be handled without overflow.
TEST_F(Matchmaking, ExpectedScoresAndTiersFollowTheirTables)
{
    for (const auto& [delta, score] :
        {std::pair{0, 0.5f}, {24, 0.5f}, {30, 0.53f}, {-30, 0.47f}, {1000, 0.92f}, {INT32_MIN, 0.08f}})
        EXPECT_NEAR(RatingController::GetFIDEValue(delta), score, 1e-6) << delta;
    // The tier list "0,10,20,30" holds lower bounds: 9 is still tier 1 and 10 opens tier 2. A
    // level below the first bound matches none of them and ends in the last tier, 4.
    for (const auto& [level, tier] : {std::pair{0, 1}, {9, 1}, {10, 2}, {29, 3}, {35, 4}, {-1, 4}})
        EXPECT_EQ(RatingController::GetRatingTier(level), tier) << level;
}

// The limit itself is outside the window. In cycle 0 a room at 951 is 49 away and fits, while one
// at 1050 is exactly 50 away and does not. One check lies below the player's rating and the other
// above, so both directions are covered.
TEST_F(Matchmaking, TheRatingWindowWidensWithTheWaitCycles)
{
    for (const auto& [cycle, limit] : {std::pair{0, 50}, {1, 50}, {2, 100}, {3, 200}, {9, 200}}) {
        EXPECT_TRUE(RatingController::Instance().IsRoomInRange(1000 - limit + 1, cycle)) << cycle;
        EXPECT_FALSE(RatingController::Instance().IsRoomInRange(1000 + limit, cycle)) << cycle;
    }
}

// Compares the two filters on the same rooms. A password, a rating 150 away, a custom map or mode
// 5 keeps a room out of the search but not out of the list, while the last five rows fail both.
TEST_F(Matchmaking, ASearchIsStricterThanTheRoomList)
{
    struct Case {
        NetProperties changes;
        bool joined, listed;
    };
    // Two rows sit on an edge. Level 10 is five above the player's 5, and that distance already
    // rules the room out. A RoomRate of INT32_MIN makes the difference from 1000 too large for an
    // int, so it must not wrap round into the window.
    const Case cases[] = {{{}, true, true}, {{{"Password", "*"}}, false, true}, {{{"RoomRate", 1150}}, false, true},
        {{{"IsCustomMap", true}, {"Map", "Castle"}}, false, true}, {{{"Mode", 5}}, false, true},
        {{{"Invis", true}}, false, false}, {{{"Mode", 7}}, false, false}, {{{"Map", "App"}}, false, false},
        {{{"Level", 10}}, false, false}, {{{"RoomRate", INT32_MIN}}, false, false}};
    // A failed expectation prints the index, which identifies the row.
    for (int index = 0; const Case& test : cases) {
        EXPECT_EQ(RoomFilter::SuitsSearch(RoomWith(test.changes), 0, false, "", 0), test.joined) << index;
        EXPECT_EQ(RoomFilter::SuitsRoomList(RoomWith(test.changes), 0), test.listed) << index;
        ++index;
    }
    // The third argument decides whether custom maps are wanted. With it set, a custom map is
    // joined unless the room also carries IsLowRating. The last check asks for a map by name and
    // gets a room on Fort, which does not match.
    EXPECT_TRUE(RoomFilter::SuitsSearch(RoomWith({{"IsCustomMap", true}}), 4, true, "", 0));
    EXPECT_FALSE(RoomFilter::SuitsSearch(RoomWith({{"IsCustomMap", true}, {"IsLowRating", true}}), 4, true, "", 0));
    EXPECT_FALSE(RoomFilter::SuitsSearch(RoomWith({}), 4, false, "Laboratory", 0));
}

using MatchRules = GameTest;

// A key is made of its name, the mode number and a suffix for the result, Win or Standoff for a
// draw. Where the key with the suffix is not set, the one without it applies: a draw finds no
// MinExp4Standoff and takes the 10 of MinExp4.
TEST_F(MatchRules, RewardsFollowTheKeysOfTheRequestedModeAndResult)
{
    ModeController::SetModeGame(GameMode::TeamBattle);
    for (const auto& [key, value] : {std::pair{"MinExp4", "10"}, {"MinExp4Win", "20"}, {"MaxExp4Win", "50"},
             {"MaxExp4Standoff", "40"}, {"RewardCoefExp4Win", "2"}, {"MinCoins4", "8"}, {"RewardCoefCoins4Win", "0.5"},
             {"RewardCoefCoins4Standoff", "3"}, {"MaxExp4", "30"}, {"RewardCoefCoins4", "2"}})
        SetConfig(key, value);
    using enum MatchResult;
    // Coefficients divide, and fractions go up. A win with 45 points earns 45 / 2 = 22.5, so 23
    // exp, and coins come from that exp: 23 / 0.5 = 46. With 999 points the exp stops at 50. A
    // draw at 0 has 10 exp and 10 / 3 coins, raised to the minimum of 8; at 31 it has 31 / 3, so
    // 11. Leaving with 100 is capped at 30 exp, and 30 / 2 = 15.
    const std::tuple<MatchResult, int, int, int> cases[] = {{Win, 0, 20, 40}, {Win, 45, 23, 46}, {Win, 999, 50, 100},
        {Draw, 0, 10, 8}, {Draw, 31, 31, 11}, {Leave, 100, 30, 15}};
    for (const auto& [result, score, exp, coins] : cases) {
        EXPECT_EQ(RewardCalculator::GetTotalExp(result, score), exp) << score;
        EXPECT_EQ(RewardCalculator::GetTotalCoins(result, score), coins) << score;
    }
}

/// True when somebody won.
bool Stand(SyncData& point, bool blue, bool red, float seconds)
{
    // Latches a win from any step. The compound assignment still calls Advance after a win, so the
    // point lives through the full time asked for.
    bool won = false;
    // Time passes in steps of a hundredth of a second. Rounding keeps a product just under a whole
    // number from losing a step; 39.5 seconds make 3950 steps.
    for (int step = 0; step < RoundToInt(seconds * 100); ++step)
        won |= point.Advance(blue, red, 0.01f);
    return won;
}

// Taking the point earns no progress, hence 0 after 2.9 seconds. The next 40 seconds spend 0.1 on
// finishing the capture and 39.9 on earning.
TEST(CapturePointRules, ATeamTakesThePointInThreeSecondsAndWinsAfterEightyMore)
{
    SyncData point;
    Stand(point, true, false, 2.9f);
    EXPECT_EQ(point.progressBlue, 0);
    EXPECT_FALSE(Stand(point, true, false, 40));

    // An empty point neither earns nor loses progress. Blue has 39.9 seconds before this pause and
    // 39.5 after it, 79.4 together, and the last second carries it past 80. Had the pause counted,
    // the win would have come too early.
    Stand(point, false, false, 30);
    EXPECT_EQ(point.captured, 1) << "a held point stays held while nobody is on it";
    EXPECT_FALSE(Stand(point, true, false, 39.5f));
    EXPECT_TRUE(Stand(point, true, false, 1));
    EXPECT_EQ(point.progressRed, 0);
}

// Red takes the point and earns for about seven seconds before blue steps on as well. Five
// contested seconds free the point, yet red's earned progress neither grows nor shrinks.
TEST(CapturePointRules, AnEnemyFreesThePointAndLeavingEmptiesAnUnfinishedBar)
{
    SyncData point;
    Stand(point, false, true, 10);
    const float earned = point.progressRed;
    Stand(point, true, true, 5);
    EXPECT_EQ(point.pointState, SyncData::PointState::FREE);
    EXPECT_EQ(point.captured, 0);
    EXPECT_EQ(point.progressRed, earned);

    Stand(point, true, false, 2);
    // This is a single step. Two seconds of blue's three are gone at once when nobody stands
    // there, although the state still names blue.
    Stand(point, false, false, 0.01f);
    EXPECT_EQ(point.pointState, SyncData::PointState::BLUE);
    EXPECT_EQ(point.captured, 0);
}

/// 'e' for a faint colour, 'w' for white, else 'b' for blue or 'r' for red.
char Hue(Color color)
{
    // Faintness is tested first, so a faint blue or red counts as empty whatever its hue.
    if (color.a < 0.5f)
        return 'e';
    // Green is not looked at: equal red and blue count as white, which takes in the greys too.
    return color.r == color.b ? 'w' : color.b > color.r ? 'b' : 'r';
}

// Team 1 sees blue's progress as its own and team 2 sees red's. The panel paints the local side
// blue and the enemy red whatever the team's real colour, so a point held by RED is blue for team
// 2 and red for team 1.
TEST_F(MatchRules, ThePointIsShownFromTheLocalTeamsSide)
{
    using enum SyncData::PointState;
    RoomClient::SetOfflineMode(true);
    const Ref<SceneObject> totem = PropManager::InstantiateGO("CapturePointTotem", nullptr);
    const Ref<SceneObject> panel = PropManager::InstantiateGO("UI/Battle/CapturePointUI", nullptr);
    Step();
    ASSERT_TRUE(CapturePointSync::instance) << "the master's totem brings the room its simulator";
    struct Case {
        int team;
        SyncData point;
        float mineFill, enemyFill;
        std::string mineBar, enemyBar; ///< The hues of the first and the last section.
        char totem;
    };
    // The last number is how far the point is taken. At 0.5 the first section is lit white and the
    // last is faint, and the beam is white. Team 0 gets the bars of team 2, but its beam shows the
    // holder's real colour.
    const Case cases[] = {
        {2, {RED, 0.2f, 0.6f, false, false, 1}, 0.6f, 0.2f, "bb", "ee", 'b'},
        {1, {RED, 0.2f, 0.6f, false, false, 1}, 0.2f, 0.6f, "ee", "rr", 'r'},
        {2, {BLUE, 0.3f, 0, false, false, 0.5f}, 0, 0.3f, "ee", "we", 'w'},
        {1, {BLUE, 0.3f, 0, false, false, 0.5f}, 0.3f, 0, "we", "ee", 'w'},
        {0, {BLUE, 0.3f, 0.1f, false, false, 1}, 0.1f, 0.3f, "ee", "rr", 'b'},
        {2, {FREE, 0.3f, 0.1f, false, false, 0}, 0.1f, 0.3f, "ee", "ee", 'w'},
    };
    const auto bar = [&](const char* side) {
        const Ref<SceneObject> capture = panel->FindChild(side)->FindChild("Capture");
        return std::string{Hue(capture->FindChild("Section0")->Get<Widget>()->GetColor()),
            Hue(capture->FindChild("Section7")->Get<Widget>()->GetColor())};
    };
    for (int index = 0; const Case& test : cases) {
        // Returns the point to its starting state and lets a frame pass before the team changes,
        // so a case does not start from the picture the previous one left.
        CapturePointSync::instance->data = {};
        Step();
        PropManager::SetPlayerInt(RoomClient::LocalPlayer(), PhotonKeys::PLAYER_TEAM, test.team);
        CapturePointSync::instance->data = test.point;
        Step();
        EXPECT_FLOAT_EQ(panel->FindChild("Mine/Progress/Fill")->Get<Sprite>()->Fill(), test.mineFill) << index;
        EXPECT_FLOAT_EQ(panel->FindChild("Enemy/Progress/Fill")->Get<Sprite>()->Fill(), test.enemyFill) << index;
        EXPECT_EQ(bar("Mine"), test.mineBar) << index;
        EXPECT_EQ(bar("Enemy"), test.enemyBar) << index;
        EXPECT_EQ(Hue(totem->FindChild("Beam")->Get<Renderer>()->material->color), test.totem) << index;
        ++index;
    }
}

// The prefab opens with its title showing and its lists transparent. Editing the layout needs the
// opposite, and saving must restore the opening state exactly.
TEST_F(MatchRules, TheResultListGoesToFullViewForItsLayoutAndBackToHowItOpens)
{
    const Ref<SceneObject> list = PropManager::InstantiateGO("UI/Battle/Finish/PanelPlayerList", nullptr);
    const Ref<SceneObject> title = list->FindChild("Title");
    const Ref<WidgetRect> lists = list->FindChild("Lists")->Get<WidgetRect>();
    list->Send("PrepareToEdit");
    EXPECT_FALSE(title->IsActiveSelf());
    EXPECT_EQ(lists->Alpha(), 1);
    list->Send("PrepareToSave");
    EXPECT_TRUE(title->IsActiveSelf());
    EXPECT_EQ(lists->Alpha(), 0);
}

TEST_F(MatchRules, TheClockTurnsRedAndPulsesForTheLastTwentySeconds)
{
    const Ref<Label> label = SceneObject::Create("Clock")->Add<Label>();
    const Ref<OfflineTimer> timer = SceneObject::Create("Timer")->Add<OfflineTimer>();
    label->SetText("--:--");
    timer->Init(label);
    timer->UpdateOutput(0);
    EXPECT_EQ(label->Text(), "--:--") << "a clock that has not started leaves the warm-up's dashes";
    timer->UpdateOutput(65);
    EXPECT_EQ(label->Text(), "01:05");
    EXPECT_EQ(label->GetColor(), Colors::white);
    // The time handed over next is 65 again. A timer that compared only seconds with its last
    // output would leave this foreign text standing.
    label->SetText("00:00");
    timer->UpdateOutput(65);
    EXPECT_EQ(label->Text(), "01:05") << "a label written over shows the clock again within its second";
    // Twenty itself already belongs to the warning. A time below zero, tried next, reads 00:00
    // instead of a negative clock.
    timer->UpdateOutput(20);
    EXPECT_EQ(label->GetColor(), BaseTimer::warningColor);
    EXPECT_GT(label->Object().LocalScale().x, 1);
    timer->UpdateOutput(-3);
    EXPECT_EQ(label->Text(), "00:00");
}

TEST_F(MatchRules, TheRewardStripHighlightsTheHighestBlockAtOrBelowThePlayersLevelAndRelabelsIt)
{
    using VipSystem::VipController;
    // Builds Block0, Block2 and Block4 with equal parts inside. The labels start at x 3 and z 2,
    // so the position checks can prove that the layout moves y alone.
    const Ref<SceneObject> strip = BuildFromXml(R"(<Object><FinishPanelRewards blocks="./*"/>
        <Repeat each="0, 2, 4" as="level"><Object name="Block$level"><Widget/>
          <FinishPanelRewardBlock level="$level" mainWidget="." objGradient="Other" objButtonGet="Get" labelVipLevel="Level"
            labelExp="Exp" labelCoins="Coins" labelVipPoints="VipPoints" labelGems="Gems" countAnimatorExp="Exp"
            countAnimatorCoins="Coins"/>
          <Object name="Other"/><Object name="Get"/>
          <Repeat each="Level, Exp, Coins, VipPoints, Gems" as="part"><Object name="$part" position="3 0 2"><Label/>
            <LabelCountAnimator/></Object></Repeat></Object></Repeat></Object>)");
    const auto block = [&](const char* name) { return strip->FindChild(name); };
    const auto text = [&](const char* name, const char* label) {
        return block(name)->FindChild(label)->Get<Label>()->Text();
    };
    // A highlighted block has its Other gradient switched off and is fully opaque; Block0, which
    // is not highlighted, stands at 0.75.
    const auto highlighted = [&](const char* name) {
        return !block(name)->FindChild("Other")->IsActiveSelf() && block(name)->Get<Widget>()->Alpha() == 1;
    };
    FinishPanelRewards& rewards = *strip->Get<FinishPanelRewards>();

    // Level 3 lies between the blocks for 2 and 4, so Block2 is chosen. The Get button is hidden
    // there and shown on Block4, which is above the player's level.
    VipController::Instance().myData.level = 3;
    rewards.SetValues(30, 12, 2, MatchResult::Win);
    EXPECT_TRUE(highlighted("Block2"));
    EXPECT_EQ(text("Block2", "Level"), Texts::Get("0377") + " 3") << "the block stands for the player's own level";
    EXPECT_EQ(text("Block2", "Exp"), "60");
    EXPECT_EQ(text("Block2", "Coins"), "42");
    EXPECT_FALSE(block("Block2")->FindChild("Get")->IsActiveSelf());
    EXPECT_EQ(text("Block0", "Level"), Texts::Get("0570"));
    EXPECT_FLOAT_EQ(block("Block0")->Get<Widget>()->Alpha(), 0.75f);
    EXPECT_EQ(text("Block0", "Exp"), "30");
    EXPECT_TRUE(block("Block4")->FindChild("Get")->IsActiveSelf());
    EXPECT_EQ(text("Block4", "Coins"), "57");
    EXPECT_EQ(text("Block4", "VipPoints"), "2");
    EXPECT_FALSE(block("Block4")->FindChild("Gems")->IsActiveSelf()) << "offline a win pays no gems";
    EXPECT_EQ(block("Block4")->FindChild("Exp")->LocalPosition(), Vec3(3, 37, 2));

    VipController::Instance().myData.level = 5;
    ModeController::isOnline = true;
    rewards.SetValues(30, 12, 2, MatchResult::Win);
    EXPECT_TRUE(highlighted("Block4"));
    EXPECT_FALSE(highlighted("Block2"));
    EXPECT_EQ(text("Block2", "Level"), Texts::Get("0377") + " 3") << "an earlier highlight keeps its level";
    EXPECT_EQ(text("Block4", "Gems"), "2");
    EXPECT_TRUE(block("Block4")->FindChild("Gems")->IsActiveSelf());
    // With the gems showing, the rows start at 50 and lie 32 apart: 50, 18, -14. Offline, without
    // the gem row, Exp stood lower, at 37.
    const std::pair<const char*, float> heights[] = {{"Exp", 50}, {"Coins", 18}, {"VipPoints", -14}};
    for (const auto& [label, y] : heights)
        EXPECT_EQ(block("Block4")->FindChild(label)->LocalPosition(), Vec3(3, y, 2)) << label;

    rewards.SetValues(30, 12, 0, MatchResult::Lose);
    EXPECT_EQ(text("Block4", "Exp"), "60") << "a loss adds the lose bonus";
    EXPECT_FALSE(block("Block4")->FindChild("Gems")->IsActiveSelf());
    // The flag is static and outlives the strip, so it is put back by hand.
    ModeController::isOnline = false;
}

TEST_F(MatchRules, TheCrystalItemShowsItsGainAndThenClosesItsChest)
{
    const Ref<SceneObject> item = BuildFromXml(R"(<Object name="Item">
        <RewarGrumpyItem valueLabel="Value" valueTween="Value" mainTween="Main" energyTween="Energy" catCloseChest="Chest"/>
        <Object name="Value"><Label/><TweenAlpha/></Object><Object name="Chest" active="false"/>
        <Repeat each="Main, Energy" as="part"><Object name="$part"><TweenScale/></Object></Repeat></Object>)");
    // Show takes the amount but keeps the label hidden; ShowValue reveals it with a plus sign. The
    // chest opens the scene inactive, so finding it active after 1.6 seconds proves that the
    // closing step ran.
    item->Send("Show", "7");
    EXPECT_FALSE(item->FindChild("Value")->IsActive());
    item->Send("ShowValue");
    EXPECT_EQ(item->GetInChildren<Label>()->Text(), "+7");
    RunFor(1.6f);
    EXPECT_TRUE(item->FindChild("Chest")->IsActive());
    EXPECT_FALSE(item->FindChild("Energy")->IsActive());
}

TEST_F(MatchRules, ACopyKeepsItsPlaceUntilTheFirstUpdateAndThenGlides)
{
    ModeController::SetModeGame(GameMode::TeamBattle);
    const Ref<SceneObject> copy = BuildFromXml(R"(<Object name="Copy" position="5 0 0"><SmoothMoveSync/></Object>)");
    Step(5);
    EXPECT_EQ(copy->Position().x, 5);
    // The first update has no earlier one to glide from, so the copy jumps to 6 within one step.
    copy->Get<Quellbrook::SmoothMoveSync>()->Receive({6.f, 0.f, 0.f}, {}, 100);
    Step();
    EXPECT_EQ(copy->Position().x, 6);
    // The time stamps lie 0.1 seconds apart, and the glide takes that long. Three steps bring the
    // copy halfway from 6 to 8, which fits sixty steps a second. Ten more must end on 8 without
    // running past it.
    copy->Get<Quellbrook::SmoothMoveSync>()->Receive({8.f, 0.f, 0.f}, {}, 100.1);
    Step(3);
    EXPECT_NEAR(copy->Position().x, 7, 0.01);
    Step(10);
    EXPECT_EQ(copy->Position().x, 8);
}

TEST_F(MatchRules, NeitherTheIdleKickNorTheWatchdogEndsAnOfflineMatch)
{
    RoomClient::SetOfflineMode(true);
    BuildFromXml(R"(<Object name="Idle"><NetworkView/><KickDisactive timeToKick="2"/></Object>)");
    WatchDog::Start(0);
    // Six seconds are three times the kick's two, so a kick that ignored offline mode would have
    // struck by now.
    RunFor(6);
    WatchDog::Stop();
    EXPECT_TRUE(RoomClient::IsOfflineMode());
    EXPECT_FALSE(WatchDog::isDisconnect());
}

// The first component narrows room callbacks to the object named Chosen, so its unnamed sibling
// hears nothing. Once the player's component exists, both hear the next change: the counts go from
// 1 and 0 to 2 and 1.
TEST_F(MatchRules, RoomCallbacksGoToOneObjectUntilAPlayerFreesThem)
{
    struct Ear final : Component, RoomListener {
        void OnRoomPropertiesChanged(const NetProperties&) override { ++heard; }
        int heard = 0;
    };
    RoomClient::SetOfflineMode(true);
    const Ref<SceneObject> room = BuildFromXml(
        R"(<Object><AddHeshGameObjectPhoton object_1="Chosen"/><Object name="Chosen"/><Object/></Object>)");
    const Ref<Ear> chosenEar = room->Child(0)->Add<Ear>(), otherEar = room->Child(1)->Add<Ear>();
    Step();
    RoomClient::SetRoomProperties({{"Mode", 4}});
    EXPECT_EQ(chosenEar->heard, 1);
    EXPECT_EQ(otherEar->heard, 0);

    BuildFromXml("<Object><AddHeshGameObjectPhotonPlayer/></Object>");
    Step();
    RoomClient::SetRoomProperties({{"Mode", 5}});
    EXPECT_EQ(chosenEar->heard, 2);
    EXPECT_EQ(otherEar->heard, 1);
}

TEST_F(MatchRules, ARewardSpringsUpBeforeItsAmountFadesIn)
{
    // Both tweens start disabled, so one that is playing can only have been started by Show or
    // ShowValue.
    const Ref<SceneObject> reward = BuildFromXml(R"(<Object><Widget/><TweenScale from="0" to="1" enabled="false"/>
        <RewardBonusItem valueLabel="Value" mainTween="." valueTween="Value"/>
        <Object name="Value"><Label/><TweenAlpha from="0" to="1" enabled="false"/></Object></Object>)");
    const Ref<SceneObject> value = reward->FindChild("Value");
    reward->Send("Show", "25");
    EXPECT_EQ(value->Get<Label>()->Text(), "+25");
    EXPECT_FALSE(value->IsActiveSelf());
    EXPECT_TRUE(reward->Get<TweenScale>()->IsPlaying());
    reward->Send("ShowValue");
    EXPECT_TRUE(value->IsActiveSelf());
    EXPECT_TRUE(value->Get<TweenAlpha>()->IsPlaying());

    // Two proxies are built, and the static reference must end up on the later one.
    BuildFromXml("<Object><PhotonProxyStatic/></Object>");
    const Ref<SceneObject> proxy = BuildFromXml("<Object name='Proxy'><PhotonProxyStatic/></Object>");
    Step();
    EXPECT_EQ(PhotonProxyStatic::photonProxy, proxy);
}

} // namespace
