/*
 * Runs whole matches against a real room server inside the test process, with the local player as
 * one client and scripted peers as the others. Room and player properties carry nearly everything:
 * the start time, the flight plan, who is in battle and who is defeated. A typical test hosts or
 * joins a room, changes properties through a peer's link and waits until the local game has
 * reacted. Players are numbered in order of joining, so in a hosted room the local player is 1 and
 * peers[0] is player 2. Time limits matter, since several of them prove that a start was moved and
 * did not merely come round.
 */
#include "../match/match_test.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/match/battle_royale_timer.h"
#include "game/battle_royale/storm/storm_controller.h"
#include "game/core/start/game_start_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/finish/finish_panel_base.h"
#include "game/match/photon_controller.h"
#include "game/shop/balances_data.h"
#include "game/ui/messages/global_message.h"
#include "platform/realtime/room_session.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"
#include "server/rooms/realtime_server.h"
#include "support/eventually.h"
#include "support/room_peer.h"

namespace {

using BattleRoyale::BattleRoyaleController;
using BattleRoyale::StartPlayerState;
using Logic::PhotonController;
using PropManager::GetRoomBool;
using PropManager::GetRoomInt;

/// The local player hosts the island, and peers without characters join it.
class RoyaleMatch : public MatchTest {
protected:
    static constexpr int warmUp = 16; ///< Seconds; more than the 14 in which the start may move.

    RoyaleMatch()
    {
        // The server member is already running here, since members are built before the
        // constructor's body, so its port is known.
        RoomClient::SetServer({"127.0.0.1", rooms.Port()});
        GameStartStep::GameStartController::PhotonId = "1";
        Preferences::SetInt("profile_id", 1000);
        SetConfig("waitRoomsTimes", "0");
        SetConfig("TimeWaitPlayers", std::to_string(warmUp));
        SetConfig("TimeShowStorm", "300");
        SetConfig("RespawnTimeTutorial_", "1");
        BuildFromXml(R"(<Use template="Skin/Root"><Use template="UI/GlobalMessage"/></Use>)");
        Step();
    }

    void WaitFor(const std::function<bool()>& condition, float seconds = 30)
    {
        // Throws because a fatal assertion inside a helper would only leave the helper, and the
        // test would go on with a state it never reached.
        if (!RunUntil(condition, seconds))
            throw std::runtime_error("waited in vain");
    }

    static BattleRoyaleController& Royale() { return *BattleRoyaleController::instance; }
    static std::int64_t Room(const char* key) { return PropManager::GetRoomLong(key); }
    // Seconds until the start, negative once it has passed. While StartTime is unset it reads as
    // 0, so the result says nothing useful before then.
    static std::int64_t Left() { return Room("StartTime") - BattleRoyaleTimer::GetServerTime(); }

    void Host(int maxPlayers = 20)
    {
        ModeController::SetModeGame(GameMode::BattleRoyale);
        PhotonController::Instance()->CreateRoom("BattleRoyale1", maxPlayers, "Room", "");
        WaitFor(BattleController::IsBattleActive);
        // The battle can be active before the start time is written, and Left() needs that time.
        WaitFor([] { return Room("StartTime") != 0; });
    }

    /// A player who has entered the battle.
    RoomPeer& Join()
    {
        // The local player is 1 and the first peer 2, so this holds only when the local player
        // hosts and each earlier peer came in through here.
        const int number = static_cast<int>(peers.size()) + 2;
        // Peers live on the heap, so the reference returned stays valid when a later Join makes
        // the vector grow.
        RoomPeer& peer = *peers.emplace_back(
            std::make_unique<RoomPeer>("Peer" + std::to_string(number), RoomRequests::Join("Room")));
        peer.link.Send(RoomRequests::SetProperties(number, {{"InBattle", true}}));
        // Waits for the local client to see the property, not just for the peer to send it, so
        // callers can count on the new player at once.
        WaitFor([=] { return PropManager::GetPlayerBool(RoomClient::FindPlayer(number), "InBattle"); });
        return peer;
    }

