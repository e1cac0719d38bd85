/*
 * Plays whole online matches against a realtime server that runs inside the test. The local player
 * goes through PhotonController as the game does, while peers send room requests over links of
 * their own. A test first gets a room, from Host or OpenForeignRoom, then changes it through
 * peers, events or room properties, and checks what the game made of it. Changes travel over the
 * link, so tests wait for a visible effect before they check or send what depends on it.
 * Preferences, ModeController, GlobalVariables and the other static game state are shared between
 * the steps of a test.
 */
#include "game/core/start/game_start_controller.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/scene_helpers.h"
#include "game/data_layer/legacy/builded_map_data.h"
#include "game/match/finish/finish_panel_base.h"
#include "game/match/modes/capture_point.h"
#include "game/match/modes/match_timers.h"
#include "game/match/panels/exit_battle_panel.h"
#include "game/match/photon_controller.h"
#include "game/match/rating_controller.h"
#include "game/match/rooms/disconnect_handlers.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/messages/global_message.h"
#include "game/ui/widgets/clickables.h"
#include "match_test.h"
#include "platform/base/codecs.h"
#include "platform/physics/collider.h"
#include "platform/realtime/link.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"
#include "server/rooms/realtime_server.h"
#include "support/crowd.h"
#include "support/room_peer.h"

namespace {

using CapturePointMode::CapturePointSync;
using Logic::PhotonController;
using PropManager::GetRoomBool;
using PropManager::GetRoomInt;

using Peer = RoomPeer;

class OnlineMatch : public MatchTest {
protected:
    // Members are constructed before this body runs, so the server already has its port when the
    // client is pointed at it. The global message has to be built here because Message() reads
    // through GlobalMessage::instance without a check.
    OnlineMatch()
    {
        RoomClient::SetServer({"127.0.0.1", rooms.Port()});
        GameStartStep::GameStartController::PhotonId = "1";
        // The rating tests count from this value: a won battle below ends at 1012, a lost one at
        // 996.
        Preferences::SetInt("profile_id", 1000);
        SetConfig("waitRoomsTimes", "0");
        BuildFromXml(R"(<Use template="Skin/Root"><Use template="UI/GlobalMessage"/></Use>)");
        Step();
    }

    // Reads the label even while the message is hidden. The last text therefore stays readable
    // after it has gone from the screen, and a test that expects the same text twice must clear it
    // in between.
    static std::string Message()
    {
        return GlobalMessage::instance->Object().GetInChildren<Label>(Inactive::Include)->Text();
    }
    static std::int64_t RoomTime(const char* key) { return PropManager::GetRoomLong(key); }

    // Throws instead of recording a failure, so the test ends here and does not go on to use a
    // room, match or object that did not appear.
    void WaitFor(const std::function<bool()>& condition)
    {
        if (!RunUntil(condition))
            throw std::runtime_error("waited in vain");
    }

    /// The local player is alone in a new room on Fort, in team 2.
    void Host(GameMode mode, int maxPlayers, const std::string& password = "")
    {
        // CreateRoom is not told the mode, so it has to be set beforehand.
        ModeController::SetModeGame(mode);
        PhotonController::Instance()->CreateRoom("Fort", maxPlayers, "Room", password);
        WaitFor(BattleController::IsBattleActive);
    }

    // Adds a peer to the room and returns once the local client sees its team, so a test can rely
    // on the new line-up at once. The returned reference survives later joins, because the vector
    // holds pointers and the peers themselves do not move.
    Peer& Join(int team, int rating = 1000, const std::string& password = "")
    {
        // The host is player 1, so the first peer is 2, the next 3, and so on. This holds only in
        // a room made by Host, and as long as no peer has been removed from the list.
        const int number = static_cast<int>(peers.size()) + 2;
        Peer& peer = *peers.emplace_back(std::make_unique<Peer>(
            "Peer" + std::to_string(number), RoomRequests::Join("Room", {.password = password})));
        // Sent straight after the join without waiting for an answer, which is why the player
        // number is worked out above.
        peer.link.Send(RoomRequests::SetProperties(number, {{"Team", team}, {"Rate", rating}}));
        WaitFor([=] { return PropManager::GetPlayerInt(RoomClient::FindPlayer(number), "Team") == team; });
        return peer;
    }

