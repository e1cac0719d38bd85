// The room service under 10 rooms of 20 streaming clients, beside a relay that does nothing but forward.

#include "../tests/support/room_requests.h"
#include "platform/realtime/link.h"
#include "server/rooms/realtime_server.h"
#include "server/rooms/room_service.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using namespace RoomRequests;
using protocol::RoomNotice;

constexpr int roomSize = 20;
constexpr int clientCount = 10 * roomSize;
/// Clients come from several addresses, as the service lets one address have only so many peers.
constexpr int clientsPerAddress = 2 * roomSize;
// 200 / 40 = 5 sockets. The division must leave no remainder: a client's number divided by
// clientsPerAddress picks its socket, and the crowd waits until each socket is full.
constexpr int addressCount = clientCount / clientsPerAddress;
constexpr double runMs = 2000;

/// Forwards each packet to the 19 peers that connected around its sender.
class BareRelay {
public:
    ~BareRelay()
    {
        // The thread uses the host until it ends, so it is stopped and joined before the host
        // goes. It sees the flag after at most about one 10 ms wait.
        stopping = true;
        thread.join();
        enet_host_destroy(host);
    }

    // The host is bound to port 0; ENet stores the port that the system chose in the host's
    // address.
    int Port() const { return host->address.port; }

private:
    void Run()
    {
        enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
        while (!stopping) {
            ENetEvent event;
            // Only the first call waits, up to 10 ms; the second takes the events already queued
            // without touching the socket.
            for (int found = enet_host_service(host, &event, 10); found > 0;
                found = enet_host_check_events(host, &event)) {
                // The last argument is the throttle's deceleration. At 0, ENet does not start
                // dropping unreliable packets when round trips grow longer, which would spoil a
                // count of deliveries under load.
                if (event.type == ENET_EVENT_TYPE_CONNECT)
                    enet_peer_throttle_configure(event.peer, 5000, 2, 0);
                else if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    Forward(event);
            }
        }
    }

    void Forward(const ENetEvent& event)
    {
        // Peers lie in one array, so a group is a run of 20 slots. A packet from slot 47 has 47 /
        // 20 * 20 = 40 as its first, and goes to slots 40 to 59 except 47.
        ENetPeer* first = host->peers + (event.peer - host->peers) / roomSize * roomSize;
        for (ENetPeer* peer = first; peer != first + roomSize; ++peer) {
            if (peer != event.peer)
                enet_peer_send(peer, event.channelID, event.packet);
        }
        // Each successful send takes a reference and ENet frees the packet after the last one.
        // With no taker the count stays 0 and the packet is still ours to destroy.
        if (event.packet->referenceCount == 0)
            enet_packet_destroy(event.packet);
    }

    ENetAddress address{ENET_HOST_TO_NET_32(INADDR_LOOPBACK), 0};
    ENetHost* host = enet_host_create(&address, clientCount, protocol::channelCount, 0, 0);
    std::atomic<bool> stopping = false;
    // Must stay the last member: members are initialised in the order of declaration, and the
    // thread uses the host and the flag as soon as it starts.
    std::thread thread{[this] { Run(); }};
};

/// All the clients, on a socket for each of 127.0.0.2 and the next addresses, and the calling thread.
class Crowd {
public:
    explicit Crowd(int port)
    {
        for (int index = 0; index < addressCount; ++index) {
            const ENetAddress local{ENET_HOST_TO_NET_32(INADDR_LOOPBACK + 2 + index), 0};
            ENetHost* host =
                hosts.emplace_back(enet_host_create(&local, clientsPerAddress, protocol::channelCount, 0, 0));
            // MessagesPerSecond sends anew only as deliveries come in, so packets lost to a full
            // buffer would narrow its window for good.
            enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
        }
        const ENetAddress server{ENET_HOST_TO_NET_32(INADDR_LOOPBACK), static_cast<enet_uint16>(port)};
        // ENet gives each connection the first free slot, so connecting in order puts client 87 in
        // slot 7 of host 2. Send finds its peer by that same sum.
        for (int client = 0; client < clientCount; ++client)
            enet_host_connect(hosts[client / clientsPerAddress], &server, protocol::channelCount,
                static_cast<enet_uint32>(protocol::Service::Rooms));
        WaitFor([&] {
            return std::ranges::all_of(
                hosts, [](const ENetHost* host) { return host->connectedPeers == clientsPerAddress; });
        });
    }

    ~Crowd()
    {
        for (ENetHost* host : hosts)
            enet_host_destroy(host);
    }

    /// Seat by seat, so that each client knows its player number.
    void EnterRooms()
    {
        // Seat 0 creates the ten rooms before anyone joins them. Client 47 has seat 7 in room 2,
        // and should become player 8.
        for (int seat = 0; seat < roomSize; ++seat) {
            for (int client = seat; client < clientCount; client += roomSize) {
                const std::string room = std::to_string(client / roomSize);
                for (const NetBytes& request : {Hello(std::to_string(client)), seat == 0 ? Create(room) : Join(room),
                         Spawn(ViewOf(seat + 1), seat + 1)})
                    Send(client, protocol::reliableChannel, request);
            }
            // Each client is counted once, when its own join is confirmed: after seat 3 the total
            // must be 4 * 200 / 20 = 40.
            WaitFor([&] { return joined == (seat + 1) * clientCount / roomSize; });
        }
    }

