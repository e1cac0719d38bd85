/*
 * Holds the one connection to the chat server, which outlives scenes, and sorts what arrives
 * through it. StartUp leads to Initialize and Connect; once connected, the channels are subscribed
 * and the friend list is fetched, and the subscription's answer ends the start phase. Public lines
 * go to the chat panel or to a notification. Private messages also carry friend and squad signals:
 * HandlePrivate sorts them by type and passes squad types to HandleSquadMessage and written lines
 * to HandleChatLine.
 */
#include "game/social/chat/chat_controller.h"

#include "game/core/debug_gv.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/messages.h"
#include "game/data_layer/transport_settings.h"
#include "game/match/panels/exit_battle_panel.h"
#include "game/player_data/user.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/social/chat/chat_customization.h"
#include "game/social/chat/chat_panel.h"
#include "game/social/friends/friends_controller.h"
#include "game/social/squads/group_controller.h"
#include "game/social/squads/group_ui.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/realtime/room_client.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace GlobalChat {
namespace {

using Type = MessageData::Type;
using DebugGV::Type::GLOBAL_CHAT;

void Say(std::string_view message) { DebugGV::Log(GLOBAL_CHAT, message); }

void Notice(std::string_view key) { PropManager::SendGlobalMessage(Texts::Get(key), 3); }

// The panel counts as open while its instance exists, so a true answer is also what allows the use
// of ChatPanel::instance.
bool IsChatPanelOpen() { return static_cast<bool>(ChatPanel::instance); }

/// The other user of a private channel "own:other".
std::string OtherParty(const std::string& channel, const std::string& myId)
{
    // For the own id "42", both "42:17" and "17:42" give "17". A name without a colon comes back
    // whole.
    const std::size_t colon = channel.find(':');
    if (colon == std::string::npos)
        return channel;
    const std::string first = channel.substr(0, colon), second = channel.substr(colon + 1);
    return first == myId ? second : first;
}

} // namespace

std::string ChatStateName(ChatState state)
{
    switch (state) {
    case ChatState::Uninitialized: return "Uninitialized";
    case ChatState::Connecting: return "Connecting";
    case ChatState::Connected: return "Connected";
    case ChatState::Disconnected: return "Disconnected";
    }
    // Reached only by a value outside the named states, which is then shown as its number.
    return ToText(static_cast<int>(state));
}

void ChatStarter::OnCreate() { Object().SetActive(AppSettings::GetBool("chat")); }

void ChatStarter::OnStart()
{
    ChatController::StartUp();
    // StartUp has to come first, as it creates the instance; with the chat switched off there is
    // none.
    if (ChatController::instance)
        ChatController::instance->SetOnlineIndicator(onlineIndicator);
}

void ChatController::SetOnlineIndicator(Ref<SceneObject> indicator)
{
    onlineIndicator = std::move(indicator);
    // Set at once, because the connection may date from an earlier scene, and then no
    // OnChatConnected follows to light the new indicator.
    if (onlineIndicator)
        onlineIndicator->SetActive(IsConnected());
}

void ChatController::StartUp()
{
    if (!AppSettings::GetBool("chat"))
        return;
    if (!instance)
        instance = Instance();
    // Also runs when the instance already exists; Initialize itself sorts out a connection that is
    // live or under way.
    if (instance)
        instance->Initialize();
}

bool ChatController::FriendIsOnline(const std::string& friendId)
{
    if (!instance)
        return false;
    const auto found = instance->friendsStatuses.find(friendId);
    // A friend of whom no status has come yet counts as offline, and so does one with any status
    // other than online.
    return found != instance->friendsStatuses.end() && found->second == ChatStatus::online;
}

bool ChatController::HaveCashedMessages(const std::string& friendId)
{
    return instance && std::ranges::any_of(instance->cashedPrivateMessages, [&](const CashedMessageData& cashed) {
        return cashed.senderId == friendId;
    });
}

// The same id that the squads use, which is why a message's sender can be compared directly with
// the squad leader's id.
std::string ChatController::MyChatId() { return GroupSystem::GroupController::Instance().MyUserId(); }

void ChatController::Describe(Fields& fields)
{
    PersistentSingleton::Describe(fields);
    fields.Add("onlineIndicator", onlineIndicator);
}