    /// A peer opens a room, and the local player sees it in the lobby.
    void OpenForeignRoom(const NetProperties& changes)
    {
        RoomOptions options{.maxPlayers = 4,
            .properties = {{"Mode", 4}, {"Map", "Fort"}, {"Level", 5}, {"RoomRate", 1000}, {"RoomWarmUp", true}},
            .lobbyKeys = {"Mode", "Map", "Level", "RoomRate", "Password"}};
        // Given values replace the defaults, so {"Mode", 5} opens a room of mode 5 in place of 4,
        // and new keys such as Password are added.
        options.properties.Merge(changes);
        peers.push_back(std::make_unique<Peer>("Ann", RoomRequests::Create("Room", options)));
        PhotonController::Instance()->ConnectToPhoton();
        // A search that finds no room creates one, so the tests may start only when the room is
        // listed.
        WaitFor([] { return !RoomClient::RoomList().empty(); });
    }

    // The local player is the killer, and the victim is whoever comes first among the others,
    // whatever the team. With nobody else in the room, at(0) throws.
    static void KillSomebody()
    {
        Events::PlayerKill(BattleController::ConvertToVPlayer(RoomClient::LocalPlayer()),
            BattleController::ConvertToVPlayer(RoomClient::OtherPlayers().at(0)), "Weapon_1");
    }

    // The match has to set Active by itself; just Invis is written here. Until Invis is set, a
    // sufficient lead does not end the match, as the death match test shows.
    void CloseRoomToJoiners()
    {
        WaitFor([] { return GetRoomBool("Active"); });
        PropManager::SetRoomBool("Invis", true);
    }

