/*
 * Runs a real server on a loopback port and sets one ordinary player against crowds of peers that
 * come from other 127.0.0.x addresses. The fixture owns the server, the crowds and the player's
 * link, and its waiting helpers pump the crowds while they wait. Each test lets the crowds take
 * what they can get, then checks that the player still gets into a room.
 */
#include "platform/realtime/link.h"
#include "server/rooms/realtime_server.h"
#include "support/crowd.h"
#include "support/eventually.h"
#include "support/room_requests.h"

#include <gmock/gmock.h>

#include <list>

// Attacks from a few addresses on the loopback, against a server as the game runs it.

namespace {

using namespace RoomRequests;
using protocol::RoomNotice;

/// The first message of one of these kinds, taking every other that comes before it.
std::optional<RoomNotice> Awaits(Link& link, std::initializer_list<RoomNotice> kinds, std::list<Crowd>& crowds)
{
    // Stays empty when the link ends or the wait gives up first, so a caller that compares it with
    // a kind fails in both cases.
    std::optional<RoomNotice> found;
    Eventually([&] {
        for (Crowd& crowd : crowds)
            crowd.Pump(0);
        while (const std::optional<NetBytes> message = link.Receive()) {
            if (std::ranges::find(kinds, static_cast<RoomNotice>(message->at(0))) != kinds.end()) {
                found = static_cast<RoomNotice>(message->at(0));
                return true;
            }
        }
        // Reached only once the queue is drained, so a message that came before the link ended is
        // still found.
        return link.Ended().has_value();
    });
    return found;
}

std::string Local(int address) { return "127.0.0." + std::to_string(address); }

class RoomAttack : public testing::Test {
protected:
    RoomAttack() { link.Send(Hello("player")); }

    std::optional<RoomNotice> Awaits(Link& who, std::initializer_list<RoomNotice> kinds)
    {
        return ::Awaits(who, kinds, crowds);
    }

    void PumpUntil(const std::function<bool()>& condition)
    {
        // A failed ASSERT returns from this helper alone; the test goes on with the failure
        // recorded.
        ASSERT_TRUE(Eventually([&] {
            for (Crowd& crowd : crowds)
                crowd.Pump(1);
            return condition();
        }));
    }

    // Port 0 lets the system pick a free port, which is why the address is declared after the
    // server and the link after the address.
    const RealtimeServer server{"127.0.0.1", 0};
    const RealtimeAddress address{"127.0.0.1", server.Port()};
    std::list<Crowd> crowds;
    Link link{address, protocol::Service::Rooms};
};

TEST_F(RoomAttack, PeersFromAFewAddressesLeavePlacesForEveryoneElse)
{
    // Each address tries 256 connections and is left with 64, so the four together hold 256 of the
    // 1,024 tried.
    for (int from = 2; from < 6; ++from)
        crowds.emplace_back(Local(from), server.Port(), 256);
    PumpUntil([&] { return std::ranges::all_of(crowds, [](const Crowd& crowd) { return crowd.Settled(); }); });

    link.Send(Create("Fort"));
    EXPECT_EQ(Awaits(link, {RoomNotice::Joined}), RoomNotice::Joined);
    for (const Crowd& crowd : crowds)
        EXPECT_EQ(crowd.Connected(), 64u);
}

TEST_F(RoomAttack, TwoAddressesDoNotFillALobby)
{
    for (int from = 2; from < 4; ++from) {
        Crowd& crowd = crowds.emplace_back(Local(from), server.Port(), 256);
        for (std::size_t peer = 0; peer < 256; ++peer)
            crowd.Send(peer, Create(Local(from) + "/" + std::to_string(peer)));
    }
    const auto answered = [](const Crowd& crowd) {
        return crowd.ReceivedByAll(RoomNotice::Joined) + crowd.ReceivedByAll(RoomNotice::CreateFailed);
    };
    // The counts below mean something only when every connected peer has its answer: of an
    // address's 64, 16 are Joined and 48 CreateFailed.
    PumpUntil([&] {
        return std::ranges::all_of(
            crowds, [&](const Crowd& crowd) { return crowd.Settled() && answered(crowd) == crowd.Connected(); });
    });

    link.Send(Create("Fort"));
    EXPECT_EQ(Awaits(link, {RoomNotice::Joined, RoomNotice::CreateFailed}), RoomNotice::Joined);
    for (const Crowd& crowd : crowds)
        EXPECT_EQ(crowd.ReceivedByAll(RoomNotice::Joined), 16u);
}

TEST_F(RoomAttack, APlayerGetsBackIntoAnOpenRoomThatOthersJoinAndLeaveInALoop)
{
    Link host(address, protocol::Service::Rooms);
    host.Send(Hello("host"));
    host.Send(Create("Fort"));
    ASSERT_EQ(Awaits(host, {RoomNotice::Joined}), RoomNotice::Joined);
    link.Send(Join("Fort"));
    ASSERT_EQ(Awaits(link, {RoomNotice::Joined}), RoomNotice::Joined);
    link.Send(Message(RoomRequest::Leave).Bytes());

    // Past the room's 32,767 player numbers, within what each may send.
    Crowd& churners = crowds.emplace_back(Local(2), server.Port(), 2);
    // Two peers with 16,400 joins each make 32,800, just more than there are numbers.
    for (int cycle = 0; cycle < 16'400; ++cycle) {
        for (std::size_t peer = 0; peer < 2; ++peer) {
            churners.Send(peer, Join("Fort"));
            churners.Send(peer, Message(RoomRequest::Leave).Bytes());
        }
    }
    // Sent last, so its answer marks the end of a peer's loop; a peer whose link has ended counts
    // through Ended instead.
    for (std::size_t peer = 0; peer < 2; ++peer)
        churners.Send(peer, Message(RoomRequest::FindFriends).Texts({}).Bytes());
    PumpUntil([&] {
        host.Receive();
        return churners.ReceivedByAll(RoomNotice::Friends) + churners.Ended() == 2;
    });

    link.Send(Join("Fort"));
    EXPECT_EQ(Awaits(link, {RoomNotice::Joined, RoomNotice::JoinFailed}), RoomNotice::Joined);
    host.Send(SetProperties(protocol::theRoom, {{"Alive", true}}));
    EXPECT_EQ(Awaits(host, {RoomNotice::PropertiesStored}), RoomNotice::PropertiesStored);
}

} // namespace
