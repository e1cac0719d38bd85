#include "server/rooms/hosted_room.h"

#include <algorithm>
#include <utility>

using namespace protocol;

namespace {

/// Also the size of a room that names no maximum.
constexpr std::size_t maxMembers = 100;
constexpr std::size_t maxInvited = 1024;
constexpr std::size_t maxRoomPropertyBytes = 4 << 20;
constexpr std::size_t maxPlayerPropertyBytes = 256 << 10;
constexpr std::size_t maxListedValueBytes = 512;
constexpr std::size_t maxObjectsPerOwner = 1024;
constexpr std::size_t maxSpawnBytes = 2048;
constexpr std::size_t maxStreamBytes = 4096;
constexpr std::size_t maxBufferedBytes = 512 << 10;
/// What a kept entry is counted as beyond its content. It also keeps a table within the 16-bit count of a list.
constexpr std::size_t entryOverheadBytes = 96;
constexpr std::size_t poseBytes = 7 * 4;

constexpr std::uint8_t noneValue[] = {static_cast<std::uint8_t>(ValueTag::None)};

bool IsFixedView(std::int32_t viewId) { return viewId > 0 && viewId < viewsPerPlayer; }

} // namespace

PropertyTable PropertyTable::Read(WireReader& reader)
{
    PropertyTable table;
    for (std::size_t left = reader.Count(); left > 0; --left) {
        const std::string key = reader.Text(maxNameBytes);
        table.Set(key, SkipValue(reader));
    }
    return table;
}

void PropertyTable::Write(WireWriter& writer) const
{
    writer.Count(entries.size());
    for (const auto& [key, value] : entries)
        writer.Text(key).Raw(value);
}

NetBytesView PropertyTable::Find(const std::string& key) const
{
    const auto found = entries.find(key);
    return found == entries.end() ? NetBytesView(noneValue) : NetBytesView(found->second);
}

void PropertyTable::Set(const std::string& key, NetBytesView value)
{
    const auto [entry, isNew] = entries.try_emplace(key);
    bytes += value.size() + (isNew ? key.size() + entryOverheadBytes : 0);
    bytes -= entry->second.size();
    entry->second = NetBytes(value.begin(), value.end());
}

void PropertyTable::Merge(const PropertyTable& changes, std::size_t limitBytes)
{
    std::size_t merged = bytes + changes.bytes;
    for (const auto& [key, value] : changes.entries) {
        if (Has(key))
            merged -= key.size() + entryOverheadBytes + Find(key).size();
    }
    if (merged > limitBytes)
        throw WireError("too many properties");
    for (const auto& [key, value] : changes.entries)
        Set(key, value);
}

PropertyTable PropertyTable::Held(const PropertyTable& keys) const
{
    PropertyTable held;
    for (const auto& [key, value] : keys.entries)
        held.Set(key, Find(key));
    return held;
}

bool PropertyTable::Holds(const PropertyTable& wanted) const
{
    return std::ranges::all_of(wanted.entries, [&](const auto& entry) {
        const NetBytesView held = Find(entry.first);
        return std::ranges::equal(held, entry.second);
    });
}

HostedRoom::HostedRoom(PeerOutbox& outbox, WireReader& request) : outbox(outbox)
{
    name = request.Text(maxNameBytes);
    maxPlayers = request.U8();
    visible = request.Bool();
    open = request.Bool();
    properties.Merge(PropertyTable::Read(request), maxRoomPropertyBytes);
    lobbyKeys = request.Texts(maxLobbyKeys, maxNameBytes);
    HidePassword();
}

void HostedRoom::HidePassword()
{
    const std::string key(passwordKey);
    WireReader value(properties.Find(key));
    if (static_cast<ValueTag>(value.U8()) == ValueTag::Text)
        password = value.Text(maxNameBytes);
    if (!password.empty())
        properties.Set(key, Message(ValueTag::Text).Text(passwordMarker).Bytes());
}

