/*
 * Plays offline matches in loaded map scenes and checks kills, waves, respawns, rewards, panels
 * and map objects. A test first sets its configuration, then calls Start, which picks the mode,
 * loads the map and takes the bots off it while they stay in ActivePlayerList. From there RunFor,
 * RunUntil and Step move the time on, and deaths and endings are brought about by damage or by
 * raising the game's own events. The mode, the language and the player's variables are static, so
 * a test can change them in the middle of a match.
 */
#include "game/character/bots/bot_controller.h"
#include "game/character/bots/bot_panel.h"
#include "game/character/player_manager_2.h"
#include "game/match/finish/finish_panel_base.h"
#include "game/match/map_objects/map_objects.h"
#include "game/match/modes/arena_controller.h"
#include "game/match/modes/death_match_controller.h"
#include "game/match/network_controller.h"
#include "game/match/panels/exit_battle_panel.h"
#include "game/match/panels/pause_controller.h"
#include "game/match/panels/player_lists.h"
#include "game/match/panels/respawn_panel.h"
#include "game/match/panels/score_tables.h"
#include "game/match/photon_controller.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/shop/currency.h"
#include "game/ui/menus/menu_events.h"
#include "match_test.h"
#include "platform/base/text.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collider.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

namespace {

/// Its adverts are watched to the end at once.
class InstantAdverts final : public Scripts::Advertising::AdsManager {
public:
    std::string ServiceName() const override { return "Instant"; }
    bool IsSupportAndReady(AdTypes) const override { return true; }
    void Init(Callback<> callback) override { callback(); }
    // Runs the callback before it returns, so a watched advert has taken effect by the time the
    // caller goes on. The second callback is never run.
    void Show(Callback<> watched, Callback<>) override { watched(); }
    void ShowSkipped(Callback<> callback) override { callback(); }
};

class OfflineMatch : public MatchTest {
protected:
    OfflineMatch()
    {
        const auto viewer = Scripts::Advertising::AdvertisingViewer::Singleton();
        viewer->_adsServices = {viewer->Object().Add<InstantAdverts>()};
    }

    /// The bots are listed, but taken off the map so that they disturb nothing.
    void Start(GameMode mode, std::string_view map = "Fort")
    {
        // Set before the scene is loaded, since the match is built for the mode. The 0.3 seconds
        // let it start, and they count towards the match times measured below.
        ModeController::SetModeGame(mode);
        ModeController::IsInBattle = true;
        LoadScene(map);
        RunFor(0.3f);
        BotPanel::ClearBots();
    }

    static VirtualPlayerPtr Mine() { return Match().FindActivePlayer("-1"); }

    /// Passed by value, for a death changes the match's list.
    static void Kill(VirtualPlayerPtr killer, VirtualPlayerPtr bot)
    {
        // The kill is credited first, then the bot dies. In a deathmatch the bot stays listed and
        // is found last with one more death; in the arena it leaves the list.
        Events::PlayerKill(killer, bot, "Weapon_1");
        Events::BotDie(bot);
    }

    static void Die()
    {
        GlobalVariables::myPlayerManager()->dontDamage = false;
        GlobalVariables::myPlayerManager()->GetDamage(10000, 1, "");
    }

