/*
 * Runs a chat session over a link: requests go out as messages, and Service reads what has arrived
 * and passes it to the listener. Connect sends a greeting, and the session counts as connected
 * only once the welcome comes back; until then other requests are refused. `state` changes at once
 * while `reportedState` trails behind it, so a Disconnect reaches the listener with the next
 * Service, which therefore has to be called regularly.
 */
#include "platform/realtime/chat_client.h"

#include "platform/realtime/link.h"
#include "platform/scene/world.h"

#include <algorithm>
#include <atomic>
#include <utility>

using namespace protocol;

namespace {

std::atomic<int> liveLinks{0};

/// While a chat connection lives, the world keeps to the wall clock: other people are writing.
class ChatPace final : public System {
public:
    Pace WantedPace() const override { return liveLinks > 0 ? Pace::Wall : Pace::Free; }
};

} // namespace

void ChatClient::SetPaced(bool paced)
{
    // Repeated calls change nothing, so a client counts once at most and gives back exactly what
    // it added.
    if (std::exchange(isPaced, paced) == paced)
        return;
    liveLinks += paced ? 1 : -1;
    if (paced && World::Exists())
        World::Use<ChatPace>();
}

ChatClient::ChatClient(ChatListener& listener) : listener(listener) {}

// A client destroyed while connected would otherwise hold the world to the wall clock for good.
ChatClient::~ChatClient() { SetPaced(false); }

void ChatClient::Connect(
    const RealtimeAddress& address, std::string_view version, std::string_view userId, std::string_view token)
{
    if (state == ChatState::Connecting || state == ChatState::Connected)
        return;
    ownId = userId;
    state = ChatState::Connecting;
    link = std::make_shared<Link>(address, protocol::Service::Chat);
    SetPaced(true);
    // Goes straight to the link, because Send refuses everything before the welcome.
    link->Send(Message(ChatRequest::Hello).Text(version).Text(userId).Text(token).Bytes());
}

void ChatClient::Disconnect()
{
    if (!link)
        return;
    link->Close();
    state = ChatState::Disconnected;
    SetPaced(false);
}

void ChatClient::Service()
{
    ReportState();
    // A listener may call Connect from a callback and replace `link`; this copy keeps the old one
    // alive for the loop.
    const std::shared_ptr<Link> current = link;
    if (!current)
        return;
    // Counted once, so messages that arrive meanwhile wait for the next call and can't keep the
    // loop going.
    for (std::size_t left = current->Waiting(); left > 0; --left) {
        const std::optional<NetBytes> message = current->Receive();
        if (!message)
            break;
        try {
            WireReader notice(*message);
            Handle(notice);
        } catch (const WireError& error) {
            listener.OnChatDiagnostic(std::string("A chat message was dropped: ") + error.what());
        }
    }
    // If a callback has connected anew, the end of the old link must not mark the new session as
    // disconnected.
    if (link == current && current->Ended()) {
        state = ChatState::Disconnected;
        SetPaced(false);
    }
    ReportState();
}

void ChatClient::ReportState()
{
    const ChatState now = state;
    // Stored before the listener is called, so that a nested report does not repeat the news. A
    // change that is undone before the next report is never told.
    if (std::exchange(reportedState, now) == now)
        return;
    listener.OnChatStateChanged(now);
    if (now == ChatState::Connected)
        listener.OnChatConnected();
    else if (now == ChatState::Disconnected)
        listener.OnChatDisconnected();
}

void ChatClient::Handle(WireReader& notice)
{
    switch (static_cast<ChatNotice>(notice.U8())) {
    // Reported at once, so that the listener hears of the connection before any notice that
    // follows.
    case ChatNotice::Welcome: state = ChatState::Connected; return ReportState();
    case ChatNotice::Subscribed: {
        std::vector<std::string> channels;
        std::vector<bool> results;
        for (std::size_t left = notice.Count(); left > 0; --left) {
            channels.push_back(notice.Text());
            results.push_back(notice.Bool());
        }
        return listener.OnChatSubscribed(channels, results);
    }
    case ChatNotice::Messages: {
        const std::string channel = notice.Text();
        std::vector<std::string> senders, messages;
        for (std::size_t left = notice.Count(); left > 0; --left) {
            senders.push_back(notice.Text());
            messages.push_back(notice.Text());
        }
        return listener.OnChatMessages(channel, senders, messages);
    }
    case ChatNotice::Private: {
        // Both names are read in statements of their own, since the order in which arguments are
        // evaluated is not fixed. Either direction gives one channel name: for own id 7, a message
        // from 9 and one to 9 both belong to "7:9".
        const std::string sender = notice.Text();
        const std::string receiver = notice.Text();
        return listener.OnChatPrivateMessage(
            sender, notice.Text(), ownId + ":" + (sender == ownId ? receiver : sender));
    }
    case ChatNotice::Status: {
        const std::string userId = notice.Text();
        return listener.OnChatFriendStatus(userId, notice.U8());
    }
    }
    throw WireError("unknown kind of message");
}

bool ChatClient::Subscribe(const std::vector<std::string>& channels, int historyLines)
{
    // The count travels as one byte: 300 becomes 255 and -5 becomes 0.
    const auto lines = static_cast<std::uint8_t>(std::clamp(historyLines, 0, 255));
    return channels.size() <= maxChannelsPerUser && Send(Message(ChatRequest::Subscribe).Texts(channels).U8(lines));
}

bool ChatClient::Publish(std::string_view channel, std::string_view message)
{
    return message.size() <= maxPublicChatBytes && Send(Message(ChatRequest::Publish).Text(channel).Text(message));
}

bool ChatClient::SendPrivate(std::string_view userId, std::string_view message)
{
    return userId.size() <= maxNameBytes && message.size() <= maxPrivateChatBytes
        && Send(Message(ChatRequest::Private).Text(userId).Text(message));
}

bool ChatClient::SetOnlineStatus(int status)
{
    return Send(Message(ChatRequest::SetStatus).U8(static_cast<std::uint8_t>(status)));
}

bool ChatClient::AddFriends(const std::vector<std::string>& userIds)
{
    return userIds.size() <= maxFriends && Send(Message(ChatRequest::AddFriends).Texts(userIds));
}

// True means only that the request was handed to the link, not that it arrived.
bool ChatClient::Send(const WireWriter& request)
{
    if (state != ChatState::Connected)
        return false;
    link->Send(request.Bytes());
    return true;
}