    /// Ann's room, whose start has passed; the local player joins it. Answers Ann.
    RoomPeer& JoinStartedRoom()
    {
        ModeController::SetModeGame(GameMode::BattleRoyale);
        // A StartTime of 1 is set, unlike 0, and yet lies in the past, which makes this a room
        // that has already started.
        RoomOptions options{.maxPlayers = 20,
            .properties = {{"Mode", 7}, {"Map", "BattleRoyale1"}, {"Level", 5}, {"RoomRate", 1000},
                {"StartTime", std::int64_t{1}}, {"RoomCreateTime", std::int64_t{1}}},
            .lobbyKeys = {"Mode", "Map", "Level", "RoomRate", "Password"}};
        RoomPeer& ann = *peers.emplace_back(std::make_unique<RoomPeer>("Ann", RoomRequests::Create("Room", options)));
        PhotonController::Instance()->ConnectToPhoton();
        // The join goes by name and mode, so the room is first awaited in the lobby's list.
        WaitFor([] { return !RoomClient::RoomList().empty(); });
        PhotonController::Instance()->JoinRoom("Room", 7, false);
        return ann;
    }

    // The peer reports its own defeat, so the number must be that of the peer passed in: 2 for
    // peers[0], 3 for peers[1].
    static void Defeat(RoomPeer& peer, int number)
    {
        peer.link.Send(RoomRequests::SetProperties(number, {{"Defeated", true}}));
    }

    /// Two players in: the warm-up ends soon and the plan starts the flight.
    void StartWithPeers(int count)
    {
        Host();
        for (int peer = 0; peer < count; ++peer)
            Join();
        // Needs at least one peer; a host alone would have the start put off instead.
        WaitFor([] { return BattleRoyaleController::startPlayerState == StartPlayerState::IN_UFO; });
    }

