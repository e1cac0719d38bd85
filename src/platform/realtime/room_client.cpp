/*
 * Gives game code free functions over the current `RoomSession` and `NetworkObjects`, which hold
 * nearly all the state. Creating and joining a room share one path: `MayAskToEnter` checks the
 * state and the sizes, then `AskToEnter` completes the request and moves the session to
 * `Entering`. Refused entries are reported to the listeners and not returned. Many of the other
 * functions quietly do nothing when there is no room, link or player to act on.
 */
#include "platform/realtime/room_client.h"

#include "platform/realtime/network_objects.h"
#include "platform/realtime/room_session.h"

#include <algorithm>
#include <thread>

using namespace protocol;

namespace RoomClient {
namespace {

using State = RoomSession::State;

// Set during static initialization, so it names the thread that starts the program. `Disconnect`
// compares against it.
const std::thread::id mainThread = std::this_thread::get_id();
// Read when `Connect` opens a link; setting another address does not move an existing one.
RealtimeAddress server;

RoomSession& Session() { return World::Use<RoomSession>(); }

/// Reports, as the service would, an entry that is not worth asking for.
bool MayAskToEnter(
    std::string_view name, const std::string& password, void (RoomListener::*report)(RoomError, const std::string&))
{
    // Sizes are in bytes. A name that is too long is reported as such even when the client is not
    // in the lobby either.
    const bool fits = name.size() <= maxNameBytes && password.size() <= maxNameBytes;
    if (fits && Session().state == State::InLobby)
        return true;
    const RoomError code = fits ? RoomError::NotInLobby : RoomError::NameTooLong;
    // The lambda captures copies, because it runs after this function has returned.
    Session().NotifyLater([=](RoomListener& listener) { (listener.*report)(code, ErrorText(code)); });
    return false;
}

void AskToEnter(WireWriter& request, const std::string& password, const std::vector<std::string>& expectedUsers)
{
    RoomSession& session = Session();
    // The nickname and the expected users close both kinds of entry request, so callers must have
    // written all other fields before.
    session.link->Send(request.Text(session.local->nickname).Texts(expectedUsers).Bytes());
    session.lastPassword = password;
    // From here a second attempt to enter is refused with `NotInLobby` until the session is back
    // in the lobby.
    session.state = State::Entering;
}

/// Cuts a text to what the service takes, between two characters.
std::string_view Fit(std::string_view text)
{
    std::size_t size = std::min(text.size(), maxNameBytes);
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx. If a two-byte character
    // occupies bytes 255 and 256 of a longer text, the cut moves from 256 back to 255 and drops it
    // whole. The test against `text.size()` keeps the index in range when nothing is cut.
    while (size > 0 && size < text.size() && (text[size] & 0xC0) == 0x80)
        --size;
    return text.substr(0, size);
}

} // namespace

void SetServer(RealtimeAddress address) { server = std::move(address); }
const RealtimeAddress& Server() { return server; }

void Connect(std::string_view userId, std::string_view version)
{
    if (!Session().link)
        Session().Connect(server, userId, version);
}

void Disconnect()
{
    // Another thread gets no further than closing the link; the session and its listeners are left
    // to the main thread.
    if (std::this_thread::get_id() != mainThread)
        return RoomSession::CloseCurrentLink();
    if (Session().state == State::Disconnected)
        return;
    Session().Shutdown();
    Session().NotifyLater(&RoomListener::OnDisconnected);
}

void SetOfflineMode(bool offline)
{
    // Ends an online session first, which also tells the listeners. Leaving offline mode further
    // down sends no `OnDisconnected`.
    if (offline && !IsOfflineMode())
        Disconnect();
    // An offline room that is already open is kept.
    if (offline && !IsInRoom())
        Session().GoOffline();
    if (!offline && IsOfflineMode())
        Session().Shutdown();
}

bool IsOfflineMode() { return Session().state == State::Offline; }
bool IsConnecting() { return Session().state == State::Connecting; }
// Offline mode counts as connected.
bool IsConnected() { return Session().state != State::Disconnected && !IsConnecting(); }
bool IsInLobby() { return Session().state == State::InLobby; }
bool IsInRoom() { return Session().room.has_value(); }

// Cut to 32 bits like the time stamp in a stream packet, so the two can be compared. Both wrap
// after about 49.7 days.
double NetworkTime() { return static_cast<std::uint32_t>(Session().ClockMs()) / 1000.0; }

const std::vector<RoomInfo>& RoomList() { return Session().roomList; }

void CreateRoom(std::string_view name, const RoomOptions& options)
{
    // The password also travels inside the properties; this copy serves the length check and
    // `LastRoomPassword`.
    const auto password = options.properties.Get<std::string>(passwordKey);
    if (!MayAskToEnter(name, password, &RoomListener::OnCreateRoomFailed))
        return;
    WireWriter request = Message(RoomRequest::Create);
    // The limit is sent as one byte: 300 becomes 255, and -1 becomes 0, which means no limit.
    request.Text(name).U8(static_cast<std::uint8_t>(std::clamp(options.maxPlayers, 0, 255)));
    // The inner writes happen before `WriteTo` appends, so the order is visible, open, properties,
    // lobby keys and then `joinLike`.
    options.properties.WriteTo(request.Bool(options.visible).Bool(options.open));
    options.joinLike.WriteTo(request.Texts(options.lobbyKeys));
    AskToEnter(request, password, options.expectedUsers);
}

void JoinRoom(std::string_view name, const JoinOptions& options)
{
    if (!MayAskToEnter(name, options.password, &RoomListener::OnJoinRoomFailed))
        return;
    AskToEnter(Message(RoomRequest::Join).Text(name).Text(options.password), options.password, options.expectedUsers);
}

const std::string& LastRoomPassword() { return Session().lastPassword; }

void LeaveRoom()
{
    RoomSession& session = Session();
    if (!session.room)
        return;
    // Sent while the session still has its room, before `ClearRoom` takes it away.
    session.SendToRoom(Message(RoomRequest::Leave));
    session.ClearRoom();
    if (session.IsInOnlineRoom())
        session.state = State::ReturningToLobby;
    session.NotifyLater(&RoomListener::OnLeftRoom);
}

void FindFriends(const std::vector<std::string>& userIds)
{
    if (Session().link)
        Session().link->Send(Message(RoomRequest::FindFriends).Texts(userIds).Bytes());
}

const RoomInfo* CurrentRoom() { return IsInRoom() ? &*Session().room : nullptr; }
RoomPlayerPtr LocalPlayer() { return Session().local; }

std::vector<RoomPlayerPtr> Players()
{
    std::vector<RoomPlayerPtr> players;
    for (const auto& [number, player] : Session().players)
        players.push_back(player);
    return players;
}

std::vector<RoomPlayerPtr> OtherPlayers()
{
    std::vector<RoomPlayerPtr> others = Players();
    std::erase_if(others, [](const RoomPlayerPtr& player) { return player->isLocal; });
    return others;
}

RoomPlayerPtr FindPlayer(int number)
{
    // The local player is matched first, so its number is found without relying on the table of
    // players, even the -1 it has before the first room.
    return number == Session().local->number ? Session().local : Session().FindPlayer(number);
}

void SetNickname(std::string_view nickname)
{
    RoomSession& session = Session();
    // Kept outside a room too, since `AskToEnter` sends it with the next entry.
    session.local->nickname = Fit(nickname);
    session.SendToRoom(Message(RoomRequest::SetNickname).Text(session.local->nickname));
}

RoomPlayerPtr Master() { return Session().FindPlayer(Session().master); }
bool IsMaster() { return Session().master == Session().local->number; }

void SetMaster(const RoomPlayerPtr& player)
{
    // Just a request: `Master` and `IsMaster` do not change through this call itself.
    if (player)
        Session().SendToRoom(Message(RoomRequest::SetMaster).I32(player->number));
}

void SetRoomVisible(bool visible)
{
    RoomSession& session = Session();
    if (!IsInRoom())
        return;
    // Changed here at once, without waiting for an answer.
    session.room->visible = visible;
    session.SendToRoom(Message(RoomRequest::SetVisible).Bool(visible));
}

void SetRoomProperties(const NetProperties& changes)
{
    if (IsInRoom())
        Session().WriteProperties(nullptr, changes);
}

void SetPlayerProperties(const RoomPlayerPtr& player, const NetProperties& changes)
{
    if (!player)
        return;
    RoomSession& session = Session();
    // The player is looked up again by number so that a pointer from an earlier room can be told
    // from the present holder of that number; such a stale one is ignored. Without a room the
    // local player's changes are merged directly, as there is nobody to send them to.
    const std::shared_ptr<RoomPlayer> holder = player->isLocal ? session.local : session.FindPlayer(player->number);
    if (player->isLocal && !session.room)
        holder->properties.Merge(changes);
    else if (player->isLocal || holder == player)
        session.WriteProperties(holder, changes);
}

void UpdateRoomProperty(std::string_view key, std::function<NetValue(const NetValue& current)> change)
{
    if (IsInRoom())
        Session().UpdateRoomProperty(std::string(key), change);
}

Ref<SceneObject> Instantiate(
    std::string_view templateName, Vec3 position, Quat rotation, const std::vector<NetValue>& data)
{
    return World::Use<NetworkObjects>().Instantiate(
        NetworkObjects::Ownership::Player, templateName, position, rotation, data);
}

Ref<SceneObject> InstantiateForRoom(
    std::string_view templateName, Vec3 position, Quat rotation, const std::vector<NetValue>& data)
{
    return World::Use<NetworkObjects>().Instantiate(
        NetworkObjects::Ownership::Room, templateName, position, rotation, data);
}

void Destroy(Ref<SceneObject> object)
{
    if (object)
        World::Use<NetworkObjects>().Destroy(*object);
}

void AddCallbackTarget(Ref<SceneObject> object)
{
    std::vector<Ref<SceneObject>>& targets = Session().callbackTargets;
    // An object added twice is listed once.
    if (std::ranges::find(targets, object) == targets.end())
        targets.push_back(object);
}

void SetCallbackTargets(const std::vector<Ref<SceneObject>>& objects)
{
    // Replaces the whole list. Going through `AddCallbackTarget` also drops duplicates within
    // `objects`.
    ClearCallbackTargets();
    for (const Ref<SceneObject>& object : objects)
        AddCallbackTarget(object);
}

void ClearCallbackTargets() { Session().callbackTargets.clear(); }

} // namespace RoomClient
