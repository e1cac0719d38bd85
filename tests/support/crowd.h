#pragma once

#include "platform/realtime/protocol.h"

#include <string>
#include <vector>

struct _ENetHost;

/// Many peers of the room service from one local address, such as 127.0.0.2, on one socket and without a thread:
/// nothing happens but while the test pumps. Each says hello as its connection stands.
class Crowd {
public:
    Crowd(const std::string& localAddress, int port, std::size_t count);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    /// Sends what is queued and takes what has arrived, waiting up to `waitMs` for the first event.
    void Pump(int waitMs = 1);
    std::size_t Connected() const;
    /// Whether each peer has connected or given up trying.
    bool Settled() const;
    /// How many of the peers have been disconnected once they stood.
    std::size_t Ended() const;
    bool IsConnected(std::size_t peer) const { return peers[peer].connected && !peers[peer].ended; }

    /// Reliable and in order; queued until the next pump, or until the connection stands.
    void Send(std::size_t peer, const NetBytes& message);
    /// The messages of that kind that the peer has been sent.
    std::size_t Received(std::size_t peer, protocol::RoomNotice kind) const;
    /// The same, of all the peers together.
    std::size_t ReceivedByAll(protocol::RoomNotice kind) const;

private:
    struct Peer {
        void* link = nullptr;
        bool connected = false;
        bool ended = false;
        bool refused = false;
        std::vector<std::size_t> received = std::vector<std::size_t>(256);
        std::vector<NetBytes> waiting;
    };

    _ENetHost* host = nullptr;
    std::vector<Peer> peers;
    double lastHeartbeatMs = 0;
};