    double Percentile99Ms()
    {
        const double startMs = SteadyMilliseconds();
        // 50 / 200 = 0.25 ms between poses, taken by the clients in turn, so each client sends
        // every 50 ms. After an Exchange of 1 ms four poses are due, and the inner loop sends them
        // together.
        constexpr double gapMs = 50.0 / clientCount;
        for (int sent = 0; SteadyMilliseconds() < startMs + runMs; Exchange()) {
            for (; startMs + sent * gapMs < SteadyMilliseconds(); ++sent)
                SendPose(sent % clientCount);
        }
        std::ranges::sort(delaysMs);
        // Multiplying first keeps the integer division exact enough: of 200 sorted delays it takes
        // index 198, with one above it. With no deliveries at all, at() throws.
        return delaysMs.at(delaysMs.size() * 99 / 100);
    }

    /// Deliveries, with two packets of every client on their way at all times.
    double MessagesPerSecond()
    {
        const double startMs = SteadyMilliseconds();
        for (std::size_t sent = 0; SteadyMilliseconds() < startMs + runMs; Exchange()) {
            // A pose is done when its 19 deliveries are in. At the start 400 may go out, two for
            // each client; after 1,900 deliveries the limit is 100 + 400 = 500.
            for (; sent < delaysMs.size() / (roomSize - 1) + 2 * clientCount; ++sent)
                SendPose(static_cast<int>(sent % clientCount));
        }
        // The clock is read again, because the last Exchange may have run past the planned end.
        return static_cast<double>(delaysMs.size()) * 1000 / (SteadyMilliseconds() - startMs);
    }

private:
    /// As large as a character's packet; the last value is the time of sending.
    void SendPose(int client)
    {
        const int view = ViewOf(client % roomSize + 1);
        // The time has to stay the last value: Exchange reads it back from the packet's final 8
        // bytes. Sender and receiver share a process, so they share the clock too.
        Send(client, protocol::streamChannel,
            Stream(view, Vec3(), std::int16_t(), std::int16_t(), NetBytes(), true, SteadyMilliseconds()));
    }

    void Send(int client, std::uint8_t channel, const NetBytes& message)
    {
        const enet_uint32 flags = channel == protocol::reliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
        // This only queues the packet. It leaves when Exchange next serves the host, so any loop
        // that sends or waits must keep calling Exchange.
        enet_peer_send(&hosts[client / clientsPerAddress]->peers[client % clientsPerAddress], channel,
            enet_packet_create(message.data(), message.size(), flags));
    }

    void Exchange()
    {
        // Waits up to a millisecond for any of the sockets, then serves them all.
        ENetSocketSet ready;
        ENET_SOCKETSET_EMPTY(ready);
        // The select call needs the highest socket number in the set.
        ENetSocket last = 0;
        for (const ENetHost* host : hosts) {
            ENET_SOCKETSET_ADD(ready, host->socket);
            last = std::max(last, host->socket);
        }
        enet_socketset_select(last, &ready, nullptr, 1);
        for (ENetHost* host : hosts)
            Exchange(host);
    }

    void Exchange(ENetHost* host)
    {
        ENetEvent event;
        // No wait here, as the select before has done the waiting.
        for (int found = enet_host_service(host, &event, 0); found > 0; found = enet_host_check_events(host, &event)) {
            if (event.type == ENET_EVENT_TYPE_CONNECT)
                enet_peer_throttle_configure(event.peer, 5000, 2, 0);
            // Only received events carry a packet, which is the receiver's to destroy once read.
            if (event.type != ENET_EVENT_TYPE_RECEIVE)
                continue;
            const NetBytesView message(event.packet->data, event.packet->dataLength);
            if (event.channelID == protocol::streamChannel)
                delaysMs.push_back(SteadyMilliseconds() - WireReader(message.last(8)).F64());
            else if (static_cast<RoomNotice>(message[0]) == RoomNotice::Joined)
                ++joined;
            enet_packet_destroy(event.packet);
        }
    }

    template <class Condition>
    void WaitFor(Condition condition)
    {
        // Traffic is served between checks, since the condition can only come true through it.
        // After 20 seconds the wait gives up with an exception.
        for (const double deadlineMs = SteadyMilliseconds() + 20'000; !condition(); Exchange()) {
            if (SteadyMilliseconds() > deadlineMs)
                throw std::runtime_error("the benchmark's clients did not get in");
        }
    }

    std::vector<ENetHost*> hosts;
    int joined = 0;
    // One entry for each delivered pose. It is not cleared, and both measurements take it to start
    // empty, so a Crowd serves for one measurement.
    std::vector<double> delaysMs;
};