    // Port 0 lets the system choose a free port. Declared before the peers, the server is
    // destroyed after them, so their links close while it still exists.
    RealtimeServer rooms{"127.0.0.1", 0};
    std::vector<std::unique_ptr<RoomPeer>> peers;
};

TEST_F(RoyaleMatch, TheFirstClientSetsTheStartAndALoneStarterWaitsLonger)
{
    Host();
    const std::int64_t start = Room("StartTime");
    EXPECT_EQ(start - Room("RoomCreateTime"), warmUp);
    EXPECT_EQ(GetRoomInt("MinPlayers"), 2);
    EXPECT_FALSE(GetRoomBool("RoomWarmUp"));
    // With a warm-up of 16 seconds the mark of 14 left comes about two seconds in, well inside
    // this limit.
    WaitFor([&] { return Room("StartTime") != start; }, 10);
    // The whole warm-up is added to the old start, not to the present time: a room created at 100
    // starts at 116, then at 132.
    EXPECT_EQ(Room("StartTime"), start + warmUp) << "at 14 seconds, for want of a second player";
    EXPECT_FALSE(GetRoomBool("Invis"));
    EXPECT_EQ(BattleRoyaleController::startPlayerState, StartPlayerState::WARM_UP);
}

TEST_F(RoyaleMatch, ASecondPlayerJumpsTheStartToThreeSecondsAndThePlanStartsTheFlight)
{
    Host();
    Join();
    // Counting down from 16 to 3 would take about 13 seconds, so getting there within 10 shows
    // that the start was moved.
    WaitFor([] { return Left() <= 3; }, 10);
    EXPECT_GE(Left(), 0);
    WaitFor([] { return BattleRoyaleController::startPlayerState == StartPlayerState::IN_UFO; }, 10);
    const auto plan = BattleRoyaleTimer::ReadPlan(PropManager::GetRoomString("PlannedZoneReducing"));
    ASSERT_TRUE(plan);
    // The plan holds one cycle more than the storm's table of reductions.
    EXPECT_EQ(plan->zoneCycles.size(), BattleRoyale::StormController::reducionData.size() + 1);
    // The 300 is the TimeShowStorm configured by the fixture, counted from the start of the
    // flight.
    EXPECT_EQ(plan->timeShowStorm - plan->timeStart, 300);
    EXPECT_FLOAT_EQ(plan->ufoPositionStart.y, 450);
    EXPECT_EQ(Royale().PlayersOnStart(), 2);
    EXPECT_TRUE(GetRoomBool("Invis"));
}

TEST_F(RoyaleMatch, AFullRoomJumpsToFifteenSecondsBeforeTheStart)
{
    // Has to be set before hosting, as the start is worked out when the room is created. The
    // longer wait leaves room to see two separate jumps.
    SetConfig("TimeWaitPlayers", "40");
    Host(2);
    EXPECT_GT(Left(), 30);
    Join();
    // From more than 30 seconds to 15 within 3 can only be a jump. The lower bound of 14 then
    // separates it from the later jump to 3.
    WaitFor([] { return Left() <= 15; }, 3);
    EXPECT_GE(Left(), 14) << "not yet the jump of a ready room";
    WaitFor([] { return Left() <= 3; }, 3);
}

// The clock restarts after 2^32 milliseconds, which is 4294967.296 seconds and enters here rounded
// up as 4294968. A reading below the creation time is taken to lie after that restart, and the
// period is added.
TEST(BattleRoyaleClock, TheSharedClockIsCountedInWholeSecondsUpAndAfterItsWrap)
{
    struct Case {
        double clock;
        std::int64_t created, seconds;
        double exact;
    };
    // Whole seconds are rounded up before the comparison: 98.2 becomes 99, below 100, and gains
    // the period. With 99.9 the two functions part: rounded up it is 100, not below 100, and
    // stays, while the exact value is below and gains it. A clock of 0 gives 0 even in a room
    // created at 500.
    for (const Case& test : {Case{0, 0, 0, 0}, Case{0, 500, 0, 0}, Case{99.2, 0, 100, 99.2}, Case{100, 100, 100, 100},
             Case{98.2, 100, 99 + 4294968, 98.2 + 4294968}, Case{99.9, 100, 100, 99.9 + 4294968},
             Case{12.5, 4294000, 4294981, 4294980.5}}) {
        EXPECT_EQ(BattleRoyaleTimer::ServerSeconds(test.clock, test.created), test.seconds)
            << test.clock << " created " << test.created;
        EXPECT_DOUBLE_EQ(BattleRoyaleTimer::ServerSecondsDouble(test.clock, test.created), test.exact);
    }
}

TEST_F(RoyaleMatch, TheCraftTutorialSpeaksBelowTheStormLineAndTheCameraButton)
{
    // Throws when nothing is found, so the callers can use the result without a null check.
    const auto find = [](std::string_view name) {
        for (const Ref<SceneObject>& root : SceneObject::Roots())
            if (const Ref<SceneObject> found = root->FindDescendant(name))
                return found;
        throw std::runtime_error("no " + std::string(name));
    };
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0
    // to 10 and one from 10 to 20 pass.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
    };
    Host();
    WaitFor([&] { return find("Story")->FindDescendant("Message")->IsActive(); });
    RunFor(0.5f); // As it pops in.
    const Ref<SceneObject> box = find("Story")->FindDescendant("Message");
    const Ref<SceneObject> sergeant = box->FindDescendant("sergeant");
    ASSERT_TRUE(sergeant->IsActive());
    const std::string_view covered[] = {"Storm", "SwitchCamera"};
    for (const std::string_view name : covered) {
        const Ref<SceneObject> part = find(name);
        ASSERT_TRUE(part->IsActive()) << name;
        // The sergeant is checked apart from the box, since a child's rectangle may reach beyond
        // its parent's.
        for (const Ref<SceneObject>& over : {box, sergeant})
            EXPECT_FALSE(overlap(over->Get<WidgetRect>()->ScreenRect(), part->Get<WidgetRect>()->ScreenRect()))
                << over->Name() << " covers " << name;
    }
}

TEST_F(RoyaleMatch, TheLastOneAliveWinsAfterItsCountdownWithTheWinnersTags)
{
    StartWithPeers(1);
    // Set by hand in place of a landing. A player still in flight gets no reward, as the test of
    // leaving alive shows.
    BattleRoyaleController::startPlayerState = StartPlayerState::INBATTLE;
    // Only the gain matters, so the balance is taken before the win.
    const int tags = RoyaleTagsData::Amount();
    Defeat(*peers[0], 2);
    // The place is fixed as soon as player 2 is defeated, but the match stays active until the
    // countdown ends. Both moments are checked in that order.
    WaitFor([] { return Royale().myPlace == 1; }, 5);
    EXPECT_TRUE(Royale().IsActive) << "the win comes with the end of the observer countdown";
    WaitFor([] { return !Royale().IsActive; }, 5);
    EXPECT_EQ(FinishPanelBase::GameSessionWins, 1);
    EXPECT_EQ(Royale().Reward().reward, 25);
    EXPECT_EQ(RoyaleTagsData::Amount(), tags + 25);
    EXPECT_EQ(TextOf(Match().FinishPanelObject->FindDescendant("Place"), "Value"), "1");
    WaitFor([] { return !RoomClient::IsConnected(); }, 10);
    // The sum covers both counters: a loss added when the room closes would make it 2.
    EXPECT_EQ(FinishPanelBase::GameSessionWins + FinishPanelBase::GameSessionLooses, 1)
        << "the room's end keeps the win";
}