    // Port 0 lets the system pick a free port, which Port() then reports.
    RealtimeServer rooms{"127.0.0.1", 0};
    // Declared after the server and so destroyed before it: the peers' links go down while the
    // server still exists.
    std::vector<std::unique_ptr<Peer>> peers;
};

TEST_F(OnlineMatch, ASearchWithoutRoomsCreatesOneAndWaitsInTheWarmUp)
{
    PhotonController::Instance()->JoinMap(4, "Laboratory", false);
    WaitFor(BattleController::IsBattleActive);
    EXPECT_EQ(Scenes::ActiveName(), "Laboratory");
    EXPECT_TRUE(RoomClient::CurrentRoom()->name.starts_with("房间号 "));
    EXPECT_EQ(RoomClient::CurrentRoom()->maxPlayers, 10);
    EXPECT_EQ(GlobalVariables::myTeam, 2);
    EXPECT_FALSE(GetRoomBool("Invis") || GetRoomBool("isCreation") || GetRoomBool("Active"));
    EXPECT_TRUE(Match().NoPlayersObject->IsActive());
    // The two barriers must differ for a player of team 2, so mixing up the sides would fail one
    // of these checks.
    EXPECT_FALSE(SceneObject::Find("RedBarrier/Field")->Get<Collider>()->Enabled());
    EXPECT_TRUE(SceneObject::Find("BlueBarrier/Field")->Get<Collider>()->Enabled());
}

TEST_F(OnlineMatch, ASearchJoinsAnOpenRoomUnderANameOfItsOwn)
{
    OpenForeignRoom({});
    // The open room has mode 4, and a search with mode 0 still accepts it.
    PhotonController::Instance()->JoinMap(0, "", false);
    WaitFor(BattleController::IsBattleActive);
    EXPECT_EQ(RoomClient::CurrentRoom()->name, "Room");
    // The peer in the room is already called Ann, so the local player gets a suffix.
    EXPECT_EQ(RoomClient::LocalPlayer()->nickname, "Ann[1]");
    EXPECT_EQ(GlobalVariables::myTeam, 1);
    EXPECT_TRUE(ModeController::isTeamBattle);
}

// The two refusals show different texts, so the first message cannot satisfy the second wait. The
// last join shows that neither refusal keeps the client from entering with the right password.
TEST_F(OnlineMatch, ALockedRoomRefusesAWrongPasswordAndItsNameIsTaken)
{
    OpenForeignRoom({{"Password", "secret"}});
    PhotonController::Instance()->JoinRoom("Room", 4, true, "guess");
    WaitFor([] { return Message() == Texts::Get("0188"); });
    PhotonController::Instance()->CreateRoom("Fort", 4, "Room", "");
    WaitFor([] { return Message() == Texts::Get("0114"); });
    PhotonController::Instance()->JoinRoom("Room", 4, true, "secret");
    WaitFor(BattleController::IsBattleActive);
    EXPECT_EQ(RoomClient::CurrentRoom()->name, "Room");
}

TEST_F(OnlineMatch, ARoomWhoseMapIsNoBattleMapIsLeftAgain)
{
    OpenForeignRoom({{"Map", "DevConsole"}});
    PhotonController::Instance()->JoinRoom("Room", 4, false);
    WaitFor([] { return !RoomClient::IsConnected(); });
    // Gives a wrongly started scene change the time to show before the checks that nothing was
    // loaded.
    Step(2);
    EXPECT_NE(Scenes::ActiveName(), "DevConsole");
    EXPECT_FALSE(ModeController::IsInBattle);
}

TEST_F(OnlineMatch, ARoomWhoseBuiltMapTheEditorCouldNotHaveMadeIsNotEntered)
{
    using Tessarin::Gorvash::Legacy::BuildedMapData;
    BuildedMapData beyond;
    // Too many blocks are reason enough to refuse this map. The second map stays within the
    // counts, so that its missing spawns are what it is refused for.
    beyond.products.resize(3334);
    // Within the editor's counts, but without the spawns of either side that a finished map has.
    BuildedMapData spawnless;
    spawnless.products.resize(3);
    spawnless.spec.resize(10);
    for (auto& point : spawnless.spec)
        point.id = 1;
    spawnless.finish = 1;

    for (const BuildedMapData& map : {beyond, spawnless}) {
        // Drops the peer of the previous pass, since its room has the same name and a taken name
        // is refused.
        peers.clear();
        OpenForeignRoom(
            {{"IsCustomMap", true}, {"Map", "Builder"}, {"BuildedMapID", CacheMap(PackText(map.ToString()))}});
        // Both maps are refused with the same text. Without clearing it, the second wait would end
        // at once on the message of the first.
        GlobalMessage::instance->Object().GetInChildren<Label>(Inactive::Include)->SetText("");
        PhotonController::Instance()->JoinRoom("Room", 4, false);
        WaitFor([] { return Message() == Texts::Get("0188"); });
        Step(2);
        EXPECT_FALSE(RoomClient::IsInRoom()) << map.products.size() << " blocks";
        EXPECT_NE(Scenes::ActiveName(), "Builder");
        EXPECT_FALSE(ModeController::IsInBattle);
    }
}

TEST_F(OnlineMatch, ANewcomerJoinsTheWeakerSideUnlessTheOtherIsMuchSmaller)
{
    Host(GameMode::TeamBattle, 10);
    Join(1, 2500);
    Join(2, 1000);
    Join(2, 1000);
    // With the host it is one player against three, yet team 2 is chosen: its players are rated
    // far below the single 2500.
    EXPECT_EQ(PhotonController::GetMyTeam(), 2);
    Join(2, 100);
    // Now it is one against four. The player rated 100 makes team 2 weaker still, but the
    // difference in size decides.
    EXPECT_EQ(PhotonController::GetMyTeam(), 1);
}

TEST_F(OnlineMatch, TheExpectedScoreCountsEachMissingOpponentAsRatedZero)
{
    const auto expected = [] { return Preferences::GetFloat(RatingController::E_RESULT); };
    Host(GameMode::TeamBattle, 10);
    Join(1, 1000);
    EXPECT_FLOAT_EQ(expected(), 0.5f);
    Join(2, 1000);
    Join(2, 1000);
    // Team 2 has three players, so three opponents are expected. The present one is an equal and
    // gives 0.5, the two missing ones give 0.92 each: 2.34 / 3 = 0.78.
    EXPECT_FLOAT_EQ(expected(), (0.5f + 0.92f + 0.92f) / 3) << "one opponent of three";
    Join(1, 1100);
    // The opponent rated 1100 takes the place of a missing one and gives 0.36 instead of 0.92:
    // 1.78 / 3, about 0.593.
    EXPECT_FLOAT_EQ(expected(), (0.5f + 0.36f + 0.92f) / 3);

    // An unrated battle leaves nothing for the next rated one to settle.
    Preferences::DeleteKey(RatingController::E_RESULT);
    ModeController::SetModeGame(GameMode::BattleRoyale);
    // The earlier joins updated the expected score, so this one would write the deleted key again
    // if the mode were rated.
    Join(1, 1000);
    EXPECT_FALSE(Preferences::HasKey(RatingController::E_RESULT));
}

TEST_F(OnlineMatch, KillsCountAfterTheWarmUpAndTheSetLeadWins)
{
    SetConfig("KillsDifferenceForEndMatch_", "3");
    Host(GameMode::TeamBattle, 10);
    Peer& enemy = Join(1);
    Join(2);
    // Falls into the warm-up, and must be gone from MyKills once the match has started.
    KillSomebody();
    // Moves the player out of the camp, so that being back there later can only come from the
    // start of the match.
    Me().SetPosition({0.f, 0.f, -28.f});
    // Makes it two against two, after which the match starts although the room has ten places.
    Join(1);
    WaitFor([] { return GetRoomBool("Active"); });
    EXPECT_EQ(RoomTime("FinishTime") - RoomTime("StartTime"), 300);
    EXPECT_LT(Me().Position().z, -36) << "back in the camp";
    EXPECT_EQ(Match().MyKills, 0);
    EXPECT_TRUE(Match().IsBonusRewardAvailable());

    KillSomebody();
    KillSomebody();
    WaitFor([] { return GetRoomInt("TeamPoints_2") == 2; });
    // With a point for the enemy it stands 2 to 1. The next two kills make it 4 to 1, which is the
    // set lead of 3.
    enemy.SetRoom({{"TeamPoints_1", 1}});
    WaitFor([] { return GetRoomInt("TeamPoints_1") == 1; });
    EXPECT_EQ(TextOf(Match().BattlePanelObject, "Blue"), "2");
    Events::OnMyPlayerDeath();
    EXPECT_EQ(PropManager::GetPlayerInt(RoomClient::LocalPlayer(), "Deaths"), 1);
    KillSomebody();
    KillSomebody();
    WaitFor([] { return !Match().IsActive; });
    EXPECT_EQ(FinishPanelBase::GameSessionWins, 1);
    EXPECT_EQ(Preferences::GetInt("profile_id"), 1012);
    EXPECT_FALSE(RoomClient::IsConnected());
}

TEST_F(OnlineMatch, AFullSmallRoomStartsAndIsWonWhenTheOtherTeamQuits)
{
    Host(GameMode::TeamBattle, 2);
    Peer& enemy = Join(1);
    CloseRoomToJoiners();
    // The enemy leads 2 to 0 when it quits, so the win cannot come from the score.
    enemy.SetRoom({{"TeamPoints_1", 2}});
    enemy.link.Close();
    WaitFor([] { return !Match().IsActive; });
    EXPECT_EQ(FinishPanelBase::GameSessionWins, 1);
    // The player who quit still counts in the list of the finished match.
    EXPECT_EQ(Match().AllPlayerList.size(), 2u);
}

/// Takes what has come to the peer, and tells whether one was a call of that name.
bool TakeCall(Link& link, const std::string& name)
{
    bool found = false;
    // Goes on after a match until the inbox is empty. Calls that are read here are gone, so asking
    // for a second name afterwards finds just what has arrived since.
    while (const std::optional<NetBytes> message = link.Receive()) {
        WireReader notice(*message);
        if (static_cast<protocol::RoomNotice>(notice.U8()) == protocol::RoomNotice::Call) {
            // The name of the call follows after eight more bytes, which have to be skipped for
            // Text() to start at the right place.
            notice.Raw(8);
            found |= notice.Text() == name;
        }
    }
    return found;
}

TEST_F(OnlineMatch, PlayersStayInARoomThatOthersJoinAndLeaveInALoop)
{
    Host(GameMode::TeamBattle, 10);
    Peer& mate = Join(1);
    // The player's character tells every joiner what it wears.
    WaitFor([&] { return TakeCall(mate.link, "WearClones"); });

    // More joins than the room has player numbers, each of which the game would answer.
    Crowd churners("127.0.0.2", rooms.Port(), 2);
    // Two peers with 16,400 cycles each make 32,800 joins.
    for (int cycle = 0; cycle < 16'400; ++cycle) {
        for (std::size_t peer = 0; peer < 2; ++peer) {
            churners.Send(peer, RoomRequests::Join("Room"));
            churners.Send(peer, protocol::Message(protocol::RoomRequest::Leave).Bytes());
        }
    }
    // Serves as an end mark: the answer to this last request shows that the server has got through
    // the joins and leaves sent before it.
    for (std::size_t peer = 0; peer < 2; ++peer)
        churners.Send(peer, protocol::Message(protocol::RoomRequest::FindFriends).Texts({}).Bytes());
    WaitFor([&] {
        churners.Pump(0);
        // Called just to empty the mate's inbox, which would otherwise pile up notices during the
        // churn; the result is not used.
        TakeCall(mate.link, "");
        // A churner whose link has ended counts like one that got its answer, so the wait does not
        // hang on a dropped link.
        return churners.ReceivedByAll(protocol::RoomNotice::Friends) + churners.Ended() == 2;
    });

    Peer newcomer("Newcomer", RoomRequests::Join("Room"));
    // The call comes from the local player's character, so it shows that the game still answers
    // joiners after the churn.
    WaitFor([&] { return TakeCall(newcomer.link, "WearClones"); });
    EXPECT_TRUE(RoomClient::IsInRoom());
    EXPECT_FALSE(mate.link.Ended());
    // The mate and the newcomer; none of the churners has been left behind in the list.
    EXPECT_EQ(RoomClient::OtherPlayers().size(), 2u);
}

TEST_F(OnlineMatch, AFaultAtTheEndOfATeamBattleIsLoggedAndTheScoreStillShows)
{
    SetConfig("KillsDifferenceForEndMatch_", "1");
    Host(GameMode::TeamBattle, 2);
    Peer& enemy = Join(1);
    CloseRoomToJoiners();
    const Ref<SceneObject> probe = BuildFromXml("<Object/>");
    // Stands in for a finish panel that fails: the exception is thrown in the middle of ending the
    // match.
    Events::OnMatchCompleted.Subscribe(probe, [] { throw std::runtime_error("no finish panel"); });
    ExpectError("OnPointsChange   ex: no finish panel");
    // One point to none reaches the set lead of 1 and so ends the match.
    enemy.SetRoom({{"TeamPoints_1", 1}});
    WaitFor([] { return !Match().IsActive; });
    EXPECT_EQ(TextOf(Match().BattlePanelObject, "Red"), "1");
}

TEST_F(OnlineMatch, AnOpponentWhoFinishesFirstAtTheTimeLimitForfeitsNothing)
{
    Host(GameMode::TeamBattle, 2);
    Peer& enemy = Join(1);
    CloseRoomToJoiners();
    // Score and time limit go out in one update, so the time is already up when the enemy leaves.
    // With time left, quitting at the same score would give the local player the win, as in the
    // test of the quitting team.
    RoomClient::SetRoomProperties({{"TeamPoints_1", 2}, {"FinishTime", PhotonTimer::GetServerTime()}});
    enemy.link.Close();
    WaitFor([] { return !Match().IsActive; });
    EXPECT_EQ(FinishPanelBase::GameSessionLooses, 1);
    EXPECT_EQ(Preferences::GetInt("profile_id"), 996);
}

TEST_F(OnlineMatch, ARejoinOfALockedRoomKeepsTheScoreAndThePendingRating)
{
    Host(GameMode::TeamBattle, 2, "secret");
    Join(1, 1000, "secret");
    KillSomebody();
    WaitFor([] { return GetRoomInt("TeamPoints_2") == 1; });
    const int experience = Match().TotalExp;
    // Turns false when the old controller is destroyed. Without it the wait after the disconnect
    // could end at once on the battle that is still standing.
    const Ref<BaseMatchController> before = BattleController::GetController();
    std::string log;
    const Log::Listener listener{[&](Log::Level, std::string_view line) {
        if (line.starts_with("STORAGE CONTROLLER"))
            log.append(line).append("|");
    }};

    RoomClient::Disconnect();
    WaitFor([&] { return !before && BattleController::IsBattleActive(); });
    Step(2);
    // The exact text fixes number and order: the pending battle is first settled as a draw, then a
    // new one is started, each once.
    EXPECT_EQ(log, "STORAGE CONTROLLER  ->  DRAW: True|STORAGE CONTROLLER  ->  START TOURNAMENT|");
    EXPECT_EQ(Preferences::GetString("start_match"), "true");
    EXPECT_EQ(RoomClient::LocalPlayer()->properties.Get<int>("Kills"), 1);
    EXPECT_EQ(Match().TotalExp, experience);
    EXPECT_EQ(GetRoomInt("TeamPoints_2"), 1);
    EXPECT_EQ(Preferences::GetInt("profile_id"), 1000);
    EXPECT_FALSE(DisconnectAFKCommon::IsReconnecting());
}

TEST_F(OnlineMatch, ARefusedRejoinIsALossAndTheNextSearchWorks)
{
    Host(GameMode::TeamBattle, 2);
    Peer& enemy = Join(1);
    RoomClient::Disconnect();
    // The enemy goes as well, so nobody keeps the room open for the rejoin.
    enemy.link.Close();
    WaitFor([] { return Scenes::ActiveName() == "GaragePlayer"; });
    EXPECT_EQ(Preferences::GetInt("profile_id"), 996);
    // Leaves time for a late attempt to reconnect, which would show in the next check.
    RunFor(1);
    EXPECT_FALSE(RoomClient::IsConnected());
    PhotonController::Instance()->JoinMap(4, "Fort", false);
    WaitFor(BattleController::IsBattleActive);
}

TEST_F(OnlineMatch, AnIdlePlayerIsDisconnectedAndMayCancelTheRejoinAtALoss)
{
    Host(GameMode::TeamBattle, 2);
    Join(1);
    BuildFromXml(R"(<Object name="Idle"><NetworkView/><KickDisactive timeToKick="1"/></Object>)");
    // A handler on the cancel button shows that the rejoin is under way; pressed earlier, the
    // button would reach nobody.
    WaitFor([] { return Events::cancelButton.HasHandlers(); });
    EXPECT_FALSE(RoomClient::IsConnected());
    Events::CancelButton();
    // Asserted rather than expected, because the next check reads through the instance.
    ASSERT_TRUE(UI::LoadingMenuController::Instance);
    EXPECT_TRUE(UI::LoadingMenuController::Instance->Object().FindDescendant("Tips")->IsActiveSelf())
        << "the way back to the garage shows tips";
    WaitFor([] { return Scenes::ActiveName() == "GaragePlayer"; });
    EXPECT_EQ(Preferences::GetInt("profile_id"), 996);
}

TEST_F(OnlineMatch, TheWatchdogDisconnectsOnlyWhenItsTimeRunsOut)
{
    OpenForeignRoom({});
    WatchDog::Start(120);
    // Stopped long before its 120 run out, so it must not count as a disconnect.
    WatchDog::Stop();
    EXPECT_FALSE(WatchDog::isDisconnect());
    WatchDog::Start(1);
    WaitFor([] { return !RoomClient::IsConnected(); });
    WatchDog::Stop();
    // Still set after Stop, so the reason for the disconnect can be asked for afterwards.
    EXPECT_TRUE(WatchDog::isDisconnect());
}

TEST_F(OnlineMatch, AFiredWatchdogTakesTheSceneHomeAndAPauseDisconnectsAtOnce)
{
    OpenForeignRoom({});
    const Ref<SceneObject> scene = BuildFromXml(R"(<Object><WaitDisconnect loading="Loading" level="GaragePlayer"/>
        <Object name="Loading" active="false"/><Object name="Leftover"><AddToListDestroy/></Object></Object>)");
    const Ref<SceneObject> loading = scene->FindChild("Loading"), leftover = scene->FindChild("Leftover");
    // Taken out of its parent and kept across scenes, the object would outlive the scene change.
    // Its end then proves that the list of objects to destroy was worked through.
    leftover->SetParent({});
    leftover->KeepAcrossScenes();
    Step();
    WatchDog::Start(1);
    WaitFor([&] { return loading->IsActive(); });
    WatchDog::Stop();
    EXPECT_FALSE(RoomClient::IsConnected());
    // The firing alone does not destroy it; that happens on the way to the garage.
    EXPECT_TRUE(leftover);
    WaitFor([] { return Scenes::ActiveName() == "GaragePlayer"; });
    EXPECT_FALSE(leftover);

    PhotonController::Instance()->ConnectToPhoton();
    WaitFor(RoomClient::IsConnected);
    BuildFromXml("<Object><DisconnectController/></Object>");
    world.SetPaused(true);
    // Checked without a step in between: the pause itself has to cut the connection.
    EXPECT_FALSE(RoomClient::IsConnected());
    world.SetPaused(false);
}

TEST_F(OnlineMatch, InADeathMatchALeadEndsItOnlyOnceTheRoomIsClosed)
{
    SetConfig("KillsDifferenceForEndMatch_", "1");
    OpenForeignRoom({{"Mode", 5}, {"RoomWarmUp", false}});
    PhotonController::Instance()->JoinRoom("Room", 5, false);
    WaitFor(BattleController::IsBattleActive);
    // This kill already gives the set lead of 1, so the open room is all that keeps the match
    // going.
    KillSomebody();
    EXPECT_TRUE(Match().IsActive);
    CloseRoomToJoiners();
    EXPECT_EQ(RoomTime("FinishTime") - RoomTime("StartTime"), 300);
    KillSomebody();
    // No wait is needed, because the match ends within the kill event itself.
    EXPECT_EQ(FinishPanelBase::GameSessionWins, 1);
}

TEST_F(OnlineMatch, ThePointGoesOnFromItsLastStateWhenTheMasterQuits)
{
    OpenForeignRoom({{"Mode", 6}, {"RoomWarmUp", false}});
    // The peer opened the room and is therefore its master until it closes the link.
    Link& master = peers.front()->link;
    const int view = RoomRequests::ViewOf(1);
    master.Send(RoomRequests::Spawn(view, protocol::theRoom, "CapturePointSync"));
    PhotonController::Instance()->JoinRoom("Room", 6, false);
    WaitFor([] { return CapturePointSync::instance && CapturePointSync::instance->active; });
    master.Send(
        RoomRequests::Call(protocol::toOthers, view, "SynchronizeGame", std::tuple(1, 0.5f, 0.f, true, false, 1.f)));
    Me().SetPosition({2.f, 0.5f, -2.f});
    // The state has to arrive before the master quits, otherwise there would be nothing to go on
    // from.
    WaitFor([] { return CapturePointSync::instance->data.progressBlue == 0.5f; });
    master.Close();
    // Progress has to move on from the received 0.5 after the master has gone.
    WaitFor([] { return CapturePointSync::instance->data.progressBlue > 0.505f; });
}

TEST_F(OnlineMatch, APlayerBuiltMapPaysModulesAndTakesAVoteAfterTheEnd)
{
    Host(GameMode::TeamBattle, 2);
    Join(1);
    WaitFor([] { return Match().IsBonusRewardAvailable(); });
    // Makes the running match on Fort count as one on a player-built map, without loading such a
    // map.
    ModeController::CurrentMapData.UserMapData = std::make_shared<Tessarin::Gorvash::Legacy::BuildedMapData>(
        Tessarin::Gorvash::Legacy::BuildedMapData{.idMap = 42, .mapName = "Castle"});
    Match().FinishPanelObject =
        PropManager::InstantiateGO("UI/Battle/Finish/PanelFinishCustomMap", Match().FinishPanelObject->Parent());
    SetConfig("MinExp4", "15");
    SetConfig("BuildModulesRewardCoef_", "0.5");
    Match().ForceCompleteMatch();
    // 15 times 0.5 is 7.5, and the panel shows it rounded up.
    EXPECT_EQ(TextOf(Match().FinishPanelObject, "Modules"), "+8");

    // The answer has to be in place before the vote is sent.
    Server(R"(answer DemandMapVoite {"blocked":0,"error":0})");
    MenuEvents::OpenMenuEvent(MenuType::ExitBattle);
    WaitFor([] { return bool(SceneObject::Find("Vote")); });
    SceneObject::FindComponent<ExitBattlePanel>()->OnRateUp();
    WaitFor([] { return Message() == "Vote Like for map Castle (ID: 42) accepted"; });
}

TEST_F(OnlineMatch, HoldingThePointEarnsExperienceAndWinsAndOnlyTheMasterIsObeyed)
{
    SetConfig("CapturePointRewardTime", "0.2");
    Host(GameMode::CapturePoint, 2);
    Peer& enemy = Join(1);
    WaitFor([] { return CapturePointSync::instance && CapturePointSync::instance->active; });
    CapturePointSync& point = *CapturePointSync::instance;
    const int view = point.View()->Id();
    // The local player hosts and is the master, so this state and the EndGame after it come from
    // someone who may not give them. Both are sent before the wait, so they have time to arrive
    // before the checks.
    enemy.link.Send(
        RoomRequests::Call(protocol::toOthers, view, "SynchronizeGame", std::tuple(1, 1.f, 0.f, true, false, 1.f)));
    enemy.link.Send(RoomRequests::Call(protocol::toOthers, view, "EndGame"));

    Me().SetPosition({2.f, 0.5f, -2.f});
    WaitFor([] { return Match().TotalExp > 0; });
    EXPECT_EQ(point.data.pointState, CapturePointMode::SyncData::PointState::RED);
    // The enemy's call carried 1 here; zero shows that it was not taken over.
    EXPECT_EQ(point.data.progressBlue, 0);
    EXPECT_FALSE(point.HasEnded());

    // Spares most of the time of holding the point; the last 0.001 still has to be earned by
    // standing on it.
    point.data.progressRed = 0.999f;
    WaitFor([] { return !Match().IsActive; });
    EXPECT_EQ(FinishPanelBase::GameSessionWins, 1);
}

} // namespace
