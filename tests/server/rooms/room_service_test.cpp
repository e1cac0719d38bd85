/*
 * Drives the room service directly, with the fixture standing in for the network and the clock,
 * and then checks a few behaviours again over real links. In the direct tests a request goes in
 * through OnMessage, and whatever the service sends, drops or excuses lands in the fixture's maps
 * before the call returns. Peers are numbered from 1 in the order they enter, so literal peer ids
 * in a test follow from its Enter calls. The last tests start a RealtimeServer and have to wait
 * for its answers.
 */
#include "server/rooms/room_service.h"

#include "platform/realtime/link.h"
#include "server/rooms/realtime_server.h"
#include "support/eventually.h"
#include "support/room_requests.h"

#include <gmock/gmock.h>

#include <list>

namespace {

using namespace RoomRequests;
using protocol::RoomNotice;

// Acts as the service's outbox and only records what it is told. Drop does not disconnect anyone,
// so a test that wants a peer gone calls OnDisconnect itself.
class RoomServiceTest : public testing::Test, protected PeerOutbox {
protected:
    void Send(PeerId peer, NetBytesView message) override { sent[peer].emplace_back(message.begin(), message.end()); }
    void SendUnreliable(std::span<const PeerId>, NetBytesView) override {}
    void Drop(PeerId peer, std::string_view) override { dropped.push_back(peer); }
    // Peers share address 1 unless a test gives them another. Limits kept for each address
    // therefore apply to all of them together by default.
    PeerAddress AddressOf(PeerId peer) const override { return addresses.contains(peer) ? addresses.at(peer) : 1; }
    void Excuse(PeerId peer, std::size_t bytes) override { excused[peer] += bytes; }

    /// A new peer's player number after the request, or the code of its refusal.
    int Enter(const std::string& userId, const NetBytes& request, const std::string& version = "1")
    {
        // The answer to Hello is cleared away so that the first message left is the answer to the
        // request. The peer stays connected afterwards, and last names it until the next Enter.
        service.OnMessage(++last, Hello(userId, version));
        sent[last].clear();
        service.OnMessage(last, request);
        WireReader answer(sent[last].at(0));
        // A Joined answer holds the room's name, four bytes and the room's properties before the
        // player number; a refusal has its code right after the kind. Tests tell the two apart by
        // size, since the refusal codes they expect lie above 32000.
        if (static_cast<RoomNotice>(answer.U8()) == RoomNotice::Joined) {
            answer.Text();
            answer.Raw(4);
            NetProperties::ReadFrom(answer);
        }
        return answer.I32();
    }

    std::size_t CountSent(PeerId peer, RoomNotice kind)
    {
        return std::ranges::count(
            sent[peer], static_cast<std::uint8_t>(kind), [](const NetBytes& each) { return each[0]; });
    }

