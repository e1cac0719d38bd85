/*
 * Tests RoomClient, and the NetValue and Link below it, mostly against a real server in the same
 * process. The fixture's Connect starts that server and brings the client into the lobby;
 * HostPeer, which needs Connect first unless a server already runs, opens a room and lets a bare
 * Link join it with hand-built requests. Callbacks land as words in the diary. Hears and RunUntil
 * run frames until something has happened, while Eventually waits without running any. The offline
 * tests need no server at all.
 */
#include "room_probes.h"

#include "platform/realtime/link.h"
#include "platform/scene/scenes.h"
#include "server/rooms/realtime_server.h"
#include "support/eventually.h"
#include "support/lossy_proxy.h"
#include "support/room_requests.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

#include <limits>

namespace {

using namespace RoomRequests;
using protocol::toOthers;
using testing::EndsWith;

// The test with the cut link gives its peer twice this limit, so that the server gives up on the
// peer before the peer gives up on the server.
constexpr int serverSilenceLimitMs = 2500;

struct Pair {
    std::int16_t first = 0, second = 0;
};

TEST(NetValue, KeepsItsTypeAndRefusesWhatIsNotFinite)
{
    EXPECT_EQ(NetValue(5).As<int>(), 5);
    EXPECT_FALSE(NetValue(5).As<std::int64_t>());
    EXPECT_FALSE(NetValue(1).As<bool>());
    EXPECT_EQ(NetValue(5).ToInt64(), 5);
    EXPECT_EQ(NetValue(2.5).ToInt64(), 2);
    EXPECT_EQ(NetValue(INT64_MAX).ToInt64(), INT64_MAX);
    EXPECT_FALSE(NetValue(1e300).ToInt64());
    EXPECT_FALSE(NetValue("5").ToDouble());
    EXPECT_FALSE(NetValue(Vec3{0, std::numeric_limits<float>::infinity(), 0}).As<Vec3>());
    EXPECT_EQ(NetValue("a\xFFz").As<std::string>(), "a?z");

    using Mixed = std::tuple<std::uint8_t, Quat, std::vector<int>, std::optional<float>, NetBytes>;
    const Mixed mixed{200, {1, 2, 3, 4}, {-1, 7}, std::nullopt, {9, 8}};
    EXPECT_EQ(NetValue(mixed).As<Mixed>(), mixed);
    // A tuple travels as a list of values, so it can be read back without knowing its types.
    // Reading it as a tuple needs the right number of elements.
    EXPECT_EQ(NetValue(mixed).As<std::vector<NetValue>>()->size(), 5u);
    EXPECT_FALSE(NetValue(mixed).As<std::tuple<std::uint8_t>>());
}

TEST(NetValue, CarriesARegisteredTypeAndRefusesItsTruncatedForm)
{
    RegisterNetType<Pair>(
        'p', [](const Pair& pair) { return WireWriter().I16(pair.first).I16(pair.second).Bytes(); },
        [](const NetBytes& bytes) {
            WireReader reader(bytes);
            // Braces evaluate from left to right, so the first number read is surely `first`; call
            // arguments in parentheses would not promise that.
            return Pair{reader.I16(), reader.I16()};
        });
    const NetValue value = Pair{1, -2};
    // After the 'p' come the length 4 in four bytes and the two numbers, high byte first: 1 is 0,
    // 1 and -2 is 0xFF, 0xFE.
    EXPECT_EQ(
        NetBytes(value.Encoded().begin(), value.Encoded().end()), (NetBytes{14, 'p', 0, 0, 0, 4, 0, 1, 0xFF, 0xFE}));
    EXPECT_EQ(value.As<Pair>()->second, -2);

    // The length of 1 agrees with the single byte that follows, but the reader registered above
    // wants four. Running out of bytes must give an empty result.
    const NetBytes truncated{14, 'p', 0, 0, 0, 1, 0};
    WireReader reader(truncated);
    EXPECT_FALSE(NetValue::ReadFrom(reader).As<Pair>());
}

class RoomClientTest : public SceneTest {
protected:
    // The templates must exist before a test or a peer spawns one. The diary has to outlive scene
    // loads, or entries heard after them would be lost.
    RoomClientTest()
    {
        NetProbe::DefineTemplate();
        diary->Object().KeepAcrossScenes();
    }

    // Searches the whole text for a part of it, so an entry from earlier counts at once, and
    // "connected" is also found in "disconnected". Clear the text before waiting for the same
    // entry again.
    bool Hears(std::string_view entry)
    {
        return RunUntil([&] { return diary->text.find(entry) != std::string::npos; });
    }

