#pragma once

#include "platform/realtime/realtime_address.h"

#include <memory>
#include <string_view>
#include <vector>

class Link;
class WireReader;
class WireWriter;

enum class ChatState { Uninitialized = 0, Connecting = 4, Connected = 7, Disconnected = 11 };

namespace ChatStatus {
inline constexpr int offline = 0;
inline constexpr int online = 2;
} // namespace ChatStatus

/// Hears from a `ChatClient`, only ever from inside its `Service`.
class ChatListener {
public:
    virtual void OnChatDiagnostic(const std::string& text) {}
    virtual void OnChatStateChanged(ChatState state) {}
    virtual void OnChatConnected() {}
    /// Also after a failed attempt, and after `Disconnect`.
    virtual void OnChatDisconnected() {}
    virtual void OnChatSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) {}
    /// A channel's history, oldest first, or one new message; the client's own too.
    virtual void OnChatMessages(
        const std::string& channel, const std::vector<std::string>& senders, const std::vector<std::string>& messages)
    {
    }
    /// The client's own too. `channel` is this user's id, a colon, and the other user's id.
    virtual void OnChatPrivateMessage(const std::string& sender, const std::string& message, const std::string& channel)
    {
    }
    /// For an added friend: when it changes, and on adding unless it is offline.
    virtual void OnChatFriendStatus(const std::string& userId, int status) {}

protected:
    ~ChatListener() = default;
};

/// A connection to the chat service. Requests return false, doing nothing, when it is not connected or they are too
/// large.
class ChatClient {
public:
    /// The listener must outlive the client.
    explicit ChatClient(ChatListener& listener);
    ~ChatClient();

    /// Only users of the same version meet. `token` is the game server's session token, which proves `userId`; with
    /// another user's, the service ends the connection. Does nothing while connecting or connected.
    void Connect(
        const RealtimeAddress& address, std::string_view version, std::string_view userId, std::string_view token);
    void Disconnect();
    /// Delivers what has arrived. The connection lives on between calls, however far apart.
    void Service();
    ChatState State() const { return state; }

    /// `historyLines` is at most 50.
    bool Subscribe(const std::vector<std::string>& channels, int historyLines);
    /// Only to a subscribed channel.
    bool Publish(std::string_view channel, std::string_view message);
    /// A user who is not connected never gets it.
    bool SendPrivate(std::string_view userId, std::string_view message);
    bool SetOnlineStatus(int status);
    bool AddFriends(const std::vector<std::string>& userIds);

private:
    bool Send(const WireWriter& request);
    void Handle(WireReader& notice);
    void ReportState();
    /// Keeps the world to the wall clock while the connection lives.
    void SetPaced(bool paced);

    ChatListener& listener;
    std::shared_ptr<Link> link;
    std::string ownId;
    ChatState state = ChatState::Uninitialized;
    ChatState reportedState = ChatState::Uninitialized;
    bool isPaced = false;
};
