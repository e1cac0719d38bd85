/*
 * Runs the rooms and chat services over ENet, on one thread of its own. Each round of its loop
 * waits for packets, hands received messages to the service that the connection chose, runs
 * answers posted by other threads, does upkeep when it is due, and last removes dropped peers. A
 * peer's id is its slot in ENet's peer array, and the same index finds its Connection. The
 * services are called on this thread and send through the host, so they need no locks; token
 * answers from other threads come in through the mailbox.
 */
#include "server/rooms/realtime_server.h"

#include "platform/base/log.h"
#include "platform/realtime/link.h"
#include "platform/realtime/transport.h"
#include "server/chat/chat_service.h"
#include "server/rooms/room_service.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

namespace {

constexpr std::size_t maxPeers = 1024;
/// Of rooms and chat together: a running game takes one of each.
constexpr std::size_t maxPeersPerAddress = 64;
/// The transport ignores a larger packet without a word, so its limit lies above the one that is answered.
constexpr std::size_t transportLimitBytes = 2 * protocol::maxRequestBytes;
constexpr double upkeepMs = 50;
/// The shared clock starts here, well clear of the 0 that means "unknown".
constexpr double clockStartMs = 1'000'000;

/// What a message is counted as beyond its content, so that one budget limits both bytes and messages.
constexpr std::size_t messageOverheadBytes = 160;
constexpr double allowanceBytesPerMs = 1000;
// A new peer may burst 8,388,608 bytes: 7,231 messages of 1,000 bytes, counted as 1,160 each. An
// empty allowance takes about 8.4 seconds to refill.
constexpr double allowanceLimitBytes = 8 << 20;
/// Reliable data that a peer has not acknowledged yet.
constexpr std::size_t backlogLimitBytes = 32 << 20;

struct Connection {
    PeerService* service = nullptr; ///< Null while the slot is free.
    bool dropped = false;
    bool hasSpoken = false; ///< Heartbeats alone do not keep a connection that never said hello.
    double lastHeardMs = 0;
    double allowanceBytes = 0;
    // Send adds to it and OnPacketDone takes off. It is not reset for a new connection, because
    // ENet frees the old one's packets and that brings it down.
    std::size_t backlogBytes = 0;
};

void OnPacketDone(ENetPacket* packet)
{
    // Must take off exactly what Send added. ENet calls this whenever it frees the packet:
    // acknowledged, discarded with its peer, or never queued.
    static_cast<Connection*>(packet->userData)->backlogBytes -= packet->dataLength + messageOverheadBytes;
}

ENetHost* Listen(const std::string& address, int port)
{
    ENetAddress local{.host = 0, .port = static_cast<enet_uint16>(port)};
    // The check is on the int, since the cast above would turn 65536 into 0. Port 0 passes and
    // lets the system choose.
    if (port < 0 || port > 0xFFFF || enet_address_set_host(&local, address.c_str()) != 0)
        throw std::runtime_error(
            fmt::format("cannot listen on {}:{} (UDP): not an IPv4 address and port", address, port));
    ENetHost* host = enet_host_create(&local, maxPeers, protocol::channelCount, 0, 0);
    if (!host)
        throw std::runtime_error(fmt::format("cannot listen on {}:{} (UDP): {}", address, port, std::strerror(errno)));
    host->maximumPacketSize = transportLimitBytes;
    host->maximumWaitingData = 2 * transportLimitBytes;
    host->duplicatePeers = maxPeersPerAddress;
    // Holds datagrams that arrive while the thread is busy. The result is ignored, so a system
    // that grants less still serves.
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
    return host;
}

/// Work that other threads hand to the server's own. It outlives the server for as long as they hold it.
class Mailbox {
public:
    void Post(std::function<void()> work)
    {
        const std::scoped_lock lock(mutex);
        waiting.push_back(std::move(work));
    }

    std::vector<std::function<void()>> Take()
    {
        const std::scoped_lock lock(mutex);
        // Empties the list under the lock but leaves running the work to the caller, so work may
        // post again without a deadlock.
        return std::exchange(waiting, {});
    }

private:
    std::mutex mutex;
    std::vector<std::function<void()>> waiting;
};

} // namespace

class RealtimeServer::Host final : PeerOutbox {
public:
    Host(const std::string& address, int port, int silenceLimitMs, FindTokenUser findUser)
        : host(Listen(address, port)),
          silenceLimitMs(silenceLimitMs),
          findUser(std::move(findUser)),
          thread([this] { Run(); })
    {
    }

    ~Host()
    {
        // The thread must end before ENet is touched here, as ENet does no locking. The host is
        // destroyed while the connections still exist, because freeing its packets calls
        // OnPacketDone. The services get no OnDisconnect.
        stopping = true;
        thread.join();
        for (PeerId id = 0; id < maxPeers; ++id)
            enet_peer_disconnect_now(&host->peers[id], 0);
        enet_host_destroy(host);
    }