TEST_F(RoyaleMatch, ALostConnectionKeepsAFixedPlaceAndEndsTheMatchOnce)
{
    StartWithPeers(2);
    BattleRoyaleController::startPlayerState = StartPlayerState::INBATTLE;
    PropManager::SetPlayerBool(RoomClient::LocalPlayer(), "Defeated", true);
    // Three started and the local player is out, so two are left and the place is one behind them,
    // 3. The count must have dropped before the death event, because the place is taken from it.
    WaitFor([] { return Royale().GetNumAlivePlayers() == 2; }, 5);
    Events::OnMyPlayerDeathDelayed();
    EXPECT_EQ(Royale().myPlace, 3);
    // The place is already fixed at 3, so losing the connection must end the match without working
    // it out anew.
    RoomClient::Disconnect();
    WaitFor([] { return !Royale().IsActive; }, 5);
    EXPECT_EQ(Royale().myPlace, 3);
    EXPECT_EQ(Royale().Reward().reward, 3) << "3 starters, place 3: a third of them outlasted";
    // Gives the observer countdown time to run out after the match has ended, when a second ending
    // would raise the losses to 2.
    RunFor(2);
    EXPECT_EQ(FinishPanelBase::GameSessionLooses, 1) << "the observer countdown ends nothing a second time";
}

TEST_F(RoyaleMatch, WhoLeavesAliveComesAfterTheOthersAliveAndNeverWins)
{
    StartWithPeers(2);
    Defeat(*peers[1], 3);
    WaitFor([] { return Royale().GetNumAlivePlayers() == 2; }, 5);
    // The local player is one of the two still alive, so leaving now puts it behind the other one,
    // at 2.
    EXPECT_EQ(Royale().PlaceOnLeaving(), 2);
    RoomClient::Disconnect();
    WaitFor([] { return !Royale().IsActive; }, 5);
    EXPECT_EQ(Royale().myPlace, 2);
    EXPECT_EQ(FinishPanelBase::GameSessionLooses, 1);
    // The state is still that of the flight, as this test never sets INBATTLE, so even second
    // place earns nothing.
    EXPECT_EQ(Royale().Reward().reward, 0) << "it never landed";
}

TEST_F(RoyaleMatch, TheServiceNotTheHubTellsTheMatchWhoLeft)
{
    StartWithPeers(2);
    ASSERT_EQ(Royale().GetNumAlivePlayers(), 3);
    // Raises the hub's event by hand while player 3 is still connected; the count must not follow
    // it.
    Events::OnPlayerDisonnected(RoomClient::FindPlayer(3));
    EXPECT_EQ(Royale().GetNumAlivePlayers(), 3) << "player 3 is still in the room";
    // Destroying the last peer, player 3, ends its connection, and this time the count has to
    // fall.
    peers.pop_back();
    WaitFor([] { return Royale().GetNumAlivePlayers() == 2; }, 15);
}

TEST_F(RoyaleMatch, TheRoomsEndFromAPeerCountsOnlyWhenNobodyElseIsAlive)
{
    StartWithPeers(2);
    // Sent as player 2 to the others, so the local game receives the call from somebody who is
    // itself still alive.
    const auto sendEnd = [&] { peers[0]->link.Send(RoomRequests::Call(protocol::toOthers, 41, "BRDisconected")); };
    sendEnd();
    // There is no change to wait for when a call is to be ignored, so a second is allowed for it
    // to arrive.
    RunFor(1);
    EXPECT_TRUE(RoomClient::IsConnected()) << "the local player and player 3 are alive";
    Defeat(*peers[1], 3);
    PropManager::SetPlayerBool(RoomClient::LocalPlayer(), "Defeated", true);
    // The same call counts only once the sender is the sole one alive, so both defeats must be
    // known here before it is sent again.
    WaitFor([] { return Royale().GetNumAlivePlayers() == 1; }, 5);
    sendEnd();
    WaitFor([] { return !RoomClient::IsConnected(); }, 5);
    WaitFor([] { return !Royale().IsActive; }, 5);
    EXPECT_EQ(Royale().myPlace, 2) << "behind the sender, the one left alive";
}