void ChatController::OnCreate()
{
    PersistentSingleton::OnCreate();
    // A duplicate leaves before it registers, so room callbacks do not go to a second object.
    if (IsDuplicate())
        return;
    RoomClient::AddCallbackTarget(&Object());
}

void ChatController::OnPhysicsStep()
{
    // Serves the client in whatever state it is, so that a connection still being made is served
    // too.
    if (_chatClient)
        _chatClient->Service();
}

void ChatController::OnFocus(bool focused)
{
    if (focused)
        GroupSystem::GroupController::Instance().CheckGroupState();
}

void ChatController::OnDestroy()
{
    PersistentSingleton::OnDestroy();
    // Only the object that the pointer names may clear it; a duplicate's end must leave the real
    // instance in place.
    if (instance.Pointer() == this)
        instance = {};
}

void ChatController::Initialize()
{
    if (!AppSettings::GetBool("chat"))
        return;
    // A live connection is kept, and only its channels are subscribed again, with their history.
    if (IsConnected()) {
        _chatClient->Subscribe(Channels(), HISTORY_COUNT);
        return;
    }
    // Making a new client now would destroy the one whose connection is under way.
    if (_chatClient && _chatClient->State() == ChatState::Connecting)
        return;
    _chatClient = std::make_unique<ChatClient>(*this);
    _gameVersion = AppSettings::Get("version");
    _myNickName = Preferences::GetString("myName");
    // The player's language doubles as the name of the channel that is read and written.
    _currentChannel = Texts::Language();
    // Raised before Connect, so that it already holds when the first callbacks come.
    // OnChatPrivateMessage drops everything until EndInitialization lowers it.
    _initialization = true;
    _chatClient->Connect(RoomClient::Server(), _gameVersion, MyChatId(), Transport::Settings::MyToken);
}

void ChatController::DisconnectChat(bool finalDisconnect)
{
    if (_chatClient)
        _chatClient->Disconnect();
    // Without the final flag the client object stays and its state can still be asked. After the
    // reset the pointer is null, which is why its users check it first.
    if (finalDisconnect)
        _chatClient.reset();
}

bool ChatController::IsConnected() const
{
    if (!_chatClient)
        return false;
    const ChatState state = _chatClient->State();
    // Of the four named states this leaves only Connected.
    return state != ChatState::Uninitialized && state != ChatState::Disconnected && state != ChatState::Connecting;
}

MessageData ChatController::NewRecord(std::string message, MessageData::Type type) const
{
    MessageData data;
    // The name kept from Initialize may be empty, and then the stored one is read afresh.
    data.userNickName =
        StringExtender::CleanBBCode(_myNickName.empty() ? Preferences::GetString("myName") : _myNickName);
    data.message = std::move(message);
    data.vipLevel = VipSystem::VipController::Instance().myData.level;
    data.type = type;
    data.userColorID = ChatCustomization::TextId();
    data.userGame = static_cast<int>(GlobalVariables::GAME);
    return data;
}

void ChatController::SendNewMessage(const std::string& newMessage)
{
    // Without a connection the message is dropped, not queued. Mark-up is removed first, so a
    // player's text cannot bring its own colours.
    if (IsConnected())
        _chatClient->Publish(
            _currentChannel, NewRecord(StringExtender::CleanBBCode(newMessage), Type::MESSAGE).ToText());
}

void ChatController::SendNewSticker(const std::string& stickerId)
{
    if (IsConnected())
        _chatClient->Publish(
            _currentChannel, NewRecord(StringExtender::CleanBBCode(stickerId), Type::STICKER).ToText());
}

void ChatController::SendNewPrivateMessage(
    const std::string& toUserId, const std::string& messageText, MessageData::Type type)
{
    if (!IsConnected())
        return;
    // The text goes out unchanged, because for squad signals the receiver reads it as data, such
    // as the mode number of START_GROUP_GAME.
    MessageData data = NewRecord(messageText, type);
    // Only private messages carry the level; the receiver of an INVITE_FRIEND puts it into the new
    // friend entry.
    data.userLevel = Preferences::GetInt("Level");
    _chatClient->SendPrivate(toUserId, data.ToText());
}