    void Connect()
    {
        // Port 0 lets the system pick a free one, which Port() then tells. Calling this again
        // replaces the former server.
        server.emplace("127.0.0.1", 0, serverSilenceLimitMs);
        RoomClient::SetServer({"127.0.0.1", server->Port()});
        RoomClient::Connect("me", "1");
        ASSERT_TRUE(Hears("list"));
    }

    /// Creates a room, into which `peer` comes as player 2.
    void HostPeer(int port = 0, int peerSilenceLimitMs = protocol::silenceLimitMs)
    {
        // The client has to be in first, which makes it player 1 and master; the tests rely on the
        // peer being player 2.
        RoomClient::CreateRoom("Fort", {});
        ASSERT_TRUE(Hears("room"));
        // Port 0 connects the peer straight to the server, another port leads through a proxy. The
        // client itself goes straight in either case.
        peer.emplace(
            RealtimeAddress{"127.0.0.1", port ? port : server->Port()}, protocol::Service::Rooms, peerSilenceLimitMs);
        peer->Send(Hello("peer"));
        peer->Send(Join("Fort"));
        ASSERT_TRUE(RunUntil([] { return RoomClient::Players().size() == 2; }));
    }

    // Members are destroyed in reverse order, so the peer's link goes before the server that it
    // talks to.
    Ref<RoomDiary> diary = SceneObject::Create("Diary")->Add<RoomDiary>();
    std::optional<RealtimeServer> server;
    std::optional<Link> peer;
};

TEST_F(RoomClientTest, OfflineRunsTheSameCallsLocally)
{
    RoomClient::SetOfflineMode(true);
    EXPECT_TRUE(RoomClient::IsConnected() && RoomClient::IsMaster());
    EXPECT_EQ(RoomClient::LocalPlayer()->number, -1);
    EXPECT_GT(RoomClient::NetworkTime(), 0);
    EXPECT_EQ(world.WantedPace(), Pace::Free);

    const Ref<SceneObject> created = RoomClient::Instantiate("Thing", {}, {});
    // An object made by a plain Instantiate must behave like one made through the room client:
    // both are owned locally and have the owner number 0.
    for (const Ref<SceneObject>& object : {created, Instantiate(LoadTemplate("Thing"))}) {
        const Ref<NetProbe> probe = object->Get<NetProbe>();
        EXPECT_TRUE(probe->IsMine());
        EXPECT_EQ(probe->atCreation, "0");
        // There are no others offline, so "nobody" is not heard. The remaining calls run at once
        // and in order, which gives "all,master,2by-1".
        probe->Call("Say", To::Others, "nobody");
        probe->Call("OwnerSay", To::AllBuffered, "all,");
        probe->Call("MasterSay", To::Master, "master,");
        probe->Call("Hurt", probe->View()->Owner(), 2.f, RoomClient::LocalPlayer());
        EXPECT_EQ(probe->heard, "all,master,2by-1");
    }
    RoomClient::UpdateRoomProperty("Points", [](const NetValue& now) { return now.As<int>().value_or(0) + 1; });
    EXPECT_EQ(RoomClient::CurrentRoom()->properties.Get<int>("Points"), 1);

    RoomClient::LeaveRoom();
    RoomClient::Disconnect();
    EXPECT_FALSE(RoomClient::IsConnected() || RoomClient::IsOfflineMode());
    ASSERT_TRUE(Hears("disconnected"));
    EXPECT_EQ(diary->text, "properties out disconnected ");
    EXPECT_FALSE(created);
}

TEST_F(RoomClientTest, OnlyTargetsHearCallbacksWhileThereAreAny)
{
    RoomClient::SetOfflineMode(true);
    const Ref<RoomDiary> target = SceneObject::Create("Target")->Add<RoomDiary>();
    RoomClient::AddCallbackTarget(&target->Object());
    // Adding a target twice must not make it hear twice, as the single "properties " below shows.
    RoomClient::AddCallbackTarget(&target->Object());
    RoomClient::SetRoomProperties({{"Mode", 4}});
    EXPECT_EQ(target->text, "properties ");
    EXPECT_EQ(diary->text, "");

    // Once the last target is gone, callbacks reach all listeners again, and the diary hears the
    // next change.
    target->Object().DestroyNow();
    RoomClient::SetRoomProperties({{"Mode", 6}});
    EXPECT_EQ(diary->text, "properties ");
}

TEST_F(RoomClientTest, TheLobbyFollowsARoomAndGuardsItsPassword)
{
    Connect();
    EXPECT_EQ(diary->text, "connected lobby list ");
    EXPECT_EQ(world.WantedPace(), Pace::Wall);
    peer.emplace(RoomClient::Server(), protocol::Service::Rooms);
    peer->Send(Hello("peer"));
    peer->Send(Create("Fort",
        {.maxPlayers = 4,
            .properties = {{"Password", "pw"}, {"Invis", true}, {"Secret", 1}},
            .lobbyKeys = {"Password", "Invis"}}));
    peer->Send(SetProperties(protocol::theRoom, {{"Invis", false}}));
    // The lobby sees just the keys named in lobbyKeys, so "Secret" is absent, and the password is
    // masked. The changed "Invis" shows that later changes arrive too.
    const NetProperties listed{{"Password", "*"}, {"Invis", false}};
    ASSERT_TRUE(
        RunUntil([&] { return !RoomClient::RoomList().empty() && RoomClient::RoomList()[0].properties == listed; }));
    EXPECT_EQ(RoomClient::RoomList()[0].playerCount, 1);
    EXPECT_EQ(RoomClient::RoomList()[0].maxPlayers, 4);

    RoomClient::FindFriends({"peer"});
    // The mask from the room list must not work as the password.
    RoomClient::JoinRoom("Fort", {.password = "*"});
    ASSERT_TRUE(Hears("friend:Fort") && Hears("refused:32740"));
    RoomClient::JoinRoom("Fort", {.password = "pw"});
    ASSERT_TRUE(Hears("room"));
    EXPECT_EQ(RoomClient::CurrentRoom()->properties.Get<int>("Secret"), 1);
    // The peer created the room and is its master, so this client gets no object for the room.
    EXPECT_FALSE(RoomClient::InstantiateForRoom("Thing", {}, {}));

    RoomClient::SetMaster(RoomClient::LocalPlayer());
    ASSERT_TRUE(Hears("master:2"));
    RoomClient::LeaveRoom();
    ASSERT_TRUE(RunUntil([] { return RoomClient::RoomList().size() == 1; }));
    // The peer was the last player in the room, and the room leaves the list with him.
    peer.reset();
    EXPECT_TRUE(RunUntil([] { return RoomClient::RoomList().empty(); }));
}

TEST_F(RoomClientTest, AnyoneInARoomHidesItFromTheLobbyAndShowsItAgain)
{
    Connect();
    HostPeer();
    // The client's own copy changes at once, before the server answers. The room stays in the
    // list, marked as hidden and still open, and then player 2, who did not create it, shows it
    // again.
    RoomClient::SetRoomVisible(false);
    EXPECT_FALSE(RoomClient::CurrentRoom()->visible);
    RoomClient::LeaveRoom();
    const auto listedAs = [](bool visible) {
        return RoomClient::RoomList().size() == 1 && RoomClient::RoomList()[0].visible == visible;
    };
    ASSERT_TRUE(RunUntil([&] { return listedAs(false); }));
    EXPECT_TRUE(RoomClient::RoomList()[0].open);
    peer->Send(Message(RoomRequest::SetVisible).Bool(true).Bytes());
    EXPECT_TRUE(RunUntil([&] { return listedAs(true); }));
}

TEST_F(RoomClientTest, DropsCallsAndObjectsThatAPeerMayNotSend)
{
    Connect();
    HostPeer();
    const Ref<NetProbe> probe = RoomClient::Instantiate("Thing", {}, {})->Get<NetProbe>();
    const int view = probe->View()->Id();
    ASSERT_TRUE(
        Eventually([&] { return peer->Receive().value_or(NetBytes{0})[0] == int(protocol::RoomNotice::Spawn); }));

    // Every request but the last must be dropped: wrong sender, unregistered name, wrong count or
    // type of arguments, a number that is not finite, an unknown view or an unusable template. The
    // last is valid, and as requests keep their order, its "3by0" shows that the others have been
    // dealt with.
    for (const NetBytes& request :
        {Call(toOthers, view, "OwnerSay", "not the owner"), Call(toOthers, view, "MasterSay", "not the master"),
            Call(toOthers, view, "OnCreate"), Call(toOthers, view, "Say"),
            Call(toOthers, view, "Say", "one", "too many"), Call(toOthers, view, "Hurt", 1, nullptr),
            Call(toOthers, view, "Hurt", std::numeric_limits<float>::quiet_NaN(), nullptr),
            Call(toOthers, 77, "Say", "no view"), Spawn(ViewOf(2), 2, "Plain"),
            Spawn(ViewOf(2) + 1, 2, "../../etc/passwd"), Stream(view, 5, true),
            Message(RoomRequest::Despawn).I32(view).Bytes(), Call(1, view, "Hurt", 3.f, nullptr)})
        peer->Send(request);

    ASSERT_TRUE(RunUntil([&] { return !probe->heard.empty(); }));
    EXPECT_EQ(probe->heard, "3by0");
    EXPECT_EQ(probe->height, 0);
    EXPECT_EQ(SceneObject::FindComponents<NetProbe>().size(), 1u);
}

TEST_F(RoomClientTest, CopiesSurviveASceneLoadAndAFixedViewTakesOverItsId)
{
    Resources::Define(
        "scenes", "Yard", R"(<Scene><Object name="Chat"><NetworkView id="998"/><NetProbe/></Object></Scene>)");
    Connect();
    HostPeer();
    peer->Send(Spawn(ViewOf(2), 2));
    ASSERT_TRUE(RunUntil([] { return bool(SceneObject::FindComponent<NetProbe>()); }));
    const Ref<NetProbe> copy = SceneObject::FindComponent<NetProbe>();
    EXPECT_FALSE(copy->IsMine());

    for (int load = 0; load < 2; ++load) {
        const std::shared_ptr<SceneLoad> loading = Scenes::LoadAsync("Yard");
        // The call may arrive while the scene is still loading and has to wait for view 998. In
        // the second round the new Chat must take that id over from the old one.
        peer->Send(Call(toOthers, 998, "Say", "hello"));
        ASSERT_TRUE(RunUntil(
            [&] { return loading->IsDone() && SceneObject::Find("Chat")->Get<NetProbe>()->heard == "hello"; }));
    }
    // Outside a scene load, an id in use is not given away.
    EXPECT_FALSE(SceneObject::Create("Rival")->Add<NetworkView>()->SetId(998));
    ASSERT_TRUE(copy);
    // Losing the connection must not turn the peer's object into the client's own. It is removed
    // in a later frame.
    RoomClient::Disconnect();
    EXPECT_FALSE(copy->IsMine());
    EXPECT_TRUE(RunUntil([&] { return !copy; }));
}

TEST_F(RoomClientTest, OutlivesALongFrameWhileADeadLinkIsNoticedAtBothEnds)
{
    Connect();
    LossyProxy proxy(server->Port(), {});
    HostPeer(proxy.Port(), 2 * serverSilenceLimitMs);
    // The room may see the peer join before the peer's own link has heard the service's clock, and a link that never
    // heard it ends as unreachable.
    ASSERT_TRUE(Eventually([&] { return peer->Waiting() > 0; }));
    // From here the peer is silent to the server, which drops it after 2500 ms, while the peer
    // itself waits 5000 ms.
    proxy.Cut();
    // No frame runs for twice as long as the server bears silence.
    ASSERT_TRUE(Eventually([&] { return !peer->Receive() && peer->Ended(); }));
    EXPECT_EQ(peer->Ended(), Link::End::Lost);
    // That the client is still in the room shows that its link does not depend on frames to stay
    // alive.
    ASSERT_TRUE(Hears("left:2"));
    EXPECT_TRUE(RoomClient::IsInRoom());
}

// The server repeats its answer to a connecting client as often as any other message, so a client that has lost every
// answer for a while connects once they pass again, long before it gives up; repeats that waited twice as long each
// time would leave it nothing to hear for over seven seconds.
TEST(RealtimeLink, ConnectsOnceTheServersAnswersPassAgain)
{
    RealtimeServer server("127.0.0.1", 0);
    // With 8000 ms of lost answers and 12'000 ms of patience, 4 seconds remain in which a repeated
    // answer must get through.
    LossyProxy proxy(server.Port(), {.deafMs = 8000});
    Link link({"127.0.0.1", proxy.Port()}, protocol::Service::Rooms, 12'000);
    link.Send(Hello("me"));
    // Waiting for either outcome lets a link that gives up end the wait early; the check below
    // tells the two apart.
    ASSERT_TRUE(Eventually([&] { return link.Waiting() > 0 || link.Ended(); }));
    EXPECT_FALSE(link.Ended());
}

TEST_F(RoomClientTest, TellsItsOwnDisconnectFromALostConnection)
{
    Connect();
    // Disconnecting from another thread must work as well, and the callback still comes through
    // the frames that Hears runs.
    std::thread([] { RoomClient::Disconnect(); }).join();
    ASSERT_TRUE(Hears("disconnected"));
    EXPECT_THAT(diary->text, EndsWith("list disconnected "));
    EXPECT_EQ(world.WantedPace(), Pace::Free);

    // Without this, Connect would find the old "list" and return before the new connection stands.
    diary->text.clear();
    Connect();
    server.reset();
    ASSERT_TRUE(Hears("disconnected"));
    EXPECT_THAT(diary->text, EndsWith("list lost disconnected "));

    diary->text.clear();
    RoomClient::SetServer({"", 1});
    RoomClient::Connect("me", "1");
    ASSERT_TRUE(Hears("disconnected"));
    EXPECT_EQ(diary->text, "unreachable disconnected ");
}

} // namespace
