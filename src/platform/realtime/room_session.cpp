/*
 * Keeps the connection, lobby, room and player state of the client on the main thread and turns
 * what the service sends into listener callbacks. Each Receive phase delivers the postponed
 * notices, then takes messages from the link and passes them through Handle, and HandleInRoom
 * while in a room, to a handler that changes the state before it notifies. Nearly every handler
 * checks the state first, because a message may arrive after the client has moved on. Own property
 * writes apply at once and stay queued until the service confirms them, in the order they were
 * sent. Callbacks may call back into the session, even to disconnect, so code that runs on after a
 * notification checks the state or the link again.
 */
#include "platform/realtime/room_session.h"

#include "platform/realtime/network_objects.h"
#include "platform/scene/scenes.h"

#include <algorithm>
#include <mutex>
#include <random>
#include <utility>

using namespace protocol;

namespace {

// Offline time counts on from here, so it is above 0 from the start: 2.5 s of real time reads as
// 1,002,500 ms.
constexpr std::int64_t offlineClockStartMs = 1'000'000;

// Guards currentLink alone, since CloseCurrentLink may run on another thread while Connect
// replaces it. The rest of the session belongs to the main thread.
std::mutex currentLinkMutex;
std::weak_ptr<Link> currentLink;

/// Lets the service tell this game coming back from somebody else who claims its user id.
std::int64_t ProcessSecret()
{
    // Drawn once per process, so every Hello carries the same value and a reconnect is recognised;
    // a restarted game draws a new one.
    static const std::int64_t secret = [] {
        std::random_device device;
        return std::uniform_int_distribution<std::int64_t>()(device);
    }();
    return secret;
}

RoomInfo ReadRoom(WireReader& notice)
{
    // The braces matter: they fix the reads to left-to-right order, which function arguments would
    // not, and the order is the wire format.
    return {notice.Text(), notice.U8(), notice.U8(), notice.Bool(), notice.Bool(), NetProperties::ReadFrom(notice)};
}

} // namespace

void RoomSession::OnPhase(Phase phase)
{
    if (phase == Phase::Receive) {
        // The queue is emptied before the first call, so a notice that a callback postpones waits
        // for the next frame instead of extending this loop.
        for (const Notice& notice : std::exchange(laterNotices, {}))
            Notify(notice);
        std::erase_if(closingLinks, [](const auto& closing) { return closing->IsFinished(); });
        Receive();
    } else if (phase == Phase::Send && IsInOnlineRoom()) {
        World::Use<NetworkObjects>().SendStreams();
    }
}

Pace RoomSession::WantedPace() const { return link ? Pace::Wall : Pace::Free; }

void RoomSession::Connect(const RealtimeAddress& address, std::string_view userId, std::string_view version)
{
    // Clears any earlier room, lobby or offline mode and retires the old link, so nothing from it
    // mixes with the new connection.
    Shutdown();
    state = State::Connecting;
    local->userId = userId;
    link = std::make_shared<Link>(address, Service::Rooms);
    link->Send(Message(RoomRequest::Hello).Text(version).Text(userId).I64(ProcessSecret()).Bytes());
    const std::lock_guard lock(currentLinkMutex);
    currentLink = link;
}

// Builds a room of one without a link. It clears nothing itself, so Shutdown has to come first.
// The number -1 cannot clash with a real player, whose numbers start at 1.
void RoomSession::GoOffline()
{
    state = State::Offline;
    local = std::make_shared<RoomPlayer>(RoomPlayer{-1, true, local->userId, local->nickname});
    players[local->number] = local;
    master = local->number;
    room = RoomInfo{.playerCount = 1};
}

void RoomSession::Shutdown()
{
    ClearRoom();
    roomList.clear();
    state = State::Disconnected;
    if (link) {
        link->Close();
        // The link moves to closingLinks rather than being released, so that it can finish
        // closing; OnPhase drops it once it has.
        closingLinks.push_back(std::exchange(link, nullptr));
    }
}

