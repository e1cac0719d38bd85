/*
 * Drives many ENet connections from one host object, with all network work done inside `Pump`.
 * Each ENet peer carries a pointer to its entry in `peers`, through which events find their state.
 * Messages sent before a connection stands wait in that entry and go out, in order, when the
 * connect event comes. `connected` stays true after a disconnect, so a live peer is one that is
 * connected and not ended.
 */
#include "support/crowd.h"

#include "platform/realtime/link.h"
#include "platform/realtime/transport.h"
#include "support/room_requests.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

Crowd::Crowd(const std::string& localAddress, int port, std::size_t count) : peers(count)
{
    // Port 0 lets the system pick the local port.
    ENetAddress local{.host = 0, .port = 0};
    ENetAddress remote{.host = 0, .port = static_cast<enet_uint16>(port)};
    enet_address_set_host(&local, localAddress.c_str());
    enet_address_set_host(&remote, "127.0.0.1");
    host = enet_host_create(&local, count, protocol::channelCount, 0, 0);
    if (!host)
        throw std::runtime_error("cannot open a socket on " + localAddress);
    host->maximumPacketSize = 4 * protocol::maxRequestBytes;
    for (std::size_t index = 0; index < count; ++index) {
        ENetPeer* link = enet_host_connect(
            host, &remote, protocol::channelCount, static_cast<enet_uint32>(protocol::Service::Rooms));
        // One that the service does not take gives up soon.
        enet_peer_timeout(link, 0, 2000, 2000);
        // `peers` gets its full size in the initializer and must never grow, or these pointers
        // would dangle.
        link->data = &peers[index];
        peers[index].link = link;
    }
    // No connection stands yet, so each hello is queued, ahead of anything that a test sends
    // later.
    for (std::size_t index = 0; index < count; ++index)
        Send(index, RoomRequests::Hello(localAddress + "#" + std::to_string(index)));
}

Crowd::~Crowd()
{
    // Tells the other side at once without waiting for an answer, since nobody pumps after this.
    for (Peer& peer : peers)
        enet_peer_disconnect_now(static_cast<ENetPeer*>(peer.link), 0);
    enet_host_destroy(host);
}

void Crowd::Pump(int waitMs)
{
    ENetEvent event;
    // Only the first call may wait. The further events are taken without waiting until none is
    // left.
    for (int found = enet_host_service(host, &event, waitMs); found > 0; found = enet_host_check_events(host, &event)) {
        Peer& peer = *static_cast<Peer*>(event.peer->data);
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            // Once it stands, a test that pumps late on a loaded machine does not end it.
            TunePeer(*event.peer);
            // Set before the queue is sent, or `Send` would put each message back into the queue.
            peer.connected = true;
            for (const NetBytes& message : std::exchange(peer.waiting, {}))
                Send(static_cast<std::size_t>(&peer - peers.data()), message);
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            // The first byte of a reliable message is its kind. The table has 256 entries, so any
            // byte is a valid index.
            if (event.channelID == protocol::reliableChannel && event.packet->dataLength > 0)
                ++peer.received[event.packet->data[0]];
            // A received packet belongs to the receiver, whichever channel it came by.
            enet_packet_destroy(event.packet);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            (peer.connected ? peer.ended : peer.refused) = true;
        }
    }
    // Heartbeats, so that the service keeps the quiet ones.
    if (const double nowMs = SteadyMilliseconds(); nowMs - lastHeartbeatMs > 1000) {
        lastHeartbeatMs = nowMs;
        const NetBytes beat = WireWriter().I64(0).Bytes();
        for (Peer& peer : peers) {
            if (peer.connected && !peer.ended) {
                // Without flags the packet is unreliable: a lost beat is not repeated, as the next
                // follows about a second later.
                ENetPacket* packet = enet_packet_create(beat.data(), beat.size(), 0);
                // ENet takes over the packet only when the send succeeds, so a failed one is freed
                // here.
                if (enet_peer_send(static_cast<ENetPeer*>(peer.link), protocol::clockChannel, packet) != 0)
                    enet_packet_destroy(packet);
            }
        }
    }
    // Sends what was queued now, rather than at the next pump.
    enet_host_flush(host);
}

std::size_t Crowd::Connected() const
{
    return std::ranges::count_if(peers, [](const Peer& peer) { return peer.connected && !peer.ended; });
}

bool Crowd::Settled() const
{
    // A peer that connected and was then cut off still counts as settled.
    return std::ranges::all_of(peers, [](const Peer& peer) { return peer.connected || peer.refused; });
}

std::size_t Crowd::Ended() const
{
    return std::ranges::count_if(peers, [](const Peer& peer) { return peer.connected && peer.ended; });
}

void Crowd::Send(std::size_t peer, const NetBytes& message)
{
    // For a refused peer the message stays here for good. For an ended one ENet turns the send
    // down and the packet is dropped, so neither case is reported to the test.
    if (!peers[peer].connected)
        return peers[peer].waiting.push_back(message);
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(static_cast<ENetPeer*>(peers[peer].link), protocol::reliableChannel, packet) != 0)
        enet_packet_destroy(packet);
}

std::size_t Crowd::Received(std::size_t peer, protocol::RoomNotice kind) const
{
    return peers[peer].received[static_cast<std::uint8_t>(kind)];
}

std::size_t Crowd::ReceivedByAll(protocol::RoomNotice kind) const
{
    std::size_t count = 0;
    for (std::size_t peer = 0; peer < peers.size(); ++peer)
        count += Received(peer, kind);
    return count;
}