double MeasureService(double (Crowd::*measure)())
{
    // Declared before the crowd, so that the clients are gone before the server is destroyed.
    const RealtimeServer server("127.0.0.1", 0);
    Crowd crowd(server.Port());
    crowd.EnterRooms();
    return (crowd.*measure)();
}

void Latency(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["ms"] = MeasureService(&Crowd::Percentile99Ms);
}

void Throughput(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["1/s"] = MeasureService(&Crowd::MessagesPerSecond);
}

void BareThroughput(benchmark::State& state)
{
    const BareRelay relay;
    // No rooms are entered here: the relay groups clients by slot and does not read what they
    // send.
    for (auto _ : state)
        state.counters["1/s"] = Crowd(relay.Port()).MessagesPerSecond();
}

/// The rules alone, without sockets: 100 rooms of 10, each player with his properties and his character.
class ServiceAlone final : PeerOutbox {
public:
    ServiceAlone()
    {
        for (PeerId peer = 0; peer < 1000; ++peer) {
            // Peer 347 becomes player 8 of room 34. Player 1 comes first in each ten and creates
            // the room that the other nine join.
            const int number = static_cast<int>(peer % 10) + 1;
            const std::string room = std::to_string(peer / 10);
            for (const NetBytes& request : {Hello(std::to_string(peer)), number == 1 ? Create(room) : Join(room),
                     SetProperties(number, {{"Team", 1}, {"Rate", 1000}, {"HP", 100.f}, {"Kills", 0}, {"Deaths", 0}}),
                     Spawn(ViewOf(number), number, "Player")})
                service.OnMessage(peer, request);
        }
    }

    /// A joiner goes into each room and out again.
    double JoinsPerSecond()
    {
        const NetBytes leave = protocol::Message(protocol::RoomRequest::Leave).Bytes();
        for (PeerId peer = 1000; peer < 1100; ++peer)
            service.OnMessage(peer, Hello(std::to_string(peer)));
        return PerSecond([&] {
            for (PeerId peer = 1000; peer < 1100; ++peer) {
                // The service takes its time from nowMs, so by its clock each join comes a second
                // after the last, and the same peer returns only after 100 seconds.
                nowMs += 1000;
                service.OnMessage(peer, Join(std::to_string(peer - 1000)));
                service.OnMessage(peer, leave);
            }
            // Only the joins are counted, though the time includes the leaving.
            return 100;
        });
    }

    /// Each to nine others.
    double StreamsPerSecond()
    {
        // Encoded once, so that the figure holds the service's work alone.
        const NetBytes stream =
            Stream(ViewOf(1), Vec3(), std::int16_t(), std::int16_t(), NetBytes(), true, SteadyMilliseconds());
        return PerSecond([&] {
            // Steps of ten pick player 1 of each room, the owner of the view in the message. The
            // figure counts messages coming in, not the nine copies of each.
            for (PeerId peer = 0; peer < 1000; peer += 10)
                service.OnMessage(peer, stream);
            return 100;
        });
    }

private:
    void Send(PeerId, NetBytesView message) override
    {
        // A refused request would make later rounds cheaper and the figure meaningless, so it ends
        // the run.
        if (message[0] == static_cast<std::uint8_t>(RoomNotice::JoinFailed)
            || message[0] == static_cast<std::uint8_t>(RoomNotice::CreateFailed))
            throw std::runtime_error("the benchmark's clients did not get in");
    }

    void SendUnreliable(std::span<const PeerId>, NetBytesView) override {}
    void Drop(PeerId, std::string_view reason) override { throw std::runtime_error(std::string(reason)); }
    // Ten peers to an address, so that no address holds many of them.
    PeerAddress AddressOf(PeerId peer) const override { return peer / 10; }
    void Excuse(PeerId, std::size_t) override {}

    template <class Round>
    static double PerSecond(Round round)
    {
        const double startMs = SteadyMilliseconds();
        double done = 0;
        // The clock is read once a round, so its cost is spread over 100 operations.
        while (SteadyMilliseconds() < startMs + runMs)
            done += round();
        return done * 1000 / (SteadyMilliseconds() - startMs);
    }

    // Declared before the service, whose clock function reads it.
    double nowMs = 0;
    RoomService service{*this, [this] { return nowMs; }};
};

void ServiceJoins(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["1/s"] = ServiceAlone().JoinsPerSecond();
}

void ServiceStreams(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["1/s"] = ServiceAlone().StreamsPerSecond();
}

// These runs time themselves for about two seconds and report through a counter, so one iteration
// is enough.
BENCHMARK(Latency)->Name("rooms.p99_ms")->Iterations(1);
BENCHMARK(Throughput)->Name("rooms.messages_per_s")->Iterations(1);
BENCHMARK(BareThroughput)->Name("rooms.bare_relay_messages_per_s")->Iterations(1);
BENCHMARK(ServiceJoins)->Name("rooms.service_joins_per_s")->Iterations(1);
BENCHMARK(ServiceStreams)->Name("rooms.service_streams_per_s")->Iterations(1);

} // namespace