    int Port() const { return host->address.port; }

private:
    void Run()
    {
        while (!stopping) {
            const double waitedFromMs = SteadyMilliseconds();
            // Servicing sends what the last round queued, so draining first packs many messages into one datagram.
            ENetEvent event;
            // Returns at the first event or after the wait. Posted work does not wake it, so an
            // answer may lie up to 100 ms when no one is connected. An error gives a negative
            // count and skips the events.
            int found = enet_host_service(host, &event, host->connectedPeers > 0 ? 10 : 100);
            nowMs = SteadyMilliseconds();
            for (; found > 0; found = enet_host_check_events(host, &event))
                Handle(event);
            for (const std::function<void()>& work : mailbox->Take())
                work();
            if (nowMs - lastUpkeepMs >= upkeepMs)
                Upkeep(waitedFromMs);
            // Drops wait until here, so that no service gets OnDisconnect in the middle of its own
            // Send.
            RemoveDropped();
        }
    }

    void Handle(const ENetEvent& event)
    {
        const auto id = static_cast<PeerId>(event.peer - host->peers);
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            Admit(id, static_cast<protocol::Service>(event.data));
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            Receive(id, event.channelID, {event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
        } else {
            Forget(id);
        }
    }

    void Admit(PeerId id, protocol::Service service)
    {
        // Should a service still know this id, it hears of the disconnect before the number serves
        // someone new.
        Forget(id);
        ENetPeer* peer = &host->peers[id];
        const bool known = service == protocol::Service::Rooms || service == protocol::Service::Chat;
        // ENet grants at most the channels the host has, so a difference means the peer asked for
        // too few.
        if (!known || peer->channelCount != protocol::channelCount)
            return enet_peer_disconnect_now(peer, 0);

        TunePeer(*peer);
        Connection& connection = connections[id];
        connection.service = service == protocol::Service::Rooms ? static_cast<PeerService*>(&rooms) : &chat;
        connection.hasSpoken = false;
        connection.lastHeardMs = nowMs;
        connection.allowanceBytes = allowanceLimitBytes;
    }

    void Receive(PeerId id, std::uint8_t channel, NetBytesView message)
    {
        Connection& connection = connections[id];
        // Messages already queued when the peer was dropped still arrive, and are ignored.
        if (!connection.service || connection.dropped)
            return;
        // Charged before anything is parsed, so a message must be affordable even if the service
        // excuses it afterwards.
        connection.allowanceBytes -= static_cast<double>(message.size() + messageOverheadBytes);
        if (connection.allowanceBytes < 0)
            return Drop(id, "sends too much");
        if (message.size() > protocol::maxRequestBytes)
            return Drop(id, "message too large");
        try {
            if (channel == protocol::clockChannel) {
                AnswerHeartbeat(id, message);
            } else {
                connection.service->OnMessage(id, message);
                connection.hasSpoken = true;
            }
        } catch (const WireError& error) {
            Drop(id, error.what());
        }
        // Until a first message is accepted the time stays that of admission, so the silence limit
        // is also the time to say hello.
        if (connection.hasSpoken)
            connection.lastHeardMs = nowMs;
    }

    void AnswerHeartbeat(PeerId id, NetBytesView message)
    {
        WireReader reader(message);
        WireWriter answer;
        // Echoes the sender's number, then gives the shared clock in microseconds: 2.5 ms after
        // the start it reads 1,000,002,500. The clock is read afresh, as nowMs dates from the
        // start of the round.
        answer.I64(reader.I64()).I64(static_cast<std::int64_t>((SteadyMilliseconds() - startMs + clockStartMs) * 1000));
        reader.ExpectEnd();
        Share({&id, 1}, protocol::clockChannel, answer.Bytes());
    }

    /// Silence counts up to `readUpToMs` only: what came later may still lie unread in the socket.
    void Upkeep(double readUpToMs)
    {
        // Goes by the time really passed: a round after 60 ms refills 60,000 bytes.
        const double refill = (nowMs - lastUpkeepMs) * allowanceBytesPerMs;
        lastUpkeepMs = nowMs;
        for (PeerId id = 0; id < maxPeers; ++id) {
            // Also while the handshake goes on: its answer would otherwise wait twice as long at each loss.
            if (host->peers[id].state != ENET_PEER_STATE_DISCONNECTED)
                LimitRepeatDelay(host->peers[id]);
            Connection& connection = connections[id];
            if (!connection.service)
                continue;
            connection.allowanceBytes = std::min(connection.allowanceBytes + refill, allowanceLimitBytes);
            // A peer heard in this round has a time no earlier than readUpToMs, so a long stall of
            // the server does not make it silent.
            if (readUpToMs - connection.lastHeardMs > silenceLimitMs)
                Drop(id, "went silent");
        }
        rooms.PublishRoomLists();
    }

    void RemoveDropped()
    {
        // OnDisconnect may send to others and so drop more peers; the loop goes on until none are
        // left.
        while (!dropped.empty()) {
            const PeerId id = dropped.back();
            dropped.pop_back();
            // An entry may be stale: if the peer disconnected by itself in the meantime, Forget
            // cleared the flag, and whoever has the slot now is left alone.
            if (connections[id].dropped) {
                // Discards what is still queued and raises no event, so Forget must be called
                // here.
                enet_peer_disconnect_now(&host->peers[id], 0);
                Forget(id);
            }
        }
    }

    void Forget(PeerId id)
    {
        connections[id].dropped = false;
        // The slot is freed before the call, so a second Forget does nothing and the service hears
        // of each disconnect once.
        if (PeerService* service = std::exchange(connections[id].service, nullptr))
            service->OnDisconnect(id);
    }

    void Send(PeerId id, NetBytesView message) override
    {
        Connection& connection = connections[id];
        if (connection.dropped)
            return;
        // Checked before the new message is added, so one message may pass the limit and the next
        // one drops the peer.
        if (connection.backlogBytes > backlogLimitBytes)
            return Drop(id, "does not keep up");

        ENetPacket* packet = enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE);
        packet->userData = &connection;
        packet->freeCallback = OnPacketDone;
        connection.backlogBytes += message.size() + messageOverheadBytes;
        // The transport has one size limit for both directions, and a room's state may be larger than any request.
        host->maximumPacketSize = backlogLimitBytes;
        const bool queued = enet_peer_send(&host->peers[id], protocol::reliableChannel, packet) == 0;
        host->maximumPacketSize = transportLimitBytes;
        if (!queued)
            enet_packet_destroy(packet);
    }