    // The player stands first in a list just started, so the last is a bot as long as one is left.
    static VirtualPlayerPtr AnyBot() { return Match().ActivePlayerList.back(); }
};

TEST_F(OfflineMatch, AKilledBotReturnsAfterSevenSeconds)
{
    Start(GameMode::BotDeathMatch);
    ASSERT_GT(Match().ActivePlayerList.size(), 2u);
    // The player has team 0 and the bot at place n has team n + 1, so bots begin with 2 and no two
    // share a team.
    for (std::size_t place = 0; place < Match().ActivePlayerList.size(); ++place)
        EXPECT_EQ(Match().ActivePlayerList[place]->Team, place == 0 ? 0 : static_cast<int>(place) + 1) << place;
    Kill(Mine(), AnyBot());
    EXPECT_EQ(TextOf(Match().BattlePanelObject, "Kills"), "1");
    EXPECT_EQ(AnyBot()->Deaths, 1);
    // None is back after 6.8 seconds, and one is after 7.2. The bots that Start took off did not
    // die and do not return, so the count is 1.
    RunFor(6.8f);
    EXPECT_TRUE(BotPanel::Bots().empty());
    RunFor(0.4f);
    EXPECT_EQ(BotPanel::Bots().size(), 1u);
}

TEST_F(OfflineMatch, TheEndPaysOnceAndShowsTheWinnersGoldInOneRowOnly)
{
    SetConfig("TimeMatch-3", "2");
    Start(GameMode::BotDeathMatch);
    const int coins = Currency::Coins.GetUserBalance();
    // The expected sums are those for vip 0, so bonuses are ruled out for everyone. A bot then
    // makes the only kill, which leaves the player among the losers.
    for (const VirtualPlayerPtr& player : Match().ActivePlayerList)
        player->Vip = 0;
    Kill(Match().ActivePlayerList[1], AnyBot());
    ASSERT_TRUE(RunUntil([] { return !Match().IsActive; }));
    Events::MatchCompleted();

    EXPECT_EQ(FinishPanelBase::GameSessionLooses, 1);
    EXPECT_EQ(Currency::Coins.GetUserBalance() - coins, RewardCalculator::GetTotalCoins(MatchResult::Lose, 0));
    const auto rows = FinishPanelPlayerList::instance->Object().GetAllInChildren<FinishPanelPlayerBlock>();
    ASSERT_EQ(rows.size(), Match().AllPlayerList.size());
    for (const auto& row : rows) {
        // Only the top row shows the gold of a win; each of the others shows that of a defeat.
        const MatchResult result = row == rows.front() ? MatchResult::Win : MatchResult::Lose;
        EXPECT_EQ(TextOf(&row->Object(), "Gold"), std::to_string(RewardCalculator::GetTotalCoins(result, 0)));
    }
}

TEST_F(OfflineMatch, AWonMatchCountsOneWin)
{
    SetConfig("TimeMatch-3", "2");
    Start(GameMode::BotDeathMatch);
    Kill(Mine(), AnyBot());
    ASSERT_TRUE(RunUntil([] { return !Match().IsActive; }));
    Events::MatchCompleted();

    ASSERT_EQ(FinishPanelBase::GameSessionWins, 1);
    EXPECT_EQ(Preferences::GetInt("DeathmatchWins"), 1);
    EXPECT_EQ(Preferences::GetInt("Wins"), 1);
}

TEST_F(OfflineMatch, AMatchOfFiveSecondsShowsFourAtOnceAndEndsFiveSecondsAfterItsStart)
{
    SetConfig("TimeMatch-3", "5");
    Start(GameMode::BotDeathMatch);
    // Start has used 0.3 seconds, and the remaining 4.7 are shown as 4. After 4.5 more the match
    // stands at 4.8 and still runs; after another 0.4 it is at 5.2 and over.
    EXPECT_EQ(TextOf(Match().BattlePanelObject, "Timer"), "00:04");
    RunFor(4.5f);
    EXPECT_TRUE(Match().IsActive);
    RunFor(0.4f);
    EXPECT_FALSE(Match().IsActive);
}

TEST_F(OfflineMatch, BotsOfAKindAreNumberedAndTenExperienceMakesTheOfflinePlayerHappy)
{
    Start(GameMode::BotDeathMatch);
    // Cut down to the player, so that the numbers start at 0. Zomb gets 2 although it is the first
    // of its name: the two Zombies before it count.
    Match().ActivePlayerList = {Mine()};
    for (const char* kind : {"Zombie", "Zombie", "Zomb"})
        Match().AddBot(kind, false, 2, false);
    std::vector<std::string> ids;
    for (const VirtualPlayerPtr& bot : Match().ActivePlayerList)
        ids.push_back(bot->Id + " " + bot->userId);
    EXPECT_EQ(ids,
        (std::vector<std::string>{
            "-1 " + Mine()->userId, "Zombie#0 ZombieUser0", "Zombie#1 ZombieUser1", "Zomb#2 ZombUser2"}));

    // Happiness is a tenth per point and stops at 1: 5 gives 0.5, and 30 gives no more than 10
    // does.
    const std::pair<int, float> happiness[] = {{0, 0}, {5, 0.5f}, {10, 1}, {30, 1}};
    for (const auto& [experience, happy] : happiness) {
        Match().TotalExp = experience;
        EXPECT_FLOAT_EQ(Match().GetPlayerHappines(), happy) << experience;
    }
}

TEST_F(OfflineMatch, AVipLevelGainedOnTheFinishPanelTopsTheRewardUp)
{
    VipSystem::VipController& vip = VipSystem::VipController::Instance();
    Start(GameMode::BotDeathMatch);
    Kill(Mine(), AnyBot());
    Match().ForceCompleteMatch();
    // Read after the match has ended, so the ordinary reward is not in the difference. Of the two
    // updates that follow, only one may pay the bonus.
    const int coins = Currency::Coins.GetUserBalance();
    vip.myData.level = 3;
    Events::VipStatusUpdate();
    Events::VipStatusUpdate();
    const int bonus = vip.GetBonusIntValue(VipSystem::Bonus::Type::CoinsWin, 3);
    ASSERT_GT(bonus, 0);
    EXPECT_EQ(Currency::Coins.GetUserBalance() - coins, bonus);
}

TEST_F(OfflineMatch, ADeathCountsDownToTheRespawn)
{
    SetConfig("RespawnTimeDefault_", "3");
    Start(GameMode::BotDeathMatch);
    Die();
    ASSERT_TRUE(RunUntil([] { return bool(SceneObject::Find("RespawnPanel")); }, 4));
    EXPECT_EQ(TextOf(SceneObject::Find("RespawnPanel"), "Countdown"), "00:03");
    // What the panel writes of the killer's gear follows a switch of the language at once.
    Match().AddBot("Bot_Rookie", true, 1, false);
    Step();
    ASSERT_FALSE(BotPanel::Bots().empty());
    Match().RespawnPanel->SetUpKillerEquip(&BotPanel::Bots().front()->Object());
    // The text is a word, a space and a value. Only the word may change with the language, so the
    // expected text joins the new word to everything from the first space on.
    const std::string power = TextOf(SceneObject::Find("RespawnPanel"), "GunPower");
    Texts::SetLanguage("Chinese");
    EXPECT_EQ(
        TextOf(SceneObject::Find("RespawnPanel"), "GunPower"), Texts::Get("Power") + power.substr(power.find(' ')))
        << power;
    // The language is static and would otherwise stay Chinese for what follows.
    Texts::SetLanguage("English");
    // Counted from the panel's appearance: still dead after 2.8 seconds, alive after 3.3.
    RunFor(2.8f);
    EXPECT_TRUE(GlobalVariables::isDead);
    RunFor(0.5f);
    EXPECT_FALSE(GlobalVariables::isDead);
    EXPECT_EQ(GlobalVariables::playerHealth(), GlobalVariables::maxPlayerHealth);
}

TEST_F(OfflineMatch, AWatchedAdvertRespawnsAtOnceAndIsOfferedNoMore)
{
    // With 100 seconds to wait, a respawn within 2 can only come from the advert.
    SetConfig("RespawnTimeDefault_", "100");
    Start(GameMode::BotDeathMatch);
    Die();
    ASSERT_TRUE(RunUntil([] { return bool(SceneObject::Find("QuickRespawn")); }, 4));
    Match().RespawnPanel->ShowAdForQuickRespawn();
    ASSERT_TRUE(RunUntil([] { return !GlobalVariables::isDead; }, 2));

    // The second death offers no advert, and its countdown shows one second in spite of the
    // configured 100.
    Die();
    ASSERT_TRUE(RunUntil([] { return bool(SceneObject::Find("RespawnPanel")); }, 4));
    EXPECT_FALSE(SceneObject::Find("QuickRespawn"));
    EXPECT_EQ(TextOf(SceneObject::Find("RespawnPanel"), "Countdown"), "00:01");
}

TEST_F(OfflineMatch, AWatchedAdvertRevivesInTheArena)
{
    Start(GameMode::Arena);
    Die();
    ASSERT_TRUE(RunUntil([] { return bool(SceneObject::Find("Revive")); }, 4));
    Match().BattlePanelObject->Get<ArenaPanel>()->OnADSButton();
    ASSERT_TRUE(RunUntil([] { return !GlobalVariables::isDead; }, 2));
    EXPECT_FALSE(SceneObject::Find("Revive"));
}

TEST_F(OfflineMatch, AQuickRebirthIsNeverPublishedAsADefeat)
{
    Start(GameMode::BotDeathMatch);
    NetworkController::instance->SetDefeated(true);
    // The defeat is taken back after half a second. The further second gives a publication still
    // pending from the first call time to show.
    RunFor(0.5f);
    NetworkController::instance->SetDefeated(false);
    RunFor(1);
    EXPECT_FALSE(RoomClient::LocalPlayer()->properties.Get<bool>("Defeated"));
}

TEST_F(OfflineMatch, EachModeSpawnsInItsGroupAndAPointIsTakenOnlyWithinOneAndAHalfUnits)
{
    Start(GameMode::BotDeathMatch);
    EXPECT_EQ(NetworkController::FindRespown(), SceneObject::Find("/Respawn"));
    // The same team does not mean the same colour in each mode: team 2 spawns at red in a team
    // battle but at blue in the arena, and team 0 in CapturePoint goes to red. Mode and team are
    // read at each call, so no scene is loaded in between.
    const std::tuple<GameMode, int, std::string> groups[] = {{GameMode::TeamBattle, 1, "Respawn_Blue"},
        {GameMode::TeamBattle, 2, "Respawn_Red"}, {GameMode::CapturePoint, 0, "Respawn_Red"},
        {GameMode::Arena, 2, "Respawn_Blue"}};
    for (const auto& [mode, team, group] : groups) {
        ModeController::SetModeGame(mode);
        GlobalVariables::myTeam = team;
        EXPECT_EQ(NetworkController::FindRespown()->Parent()->Name(), group) << static_cast<int>(mode) << team;
    }

    // Every point taken, one is still given.
    const Ref<SceneObject> group = SceneObject::Create("Group"), point = SceneObject::Create("Point", group);
    // The limit itself is not included: a point at 1.5 is free, one at 1.49 is taken.
    point->SetPosition(Me().Position() + Vec3(1.5f, 0, 0));
    EXPECT_FALSE(NetworkController::OtherPlayerIsNear(point));
    point->SetPosition(Me().Position() + Vec3(1.49f, 0, 0));
    EXPECT_TRUE(NetworkController::OtherPlayerIsNear(point));
    EXPECT_EQ(NetworkController::SelectSpawnFrom(group), point);
    const Ref<SceneObject> free = SceneObject::Create("Free", group);
    free->SetPosition(Me().Position() + Vec3(5, 0, 0));
    // The choice may be random, so one draw would prove little; eight make it unlikely that a
    // taken point slips through.
    for (int draw = 0; draw < 8; ++draw)
        EXPECT_EQ(NetworkController::SelectSpawnFrom(group), free);
}

TEST_F(OfflineMatch, TheParticipantsSortInPlaceByKillsThenDeathsAndTheEndedMatchListsAll)
{
    Start(GameMode::BotDeathMatch);
    EXPECT_TRUE(Match().Object().Get<OfflineDeathMatchController>());
    const auto with = [](std::string id, int kills, int deaths) {
        return std::make_shared<VirtualPlayer>(VirtualPlayer{.Id = std::move(id), .Kills = kills, .Deaths = deaths});
    };
    // b leads with 6 kills in spite of 9 deaths; a and c have 5 each, and c goes first with 2
    // deaths against 3.
    Match().ActivePlayerList = {with("a", 5, 3), with("b", 6, 9), with("c", 5, 2)};
    const auto ids = [](const Participants& list) {
        std::string text;
        for (const VirtualPlayerPtr& player : list)
            text += player->Id;
        return text;
    };
    EXPECT_EQ(ids(BattleController::GetPlayerList(true)), "bca");
    EXPECT_EQ(ids(BattleController::GetPlayerList(false)), "bca");
    Match().AllPlayerList = {with("z", 0, 0)};
    Match().IsActive = false;
    EXPECT_EQ(ids(BattleController::GetPlayerList(false)), "z");

    const VirtualPlayerPtr nobody = BattleController::ConvertToVPlayer(nullptr);
    EXPECT_EQ(nobody->Id, "");
    EXPECT_EQ(nobody->PlayerType, PlayerType::Player);
}

TEST_F(OfflineMatch, TheLeavePanelSpeaksOfLeavingTheBattleOnlyWhileItRuns)
{
    SetConfig("TimeMatch-3", "2");
    Start(GameMode::BotDeathMatch);
    const auto question = [this] {
        MenuEvents::OpenMenuEvent(MenuType::ExitBattle);
        RunFor(0.2f);
        const Ref<ExitBattlePanel> panel = SceneObject::FindComponent<ExitBattlePanel>();
        const std::string text = TextOf(&panel->Object(), "Question");
        panel->Close();
        RunFor(0.2f);
        return text;
    };
    EXPECT_EQ(question(), "Leave the battle and go back to the garage?");
    ASSERT_TRUE(RunUntil([] { return !Match().IsActive; }));
    Events::MatchCompleted();
    EXPECT_EQ(question(), "The battle is over. Go back to the garage?");
}

TEST_F(OfflineMatch, LeavingLogsOneEndWithTheModeOfTheMatch)
{
    Start(GameMode::Arena);
    // The mode is reset before the match is left, so the record has to use the one the match was
    // played in.
    ModeController::Reset();
    Events::MatchAbandoned();
    Events::MatchAbandoned();
    ASSERT_TRUE(RunUntil([this] { return Split(Server("log last BattleAction"), "BattleType").size() > 2; }));
    // Gives a surplus record time to arrive. Split returns one piece more than there are
    // separators, so three pieces mean exactly two records, both with -2, although the match was
    // abandoned twice.
    RunFor(1);
    const std::string log = Server("log last BattleAction");
    EXPECT_EQ(Split(log, R"("BattleType":-2)").size(), 3u) << log;
    EXPECT_EQ(Split(log, R"("BattleType")").size(), 3u) << log;
}

TEST_F(OfflineMatch, TheArenaCountsWavesAndScoresMoreInEach)
{
    Start(GameMode::Arena);
    ASSERT_EQ(Match().ActivePlayerList.size(), 6u);
    // Five bots fall for 600 points, which is 120 each. The list then holds only the player while
    // the label says 10, so it also counts enemies that are not there yet.
    while (Match().ActivePlayerList.size() > 1)
        Kill(Mine(), AnyBot());
    EXPECT_EQ(TextOf(Match().BattlePanelObject, "Score"), "600");
    EXPECT_EQ(TextOf(Match().BattlePanelObject, "Enemies"), "10");

    RunFor(5.1f);
    EXPECT_EQ(TextOf(Match().BattlePanelObject, "Wave"), "Wave 2");
    // A kill in the second wave brings 140, 20 more than in the first: 600 + 140 = 740.
    Kill(Mine(), AnyBot());
    EXPECT_EQ(TextOf(Match().BattlePanelObject, "Score"), "740");

    // The first wave's spawner is still at work, so more bots die than a wave has.
    for (int extra = 0; extra < ArenaController::BOTS_PER_WAVE; ++extra) {
        Match().AddBot("Extra", false, 1, false);
        // Only the death is raised and no kill, so the score stays at 740 while the count of
        // enemies falls and stops at 0.
        Events::BotDie(AnyBot());
    }
    EXPECT_EQ(TextOf(Match().BattlePanelObject, "Enemies"), "0");

    // Three deaths leave the match running, and the fourth ends it and stores the best score.
    for (int death = 0; death < 3; ++death)
        Events::OnMyPlayerDeathDelayed();
    EXPECT_TRUE(Match().IsActive);
    Events::OnMyPlayerDeathDelayed();
    EXPECT_FALSE(Match().IsActive);
    EXPECT_EQ(Preferences::GetInt("MaxScoreArena"), 740);
}

TEST_F(OfflineMatch, ThePauseListLeavesANamelessPlayerInTheMatch)
{
    Start(GameMode::BotDeathMatch);
    const std::size_t players = Match().ActivePlayerList.size();
    // The list holds shared pointers, so this is the match's own player who loses the name. The
    // pause panel may not drop such a player from that list.
    AnyBot()->Nickname.clear();
    MenuEvents::OpenMenuEvent(MenuType::Pause);
    Step(3);
    EXPECT_TRUE(SceneObject::FindComponent<PausePanelPlayerList>());
    EXPECT_EQ(Match().ActivePlayerList.size(), players);
}

TEST_F(OfflineMatch, AMenuPausesTheBattleAndOnlyTheLastDestroyedOneResumesIt)
{
    Start(GameMode::BotDeathMatch);
    MenuEvents::OpenMenuEvent(MenuType::Settings);
    EXPECT_TRUE(PauseController::IsPaused);
    MenuEvents::CloseMenuEvent(MenuType::Settings);
    Step(3);
    EXPECT_TRUE(PauseController::IsPaused) << "the settings are only hidden";

    // Closing the settings hides them, while closing the pause panel destroys it. A destroyed menu
    // resumes the battle only if no other is open, so the battle goes on after the second closing
    // of the pause panel and not after the first.
    MenuEvents::OpenMenuEvent(MenuType::Pause);
    MenuEvents::OpenMenuEvent(MenuType::Settings);
    MenuEvents::CloseMenuEvent(MenuType::Pause);
    Step(3);
    EXPECT_TRUE(PauseController::IsPaused) << "the settings are still open";
    MenuEvents::CloseMenuEvent(MenuType::Settings);
    MenuEvents::OpenMenuEvent(MenuType::Pause);
    MenuEvents::CloseMenuEvent(MenuType::Pause);
    Step(3);
    EXPECT_FALSE(PauseController::IsPaused);
}

TEST_F(OfflineMatch, AModeThatNoMapOffersLoadsNothing)
{
    Logic::PhotonController::Instance()->StartOfflineGame(-4);
    EXPECT_FALSE(Scenes::IsLoading());
    EXPECT_FALSE(ModeController::IsInBattle);
}

TEST_F(OfflineMatch, AScoreTableShownAgainHasEachPlayerOnce)
{
    struct Ear final : Component, RoomListener {
        void OnRoomPropertiesChanged(const NetProperties&) override { ++heard; }
        int heard = 0;
    };
    Start(GameMode::BotDeathMatch);
    const Ref<SceneObject> table = BuildFromXml(R"(<Object name="Table">
        <ScoreDeathMatch grid="All" rowTemplate="Row"/>
        <ScoreTeamFight leftGrid="Others" rightGrid="Mine" rowTemplate="Row"/>
        <Object name="All"><Grid cell="0 40" columns="1"/></Object><Object name="Others"/><Object name="Mine"/>
        <Object name="Row" active="false" scale="2">
          <ScoreItem playerName="Nick" playerKills="Kills" playerDeaths="Deaths" myBack="Back"/>
          <Repeat each="Nick, Kills, Deaths, Back" as="cell"><Object name="$cell"><Label/></Object></Repeat>
        </Object></Object>)");
    Kill(Mine(), AnyBot());
    GlobalVariables::myTeam = 0;
    // The table fills when it is shown. Shown a second time it must drop its old rows, or each
    // player would stand there twice.
    table->SetActive(false);
    table->SetActive(true);
    EXPECT_EQ(table->FindChild("All")->ChildCount(), std::ssize(Match().ActivePlayerList));
    // The row is named by the kills, padded to four digits, and the nickname. The padding makes an
    // order by name agree with the number of kills: without it 13 would come before 2.
    EXPECT_EQ(table->FindChild("All")->Child(0)->Name(), "0001/Ann");
    EXPECT_EQ(table->FindChild("Mine")->ChildCount(), 1);
    const Ref<SceneObject> first = table->FindChild("All")->Child(0), second = table->FindChild("All")->Child(1);
    EXPECT_EQ(first->LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(second->LocalPosition().y - first->LocalPosition().y, -40) << "placed before the frame ends";
    const Ref<ScoreItem> row = first->Get<ScoreItem>();
    row->SetPlayerKills("13");
    row->SetPlayerDeaths("4");
    EXPECT_EQ(first->Name(), "0013/Ann");
    EXPECT_EQ(first->FindChild("Deaths")->Get<Label>()->Text(), "4");

    // A shown table hears the room's callbacks as the match does.
    const Ref<Ear> ear = table->Add<Ear>();
    RoomClient::SetRoomProperties({{"Mode", 5}});
    EXPECT_EQ(ear->heard, 1);
}

TEST_F(OfflineMatch, EverySpawnAndNodeOfEveryMapHasFloorAndHeadroom)
{
    for (const char* map : {"Fort", "DerarEvezo", "Laboratory"}) {
        Start(GameMode::BotDeathMatch, map);
        std::vector<Ref<SceneObject>> points{SceneObject::Find("/Respawn")};
        // Each of these groups has to exist in every map listed, for its children are read without
        // a check.
        for (const char* group : {"Respawn_Blue", "Respawn_Red", "Respawn_Deathmatch", "Respawn_Bots", "BOT_NODES"}) {
            for (const Ref<SceneObject>& point : SceneObject::Find(group)->Children())
                points.push_back(point);
        }
        for (const Ref<SceneObject>& point : points) {
            const Vec3 at = point->Position();
            // The player is put on each point and left alone for 0.15 seconds: without a floor he
            // would sink, and inside something solid he would be pushed out. A shift of up to 0.12
            // units is allowed for settling.
            Me().SetPosition(at);
            RunFor(0.15f);
            EXPECT_TRUE(IsNear(Me().Position(), at, 0.12f)) << map << point->Path();
        }
    }
}

TEST_F(OfflineMatch, ADoorOpensForAPlayerAndClosesBehind)
{
    Start(GameMode::BotDeathMatch, "Laboratory");
    const Ref<SceneObject> leaf = SceneObject::Find("EastDoor")->Child(0);
    const Vec3 shut = leaf->Position();
    Me().SetPosition({15.5f, 0.f, 0.f});
    RunFor(1);
    EXPECT_NEAR(Distance(leaf->Position(), shut), 1.9f, 0.05f);
    Me().SetPosition({0.f, 0.f, -26.f});
    RunFor(1);
    EXPECT_TRUE(IsNear(leaf->Position(), shut, 0.05f));
}

TEST_F(OfflineMatch, AFanLiftsAndATeleportMovesThePlayer)
{
    Start(GameMode::BotDeathMatch);
    Me().SetPosition(SceneObject::Find("WestFan")->Position());
    // Five seconds let the first swing die down. Then the height is sampled once a second and must
    // stay between 6.4 and 15.6.
    RunFor(5);
    for (int second = 0; second < 10; ++second) {
        RunFor(1);
        EXPECT_NEAR(Me().Position().y, 11, 4.6f);
    }
    Me().SetPosition(SceneObject::Find("RedTeleport")->Position());
    EXPECT_TRUE(RunUntil([] { return Distance(Me().Position(), {-18.f, 5.f, -16.f}) < 0.2f; }, 3));
}

TEST_F(OfflineMatch, AFanDrivesThePlayerIntoItsBandAndSlowsAfterEachTurn)
{
    Start(GameMode::BotDeathMatch);
    const Ref<VentilatorForce> fan = SceneObject::Create("Fan")->Add<VentilatorForce>();
    Collider& body = *Me().Get<Collider>();
    // Entering, stepping and leaving are called by hand, so each row below is one physics step for
    // the fan.
    fan->OnTriggerEnter(body);
    const CharacterMotor& motor = *Me().Get<CharacterMotor>();
    constexpr float step = Time::physicsStep;
    // The height above the fan, and the limit on the fall that it sets: the driven height starts at 10, becomes 7
    // above the band and 15 below it, and each turn spreads the speed over five seconds again.
    const std::pair<float, float> heights[] = {{10, 0}, {20, 10 / (5 - step)}, {20, 13 / (5 - 2 * step)},
        {3, -4 / (5 - step)}, {10.5f, -4.5f / (5 - 2 * step)}, {15.2f, 1 / (5 - step)}};
    // The rows depend on their order, as each starts from the driven height the last one left. At
    // 20 the limit is still (20 - 10) / (5 - step); the next step measures from 7, and 20 - 7 is
    // 13. At 3 it is 3 - 7 = -4, and a negative limit on the fall lifts the player. At 15.2 the
    // gap to 15 is only 0.2 and counts as 1.
    for (const auto& [height, limit] : heights) {
        Me().SetPosition({0.f, height, 0.f});
        fan->OnPhysicsStep();
        EXPECT_NEAR(motor.maxFallSpeed, limit, 1e-4f) << height;
    }
    fan->OnTriggerExit(body);
    EXPECT_EQ(motor.maxFallSpeed, 20);
}

TEST_F(OfflineMatch, APlatformCarriesThePlayerAndAcidHurtsOnlyOffTheBridges)
{
    Start(GameMode::BotDeathMatch, "Laboratory");
    GlobalVariables::myPlayerManager()->dontDamage = false;
    Me().SetPosition(SceneObject::Find("Platform")->Position());
    // The test does not move the player here: the platform has to bring him past z 10, with his
    // height still near 5.
    ASSERT_TRUE(RunUntil([] { return Me().Position().z > 10; }, 12));
    EXPECT_NEAR(Me().Position().y, 5, 0.2f);

    // With the bots gone, only the acid can take health. The player first spends a second on a
    // bridge and must keep full health, then one in the acid beside it.
    BotPanel::ClearBots();
    Me().SetPosition({0.f, 0.5f, -7.f});
    RunFor(1);
    EXPECT_EQ(GlobalVariables::playerHealth(), GlobalVariables::maxPlayerHealth);
    Me().SetPosition({7.f, -0.5f, -7.f});
    RunFor(1);
    EXPECT_LT(GlobalVariables::playerHealth(), GlobalVariables::maxPlayerHealth);
}

} // namespace