std::optional<RoomError> HostedRoom::Refusal(const Applicant& applicant) const
{
    if ((!open && !members.empty()) || lastNumber == maxPlayerNumber)
        return RoomError::Closed;
    if (!password.empty() && applicant.password != password && !invited.contains(applicant.userId))
        return RoomError::WrongPassword;

    std::set<std::string> awaited(applicant.expectedUsers.begin(), applicant.expectedUsers.end());
    for (const auto& [number, member] : members)
        awaited.insert(member.heldPlaces.begin(), member.heldPlaces.end());
    for (const auto& [number, member] : members)
        awaited.erase(member.userId);
    awaited.erase(applicant.userId);
    const std::size_t places = maxPlayers == 0 ? maxMembers : std::min<std::size_t>(maxPlayers, maxMembers);
    if (members.size() + 1 + awaited.size() > places)
        return RoomError::Full;
    return std::nullopt;
}

std::int32_t HostedRoom::Admit(const Applicant& applicant)
{
    const std::int32_t number = ++lastNumber;
    Member& joiner = members[number];
    joiner.peer = applicant.peer;
    joiner.userId = applicant.userId;
    joiner.nickname = applicant.nickname;
    joiner.heldPlaces = applicant.expectedUsers;
    for (auto& [other, member] : members) {
        std::erase(member.heldPlaces, joiner.userId);
        std::erase(joiner.heldPlaces, member.userId);
    }
    if (invited.size() < maxInvited)
        invited.insert(applicant.expectedUsers.begin(), applicant.expectedUsers.end());
    if (master == 0)
        master = number;
    listingChanged = true;

    SendState(number);
    WireWriter notice = Message(RoomNotice::PlayerJoined);
    WriteMember(notice, number);
    Broadcast(notice, number);
    return number;
}

void HostedRoom::Remove(std::int32_t number)
{
    members.erase(number);
    std::vector<std::int32_t> owned;
    for (const auto& [viewId, object] : objects) {
        if (object.owner == number)
            owned.push_back(viewId);
    }
    for (const std::int32_t viewId : owned)
        EraseObject(viewId);
    objectCounts.erase(number);

    if (master == number && !members.empty())
        master = members.begin()->first;
    listingChanged = true;
    Broadcast(Message(RoomNotice::PlayerLeft).I32(number).I32(master));
}

void HostedRoom::Handle(std::int32_t sender, RoomRequest kind, WireReader& request)
{
    switch (kind) {
    case RoomRequest::SetNickname: return SetNickname(sender, request);
    case RoomRequest::SetProperties: return SetProperties(sender, request);
    case RoomRequest::SetRoomPropertyIf: return SetRoomPropertyIf(sender, request);
    case RoomRequest::SetMaster: return SetMaster(request);
    case RoomRequest::Spawn: return Spawn(sender, request);
    case RoomRequest::Despawn: return Despawn(sender, request);
    case RoomRequest::Call: return Call(sender, request);
    case RoomRequest::Stream: return Stream(sender, request);
    case RoomRequest::SetVisible: return SetVisible(request);
    default: throw WireError("not a request within a room");
    }
}

void HostedRoom::SetNickname(std::int32_t sender, WireReader& request)
{
    std::string nickname = request.Text(maxNameBytes);
    request.ExpectEnd();
    Broadcast(Message(RoomNotice::Nickname).I32(sender).Text(nickname), sender);
    members.at(sender).nickname = std::move(nickname);
}

void HostedRoom::SetProperties(std::int32_t sender, WireReader& request)
{
    const NetBytesView body = request.Rest();
    const std::int32_t holder = request.I32();
    const PropertyTable changes = PropertyTable::Read(request);
    request.ExpectEnd();

    // Anyone writes the room's properties, but a player's only he himself: his kills, deaths and team are his to tell.
    const auto member = members.find(holder);
    if (holder == theRoom)
        MergeRoomProperties(changes);
    else if (holder == sender)
        member->second.properties.Merge(changes, maxPlayerPropertyBytes);
    if (holder == theRoom || holder == sender)
        Broadcast(Message(RoomNotice::Properties).Raw(body), sender);
    SendTo(sender, Message(RoomNotice::PropertiesStored));
    if (holder != theRoom && holder != sender && member != members.end()) {
        // The writer has already applied its write; this sets its copy back to what everyone else holds.
        WireWriter held = Message(RoomNotice::Properties);
        member->second.properties.Held(changes).Write(held.I32(holder));
        SendTo(sender, held);
    }
}