void RoomSession::ClearRoom()
{
    // The objects go while the room and its players are still known. Without a room there are none
    // to remove.
    if (room)
        World::Use<NetworkObjects>().RemoveObjectsOf(nullptr);
    room.reset();
    players.clear();
    master = 0;
    // Answers are matched to these queues by position alone, so entries left from one room would
    // be paired with answers in the next.
    pendingWrites.clear();
    pendingUpdates.clear();
}

void RoomSession::CloseCurrentLink()
{
    // Touches only the link, never the session's state. The main thread notices the end in Receive
    // and does the rest there.
    const std::lock_guard lock(currentLinkMutex);
    if (const std::shared_ptr<Link> current = currentLink.lock())
        current->Close();
}

std::shared_ptr<RoomPlayer> RoomSession::FindPlayer(int number) const
{
    const auto found = players.find(number);
    return found == players.end() ? nullptr : found->second;
}

// While connecting, the link's offset is not used yet; the clock runs on with the offset of the
// previous connection, or stays 0 if there was none.
std::int64_t RoomSession::ClockMs()
{
    if (state == State::Offline)
        return offlineClockStartMs + static_cast<std::int64_t>(Time::Real() * 1000);
    if (link && state != State::Connecting)
        clockOffsetMs = link->ClockOffsetMs();
    // A better estimate of the offset makes the clock rest for a moment rather than go back.
    if (clockOffsetMs)
        lastClockMs = std::max(lastClockMs, static_cast<std::int64_t>(SteadyMilliseconds() + *clockOffsetMs));
    // If 5000 was returned last and a new offset gives 4990, the result stays 5000 until the
    // estimate has caught up.
    return lastClockMs;
}

void RoomSession::SendToRoom(const WireWriter& request)
{
    if (!IsInOnlineRoom())
        return;
    if (request.Bytes().size() > maxRequestBytes)
        throw std::length_error("a message to the room is larger than 1 MiB");
    link->Send(request.Bytes());
}

// Sends first, then records, then applies. A message over the size limit throws before anything is
// recorded or changed. The write is pending before listeners hear of it, so a write made inside a
// callback queues behind this one, as it does at the service.
void RoomSession::WriteProperties(const std::shared_ptr<RoomPlayer>& holder, const NetProperties& changes)
{
    if (IsInOnlineRoom()) {
        PendingWrite write{holder ? holder->number : theRoom};
        WireWriter request = Message(RoomRequest::SetProperties);
        changes.WriteTo(request.I32(write.holder));
        SendToRoom(request);
        for (const auto& [key, value] : changes)
            write.keys.push_back(key);
        pendingWrites.push_back(std::move(write));
    }
    ApplyProperties(holder, changes);
}

// Needs a room. Offline the result applies at once. Online nothing changes here yet: the request
// names the value the change was computed from, and the service accepts it only if that still
// holds. With a count of 5, two clients both ask for 5 to 6; one is accepted, and the other
// computes again from the newer value.
void RoomSession::UpdateRoomProperty(const std::string& key, const Change& change)
{
    const NetValue current = room->properties.Find(key);
    const NetValue next = change(current);
    if (!IsInOnlineRoom())
        return ApplyProperties(nullptr, {{key, next}});
    SendToRoom(Message(RoomRequest::SetRoomPropertyIf).Text(key).Raw(current.Encoded()).Raw(next.Encoded()));
    pendingUpdates.push_back({key, change});
}

void RoomSession::ApplyProperties(const std::shared_ptr<RoomPlayer>& holder, const NetProperties& changes)
{
    if (holder) {
        holder->properties.Merge(changes);
        Notify([&, player = RoomPlayerPtr(holder)](
                   RoomListener& listener) { listener.OnPlayerPropertiesChanged(player, changes); });
    } else {
        room->properties.Merge(changes);
        Notify([&](RoomListener& listener) { listener.OnRoomPropertiesChanged(changes); });
    }
}