    void SendUnreliable(std::span<const PeerId> peers, NetBytesView message) override
    {
        Share(peers, protocol::streamChannel, message);
    }

    void Share(std::span<const PeerId> peers, std::uint8_t channel, NetBytesView message)
    {
        // One packet serves all the peers, and ENet counts its references. The flag keeps a
        // message too large for one datagram unreliable; ENet would otherwise send its fragments
        // reliably.
        ENetPacket* packet = enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
        for (const PeerId id : peers)
            enet_peer_send(&host->peers[id], channel, packet);
        // No peer queued it, so it still belongs to this method.
        if (packet->referenceCount == 0)
            enet_packet_destroy(packet);
    }

    void Drop(PeerId id, std::string_view reason) override
    {
        // Only the first reason is logged. From here on Send and Receive ignore the peer, until
        // RemoveDropped ends the connection.
        if (std::exchange(connections[id].dropped, true))
            return;
        Log::Info("Realtime peer {} dropped: {}", id, reason);
        dropped.push_back(id);
    }

    PeerAddress AddressOf(PeerId id) const override { return host->peers[id].address.host; }

    void Excuse(PeerId id, std::size_t bytes) override
    {
        Connection& connection = connections[id];
        // Gives back what Receive charged, overhead included: 1,160 for a message of 1,000 bytes.
        connection.allowanceBytes = std::min(
            connection.allowanceBytes + static_cast<double>(bytes + messageOverheadBytes), allowanceLimitBytes);
    }

    /// Asks on the caller's behalf, and brings the answer back to this thread.
    FindTokenUser AnswerHere()
    {
        if (!findUser)
            return {};
        return [this](std::string token, std::function<void(std::optional<std::string>)> answer) {
            // The answer holds the mailbox, not this host, so one that comes after the server's
            // end is posted harmlessly and never run. Even an immediate answer is posted, and so
            // never runs inside the call that asked.
            findUser(
                std::move(token), [mailbox = mailbox, answer = std::move(answer)](std::optional<std::string> user) {
                    mailbox->Post([answer, user = std::move(user)] { answer(user); });
                });
        };
    }

    ENetHost* const host;
    const int silenceLimitMs;
    const FindTokenUser findUser;
    const std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
    const double startMs = SteadyMilliseconds();
    double nowMs = startMs;
    double lastUpkeepMs = startMs;
    // Never resized, as packets in flight point to its elements.
    std::vector<Connection> connections{maxPeers};
    std::vector<PeerId> dropped;
    RoomService rooms{*this};
    ChatService chat{*this, AnswerHere()};
    std::atomic<bool> stopping = false;
    std::thread thread; ///< Last, so that it starts with everything else in place.
};

RealtimeServer::RealtimeServer(const std::string& address, int port, int silenceLimitMs, FindTokenUser findUser)
    : host(std::make_unique<Host>(address, port, silenceLimitMs, std::move(findUser)))
{
}

// Defined here because unique_ptr needs the complete Host to delete it.
RealtimeServer::~RealtimeServer() = default;

int RealtimeServer::Port() const { return host->Port(); }
