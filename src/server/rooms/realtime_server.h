#pragma once

#include "server/rooms/peer_service.h"

#include <memory>
#include <string>

/// Runs the room and chat services on one UDP port, on a thread of its own, for as long as it exists.
class RealtimeServer {
public:
    /// `address` is an IPv4 address or a host name; port 0 picks a free one. A peer that is silent for
    /// `silenceLimitMs` is dropped. Throws std::runtime_error with one clear line when it cannot listen.
    /// The chat lets in only users whose session token `findUser` vouches for; without it, no one.
    RealtimeServer(const std::string& address, int port, int silenceLimitMs = 10'000, FindTokenUser findUser = {});
    ~RealtimeServer();

    int Port() const;

private:
    class Host;
    std::unique_ptr<Host> host;
};