void ChatController::WeAcceptedFriend(const std::string& friendId)
{
    if (!IsConnected())
        return;
    Say("CHAT CONTROLLER: We accepted invite");
    // Entered as online before the server has said so; OnChatFriendStatus overwrites it with the
    // reported status.
    friendsStatuses[friendId] = ChatStatus::online;
    _chatClient->AddFriends({friendId});
}

std::vector<std::string> ChatController::Channels() const
{
    // One channel for each language and the global one. All are subscribed, but OnChatMessages
    // lets only the current one through.
    std::vector<std::string> channels = Texts::Languages();
    channels.push_back(GLOBAL_CHANNEL);
    return channels;
}

void ChatController::OnChatDiagnostic(const std::string& text) { Say("CHAT: Log message: " + text); }

void ChatController::OnChatStateChanged(ChatState state) { Say("CHAT: Status changed: " + ChatStateName(state)); }

void ChatController::OnChatConnected()
{
    Say("CHAT: Connected! Now subscribe on channels...");
    if (onlineIndicator)
        onlineIndicator->SetActive(true);
    const std::vector<std::string> channels = Channels();
    for (const std::string& channel : channels)
        Say("-------------> Channel: " + channel);
    _chatClient->Subscribe(channels, HISTORY_COUNT);
    _chatClient->SetOnlineStatus(ChatStatus::online);
    // Taken off first, so that a reconnection before the friend list has arrived does not leave
    // the handler subscribed twice. It must be subscribed before GetFriendList, or a quick answer
    // could be missed.
    FriendsSystem::FriendsController::onFriendsUpdated.Unsubscribe(this);
    FriendsSystem::FriendsController::onFriendsUpdated.Subscribe(this, &ChatController::AddFriends);
    FriendsSystem::FriendsController::GetFriendList();
}

void ChatController::AddFriends()
{
    using FriendsSystem::FriendsController::FriendshipStatus;
    std::vector<std::string> ids;
    for (const auto& entry : FriendsSystem::FriendsController::Friends()) {
        // Invites that are still open are not followed, only settled friendships.
        if (entry.State == FriendshipStatus::Friendship)
            ids.push_back(ToText(entry.Id));
    }
    // The client may have been released by DisconnectChat while the list was on its way.
    if (_chatClient && !ids.empty())
        _chatClient->AddFriends(ids);
    // Serves one update for each connection; OnChatConnected subscribes it again.
    FriendsSystem::FriendsController::onFriendsUpdated.Unsubscribe(this);
}

void ChatController::OnChatDisconnected()
{
    if (onlineIndicator)
        onlineIndicator->SetActive(false);
    // Squad signals travel over this connection, so the squad is not kept without it. Listeners
    // are told last, when the indicator and the squad are already up to date.
    GroupSystem::GroupController::Instance().DropGroup();
    Say("<color=red>CHAT CONTROLLER: Disconnected</color>");
    onConnectionChanged.Raise();
}

void ChatController::OnChatSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results)
{
    Say("CHAT: Subscribed!");
    // The connection may have gone again before this answer came.
    if (!_chatClient || _chatClient->State() != ChatState::Connected)
        return;
    Say("CHAT: Init done. Current channel: " + _currentChannel);
    // Only the first subscription after a new connection ends the start phase; a repeated one from
    // Initialize finds the flag already down.
    if (_initialization)
        Run(EndInitialization());
    onConnectionChanged.Raise();
}

Routine ChatController::EndInitialization()
{
    // Private messages that arrive in the second after the subscription still count as part of the
    // start and are dropped.
    co_await RealSeconds(1);
    _initialization = false;
}

void ChatController::OnChatFriendStatus(const std::string& userId, int status)
{
    Say(FormatText("CHAT CONTROLLER: Friend status changed: {0} now have status {1}", userId, status));
    // Stored before the event is raised, so a listener that asks FriendIsOnline gets the new
    // answer.
    friendsStatuses[userId] = status;
    onFriendStatusChanged.Raise(userId, status);
    GroupSystem::GroupController::Instance().OnFriendStatusChanged(userId, status);
}

