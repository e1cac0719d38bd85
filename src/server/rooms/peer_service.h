#pragma once

#include "platform/realtime/wire.h"

/// Names a connection while it lasts; a later connection may get the same number.
using PeerId = std::uint32_t;

/// How a service reaches its peers. No call comes back into the service.
class PeerOutbox {
public:
    virtual void Send(PeerId peer, NetBytesView message) = 0;
    virtual void SendUnreliable(std::span<const PeerId> peers, NetBytesView message) = 0;
    /// Ends the connection soon; the service then gets OnDisconnect as for any other.
    virtual void Drop(PeerId peer, std::string_view reason) = 0;

protected:
    ~PeerOutbox() = default;
};

/// The rules of a service, apart from any socket.
class PeerService {
public:
    /// Throws WireError for a message that no honest client sends; the caller then drops the peer.
    virtual void OnMessage(PeerId peer, NetBytesView message) = 0;
    virtual void OnDisconnect(PeerId peer) = 0;

protected:
    ~PeerService() = default;
};