void HostedRoom::SetRoomPropertyIf(std::int32_t sender, WireReader& request)
{
    const std::string key = request.Text(maxNameBytes);
    const NetBytesView expected = SkipValue(request);
    PropertyTable change;
    change.Set(key, SkipValue(request));
    request.ExpectEnd();

    const bool accepted = std::ranges::equal(properties.Find(key), expected);
    if (accepted) {
        MergeRoomProperties(change);
        WireWriter notice = Message(RoomNotice::Properties);
        change.Write(notice.I32(theRoom));
        Broadcast(notice);
    }
    SendTo(sender, Message(RoomNotice::ConditionResult).Bool(accepted));
}

void HostedRoom::MergeRoomProperties(const PropertyTable& changes)
{
    properties.Merge(changes, maxRoomPropertyBytes);
    if (std::ranges::any_of(lobbyKeys, [&](const std::string& key) { return changes.Has(key); }))
        listingChanged = true;
}

void HostedRoom::SetMaster(WireReader& request)
{
    const std::int32_t number = request.I32();
    request.ExpectEnd();
    if (number == master || !members.contains(number))
        return;
    master = number;
    Broadcast(Message(RoomNotice::Master).I32(master));
}

void HostedRoom::SetVisible(WireReader& request)
{
    const bool shown = request.Bool();
    request.ExpectEnd();
    listingChanged |= shown != visible;
    visible = shown;
}

void HostedRoom::Spawn(std::int32_t sender, WireReader& request)
{
    const NetBytesView body = request.Rest();
    const std::int32_t viewId = request.I32();
    const std::int32_t owner = request.I32();
    request.Text(maxNameBytes);
    request.Raw(poseBytes);
    SkipValues(request);
    request.ExpectEnd();
    if (viewId / viewsPerPlayer != sender || objects.contains(viewId) || (owner != sender && owner != theRoom))
        throw WireError("object with a foreign id or owner");

    // An honest client gets here when it has just lost the master role; taking its object back keeps all clients alike.
    const bool allowed = owner == sender || sender == master;
    if (!allowed || objectCounts[owner] >= maxObjectsPerOwner || body.size() > maxSpawnBytes)
        return SendTo(sender, Message(RoomNotice::Despawn).I32(viewId));

    WireWriter notice = Message(RoomNotice::Spawn);
    notice.Raw(body);
    objects[viewId] = {owner, {++lastSequence, viewId, notice.Bytes()}};
    ++objectCounts[owner];
    Broadcast(notice, sender);
}

void HostedRoom::Despawn(std::int32_t sender, WireReader& request)
{
    const std::int32_t viewId = request.I32();
    request.ExpectEnd();
    const auto object = objects.find(viewId);
    if (object == objects.end() || (object->second.owner != sender && sender != master))
        return;
    EraseObject(viewId);
    Broadcast(Message(RoomNotice::Despawn).I32(viewId), sender);
}

void HostedRoom::EraseObject(std::int32_t viewId)
{
    const Object object = std::move(objects.extract(viewId).mapped());
    --objectCounts[object.owner];
    if (!object.hasBufferedCalls)
        return;
    for (auto& [number, member] : members) {
        std::erase_if(member.bufferedCalls, [&](const Kept& call) { return call.viewId == viewId; });
        member.bufferedBytes = 0;
        for (const Kept& call : member.bufferedCalls)
            member.bufferedBytes += call.message.size() + entryOverheadBytes;
    }
}