void ChatController::OnChatMessages(
    const std::string& channel, const std::vector<std::string>& senders, const std::vector<std::string>& messages)
{
    if (channel != _currentChannel)
        return;
    if (!IsChatPanelOpen()) {
        // The notification gets the texts as they arrived, not yet parsed.
        if (NewMessageNotification::Instance)
            NewMessageNotification::Instance->ShowNotification(senders, messages);
        return;
    }
    // Public lines are not mixed into a private conversation that is on screen.
    if (ChatPanel::instance->PrivateChat)
        return;
    // The two lists run in parallel, and the shorter one sets the end. A message that cannot be
    // parsed is skipped without losing the rest.
    for (std::size_t i = 0; i < messages.size() && i < senders.size(); ++i) {
        const std::optional<MessageData> data = MessageData::Parse(messages[i]);
        if (!data) {
            Log::Warning("CHAT CONTROLLER: Cant deserialize MessageData!");
            continue;
        }
        ChatPanel::instance->SpawnMessage(senders[i], *data, false);
    }
    // Put off until the whole batch has been spawned, so the layout is done once. The panel may
    // have closed by then, hence the second check.
    CallAfter(0, [] {
        if (ChatPanel::instance)
            ChatPanel::instance->RepositionMessages();
    });
}

void ChatController::OnChatPrivateMessage(
    const std::string& sender, const std::string& message, const std::string& channel)
{
    if (_initialization)
        return;
    const std::optional<MessageData> data = MessageData::Parse(message);
    if (!data) {
        Log::Warning("CHAT CONTROLLER: Cant deserialize PrivateMessageData!");
        return;
    }
    // The type is a number from another client and may be outside the enum. STICKER is the upper
    // bound, so a type with a higher value would be dropped here until the bound is moved.
    if (static_cast<int>(data->type) < 0 || static_cast<int>(data->type) > static_cast<int>(Type::STICKER))
        return;
    HandlePrivate(sender, *data, channel);
}

void ChatController::HandlePrivate(const std::string& sender, const MessageData& data, const std::string& channel)
{
    using namespace FriendsSystem;
    // The server also returns a private message to its sender, so each signal has to tell its own
    // echo from the other side's message.
    const bool fromSelf = sender == MyChatId();
    switch (data.type) {
    case Type::MESSAGE:
    case Type::STICKER: return HandleChatLine(sender, data, channel);
    case Type::BAN:
        // The echo tells the sender by a notice that the complaint has gone out.
        if (fromSelf)
            Notice("1157");
        else if (IsChatPanelOpen())
            ChatPanel::instance->AddComplaintBan();
        return;
    case Type::INVITE_FRIEND: {
        // Friend entries are keyed by a number, so an invite from an id that is not one is
        // ignored.
        const std::optional<std::int64_t> id = TryParseLong(sender);
        if (fromSelf || !id)
            return;
        Say("CHAT CONTROLLER: We got new invite!");
        InterfaceSoundController::PlaySound(SOUND_INVITE);
        FriendsController::FriendExpanded entry;
        entry.Id = *id;
        entry.Name = data.userNickName;
        // Keeps the low eight bits to fit the field: 60 stays 60, while 300 would become 44.
        entry.Level = static_cast<std::uint8_t>(data.userLevel & 0xFF);
        entry.State = FriendsController::FriendshipStatus::InviteReceived;
        FriendsController::AddNewInvite(entry);
        return;
    }
    case Type::ACCEPT_FRIEND: {
        const std::optional<std::int64_t> id = TryParseLong(sender);
        if (fromSelf || !id)
            return;
        Say("CHAT CONTROLLER: User accepts our invite");
        friendsStatuses[sender] = ChatStatus::online;
        if (_chatClient)
            _chatClient->AddFriends({sender});
        FriendsController::PlayerAcceptedOurInvate(*id);
        return;
    }
    case Type::DELETE_FRIEND:
        // The echo of the player's own deletion needs no handling here.
        if (!fromSelf) {
            Say("CHAT CONTROLLER: User deletes us from friends");
            FriendsController::SomeoneRemoveUs(sender);
        }
        return;
    default: return HandleSquadMessage(sender, data);
    }
}

