/*
 * Keeps one room's members, properties, objects and buffered calls, checks each player's requests
 * against them and passes the results on through the outbox. An applicant is judged by Refusal and
 * entered by Admit, which sends him the state and history; from then on his requests arrive
 * through Handle. Properties, objects and buffered calls are also charged to an address in
 * KeptBytes, so a change of their size needs a matching Change, and a removal must give back
 * exactly what was charged. Open charges the room's first properties and Close returns all that is
 * still held.
 */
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
// Objects owned by the room itself share one such allowance, whoever spawned them.
constexpr std::size_t maxObjectsPerOwner = 1024;
constexpr std::size_t maxSpawnBytes = 2048;
constexpr std::size_t maxStreamBytes = 4096;
constexpr std::size_t maxBufferedBytes = 512 << 10;
/// What a kept entry is counted as beyond its content. It also keeps a table within the 16-bit count of a list.
constexpr std::size_t entryOverheadBytes = 96;
constexpr std::size_t poseBytes = 7 * 4;
/// What the service must have left for one more player.
constexpr std::size_t joinReserveBytes = 64 << 10;
/// Joins of one room from one address: twenty at once (a room's worth from one house), then one a second. A client
/// that joins and leaves in a loop would otherwise flood the room's players with joiners to answer.
constexpr double joinBurst = 20;
constexpr double joinsPerMs = 1. / 1000;
// Above this number Admit sweeps out the buckets that are full again; those still refilling stay,
// so it is a threshold and not a hard limit.
constexpr std::size_t keptJoinBuckets = 64;
/// What each player may send one who has just joined, beyond what he may send at all: a game answers every joiner.
constexpr std::size_t answerCreditBytes = 16 << 10;
constexpr int answerCreditCalls = 16;

// What Find gives for a missing key, so an absent property and one set to None compare as equal.
constexpr std::uint8_t noneValue[] = {static_cast<std::uint8_t>(ValueTag::None)};

// Fixed ids lie below viewsPerPlayer and so divide to player number 0, which NextNumber never
// gives out. They cannot clash with spawned ids, and they have no entry in objects.
bool IsFixedView(std::int32_t viewId) { return viewId > 0 && viewId < viewsPerPlayer; }

} // namespace

// Only asks, and reserves nothing: the charge is made by Change. A total or an address that lands
// exactly on its limit still fits.
bool KeptBytes::Takes(PeerAddress address, std::size_t more) const
{
    return total + more <= totalLimit && Of(address) + more <= addressLimit;
}

// Replaces an earlier charge of before bytes by one of after bytes: with 500 held, an entry
// growing from 100 to 160 gives 560. The sizes are unsigned, so before must be no more than this
// address was really charged, or the sums wrap around.
void KeptBytes::Change(PeerAddress address, std::size_t before, std::size_t after)
{
    if (before == after)
        return;
    std::size_t& held = byAddress[address];
    held = held - before + after;
    total = total - before + after;
    // An address that holds nothing loses its entry, so the map does not grow with everyone who
    // was ever here.
    if (held == 0)
        byAddress.erase(address);
}

std::size_t KeptBytes::Of(PeerAddress address) const
{
    const auto found = byAddress.find(address);
    return found == byAddress.end() ? 0 : found->second;
}

