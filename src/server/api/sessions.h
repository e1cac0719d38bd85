#pragma once

#include "server/store/accounts.h"

#include <map>

namespace server {

class SocketPeer;

enum class SessionEvent { Kick = 1, Refresh = 4, FastMessage = 5, Register = 50 };

/// The session sockets of the players who are online. The game reads one message in five seconds, so nothing is sent
/// but the registration and what the operator asks for.
class Sessions {
public:
    explicit Sessions(Accounts& accounts) : accounts(accounts) {}

    /// Throws for a malformed message or a bad token; the caller then closes the socket.
    void Receive(SocketPeer& peer, const std::string& bytes);
    void Forget(SocketPeer& peer);

    bool IsOnline(UserId user) const;

    /// These reach every socket of the user.
    void Send(UserId user, SessionEvent event, const std::string& message = "");
    void SendText(UserId user, const std::string& text);
    void Disconnect(UserId user);

private:
    void Register(SocketPeer& peer, UserId user, const Message& request);

    Accounts& accounts;
    std::map<SocketPeer*, UserId> users;
};

} // namespace server
