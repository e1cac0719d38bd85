#pragma once

#include "platform/realtime/wire.h"

#include <functional>
#include <optional>
#include <string>

/// Names a connection while it lasts; a later connection may get the same number.
using PeerId = std::uint32_t;
/// Where a peer's packets come from: an IPv4 address.
using PeerAddress = std::uint32_t;

/// Finds whose a session token is, and answers once with that user's id, or nullopt for a token of no one. It may be
/// called and answer on any thread; when the server ends, an answer may never come.
using FindTokenUser =
    std::function<void(std::string token, std::function<void(std::optional<std::string> userId)> answer)>;

/// How a service reaches its peers. No call comes back into the service.
class PeerOutbox {
public:
    virtual void Send(PeerId peer, NetBytesView message) = 0;
    virtual void SendUnreliable(std::span<const PeerId> peers, NetBytesView message) = 0;
    /// Ends the connection soon; the service then gets OnDisconnect as for any other.
    virtual void Drop(PeerId peer, std::string_view reason) = 0;
    virtual PeerAddress AddressOf(PeerId peer) const = 0;
    /// Takes a message of `bytes` that the peer sent off what it may send: it answered what another peer did.
    virtual void Excuse(PeerId peer, std::size_t bytes) = 0;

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