void ChatController::HandleSquadMessage(const std::string& sender, const MessageData& data)
{
    GroupSystem::GroupController& squad = GroupSystem::GroupController::Instance();
    const bool fromSelf = sender == MyChatId();
    // A removal is the one squad signal whose echo counts: whoever sent it carries it out through
    // the same path as the receivers.
    if (fromSelf && data.type != Type::DELETE_GROUP_MEMBER)
        return;
    switch (data.type) {
    case Type::INVITE_TO_GROUP:
        Say("CHAT CONTROLLER: User invites us in group");
        return squad.ProceedInvite(sender, data.message);
    case Type::ACCEPT_GROUP:
        Say("CHAT CONTROLLER: User accepted our group. His member json: " + data.message);
        return squad.ProceedAcceptGroup(sender, data.message);
    case Type::DELETE_GROUP_MEMBER:
        Say("CHAT CONTROLLER: User deleted from group");
        return squad.ProceedDeleteMember(sender, data.message);
    case Type::START_GROUP_GAME: {
        // A start is obeyed only by a squad member and only from that squad's leader, so no other
        // user can pull the player into a match. The message text must also be a whole number, the
        // mode.
        const bool fromLeader =
            squad.GetMyState() == GroupSystem::GroupState::GROUP_MEMBER && sender == squad.GetLeaderID();
        const std::optional<int> mode = TryParseInt(data.message);
        if (!fromLeader || !mode) {
            Log::Warning("CHAT CONTROLLER: a match start that is not our leader's was dropped");
            return;
        }
        Say("CHAT CONTROLLER: Leader started game!");
        return GroupSystem::GroupUI::StartFindingLeader(*mode);
    }
    case Type::ALREADY_IN_GROUP: Say("CHAT CONTROLLER: Player already in other group!"); return Notice("1179");
    case Type::LEADER_GOES_GARAGE:
        // The same leader test as for a match start, since this signal can end a battle.
        if (squad.GetMyState() != GroupSystem::GroupState::GROUP_MEMBER || sender != squad.GetLeaderID())
            return;
        Say("CHAT CONTROLLER: Group leader goes out from battle");
        Notice("1183");
        // The notice is shown in any case, but there is only something to leave during a battle.
        if (ModeController::IsInBattle)
            ExitBattlePanel::ExitBattle();
        return;
    case Type::UPDATE_GROUP:
        Say("CHAT CONTROLLER: Message for UpdateGroup");
        return squad.UpdateGroup(sender, data.message);
    case Type::DECLINE_GROUP:
        Say(FormatText("CHAT CONTROLLER: User {0} decline our group", sender));
        // Removed before the event is raised, so listeners already see the squad without the
        // pending invite.
        squad.RemovePendingInvite(sender);
        squad.onGroupUpdated.Raise();
        return;
    default: return;
    }
}

void ChatController::HandleChatLine(const std::string& sender, const MessageData& data, const std::string& channel)
{
    const std::string myId = MyChatId();
    const bool fromSelf = sender == myId;
    // The own echo belongs to the conversation with the other user of the channel, and is never unread.
    const std::string partner = fromSelf ? OtherParty(channel, myId) : sender;
    // The panel being open is not enough: it has to show the conversation with this very partner.
    const bool isShown = IsChatPanelOpen() && ChatPanel::instance->HavePrivateChatWith(partner);
    if (!isShown && !fromSelf)
        InterfaceSoundController::PlaySound(SOUND_MESSAGE);
    // A line ends in one of three places: on screen if its conversation is open, in the history if
    // it is the player's own, or else among the unread ones.
    if (isShown)
        return ChatPanel::instance->SpawnMessage(sender, data, true);
    // Filed under the partner and not under the sender, who here is the player.
    if (fromSelf)
        return ChatPanel::SavePrivateMessageToHistory(partner, {sender, data, partner});
    CashePrivateMessage(sender, data, channel);
}

void ChatController::CashePrivateMessage(const std::string& sender, const MessageData& data, const std::string& channel)
{
    // Added before the event, so that a listener calling HaveCashedMessages finds the new line.
    cashedPrivateMessages.push_back({sender, data, channel});
    onCashedMessagesUpdated.Raise();
}

void ChatController::OnFriendsFound(const std::vector<FriendLocation>& friends)
{
    // Passed on unchanged to the squad's UI, where StartFindingLeader began the search after the
    // leader's start signal.
    GroupSystem::GroupUI::OnLeaderFound(friends);
}

} // namespace GlobalChat
