/*
 * Keeps the sockets of connected players and sends them event texts. A message must parse and
 * carry a valid token before its operation is looked at; a connect then settles the session id,
 * trims the user's older sockets, adds the new one and tries to have it spared. The `sockets`
 * vector is shared by all of this: its order is the age that trimming and sparing go by, and it
 * holds plain pointers, so a peer has to be forgotten before it is destroyed.
 */
#include "server/api/sessions.h"

#include "platform/base/guid.h"
#include "server/web/web_listener.h"

#include <algorithm>

namespace server {
namespace {

enum Operation { Pause = 97, Exit = 99, Connect = 100 };

std::string EventText(SessionEvent event, const std::string& message)
{
    return Message{{"Event", event}, {"message", message}}.dump();
}

} // namespace

void Sessions::Receive(SocketPeer& peer, const std::string& bytes)
{
    const Message request = ParseMessage(bytes);
    const std::optional<UserId> user = accounts.UserOfToken(TextMember(request, "token"));
    if (!user)
        throw Refusal(Fault::InvalidToken, "the token is not valid");

    const int64_t operation = NumberMember(request, "operation");
    if (operation == Connect) {
        Register(peer, *user, request);
    } else if (operation == Pause || operation == Exit) {
        Forget(peer);
        peer.Close();
    }
}

void Sessions::Register(SocketPeer& peer, UserId user, const Message& request)
{
    std::string session = accounts.Session(user);
    const Message& resume = Member(request, "rec");
    // The client may ask to resume with 1 or true, but it keeps its session only if it names the
    // one stored for the user. Otherwise a new id replaces the stored one, and the former id can
    // no longer be resumed.
    const bool resumes = (resume == 1 || resume == true) && !session.empty() && Member(request, "sesId") == session;
    if (!resumes) {
        session = Guid::New().ToString();
        accounts.SetSession(user, session);
    }
    // A second connect message makes the socket the newest.
    Forget(peer);
    // Counts the user's other sockets, as this peer was just forgotten. With four of them, the
    // oldest is closed and `kept` falls to 3, which leaves room for the new one within the limit
    // of 4.
    size_t kept = std::ranges::count(sockets, user, &Socket::user);
    std::erase_if(sockets, [&](const Socket& socket) {
        if (socket.user != user || kept < maxSocketsPerAccount)
            return false;
        --kept;
        socket.peer->Close();
        return true;
    });
    sockets.push_back({.peer = &peer, .user = user, .hasPlayed = accounts.HasPlayed(user)});
    Spare(sockets.back());
    peer.Send(EventText(SessionEvent::Register, session));
}

void Sessions::Spare(Socket& newest)
{
    newest.isSpared = newest.peer->Trust();
    if (newest.isSpared || !newest.hasPlayed)
        return;
    auto outranked =
        std::ranges::find_if(sockets, [&](const Socket& socket) { return socket.isSpared && !socket.hasPlayed; });
    if (outranked == sockets.end())
        outranked = std::ranges::find_if(sockets, &Socket::isSpared);
    if (outranked == sockets.end())
        return;
    outranked->peer->Distrust();
    outranked->isSpared = false;
    newest.isSpared = newest.peer->Trust();
}

void Sessions::Forget(SocketPeer& peer)
{
    std::erase_if(sockets, [&](const Socket& socket) { return socket.peer == &peer; });
}

bool Sessions::IsOnline(UserId user) const { return std::ranges::find(sockets, user, &Socket::user) != sockets.end(); }

void Sessions::Send(UserId user, SessionEvent event, const std::string& message)
{
    SendText(user, EventText(event, message));
}

void Sessions::SendText(UserId user, const std::string& text)
{
    for (const Socket& socket : sockets) {
        if (socket.user == user)
            socket.peer->Send(text);
    }
}

void Sessions::Disconnect(UserId user)
{
    std::erase_if(sockets, [&](const Socket& socket) {
        if (socket.user == user)
            socket.peer->Close();
        return socket.user == user;
    });
}

} // namespace server