PropertyTable PropertyTable::Read(WireReader& reader)
{
    PropertyTable table;
    for (std::size_t left = reader.Count(); left > 0; --left) {
        const std::string key = reader.Text(maxNameBytes);
        // Values are kept in their encoded form, which lets them be compared and sent on byte for
        // byte. A key that comes twice keeps its last value.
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

// The result is a view into the table, or of the constant None; setting the same key again ends
// its validity.
NetBytesView PropertyTable::Find(const std::string& key) const
{
    const auto found = entries.find(key);
    return found == entries.end() ? NetBytesView(noneValue) : NetBytesView(found->second);
}

void PropertyTable::Set(const std::string& key, NetBytesView value)
{
    const auto [entry, isNew] = entries.try_emplace(key);
    // A new key of 3 bytes with a value of 5 counts 5 + 3 + 96 = 104. Replacing that value by one
    // of 2 bytes adds 2 and then takes off 5. Adding comes first, so the unsigned sum does not dip
    // below zero.
    bytes += value.size() + (isNew ? key.size() + entryOverheadBytes : 0);
    bytes -= entry->second.size();
    entry->second = NetBytes(value.begin(), value.end());
}

// Foretells the size after a merge without doing it. Shared keys are in both sums, so this table's
// share of them is taken off: 104 bytes held for a key of 3 and a value of 5, merged with a value
// of 2 for the same key (101 bytes), give 104 + 101 - 104 = 101.
std::size_t PropertyTable::MergedBytes(const PropertyTable& changes) const
{
    std::size_t merged = bytes + changes.bytes;
    for (const auto& [key, value] : changes.entries) {
        if (Has(key))
            merged -= key.size() + entryOverheadBytes + Find(key).size();
    }
    return merged;
}

void PropertyTable::Merge(const PropertyTable& changes, std::size_t limitBytes)
{
    // Checked before the first Set, so a refused merge leaves the table as it was.
    if (MergedBytes(changes) > limitBytes)
        throw WireError("too many properties");
    for (const auto& [key, value] : changes.entries)
        Set(key, value);
}

// A key that this table lacks comes back as None and is not left out, so a receiver learns that
// nothing is held under it.
PropertyTable PropertyTable::Held(const PropertyTable& keys) const
{
    PropertyTable held;
    for (const auto& [key, value] : keys.entries)
        held.Set(key, Find(key));
    return held;
}

// Wanting None also matches an absent key, and an empty table of wishes matches every room.
bool PropertyTable::Holds(const PropertyTable& wanted) const
{
    return std::ranges::all_of(wanted.entries, [&](const auto& entry) {
        const NetBytesView held = Find(entry.first);
        return std::ranges::equal(held, entry.second);
    });
}

// Reads the fields in the order of the request. Nothing is charged to kept yet: Open does so, with
// the size that the properties have after HidePassword.
HostedRoom::HostedRoom(PeerOutbox& outbox, KeptBytes& kept, WireReader& request) : outbox(outbox), kept(&kept)
{
    name = request.Text(maxNameBytes);
    maxPlayers = request.U8();
    visible = request.Bool();
    open = request.Bool();
    properties.Merge(PropertyTable::Read(request), maxRoomPropertyBytes);
    lobbyKeys = request.Texts(maxLobbyKeys, maxNameBytes);
    HidePassword();
}

std::size_t HostedRoom::ObjectBytes(const Object& object)
{
    return object.creation.message.size() + entryOverheadBytes;
}

std::size_t HostedRoom::MemberBytes(const Member& member) { return member.properties.Bytes() + member.bufferedBytes; }

void HostedRoom::Open(PeerAddress address)
{
    opener = address;
    kept->Change(address, 0, properties.Bytes());
}

// Returns the charges but erases nothing. The sizes come from the members and objects themselves,
// so these must still be in place. Resetting opener makes a second call do nothing.
void HostedRoom::Close()
{
    if (!opener)
        return;
    kept->Change(*opener, properties.Bytes(), 0);
    for (const auto& [number, member] : members)
        kept->Change(member.address, MemberBytes(member), 0);
    for (const auto& [viewId, object] : objects)
        kept->Change(object.creator, ObjectBytes(object), 0);
    opener.reset();
}

// Moves the password out of the properties, which are sent to players, and leaves a marker that
// only tells there is one. A missing key reads as None, and like an empty text or a value of
// another type it leaves the room without a password.
void HostedRoom::HidePassword()
{
    const std::string key(passwordKey);
    WireReader value(properties.Find(key));
    if (static_cast<ValueTag>(value.U8()) == ValueTag::Text)
        password = value.Text(maxNameBytes);
    if (!password.empty())
        properties.Set(key, Message(ValueTag::Text).Text(passwordMarker).Bytes());
}

// Changes nothing, and Admit repeats none of these checks, so this has to be asked first.
std::optional<RoomError> HostedRoom::Refusal(const Applicant& applicant) const
{
    // An empty room takes its first player even when it is not open.
    if (!open && !members.empty())
        return RoomError::Closed;
    if (!password.empty() && applicant.password != password && !invited.contains(applicant.userId))
        return RoomError::WrongPassword;

    // Counts the places kept for users whom the applicant or a member expects and who are not here
    // yet; the set counts someone expected twice only once. In a room for 4 with two members, one
    // of whom waits for C, a stranger D makes 2 + 1 + 1 = 4 and fits. If D also expects E, the sum
    // is 5 and the room is full.
    std::set<std::string> awaited(applicant.expectedUsers.begin(), applicant.expectedUsers.end());
    for (const auto& [number, member] : members)
        awaited.insert(member.heldPlaces.begin(), member.heldPlaces.end());
    for (const auto& [number, member] : members)
        awaited.erase(member.userId);
    awaited.erase(applicant.userId);
    const std::size_t places = maxPlayers == 0 ? maxMembers : std::min<std::size_t>(maxPlayers, maxMembers);
    if (members.size() + 1 + awaited.size() > places)
        return RoomError::Full;
    if (JoinsLeft(applicant.address, applicant.atMs) < 1)
        return RoomError::Closed;
    if (!kept->Takes(applicant.address, joinReserveBytes))
        return RoomError::ServiceFull;
    return std::nullopt;
}

// Works out the refill when asked, so no timer is needed: with 5 joins left, 3,000 ms later there
// are 8, and never more than 20. An unknown address has the full burst, so forgetting a refilled
// bucket changes nothing.
double HostedRoom::JoinsLeft(PeerAddress address, double atMs) const
{
    const auto found = joinBuckets.find(address);
    if (found == joinBuckets.end())
        return joinBurst;
    return std::min(joinBurst, found->second.joins + (atMs - found->second.atMs) * joinsPerMs);
}

// Goes on from the last number given and wraps from maxPlayerNumber to 1, so a leaver's number is
// not handed out again at once. Numbers with living objects are passed over as well: view ids are
// made from them, and an object owned by the room outlasts the player who spawned it.
std::int32_t HostedRoom::NextNumber() const
{
    for (std::int32_t step = 1;; ++step) {
        const std::int32_t number = (lastNumber + step - 1) % maxPlayerNumber + 1;
        if (!members.contains(number) && !objectsByNumber.contains(number))
            return number;
    }
}

std::int32_t HostedRoom::Admit(const Applicant& applicant)
{
    // Takes one join and restarts the time from now, so that the refill counted here is not
    // granted a second time.
    joinBuckets[applicant.address] = {JoinsLeft(applicant.address, applicant.atMs) - 1, applicant.atMs};
    if (joinBuckets.size() > keptJoinBuckets)
        std::erase_if(
            joinBuckets, [&](const auto& entry) { return JoinsLeft(entry.first, applicant.atMs) >= joinBurst; });

    const std::int32_t number = lastNumber = NextNumber();
    // Before the joiner enters members, so that he gets no credit for answering himself.
    for (auto& [other, member] : members)
        member.answerCredits[number] = {answerCreditBytes, answerCreditCalls};
    Member& joiner = members[number];
    joiner.peer = applicant.peer;
    joiner.address = applicant.address;
    joiner.userId = applicant.userId;
    joiner.nickname = applicant.nickname;
    joiner.heldPlaces = applicant.expectedUsers;
    // A place held for someone who is present is used up, in both directions: the others stop
    // waiting for the joiner, and he for them. It is not held again when that person leaves.
    for (auto& [other, member] : members) {
        std::erase(member.heldPlaces, joiner.userId);
        std::erase(joiner.heldPlaces, member.userId);
    }
    // Invitations outlast the player who brought them: someone on this list may still enter
    // without the password after that player has gone.
    if (invited.size() < maxInvited)
        invited.insert(applicant.expectedUsers.begin(), applicant.expectedUsers.end());
    if (master == 0)
        master = number;
    listingChanged = true;

    // The joiner finds his own entry in the state, so the notice of his arrival goes to the others
    // only.
    SendState(number);
    WireWriter notice = Message(RoomNotice::PlayerJoined);
    WriteMember(notice, number);
    Broadcast(notice, number);
    return number;
}

// The number must belong to a present member, since the result of find is used unchecked.
void HostedRoom::Remove(std::int32_t number)
{
    const auto leaver = members.find(number);
    kept->Change(leaver->second.address, MemberBytes(leaver->second), 0);
    members.erase(leaver);
    for (auto& [other, member] : members)
        member.answerCredits.erase(number);
    // The ids are gathered first because EraseObject takes entries out of the map that this loop
    // walks. What the leaver spawned for the room has the room as owner and stays.
    std::vector<std::int32_t> owned;
    for (const auto& [viewId, object] : objects) {
        if (object.owner == number)
            owned.push_back(viewId);
    }
    for (const std::int32_t viewId : owned)
        EraseObject(viewId);
    // After the loop above, since EraseObject reaches the count through [] and would create the
    // entry again.
    objectCounts.erase(number);

    if (master == number && !members.empty())
        master = members.begin()->first;
    listingChanged = true;
    // The notice names the master as well, so a change of master needs no message of its own here.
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
    // Only after the broadcast, since the move takes the text away.
    members.at(sender).nickname = std::move(nickname);
}

void HostedRoom::SetProperties(std::int32_t sender, WireReader& request)
{
    // Rest looks at the unread bytes without consuming them. The same bytes are parsed below to
    // check them and, once stored, passed on unchanged.
    const NetBytesView body = request.Rest();
    const std::int32_t holder = request.I32();
    const PropertyTable changes = PropertyTable::Read(request);
    request.ExpectEnd();

    // Anyone writes the room's properties, but a player's only he himself: his kills, deaths and team are his to tell.
    // When the service has no room for them, the writer is set right like one who writes another's.
    const bool stored = holder == theRoom ? MergeRoomProperties(changes)
        : holder == sender                ? MergePlayerProperties(members.at(sender), changes)
                                          : false;
    if (!stored)
        return SetBack(sender, holder, changes);
    Broadcast(Message(RoomNotice::Properties).Raw(body), sender);
    SendTo(sender, Message(RoomNotice::PropertiesStored));
}

/// The writer has already applied its write; this sets its copy back to what everyone else holds.
void HostedRoom::SetBack(std::int32_t sender, std::int32_t holder, const PropertyTable& changes)
{
    // A refused write is acknowledged like a stored one, and the values to go back to follow it.
    SendTo(sender, Message(RoomNotice::PropertiesStored));
    const auto member = members.find(holder);
    // The holder may have left in the meantime; then there is nothing to go back to.
    if (holder != theRoom && member == members.end())
        return;
    WireWriter held = Message(RoomNotice::Properties);
    (holder == theRoom ? properties : member->second.properties).Held(changes).Write(held.I32(holder));
    SendTo(sender, held);
}

// Has three outcomes. Beyond the table's own limit the question to kept is skipped and Merge
// throws; within it but without room in kept the result is false and nothing changes; otherwise
// the change is stored and charged. A write that shrinks the table passes even when the address
// has used up its allowance.
bool HostedRoom::MergePlayerProperties(Member& member, const PropertyTable& changes)
{
    const std::size_t before = member.properties.Bytes();
    const std::size_t after = member.properties.MergedBytes(changes);
    if (after > before && after <= maxPlayerPropertyBytes && !kept->Takes(member.address, after - before))
        return false;
    member.properties.Merge(changes, maxPlayerPropertyBytes);
    kept->Change(member.address, before, after);
    return true;
}

void HostedRoom::SetRoomPropertyIf(std::int32_t sender, WireReader& request)
{
    const std::string key = request.Text(maxNameBytes);
    const NetBytesView expected = SkipValue(request);
    PropertyTable change;
    change.Set(key, SkipValue(request));
    request.ExpectEnd();

    // The encoded bytes must be the same, and an absent key counts as None, so expecting None
    // claims a key that nobody has set. The merge runs only after the comparison has succeeded, so
    // a failed condition changes nothing.
    const bool accepted = std::ranges::equal(properties.Find(key), expected) && MergeRoomProperties(change);
    if (accepted) {
        WireWriter notice = Message(RoomNotice::Properties);
        change.Write(notice.I32(theRoom));
        Broadcast(notice);
    }
    SendTo(sender, Message(RoomNotice::ConditionResult).Bool(accepted));
}

// Works like MergePlayerProperties, but the bytes are charged to the room's opener, whoever writes
// them.
bool HostedRoom::MergeRoomProperties(const PropertyTable& changes)
{
    const std::size_t before = properties.Bytes();
    const std::size_t after = properties.MergedBytes(changes);
    if (after > before && after <= maxRoomPropertyBytes && !kept->Takes(Opener(), after - before))
        return false;
    properties.Merge(changes, maxRoomPropertyBytes);
    kept->Change(Opener(), before, after);
    // Only the lobby's keys appear in the listing, so other changes leave it alone.
    if (std::ranges::any_of(lobbyKeys, [&](const std::string& key) { return changes.Has(key); }))
        listingChanged = true;
    return true;
}

void HostedRoom::SetMaster(WireReader& request)
{
    const std::int32_t number = request.I32();
    request.ExpectEnd();
    // The chosen player may have left while the request was on its way, so an unknown number is
    // passed over without an error.
    if (number == master || !members.contains(number))
        return;
    master = number;
    Broadcast(Message(RoomNotice::Master).I32(master));
}

void HostedRoom::SetVisible(WireReader& request)
{
    const bool shown = request.Bool();
    request.ExpectEnd();
    // Adds to the flag without overwriting it, so a change that has not been taken yet is not
    // lost.
    listingChanged |= shown != visible;
    visible = shown;
}

void HostedRoom::Spawn(std::int32_t sender, WireReader& request)
{
    const NetBytesView body = request.Rest();
    const std::int32_t viewId = request.I32();
    const std::int32_t owner = request.I32();
    // Name, pose and values are read only to check the layout; they are kept and sent on as part
    // of body.
    request.Text(maxNameBytes);
    request.Raw(poseBytes);
    SkipValues(request);
    request.ExpectEnd();
    // An id holds its spawner's number: if viewsPerPlayer were 1000, then 3007 could only come
    // from player 3. Breaking this is an error of protocol and throws, while the limits below
    // merely take the object back.
    if (viewId / viewsPerPlayer != sender || objects.contains(viewId) || (owner != sender && owner != theRoom))
        throw WireError("object with a foreign id or owner");

    // An honest client gets here when it has just lost the master role; taking its object back keeps all clients alike.
    const bool allowed = owner == sender || sender == master;
    WireWriter notice = Message(RoomNotice::Spawn);
    notice.Raw(body);
    const PeerAddress creator = members.at(sender).address;
    // The others have not heard of the object yet, so the sender alone is told to remove it.
    if (!allowed || objectCounts[owner] >= maxObjectsPerOwner || body.size() > maxSpawnBytes
        || !kept->Takes(creator, notice.Bytes().size() + entryOverheadBytes))
        return SendTo(sender, Message(RoomNotice::Despawn).I32(viewId));

    // Keeps the very message that is broadcast, for SendState to repeat to later joiners. The
    // sequence is shared with the buffered calls, so both can be put back in order.
    const Object& object = objects[viewId] = {owner, creator, {++lastSequence, viewId, notice.Bytes()}};
    kept->Change(creator, 0, ObjectBytes(object));
    ++objectCounts[owner];
    // Counted under the spawner and not the owner, because the id is made from his number;
    // NextNumber avoids that number as long as the count exists.
    ++objectsByNumber[sender];
    Broadcast(notice, sender);
}

void HostedRoom::Despawn(std::int32_t sender, WireReader& request)
{
    const std::int32_t viewId = request.I32();
    request.ExpectEnd();
    const auto object = objects.find(viewId);
    // An id that is already gone is no error, since two removals may cross on the way.
    if (object == objects.end() || (object->second.owner != sender && sender != master))
        return;
    EraseObject(viewId);
    Broadcast(Message(RoomNotice::Despawn).I32(viewId), sender);
}

void HostedRoom::EraseObject(std::int32_t viewId)
{
    // Taken out of the map but kept alive here, because its size, creator and owner are still
    // needed below. The id must exist.
    const Object object = std::move(objects.extract(viewId).mapped());
    kept->Change(object.creator, ObjectBytes(object), 0);
    --objectCounts[object.owner];
    if (--objectsByNumber[viewId / viewsPerPlayer] == 0)
        objectsByNumber.erase(viewId / viewsPerPlayer);
    // Buffer sets this flag; without it no member's buffer can hold a call on this object, and the
    // walk over all of them is spared.
    if (!object.hasBufferedCalls)
        return;
    for (auto& [number, member] : members) {
        const std::size_t before = member.bufferedBytes;
        std::erase_if(member.bufferedCalls, [&](const Kept& call) { return call.viewId == viewId; });
        // Counted anew from the calls that remain, after which the difference goes back to the
        // member's address.
        member.bufferedBytes = 0;
        for (const Kept& call : member.bufferedCalls)
            member.bufferedBytes += call.message.size() + entryOverheadBytes;
        kept->Change(member.address, before, member.bufferedBytes);
    }
}

void HostedRoom::Call(std::int32_t sender, WireReader& request)
{
    // Taken before anything is read, because Rest shrinks with every read.
    const std::size_t messageBytes = 1 + request.Rest().size();
    const std::int32_t target = request.I32();
    const NetBytesView body = request.Rest();
    const std::int32_t viewId = request.I32();
    request.Text(maxNameBytes);
    SkipValues(request);
    request.ExpectEnd();
    // Nobody controls the id when its object has gone, and a call on it is dropped.
    if (ControllerOf(viewId) == 0)
        return;

    WireWriter notice = Message(RoomNotice::Call);
    notice.I32(sender).Raw(body);
    // Player numbers start at 1, so this is a call to one player, the only kind that can be an
    // answer to a joiner.
    if (target > 0)
        ExcuseAnswer(members.at(sender), target, messageBytes);
    if (target == toOthersBuffered)
        Buffer(members.at(sender), viewId, notice.Bytes());
    if (target == toOthers || target == toOthersBuffered)
        Broadcast(notice, sender);
    else
        SendTo(target == toMaster ? master : target, notice);
}

// Uses the credit that Admit gave for this joiner. With 16,384 bytes and 16 calls, messages of
// 1,000 bytes run out of calls first, while of 1,200 bytes only 13 fit. A message that is larger
// than what is left is not excused, but the credit stays for smaller ones.
void HostedRoom::ExcuseAnswer(Member& member, std::int32_t joiner, std::size_t messageBytes)
{
    const auto credit = member.answerCredits.find(joiner);
    if (credit == member.answerCredits.end() || credit->second.bytes < messageBytes)
        return;
    credit->second.bytes -= messageBytes;
    if (--credit->second.calls == 0)
        member.answerCredits.erase(credit);
    outbox.Excuse(member.peer, messageBytes);
}

/// The oldest calls make way: a long match may buffer a call every frame.
void HostedRoom::Buffer(Member& member, std::int32_t viewId, const NetBytes& message)
{
    // Asked for the whole message before older calls make way. A call refused here still reaches
    // those present; only later joiners miss it.
    if (!kept->Takes(member.address, message.size() + entryOverheadBytes))
        return;
    const std::size_t before = member.bufferedBytes;
    // Call has already found a controller for this id, so one that is not fixed has an entry in
    // objects.
    if (!IsFixedView(viewId))
        objects.at(viewId).hasBufferedCalls = true;
    member.bufferedCalls.push_back({++lastSequence, viewId, message});
    member.bufferedBytes += message.size() + entryOverheadBytes;
    // Takes off the same sum that was added for each call, so an emptied buffer counts 0 and the
    // loop ends there at the latest.
    while (member.bufferedBytes > maxBufferedBytes) {
        member.bufferedBytes -= member.bufferedCalls.front().message.size() + entryOverheadBytes;
        member.bufferedCalls.pop_front();
    }
    kept->Change(member.address, before, member.bufferedBytes);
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
    // Control may have passed on while the packet was under way, so it is dropped without an
    // error.
    if (ControllerOf(viewId) != sender)
        return;

    // Clearing keeps the capacity, so the list need not be allocated anew for every packet.
    streamReceivers.clear();
    for (const auto& [number, member] : members) {
        if (number != sender)
            streamReceivers.push_back(member.peer);
    }
    outbox.SendUnreliable(streamReceivers, Message(RoomNotice::Stream).Raw(body).Bytes());
}

// Fixed views and the room's objects follow whoever is master at the moment; other objects answer
// to their owner. The result 0 means nobody, as no player has that number.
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
        // A value that is too long is left out together with its key and not cut, since part of an
        // encoded value could not be read.
        if (properties.Has(key) && properties.Find(key).size() <= maxListedValueBytes)
            listed.Set(key, properties.Find(key));
    }
    // Refusal admits at most 100 members, so the count fits in one byte.
    writer.Text(name).U8(static_cast<std::uint8_t>(members.size())).U8(maxPlayers).Bool(visible).Bool(open);
    listed.Write(writer);
}

// Reads and clears the flag in one step, so a change is reported once.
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

    // Objects and buffered calls are gathered apart and then sorted into the order in which they
    // happened. A spawn numbered 5, a call on it 6 and a spawn 7 are gathered as 5, 7, 6 and sent
    // as 5, 6, 7, so an object is there before the calls on it arrive.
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
    // A number that is no longer here is skipped, so a call to someone who has just left ends
    // without an error.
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