TEST_F(RoyaleMatch, WhoComesAfterTheStartIsSentBackToTheGarage)
{
    JoinStartedRoom();
    // The message object may not exist yet while this is polled, hence the null check ahead of the
    // text.
    WaitFor([] {
        return GlobalMessage::instance
            && GlobalMessage::instance->Object().GetInChildren<Label>(Inactive::Include)->Text() == Texts::Get("1082");
    });
    WaitFor([] { return Scenes::ActiveName() == "GaragePlayer"; });
    EXPECT_FALSE(RoomClient::IsConnected());
}

// The room's news wait while the island loads; a start moved meanwhile counts, not the one seen on joining.
TEST_F(RoyaleMatch, WhoseStartMovedWhileTheIslandLoadedStays)
{
    // Joins a room whose start looks long past, just as in the test before; only the news sent
    // during the load makes the outcome different.
    RoomPeer& ann = JoinStartedRoom();
    WaitFor(Scenes::IsLoading);

    // No frame runs until the news has reached the game, so it can only come in while the island loads.
    const Link& link = *World::Use<RoomSession>().link;
    // Other messages may be waiting already, so the number is noted before Ann sends and a rise is
    // looked for afterwards.
    const std::size_t waiting = link.Waiting();
    // Far enough ahead that no load, however slow, reaches it.
    const std::int64_t moved = BattleRoyaleTimer::GetServerTime() + 300;
    ann.SetRoom({{"StartTime", moved}});
    ASSERT_TRUE(Eventually([&] { return link.Waiting() > waiting; }));

    WaitFor([] { return Room("StartDayTime") != 0; });
    EXPECT_GE(Room("StartTime"), moved) << "the start as moved, or later while players are awaited";
    EXPECT_GT(Left(), 0);
    EXPECT_EQ(Scenes::ActiveName(), "BattleRoyale1");
    // No message at all passes, and so does one with another text; only the notice that sends a
    // latecomer away fails.
    EXPECT_FALSE(GlobalMessage::instance
        && GlobalMessage::instance->Object().GetInChildren<Label>(Inactive::Include)->Text() == Texts::Get("1082"));
}

TEST_F(RoyaleMatch, WhenTheMasterWritesNoPlanThatCanBeFlownTheNextPlayerPlans)
{
    ModeController::SetModeGame(GameMode::BattleRoyale);
    // No StartTime is given here, unlike in the started room, so it must be set during the test.
    RoomOptions options{.maxPlayers = 20,
        .properties = {{"Mode", 7}, {"Map", "BattleRoyale1"}, {"Level", 5}, {"RoomRate", 1000}},
        .lobbyKeys = {"Mode", "Map", "Level", "RoomRate", "Password"}};
    RoomPeer& master = *peers.emplace_back(std::make_unique<RoomPeer>("Ann", RoomRequests::Create("Room", options)));
    // Ann created the room and so is player 1 and its master; the local player is the next in
    // line.
    master.link.Send(RoomRequests::SetProperties(1, {{"InBattle", true}}));
    PhotonController::Instance()->ConnectToPhoton();
    WaitFor([] { return !RoomClient::RoomList().empty(); });
    PhotonController::Instance()->JoinRoom("Room", 7, false);
    // An unset start reads as 0 and makes Left() negative or zero, so this also waits until the
    // start has been written.
    WaitFor([] { return Left() > 0 && BattleController::IsBattleActive(); });
    // The key is filled, but with no cycles in the plan, so its mere presence must not start the
    // flight.
    master.SetRoom({{"PlannedZoneReducing", std::string(R"({"timeStart": 1, "zoneCycles": []})")}});
    WaitFor([] { return Left() <= 0; }, 20);
    // Stops two seconds short of the reserve time to show that nobody has planned yet. The wait of
    // 5 seconds below then spans the moment when the local player steps in.
    RunFor(BattleRoyaleTimer::reservePlanningSeconds - 2);
    EXPECT_EQ(BattleRoyaleController::startPlayerState, StartPlayerState::WARM_UP) << "a plan without circles";
    WaitFor([] { return BattleRoyaleController::startPlayerState == StartPlayerState::IN_UFO; }, 5);
    // The text under the same key can now be read as a plan, so the empty one has been replaced.
    EXPECT_TRUE(BattleRoyaleTimer::ReadPlan(PropManager::GetRoomString("PlannedZoneReducing")));
}

} // namespace