void RoomSession::Notify(const Notice& notice)
{
    // Targets whose object is gone are dropped first, so when the last one dies the callbacks go
    // to every listener again.
    std::erase_if(callbackTargets, [](const Ref<SceneObject>& target) { return !target; });
    if (!callbackTargets.empty()) {
        // Iterates over a copy, because a callback may add or clear targets. Each is tested again,
        // because an earlier callback may have destroyed it.
        for (const Ref<SceneObject>& target : std::vector(callbackTargets)) {
            if (target)
                target->Notify<RoomListener>(notice);
        }
        return;
    }
    for (const Ref<Component>& component : SceneObject::FindComponents<Component>()) {
        // RoomListener is unrelated to Component, so only a dynamic_cast finds the components that
        // inherit both.
        if (auto* listener = dynamic_cast<RoomListener*>(component.Pointer()))
            RunGuarded(component.Pointer(), "room callback", [&] { notice(*listener); });
    }
}

void RoomSession::NotifyLater(Notice notice) { laterNotices.push_back(std::move(notice)); }

void RoomSession::Receive()
{
    // A callback may replace the link; and what arrives meanwhile waits, so that a flood cannot hold up the frame.
    const std::shared_ptr<Link> current = link;
    if (!current)
        return;
    for (std::size_t left = current->Waiting(); left > 0 && link == current; --left) {
        // Checked before each message, since the previous one may have brought the client into a
        // room or started a scene load. Returning, not breaking, also leaves the end of the link
        // unhandled until the waiting messages have been read.
        if (IsInOnlineRoom() && Scenes::IsLoading())
            return;
        const std::optional<NetBytes> message = current->Receive();
        if (!message)
            break;
        RunGuarded(nullptr, "room message", [&] {
            // A malformed message costs only itself; the loop goes on with the next one.
            try {
                WireReader notice(*message);
                Handle(notice);
            } catch (const WireError& error) {
                Log::Warning("A room message was dropped: {}", error.what());
            }
        });
    }
    if (const std::optional<Link::End> end = current->Ended(); end && link == current)
        OnLinkEnded(*end);
}

void RoomSession::OnLinkEnded(Link::End end)
{
    // Read before Shutdown, which resets the state. Shutdown in turn precedes the callbacks, so
    // listeners already find the client disconnected and may connect again.
    const bool wasConnecting = state == State::Connecting;
    Shutdown();
    // A link closed from this side is neither a failure nor a loss, so only OnDisconnected is
    // raised.
    if (end != Link::End::Closed)
        Notify(wasConnecting ? &RoomListener::OnConnectFailed : &RoomListener::OnConnectionLost);
    Notify(&RoomListener::OnDisconnected);
}

void RoomSession::Handle(WireReader& notice)
{
    switch (const auto kind = static_cast<RoomNotice>(notice.U8())) {
    case RoomNotice::Welcome:
        if (state != State::Connecting)
            throw WireError("welcomed twice");
        state = State::ReturningToLobby;
        // The new service's clock may be behind the old one, and the never-go-back rule would
        // otherwise freeze the time at the old value. The call below then takes the new offset
        // before any listener reads the clock.
        lastClockMs = 0;
        ClockMs();
        return Notify(&RoomListener::OnConnected);
    case RoomNotice::Lobby: return OnLobby(notice);
    case RoomNotice::RoomList: return OnRoomList(notice);
    case RoomNotice::CreateFailed:
    case RoomNotice::JoinFailed: return OnRefusal(kind, notice);
    case RoomNotice::Joined: return OnJoined(notice);
    case RoomNotice::Friends: return OnFriends(notice);
    default:
        // A room goes on sending until it hears that this client has left.
        if (IsInOnlineRoom())
            HandleInRoom(kind, notice);
    }
}

