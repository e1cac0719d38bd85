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
    const bool resumes = (resume == 1 || resume == true) && !session.empty() && Member(request, "sesId") == session;
    if (!resumes) {
        session = Guid::New().ToString();
        accounts.SetSession(user, session);
    }
    users[&peer] = user;
    peer.Trust();
    peer.Send(EventText(SessionEvent::Register, session));
}

void Sessions::Forget(SocketPeer& peer) { users.erase(&peer); }

bool Sessions::IsOnline(UserId user) const
{
    return std::ranges::any_of(users, [&](const auto& entry) { return entry.second == user; });
}

void Sessions::Send(UserId user, SessionEvent event, const std::string& message)
{
    SendText(user, EventText(event, message));
}

void Sessions::SendText(UserId user, const std::string& text)
{
    for (const auto& [peer, owner] : users) {
        if (owner == user)
            peer->Send(text);
    }
}

void Sessions::Disconnect(UserId user)
{
    for (const auto& [peer, owner] : users) {
        if (owner == user)
            peer->Close();
    }
    std::erase_if(users, [&](const auto& entry) { return entry.second == user; });
}

} // namespace server
