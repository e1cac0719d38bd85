#pragma once

#include "game/core/singleton.h"
#include "game/social/chat/message_data.h"
#include "platform/realtime/chat_client.h"
#include "platform/realtime/room_listener.h"
#include "platform/scene/event.h"

#include <map>

namespace GlobalChat {

/// The name under which the chat log shows a client state.
std::string ChatStateName(ChatState state);

/// The client of the chat service: public channels, private messages, and the friend, complaint and squad messages
/// that ride on them. It connects only with the setting "chat"; without it `instance` stays absent and every part that
/// asks answers for a player who is offline, alone and without friends.
class ChatController final : public DesignPatterns::PersistentSingleton<ChatController>,
                             public ChatListener,
                             public RoomListener {
public:
    static constexpr char GLOBAL_CHANNEL[] = "Global";
    static constexpr char SOUND_MESSAGE[] = "Message";
    static constexpr char SOUND_INVITE[] = "Bonus";
    static constexpr int HISTORY_COUNT = 50;

    /// Absent unless the setting "chat" is on.
    static inline Ref<ChatController> instance;
    static inline Event<> onCashedMessagesUpdated;
    /// A user id and its status: 0 offline, 2 online.
    static inline Event<std::string, int> onFriendStatusChanged;
    /// When the channels are ready, and when the connection ends.
    static inline Event<> onConnectionChanged;

    /// With the setting "chat", makes the controller and connects; otherwise does nothing.
    static void StartUp();
    /// Tests `instance`.
    static bool IsChatConnected() { return instance && instance->IsConnected(); }
    static bool FriendIsOnline(const std::string& friendId);
    static bool HaveCashedMessages(const std::string& friendId);
    static std::string MyChatId();

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

    /// Connects; once connected, subscribes again, so that the channels' history comes once more.
    void Initialize();
    void DisconnectChat(bool finalDisconnect);
    bool IsConnected() const;

    void SendNewMessage(const std::string& newMessage);
    void SendNewSticker(const std::string& stickerId);
    /// Also to oneself.
    void SendNewPrivateMessage(const std::string& toUserId, const std::string& messageText, MessageData::Type type);
    void WeAcceptedFriend(const std::string& friendId);

    std::vector<CashedMessageData> cashedPrivateMessages; ///< Oldest first.
    std::map<std::string, int> friendsStatuses;

    // What the chat service tells.
    void OnChatDiagnostic(const std::string& text) override;
    void OnChatStateChanged(ChatState state) override;
    void OnChatConnected() override;
    void OnChatDisconnected() override;
    void OnChatSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override;
    void OnChatMessages(const std::string& channel, const std::vector<std::string>& senders,
        const std::vector<std::string>& messages) override;
    void OnChatPrivateMessage(
        const std::string& sender, const std::string& message, const std::string& channel) override;
    void OnChatFriendStatus(const std::string& userId, int status) override;
    // The room service's answer to the squad's leader search.
    void OnFriendsFound(const std::vector<FriendLocation>& friends) override;

    /// The current public channel.
    const std::string& CurrentChannel() const { return _currentChannel; }
    /// Shown while connected.
    void SetOnlineIndicator(Ref<SceneObject> indicator);
    /// For tests: takes records as if connected, without a client.
    void SetReadyForTest() { _initialization = false; }

private:
    MessageData NewRecord(std::string message, MessageData::Type type) const;
    void HandlePrivate(const std::string& sender, const MessageData& data, const std::string& channel);
    void HandleSquadMessage(const std::string& sender, const MessageData& data);
    void HandleChatLine(const std::string& sender, const MessageData& data, const std::string& channel);
    void CashePrivateMessage(const std::string& sender, const MessageData& data, const std::string& channel);
    void AddFriends();
    std::vector<std::string> Channels() const;
    Routine EndInitialization();

    std::unique_ptr<ChatClient> _chatClient;
    Ref<SceneObject> onlineIndicator;
    std::string _gameVersion, _myNickName, _currentChannel;
    bool _initialization = true;
};

/// Connects the chat when the garage opens, with the setting "chat"; shows its children only then.
class ChatStarter final : public Component {
public:
    void Describe(Fields& fields) override { fields.Add("onlineIndicator", onlineIndicator); }
    void OnCreate() override;
    void OnStart() override;

private:
    Ref<SceneObject> onlineIndicator; ///< Shown while the chat is connected.
};

} // namespace GlobalChat