void RoomSession::HandleInRoom(RoomNotice kind, WireReader& notice)
{
    switch (kind) {
    case RoomNotice::PlayerJoined:
        return Notify(
            [player = RoomPlayerPtr(AddPlayer(notice))](RoomListener& listener) { listener.OnPlayerJoined(player); });
    case RoomNotice::PlayerLeft: return OnPlayerLeft(notice);
    case RoomNotice::Master: return OnMaster(notice.I32());
    case RoomNotice::Nickname: return OnNickname(notice);
    case RoomNotice::Properties: return OnProperties(notice);
    case RoomNotice::PropertiesStored:
        // Confirmations carry no key; each one stands for the oldest pending write.
        if (!pendingWrites.empty())
            pendingWrites.pop_front();
        return;
    case RoomNotice::ConditionResult: return OnConditionResult(notice.Bool());
    case RoomNotice::Spawn: return World::Use<NetworkObjects>().ReceiveSpawn(notice);
    case RoomNotice::Despawn: return World::Use<NetworkObjects>().ReceiveDespawn(notice);
    case RoomNotice::Call: return World::Use<NetworkObjects>().ReceiveCall(notice);
    case RoomNotice::Stream: return World::Use<NetworkObjects>().ReceiveStream(notice);
    default: throw WireError("unknown kind of message");
    }
}

void RoomSession::OnLobby(WireReader& notice)
{
    if (state != State::ReturningToLobby)
        return;
    // The rooms are kept in the order they arrive, and it has to be by name, because OnRoomList
    // searches the list by bisection.
    for (std::size_t left = notice.Count(); left > 0; --left)
        roomList.push_back(ReadRoom(notice));
    state = State::InLobby;
    Notify(&RoomListener::OnJoinedLobby);
    // The first callback may already have asked for a room, which keeps the list valid, or have
    // disconnected, which does not.
    if (state == State::InLobby || state == State::Entering)
        Notify(&RoomListener::OnRoomListUpdated);
}

void RoomSession::OnRoomList(WireReader& notice)
{
    // Updates count while entering too, since a refusal leads back to the lobby with this same
    // list.
    if (state != State::InLobby && state != State::Entering)
        return;
    const auto remove = [&](const std::string& name) {
        std::erase_if(roomList, [&](const RoomInfo& listed) { return listed.name == name; });
    };
    for (std::size_t left = notice.Count(); left > 0; --left) {
        RoomInfo changed = ReadRoom(notice);
        // Removing the old entry first makes one path serve new and changed rooms. In a list of A
        // and C, a changed B goes in before C.
        remove(changed.name);
        const auto place = std::ranges::lower_bound(roomList, changed.name, {}, &RoomInfo::name);
        roomList.insert(place, std::move(changed));
    }
    for (std::size_t left = notice.U32(); left > 0; --left)
        remove(notice.Text());
    Notify(&RoomListener::OnRoomListUpdated);
}

void RoomSession::OnRefusal(RoomNotice kind, WireReader& notice)
{
    if (state != State::Entering)
        return;
    const auto code = static_cast<RoomError>(notice.I32());
    // Back in the lobby before the callback, so a listener can try another room from within it.
    state = State::InLobby;
    const auto report =
        kind == RoomNotice::CreateFailed ? &RoomListener::OnCreateRoomFailed : &RoomListener::OnJoinRoomFailed;
    Notify([&](RoomListener& listener) { (listener.*report)(code, ErrorText(code)); });
}

void RoomSession::OnJoined(WireReader& notice)
{
    if (state != State::Entering)
        return;
    room = ReadRoom(notice);
    const int number = notice.I32();
    master = notice.I32();
    for (std::size_t left = notice.Count(); left > 0; --left)
        AddPlayer(notice);
    const std::shared_ptr<RoomPlayer> me = FindPlayer(number);
    // This client must be in the list under a number from 1 to maxPlayerNumber. Otherwise the
    // half-filled room is cleared before the message is dropped.
    if (!me || number <= 0 || number > maxPlayerNumber) {
        ClearRoom();
        throw WireError("the room does not list this client");
    }

    // Has to precede the nickname request, because SendToRoom sends nothing in any other state.
    state = State::InRoom;
    roomList.clear();
    me->isLocal = true;
    // The local nickname wins over the one the room lists, for instance when it was changed while
    // the client was entering.
    if (me->nickname != local->nickname) {
        me->nickname = local->nickname;
        SendToRoom(Message(RoomRequest::SetNickname).Text(me->nickname));
    }
    local = me;
    Notify(&RoomListener::OnLeftLobby);
    // A listener may have left the room or disconnected during OnLeftLobby.
    if (IsInOnlineRoom())
        Notify(&RoomListener::OnJoinedRoom);
}

