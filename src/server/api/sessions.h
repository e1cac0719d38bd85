#pragma once

#include "server/store/accounts.h"

#include <vector>

namespace server {

class SocketPeer;

enum class SessionEvent { Kick = 1, Refresh = 4, FastMessage = 5, Register = 50 };

/// The session sockets of the players who are online. The game reads one message in five seconds, so nothing is sent
/// but the registration and what the operator asks for.
class Sessions {
public:
    /// A game has one socket; an account's newer socket closes its oldest beyond these, which is most likely the
    /// socket of a game that has gone without a word.
    static constexpr size_t maxSocketsPerAccount = 4;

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

    struct Socket {
        SocketPeer* peer;
        UserId user;
        bool hasPlayed = false;
        bool isSpared = false;
    };

    /// Spares the newest socket when the listener has room to spare it. Or else, when its account has played, in place
    /// of the oldest spared socket of an account that has not, or failing that of the oldest spared one.
    void Spare(Socket& newest);

    Accounts& accounts;
    std::vector<Socket> sockets; ///< Oldest first.
};

} // namespace server