    std::map<PeerId, std::vector<NetBytes>> sent;
    std::vector<PeerId> dropped;
    std::map<PeerId, PeerAddress> addresses;
    std::map<PeerId, std::size_t> excused;
    double nowMs = 0;
    // Time moves only when a test changes nowMs. Declared after the maps and the clock, the
    // service is destroyed before them and can use them for its whole life.
    RoomService service{*this, [this] { return nowMs; }};
    PeerId last = 0;
};

TEST_F(RoomServiceTest, RefusesEntryWithTheReason)
{
    EXPECT_EQ(Enter("a", Create("Fort", {.maxPlayers = 2})), 1);
    EXPECT_EQ(Enter("b", Create("Fort")), 32766);
    // A client of version 2 gets the same code as one that asks for a room that is gone, as the
    // last line of this test shows.
    EXPECT_EQ(Enter("c", Join("Fort"), "2"), 32758);
    // The joiner and his expected mate need two places, but the creator has left only one of the
    // two. Alone, the next peer gets that place.
    EXPECT_EQ(Enter("d", Join("Fort", {.expectedUsers = {"mate"}})), 32765);
    EXPECT_EQ(Enter("e", Join("Fort")), 2);
    EXPECT_EQ(Enter("f", Join("Fort")), 32765);
    EXPECT_EQ(Enter("g", Create("Shut", {.open = false})), 1);
    EXPECT_EQ(Enter("h", Join("Shut")), 32764);
    // The peer before the last is g, the only player in Shut, so the room ends with him and h's
    // refusal as closed turns into i's as unknown.
    service.OnDisconnect(last - 1);
    EXPECT_EQ(Enter("i", Join("Shut")), 32758);
}

TEST_F(RoomServiceTest, HoldsPlacesForExpectedUsersWhoNeedNoPassword)
{
    Enter(
        "leader", Create("Fort", {.maxPlayers = 2, .properties = {{"Password", "sesame"}}, .expectedUsers = {"mate"}}));
    // Without the password the stranger is refused for that; with it, the guest is refused because
    // the second of two places is held for the mate.
    EXPECT_EQ(Enter("stranger", Join("Fort")), 32740);
    EXPECT_EQ(Enter("guest", Join("Fort", {.password = "sesame"})), 32765);
    EXPECT_EQ(Enter("mate", Join("Fort")), 2);
    service.OnDisconnect(last);
    // Coming back, the mate still needs no password and gets a new number, 3 and not 2. Once he
    // has come and gone the place is no longer held, so the guest can take it as number 4.
    EXPECT_EQ(Enter("mate", Join("Fort")), 3);
    service.OnDisconnect(last);
    EXPECT_EQ(Enter("guest", Join("Fort", {.password = "sesame"})), 4);
    // Looks through every message sent to anyone, the leader included, since the password was
    // given among the room's properties.
    for (const auto& [peer, messages] : sent) {
        for (const NetBytes& message : messages)
            EXPECT_THAT(std::string(message.begin(), message.end()), testing::Not(testing::HasSubstr("sesame")));
    }
}

TEST_F(RoomServiceTest, ACreatorWhoAsksForARoomLikeAnOpenOneIsPutInTheFullestThatTakesHim)
{
    const NetProperties royale{{"Mode", 7}, {"Invis", false}};
    Enter("a", Create("Small", {.properties = {{"Mode", 7}, {"Invis", false}, {"Map", "Isle"}}}));
    Enter("b", Create("Big", {.properties = {{"Mode", 7}, {"Invis", false}}}));
    Enter("c", Join("Big"));
    Enter("d", Create("Teams", {.maxPlayers = 3, .properties = {{"Mode", 4}, {"Invis", false}}}));
    Enter("e", Create("Hidden", {.visible = false, .properties = {{"Mode", 7}, {"Invis", false}}}));
    Enter("f", Create("Invisible", {.properties = {{"Mode", 7}, {"Invis", true}}}));
    Enter("g", Create("Locked", {.properties = {{"Mode", 7}, {"Invis", false}, {"Password", "x"}}}));

    // Gives the name of the room that the creator ended up in, which is his own name with 's added
    // when no room like the one he asked for took him.
    const auto roomOf = [&](const std::string& userId, const RoomOptions& options) {
        Enter(userId, Create(userId + "'s", options));
        WireReader answer(sent[last].at(0));
        return static_cast<RoomNotice>(answer.U8()) == RoomNotice::Joined ? answer.Text() : "refused";
    };
    // Small has one player and Big two. Hidden, Invisible and Locked hold the same mode but are
    // left out, being not visible, of another Invis value and behind a password.
    EXPECT_EQ(roomOf("h", {.joinLike = royale}), "Big") << "the fullest of the two that hold the values";
    EXPECT_EQ(roomOf("i", {.joinLike = {{"Mode", 7}, {"Map", "Isle"}}}), "Small");
    EXPECT_EQ(roomOf("j", {.joinLike = {{"Mode", 5}}}), "j's") << "none like it: his own";
    EXPECT_EQ(roomOf("k", {}), "k's") << "nothing asked";
    // Teams takes three and has one player; l makes it two. That leaves one place, too few for m
    // with his expected n but enough for o, after whom p finds it full.
    EXPECT_EQ(roomOf("l", {.maxPlayers = 1, .joinLike = {{"Mode", 4}}}), "Teams") << "his own limit is not the room's";
    EXPECT_EQ(roomOf("m", {.joinLike = {{"Mode", 4}}, .expectedUsers = {"n"}}), "m's") << "no place for whom he brings";
    EXPECT_EQ(roomOf("o", {.joinLike = {{"Mode", 4}}}), "Teams");
    EXPECT_EQ(roomOf("p", {.joinLike = {{"Mode", 4}}}), "p's") << "full";
}

TEST_F(RoomServiceTest, AReturningGameReplacesItsGhostButAnImpostorDoesNot)
{
    Enter("a", Create("Fort", {.maxPlayers = 2}));
    Enter("b", Join("Fort"));
    // Peer 99 also calls itself b but passes another third argument to Hello than Enter does, and
    // the real b is not dropped for it.
    service.OnMessage(99, Hello("b", "1", 12345));
    EXPECT_TRUE(dropped.empty());
    // The room takes two and both places were in use, so b gets in only because his old peer, 2,
    // gives up its place. He comes back as player 3.
    EXPECT_EQ(Enter("b", Join("Fort")), 3);
    EXPECT_EQ(dropped, std::vector<PeerId>{2});
}

TEST_F(RoomServiceTest, KeepsBufferedCallsOnlyWithinBoundsAndWhileSenderAndObjectLast)
{
    Enter("a", Create("Fort"));
    Enter("b", Join("Fort"));
    service.OnMessage(1, Spawn(ViewOf(1), 1));
    service.OnMessage(2, Spawn(ViewOf(2), protocol::theRoom));
    EXPECT_EQ(CountSent(2, RoomNotice::Despawn), 1u) << "only the master creates for the room";
    // Two buffered calls are made void in different ways: the sender of the first leaves, and the
    // object of the second is despawned. The next joiner's single message is his Joined answer,
    // with neither call after it.
    service.OnMessage(2, Call(protocol::toOthersBuffered, 5, "FromTheLeaver"));
    service.OnDisconnect(2);
    service.OnMessage(1, Call(protocol::toOthersBuffered, ViewOf(1), "OnTheRemoved"));
    service.OnMessage(1, Message(RoomRequest::Despawn).I32(ViewOf(1)).Bytes());
    Enter("c", Join("Fort"));
    EXPECT_EQ(sent[last].size(), 1u);

    // A hundred calls of 100,000 bytes each are far more than is kept. A later joiner gets five of
    // them, about 500,000 bytes, and the last is the newest, so it is older calls that give way.
    for (int call = 0; call < 100; ++call)
        service.OnMessage(1, Call(protocol::toOthersBuffered, 5, "Large", call, std::string(100'000, 'x')));
    const NetBytes newest = sent[last].back();
    Enter("d", Join("Fort"));
    EXPECT_EQ(CountSent(last, RoomNotice::Call), 5u);
    EXPECT_TRUE(sent[last].back() == newest);
}

TEST_F(RoomServiceTest, APlayerWritesOnlyHisOwnPropertiesAndAnyoneTheRoomsAndAForeignWriterIsSetRight)
{
    Enter("master", Create("Fort"));
    Enter("hostile", Join("Fort"));
    Enter("honest", Join("Fort"));
    service.OnMessage(1, SetProperties(1, {{"Kills", 3}, {"Team", 1}}));
    service.OnMessage(2, SetProperties(0, {{"TeamPoints_1", 4}}));
    EXPECT_EQ(CountSent(3, RoomNotice::Properties), 2u) << "the player's own write and the room's by a non-master";
    sent.clear();

    const NetProperties forged{{"Kills", 99}, {"Deaths", 7}, {"Team", 2}};
    // The hostile peer writes to player 1 and then the master writes to player 3. Player 3 must
    // hear of neither, and the one message that player 1 gets is his own correction.
    service.OnMessage(2, SetProperties(1, forged));
    service.OnMessage(1, SetProperties(3, forged));
    EXPECT_EQ(CountSent(3, RoomNotice::Properties), 0u);
    EXPECT_EQ(CountSent(1, RoomNotice::Properties), 1u) << "the master too writes no one else's, and is set right";
    // The writer hears that its write is done with, then what the holder really has.
    ASSERT_EQ(sent[2].size(), 2u);
    EXPECT_EQ(sent[2][0], NetBytes{static_cast<std::uint8_t>(RoomNotice::PropertiesStored)});
    WireReader held(sent[2][1]);
    EXPECT_EQ(held.U8(), static_cast<std::uint8_t>(RoomNotice::Properties));
    EXPECT_EQ(held.I32(), 1);
    const NetProperties truth = NetProperties::ReadFrom(held);
    EXPECT_EQ(truth.Get<int>("Kills"), 3);
    EXPECT_EQ(truth.Get<int>("Team"), 1);
    EXPECT_TRUE(truth.Find("Deaths").IsNone());

    Enter("joiner", Join("Fort"));
    // Steps through the Joined answer to the first player listed in it: the room's name and
    // properties, eight bytes beginning with the joiner's number, a count, then player 1 with two
    // texts and his properties. They must be what he wrote himself, with no trace of the forged
    // values.
    WireReader joined(sent[last].at(0));
    joined.U8();
    joined.Text();
    joined.Raw(4);
    NetProperties::ReadFrom(joined);
    joined.Raw(8);
    joined.Count();
    EXPECT_EQ(joined.I32(), 1);
    joined.Text();
    joined.Text();
    EXPECT_EQ(NetProperties::ReadFrom(joined), (NetProperties{{"Kills", 3}, {"Team", 1}}));

    service.OnDisconnect(3);
    sent.clear();
    service.OnMessage(2, SetProperties(3, forged));
    EXPECT_EQ(sent[2], std::vector<NetBytes>{{static_cast<std::uint8_t>(RoomNotice::PropertiesStored)}})
        << "nothing is held of a player who has left";
}

TEST_F(RoomServiceTest, RejectsWhatNoHonestClientSendsAndPassesNoneOfItOn)
{
    // A peer has to say Hello before it may ask for anything else.
    EXPECT_THROW(service.OnMessage(50, Join("Fort")), WireError);
    Enter("a", Create("Fort"));
    Enter("b", Join("Fort"));
    sent.clear();

    NetValue nested;
    // Wraps the value in a list twenty times, deeper than a call's argument may go.
    for (int depth = 0; depth < 20; ++depth)
        nested = std::vector<NetValue>(1, nested);
    // Peer 2 is already greeted and in a room, so a second Hello or Create is an error. The three
    // spawns use another player's object id, his own id for another owner, and an id that is not
    // his. The rest are too deep, too long or too large: 300,000 bytes of properties are refused
    // here, while a later test stores 250,000.
    std::vector<NetBytes> hostile{{0}, {200}, Hello("again"), Create("Second"), Spawn(ViewOf(1), 2),
        Spawn(ViewOf(2), 1), Spawn(5, 2), Call(1, 5, "Deep", nested), Call(1, 5, std::string(300, 'n')),
        Stream(5, std::string(5000, 's')), SetProperties(2, {{"Skin", std::string(300'000, 's')}})};
    for (NetBytes valid :
        {Call(1, 5, "Say", 1.f, "text"), Spawn(ViewOf(2), 2), SetProperties(0, {{"Mode", 4}}), Stream(5, 1)}) {
        // Adds every proper prefix of a valid message, from the empty one up, and then the whole
        // message with one byte too many. The iterators are done with before push_back, which may
        // invalidate them.
        for (auto end = valid.begin(); end != valid.end(); ++end)
            hostile.emplace_back(valid.begin(), end);
        valid.push_back(0);
        hostile.push_back(valid);
    }
    for (const NetBytes& message : hostile)
        EXPECT_THROW(service.OnMessage(2, message), WireError) << testing::PrintToString(message);
    // Covers all of the messages at once: neither the sender nor the other player was sent
    // anything, not even for the parts of a message that could be read before the error.
    EXPECT_TRUE(sent.empty());
}

/// The number of the room's newest player, or the code of the refusal; the same peer goes in and out.
class Churn {
public:
    // Says Hello once, so that the joins that follow all come from one peer. The service and the
    // map are held by reference and must outlive this object.
    Churn(RoomService& service, std::map<PeerId, std::vector<NetBytes>>& sent, PeerId peer)
        : service(service), sent(sent), peer(peer)
    {
        service.OnMessage(peer, Hello("churner" + std::to_string(peer)));
    }

    int JoinAndLeave(const std::string& room)
    {
        // Clearing first makes the answer to this join the first message, and keeps thousands of
        // cycles from piling up.
        sent[peer].clear();
        service.OnMessage(peer, Join(room));
        WireReader answer(sent[peer].at(0));
        const bool joined = static_cast<RoomNotice>(answer.U8()) == RoomNotice::Joined;
        if (joined) {
            answer.Text();
            answer.Raw(4);
            NetProperties::ReadFrom(answer);
        }
        const int number = answer.I32();
        if (joined)
            service.OnMessage(peer, Message(RoomRequest::Leave).Bytes());
        return number;
    }

private:
    RoomService& service;
    std::map<PeerId, std::vector<NetBytes>>& sent;
    PeerId peer;
};

TEST_F(RoomServiceTest, JoinsInALoopUseUpNeitherTheRoomNorItsPlayerNumbers)
{
    Enter("host", Create("Fort"));
    // The master comes from address 2, becomes player 2, spawns an object for the room and leaves.
    // The object stays, and with it the claim on number 2.
    addresses[last + 1] = 2;
    Enter("master", Join("Fort"));
    service.OnMessage(last, Message(RoomRequest::SetMaster).I32(2).Bytes());
    service.OnMessage(last, Spawn(ViewOf(2), protocol::theRoom));
    service.OnDisconnect(last);

    // Fast: after a burst, one address gets in once in a while, and others are not held up.
    addresses[100] = 3;
    Churn fast(service, sent, 100);
    std::vector<int> answers;
    for (int join = 0; join < 1000; ++join)
        answers.push_back(fast.JoinAndLeave("Fort"));
    // The clock stands still, so 20 of the 1,000 joins get in and take the numbers 3 to 22. One
    // second later a single join more is let in, as 23, which makes the next player 24.
    EXPECT_EQ(std::ranges::count(answers, 32764), 980) << "the room is closed to that address for now";
    nowMs += 1000;
    EXPECT_LT(fast.JoinAndLeave("Fort"), 32000);
    EXPECT_EQ(fast.JoinAndLeave("Fort"), 32764);
    EXPECT_EQ(Enter("player", Join("Fort")), 24) << "another address gets in, with the next number";
    service.OnDisconnect(last);

    // Slow, for longer than there are numbers: they come round again, but never one that is in use.
    std::set<int> numbers;
    for (int join = 0; join < 40'000; ++join) {
        // A second for each join is enough for every one of them to be let in.
        nowMs += 1000;
        const int number = fast.JoinAndLeave("Fort");
        ASSERT_GT(number, 0);
        ASSERT_LE(number, protocol::maxPlayerNumber);
        numbers.insert(number);
    }
    // 40,000 joins go through all the numbers and start again, so each free one must have been
    // given out at least once. Number 1 belongs to the host, who is still there.
    EXPECT_EQ(numbers.size(), protocol::maxPlayerNumber - 2u) << "all but the host's and that of the room's object";
    EXPECT_FALSE(numbers.contains(1) || numbers.contains(2));
    EXPECT_LT(Enter("player", Join("Fort")), 32000);
    EXPECT_TRUE(dropped.empty());
}

TEST_F(RoomServiceTest, APlayersAnswersToJoinersDoNotCountAgainstWhatHeMaySend)
{
    Enter("host", Create("Fort"));
    service.OnMessage(1, Spawn(ViewOf(1), 1));
    std::size_t answered = 0;
    for (PeerAddress address = 2; address < 30; ++address) {
        // Each of the 28 joiners has an address of his own, so that the limit on joins from one
        // address does not get in the way.
        addresses[last + 1] = address;
        const int joiner = Enter("joiner" + std::to_string(address), Join("Fort"));
        // What the game's character tells each joiner.
        for (const NetBytes& answer : {Call(joiner, ViewOf(1), "WeaponName", "Rifle"),
                 Call(joiner, ViewOf(1), "WearClones", "None", "Vest", "None", "Boots"),
                 Call(joiner, ViewOf(1), "CorrectPosition", Vec3(1, 2, 3), Vec3())}) {
            service.OnMessage(1, answer);
            answered += answer.size();
        }
        service.OnDisconnect(last);
    }
    // Every byte of all 84 answers is excused, counted as the full size of each message.
    EXPECT_EQ(excused[1], answered);

    const int joiner = Enter("joiner", Join("Fort"));
    excused.clear();
    // Only the first 16 of these 100 calls to one joiner are excused. The call to all the others
    // adds nothing, nor does the one that the joiner sends back to the host.
    for (int call = 0; call < 100; ++call)
        service.OnMessage(1, Call(joiner, ViewOf(1), "Flood", std::string(300, 'x')));
    service.OnMessage(1, Call(protocol::toOthers, ViewOf(1), "ToAll"));
    service.OnMessage(last, Call(1, ViewOf(1), "Back"));
    EXPECT_EQ(excused[1], 16 * Call(joiner, ViewOf(1), "Flood", std::string(300, 'x')).size())
        << "so much for each joiner, and only to him";
    EXPECT_EQ(excused.size(), 1u) << "a joiner's own calls count";
}

TEST_F(RoomServiceTest, WhatRoomsKeepIsBoundedForEachAddressAndInAll)
{
    const std::string skin(250'000, 's');
    // The players of an address's rooms write large properties of their own until the service stops storing them.
    const auto fill = [&](PeerAddress address) {
        // Counts what an address could not keep. A refused write shows as Properties sent back to
        // its writer, and a room refused with 32762 counts as well; other refusals are passed
        // over, as there is no player to write for.
        std::size_t notStored = 0;
        for (int room = 0; room < 17; ++room) {
            const std::string name = std::to_string(address) + "/" + std::to_string(room);
            for (int member = 0; member < 10; ++member) {
                addresses[last + 1] = address;
                const int number = Enter(name + "#" + std::to_string(member), member == 0 ? Create(name) : Join(name));
                if (number > 32000) {
                    notStored += number == 32762;
                    continue;
                }
                // Cleared before the write so that only the answer to it is counted, and after it
                // so that the large copies sent to the other members do not pile up.
                sent.clear();
                service.OnMessage(last, SetProperties(number, {{"Skin", skin}}));
                notStored += CountSent(last, RoomNotice::Properties);
                sent.clear();
            }
        }
        return notStored;
    };

    EXPECT_GT(fill(10), 0u);
    EXPECT_LE(service.KeptBytesTotal(), KeptBytes::addressLimit);
    // The total comes within two skins, 500,000 bytes, of the address's limit, so the limit is
    // really reached and not just respected by storing little.
    EXPECT_GT(service.KeptBytesTotal(), KeptBytes::addressLimit - 2 * skin.size());
    addresses[last + 1] = 10;
    EXPECT_EQ(Enter("more", Create("Another")), 32762) << "the address has opened its share of rooms";

    for (PeerAddress address = 11; address < 19; ++address)
        fill(address);
    const std::size_t full = service.KeptBytesTotal();
    EXPECT_LE(full, KeptBytes::totalLimit);
    // The ninth address after the first finds the total used up. Its writes must leave the sum
    // exactly as it was, though it has kept nothing of its own before.
    EXPECT_GT(fill(19), 0u);
    EXPECT_EQ(service.KeptBytesTotal(), full) << "nothing more, from anyone";
    EXPECT_TRUE(dropped.empty()) << "a write that is not stored is set right, not punished";

    // What is kept goes when the rooms end.
    for (PeerId peer = 1; peer <= last; ++peer)
        service.OnDisconnect(peer);
    EXPECT_EQ(service.KeptBytesTotal(), 0u);
}

// Takes and discards every message before the one it looks for, so calls must follow the order in
// which the answers are expected. False means that the wait gave up.
bool Gets(Link& link, RoomNotice kind)
{
    return Eventually([&] {
        while (const std::optional<NetBytes> message = link.Receive()) {
            if (message->at(0) == static_cast<std::uint8_t>(kind))
                return true;
        }
        return false;
    });
}

bool IsThrownOut(Link& link)
{
    return Eventually([&] {
        // Empties the queue on each try, so messages still waiting do not matter to the result.
        while (link.Receive()) {}
        return link.Ended().has_value();
    });
}

TEST(RealtimeServer, ThrowsOutHostilePeersWhileTheRoomGoesOn)
{
    const RealtimeServer server("127.0.0.1", 0, 3000);
    const RealtimeAddress address{"127.0.0.1", server.Port()};
    Link host(address, protocol::Service::Rooms);
    host.Send(Hello("host"));
    host.Send(Create("Fort"));
    ASSERT_TRUE(Gets(host, RoomNotice::Joined));

    // The first never says a word after connecting, and the second asks for service 7 instead of
    // the rooms.
    Link mute(address, protocol::Service::Rooms), alien(address, protocol::Service{7});
    // A list keeps its links in place as it grows, so the references to them stay valid.
    std::list<Link> members;
    // The first is a message of an unknown kind, and the second carries as many payload bytes as a
    // whole request may have, so its header takes it over. The empty one sends nothing, which
    // leaves the last member free to be the flooder.
    for (const NetBytes& attack :
        {NetBytes{255, 1, 2}, Call(1, 5, "Huge", NetBytes(protocol::maxRequestBytes)), NetBytes{}}) {
        Link& member = members.emplace_back(address, protocol::Service::Rooms);
        member.Send(Hello(std::to_string(members.size())));
        member.Send(Join("Fort"));
        ASSERT_TRUE(Gets(member, RoomNotice::Joined));
        if (!attack.empty())
            member.Send(attack);
    }
    Link& flooder = members.back();
    const NetBytes flood = Call(99, 5, "Flood", std::string(1000, 'x'));
    // Sends 200 messages of over 1,000 bytes on each try, to a player number that the room does
    // not have, until the server ends the link.
    ASSERT_TRUE(Eventually([&] {
        for (int burst = 0; burst < 200; ++burst)
            flooder.SendUnreliable(flood);
        return !flooder.Receive() && flooder.Ended();
    }));

    EXPECT_TRUE(IsThrownOut(mute) && IsThrownOut(alien));
    for (Link& member : members)
        EXPECT_TRUE(IsThrownOut(member));
    // The host's write is still answered, so the room has outlived all five of the peers thrown
    // out.
    host.Send(SetProperties(0, {{"Alive", true}}));
    EXPECT_TRUE(Gets(host, RoomNotice::PropertiesStored));
}

TEST(RealtimeServer, SendsAJoinerMoreStateThanOneRequestHolds)
{
    const RealtimeServer server("127.0.0.1", 0);
    Link host({"127.0.0.1", server.Port()}, protocol::Service::Rooms),
        joiner({"127.0.0.1", server.Port()}, protocol::Service::Rooms);
    host.Send(Hello("host"));
    // The two properties come to 1,400,000 bytes and are sent in separate requests. Waiting for
    // the second to be stored makes sure that the joiner's answer has to carry both.
    host.Send(Create("Fort", {.properties = {{"MapAdd", std::string(700'000, 'a')}}}));
    host.Send(SetProperties(0, {{"MapDel", std::string(700'000, 'd')}}));
    ASSERT_TRUE(Gets(host, RoomNotice::PropertiesStored));
    joiner.Send(Hello("joiner"));
    joiner.Send(Join("Fort"));
    EXPECT_TRUE(Gets(joiner, RoomNotice::Joined));
}

TEST(RealtimeServer, SaysThatItsPortIsTaken)
{
    const RealtimeServer first("127.0.0.1", 0);
    // The first server must still be running here, as it is what holds the port. The end of the
    // message is the system's own text for the error.
    EXPECT_THAT([&] { RealtimeServer("127.0.0.1", first.Port()); },
        testing::ThrowsMessage<std::runtime_error>(
            "cannot listen on 127.0.0.1:" + std::to_string(first.Port()) + " (UDP): Address already in use"));
}

} // namespace