void HostedRoom::Call(std::int32_t sender, WireReader& request)
{
    const std::int32_t target = request.I32();
    const NetBytesView body = request.Rest();
    const std::int32_t viewId = request.I32();
    request.Text(maxNameBytes);
    SkipValues(request);
    request.ExpectEnd();
    if (ControllerOf(viewId) == 0)
        return;

    WireWriter notice = Message(RoomNotice::Call);
    notice.I32(sender).Raw(body);
    if (target == toOthersBuffered)
        Buffer(members.at(sender), viewId, notice.Bytes());
    if (target == toOthers || target == toOthersBuffered)
        Broadcast(notice, sender);
    else
        SendTo(target == toMaster ? master : target, notice);
}

/// The oldest calls make way: a long match may buffer a call every frame.
void HostedRoom::Buffer(Member& member, std::int32_t viewId, const NetBytes& message)
{
    if (!IsFixedView(viewId))
        objects.at(viewId).hasBufferedCalls = true;
    member.bufferedCalls.push_back({++lastSequence, viewId, message});
    member.bufferedBytes += message.size() + entryOverheadBytes;
    while (member.bufferedBytes > maxBufferedBytes) {
        member.bufferedBytes -= member.bufferedCalls.front().message.size() + entryOverheadBytes;
        member.bufferedCalls.pop_front();
    }
}

void HostedRoom::Stream(std::int32_t sender, WireReader& request)
{
    const NetBytesView body = request.Rest();
    const std::int32_t viewId = request.I32();
    request.U8();
    request.U32();
    SkipValues(request);
    request.ExpectEnd();
    if (body.size() > maxStreamBytes)
        throw WireError("stream packet too large");
    if (ControllerOf(viewId) != sender)
        return;

    streamReceivers.clear();
    for (const auto& [number, member] : members) {
        if (number != sender)
            streamReceivers.push_back(member.peer);
    }
    outbox.SendUnreliable(streamReceivers, Message(RoomNotice::Stream).Raw(body).Bytes());
}

std::int32_t HostedRoom::ControllerOf(std::int32_t viewId) const
{
    if (IsFixedView(viewId))
        return master;
    const auto object = objects.find(viewId);
    if (object == objects.end())
        return 0;
    return object->second.owner == theRoom ? master : object->second.owner;
}

void HostedRoom::WriteListing(WireWriter& writer) const
{
    PropertyTable listed;
    for (const std::string& key : lobbyKeys) {
        if (properties.Has(key) && properties.Find(key).size() <= maxListedValueBytes)
            listed.Set(key, properties.Find(key));
    }
    writer.Text(name).U8(static_cast<std::uint8_t>(members.size())).U8(maxPlayers).Bool(visible).Bool(open);
    listed.Write(writer);
}

bool HostedRoom::TakeListingChanged() { return std::exchange(listingChanged, false); }

void HostedRoom::WriteMember(WireWriter& writer, std::int32_t number) const
{
    const Member& member = members.at(number);
    member.properties.Write(writer.I32(number).Text(member.userId).Text(member.nickname));
}

void HostedRoom::SendState(std::int32_t number) const
{
    WireWriter state = Message(RoomNotice::Joined);
    state.Text(name).U8(static_cast<std::uint8_t>(members.size())).U8(maxPlayers).Bool(visible).Bool(open);
    properties.Write(state);
    state.I32(number).I32(master).Count(members.size());
    for (const auto& [other, member] : members)
        WriteMember(state, other);
    SendTo(number, state);

    std::vector<const Kept*> history;
    for (const auto& [viewId, object] : objects)
        history.push_back(&object.creation);
    for (const auto& [other, member] : members) {
        for (const Kept& call : member.bufferedCalls)
            history.push_back(&call);
    }
    std::ranges::sort(history, {}, &Kept::sequence);
    for (const Kept* kept : history)
        outbox.Send(members.at(number).peer, kept->message);
}

void HostedRoom::SendTo(std::int32_t number, const WireWriter& message) const
{
    if (const auto member = members.find(number); member != members.end())
        outbox.Send(member->second.peer, message.Bytes());
}

void HostedRoom::Broadcast(const WireWriter& message, std::int32_t except) const
{
    for (const auto& [number, member] : members) {
        if (number != except)
            outbox.Send(member.peer, message.Bytes());
    }
}