std::shared_ptr<RoomPlayer> RoomSession::AddPlayer(WireReader& notice)
{
    const auto player = std::make_shared<RoomPlayer>(
        RoomPlayer{notice.I32(), false, notice.Text(), notice.Text(), NetProperties::ReadFrom(notice)});
    players[player->number] = player;
    // Counted from the map, so a player number that arrives twice replaces its entry and is not
    // counted double.
    room->playerCount = static_cast<int>(players.size());
    return player;
}

void RoomSession::OnFriends(WireReader& notice)
{
    std::vector<FriendLocation> friends;
    for (std::size_t left = notice.Count(); left > 0; --left)
        friends.push_back({notice.Text(), notice.Bool(), notice.Bool(), notice.Text()});
    Notify([&](RoomListener& listener) { listener.OnFriendsFound(friends); });
}

void RoomSession::OnPlayerLeft(WireReader& notice)
{
    const RoomPlayerPtr player = FindPlayer(notice.I32());
    const int nextMaster = notice.I32();
    if (!player || player->isLocal)
        return;
    // The shared pointer keeps the player readable for the callback after it is erased. If master
    // 1 leaves and 2 follows, listeners hear OnMasterChanged before OnPlayerLeft, and both find
    // the player gone from the list.
    World::Use<NetworkObjects>().RemoveObjectsOf(player);
    players.erase(player->number);
    room->playerCount = static_cast<int>(players.size());
    OnMaster(nextMaster);
    Notify([&](RoomListener& listener) { listener.OnPlayerLeft(player); });
}

void RoomSession::OnMaster(int number)
{
    const RoomPlayerPtr player = FindPlayer(number);
    // Unknown numbers are ignored, and naming the present master again raises no callback.
    if (player && std::exchange(master, number) != number)
        Notify([&](RoomListener& listener) { listener.OnMasterChanged(player); });
}

void RoomSession::OnNickname(WireReader& notice)
{
    if (const std::shared_ptr<RoomPlayer> player = FindPlayer(notice.I32())) {
        player->nickname = notice.Text();
        // Empty changes alter no property but still raise OnPlayerPropertiesChanged, which is how
        // a new nickname is announced.
        ApplyProperties(player, {});
    }
}

void RoomSession::OnProperties(WireReader& notice)
{
    const int holder = notice.I32();
    // An own write that is not confirmed yet comes after this one in the service's order, so it stands.
    NetProperties changes;
    // With an own write of score pending, an arriving score and team for the same holder changes
    // only team.
    for (const auto& [key, value] : NetProperties::ReadFrom(notice)) {
        if (!IsPending(holder, key))
            changes.Set(key, value);
    }
    const std::shared_ptr<RoomPlayer> player = FindPlayer(holder);
    // The holder is checked because ApplyProperties takes null for the room: properties of a
    // player who has left would otherwise land there.
    if (!changes.IsEmpty() && (player || holder == theRoom))
        ApplyProperties(player, changes);
}

bool RoomSession::IsPending(int holder, const std::string& key) const
{
    return std::ranges::any_of(pendingWrites,
        [&](const PendingWrite& write) { return write.holder == holder && std::ranges::count(write.keys, key) > 0; });
}

void RoomSession::OnConditionResult(bool accepted)
{
    if (pendingUpdates.empty())
        return;
    // Taken out before the retry, which appends a new entry. The retry's request is also the
    // latest one sent, so queue and answers stay in step.
    const PendingUpdate update = std::move(pendingUpdates.front());
    pendingUpdates.pop_front();
    if (!accepted)
        UpdateRoomProperty(update.key, update.change);
}
