/*
 * Takes each peer from its hello through the lobby of its game version into a room and out again.
 * OnMessage reads the request kind and hands the same reader to one handler, which reads the rest
 * in wire order. A client's `room` pointer decides who answers it: while it is set, requests other
 * than leaving and finding friends go to the room. Enter sets that pointer and Leave clears it,
 * closing a room that has become empty. Handlers change the lobbies at once, while
 * PublishRoomLists, called separately, tells the waiting clients in batches.
 */
#include "server/rooms/room_service.h"

#include <utility>

using namespace protocol;

namespace {

// Rooms open at once in one lobby; at this number Create answers ServiceFull.
constexpr std::size_t maxRoomsPerLobby = 512;
/// Rooms open at once that peers of one address opened, in all lobbies.
constexpr std::size_t maxRoomsPerAddress = 16;

} // namespace

void RoomService::OnMessage(PeerId peer, NetBytesView message)
{
    WireReader request(message);
    const auto kind = static_cast<RoomRequest>(request.U8());
    const auto found = clients.find(peer);
    // Both sides must agree: an unknown peer may send only Hello, and a known peer may not send it
    // again. Past this check, any kind but Hello has a valid `found`.
    if ((found == clients.end()) != (kind == RoomRequest::Hello))
        throw WireError("a connection starts with one hello");
    if (kind == RoomRequest::Hello)
        return Greet(peer, request);

    Client& client = found->second;
    // Friends and Leave come before the room check because they are answered both in a room and in
    // the lobby.
    if (kind == RoomRequest::FindFriends) {
        FindFriends(client, request);
    } else if (kind == RoomRequest::Leave) {
        request.ExpectEnd();
        // Leave does nothing for a client without a room, so the request then just fetches the
        // list again. After a real leave the full list is needed, since PublishRoomLists passes
        // over clients in a room.
        Leave(client);
        SendLobby(client);
    } else if (client.room) {
        // Inside a room even Create and Join end up here, so a client cannot enter a second room
        // without leaving the first.
        client.room->Handle(client.number, kind, request);
    } else if (kind == RoomRequest::Create) {
        Create(client, request);
    } else if (kind == RoomRequest::Join) {
        Join(client, request);
    } else if (kind != RoomRequest::Stream) { // A stream packet may be overtaken by the leave request.
        throw WireError("not a request within the lobby");
    }
}

void RoomService::OnDisconnect(PeerId peer)
{
    const auto found = clients.find(peer);
    // A peer that never said hello has nothing to undo, nor has one that DropFormerConnection has
    // already removed.
    if (found == clients.end())
        return;
    // Leave looks up the lobby by the client's version, so it must run before the lobby or the
    // client is erased.
    Leave(found->second);
    const auto lobby = lobbies.find(found->second.version);
    lobby->second.clients.erase(peer);
    if (lobby->second.clients.empty())
        lobbies.erase(lobby);
    clients.erase(found);
}

void RoomService::Greet(PeerId peer, WireReader& request)
{
    Client client;
    client.peer = peer;
    client.address = outbox.AddressOf(peer);
    client.version = request.Text(maxNameBytes);
    client.userId = request.Text(maxNameBytes);
    client.secret = request.I64();
    request.ExpectEnd();

    // Must come before the new client is stored, or the search would find the new connection
    // itself.
    DropFormerConnection(client);
    clients[peer] = client;
    // Looked up only now, with an insert if needed: dropping the former connection erases the
    // lobby when no one else was in it.
    lobbies[client.version].clients.insert(peer);
    outbox.Send(peer, Message(RoomNotice::Welcome).Bytes());
    SendLobby(client);
}

/// A player who comes back after a broken link must not find its own ghost in the room.
void RoomService::DropFormerConnection(const Client& client)
{
    for (const auto& [peer, other] : clients) {
        if (other.secret == client.secret && other.userId == client.userId) {
            // A copy, because OnDisconnect erases the entry that `peer` refers to. For the same
            // reason the loop ends right after it.
            const PeerId former = peer;
            outbox.Drop(former, "connected again");
            return OnDisconnect(former);
        }
    }
}

// Reads the tail that Create and Join requests share, so it must be the last read. The caller
// still has to set `password` and `atMs`.
Applicant RoomService::ReadApplicant(const Client& client, WireReader& request)
{
    Applicant applicant;
    applicant.peer = client.peer;
    applicant.address = client.address;
    applicant.userId = client.userId;
    applicant.nickname = request.Text(maxNameBytes);
    applicant.expectedUsers = request.Texts(maxExpectedUsers, maxNameBytes);
    request.ExpectEnd();
    return applicant;
}

void RoomService::Create(Client& client, WireReader& request)
{
    HostedRoom room(outbox, kept, request);
    const PropertyTable like = PropertyTable::Read(request);
    Applicant applicant = ReadApplicant(client, request);
    // The creator's request has no separate password: it applies with that of its own room, also
    // when FindRoomLike tries it on existing rooms.
    applicant.password = room.Password();
    applicant.atMs = clock();

    Lobby& lobby = lobbies.at(client.version);
    // Two who found no room at the same moment would each open one and wait there alone: the later one goes into the
    // room that the earlier one has just opened.
    if (HostedRoom* existing = FindRoomLike(lobby, like, applicant))
        return Enter(client, *existing, applicant);
    const std::string name = room.Name();
    // Later checks override earlier ones, but a taken name wins over a full service. An address
    // with 16 open rooms gets ServiceFull for its next, unless the name is taken.
    std::optional<RoomError> refusal = room.Refusal(applicant);
    if (lobby.rooms.contains(name))
        refusal = RoomError::NameTaken;
    else if (lobby.rooms.size() >= maxRoomsPerLobby
        || (roomsByAddress.contains(client.address) && roomsByAddress.at(client.address) >= maxRoomsPerAddress)
        || !kept.Takes(client.address, room.PropertyBytes()))
        refusal = RoomError::ServiceFull;
    if (refusal)
        return Refuse(client, RoomNotice::CreateFailed, *refusal);

    // A name that ended and is opened again before the next publication would otherwise be
    // announced as ended while its room is open.
    lobby.endedRooms.erase(name);
    // Clients keep plain pointers to rooms. A std::map never moves its elements, so these stay
    // valid until the room is erased.
    HostedRoom& opened = lobby.rooms.emplace(name, std::move(room)).first->second;
    opened.Open(client.address);
    ++roomsByAddress[client.address];
    Enter(client, opened, applicant);
}

void RoomService::Join(Client& client, WireReader& request)
{
    const std::string name = request.Text(maxNameBytes);
    std::string password = request.Text(maxNameBytes);
    Applicant applicant = ReadApplicant(client, request);
    applicant.password = std::move(password);
    applicant.atMs = clock();

    Lobby& lobby = lobbies.at(client.version);
    const auto room = lobby.rooms.find(name);
    // The whole request has been read by now, so a malformed one fails as such even when the room
    // does not exist.
    if (room == lobby.rooms.end())
        return Refuse(client, RoomNotice::JoinFailed, RoomError::NoSuchRoom);
    if (const std::optional<RoomError> refusal = room->second.Refusal(applicant))
        return Refuse(client, RoomNotice::JoinFailed, *refusal);
    Enter(client, room->second, applicant);
}

HostedRoom* RoomService::FindRoomLike(Lobby& lobby, const PropertyTable& like, const Applicant& applicant)
{
    if (like.IsEmpty())
        return nullptr;
    HostedRoom* fullest = nullptr;
    for (auto& [name, room] : lobby.rooms) {
        // On a tie the first by name stays: with 2 members in "a" and 3 each in "b" and "c", the
        // result is "b".
        if (room.IsLike(like) && !room.Refusal(applicant) && (!fullest || room.MemberCount() > fullest->MemberCount()))
            fullest = &room;
    }
    return fullest;
}

// Callers check Refusal first. The number that Admit returns is what identifies the client to the
// room in Handle and Remove.
void RoomService::Enter(Client& client, HostedRoom& room, const Applicant& applicant)
{
    client.number = room.Admit(applicant);
    client.room = &room;
}

void RoomService::Leave(Client& client)
{
    // Cleared first, so that the client does not keep a pointer to a room that may be erased
    // below.
    HostedRoom* room = std::exchange(client.room, nullptr);
    if (!room)
        return;
    room->Remove(client.number);
    if (room->IsEmpty()) {
        Lobby& lobby = lobbies.at(client.version);
        // Copied, since the name is still needed while the room is being taken down.
        const std::string name = room->Name();
        room->Close();
        // Gives back what Create counted for the address that opened the room, even if another
        // member leaves last. Zero counts are erased, so the map holds only addresses with open
        // rooms.
        if (--roomsByAddress[room->Opener()] == 0)
            roomsByAddress.erase(room->Opener());
        lobby.endedRooms.insert(name);
        lobby.rooms.erase(name);
    }
}

void RoomService::FindFriends(const Client& client, WireReader& request)
{
    const std::vector<std::string> userIds = request.Texts(maxFriends, maxNameBytes);
    request.ExpectEnd();

    // The keys are views into the user ids in `clients`, which does not change during this call.
    std::map<std::string_view, const HostedRoom*> online;
    for (const PeerId peer : lobbies.at(client.version).clients) {
        const Client& other = clients.at(peer);
        // One user may have several connections in a lobby. A connection in a room sets the
        // pointer, and one without a room leaves it as it is, so the order of peers cannot hide
        // the room.
        const HostedRoom*& room = online[other.userId];
        if (other.room)
            room = other.room;
    }
    WireWriter answer = Message(RoomNotice::Friends);
    answer.Count(userIds.size());
    // Answers in the order asked, repeated ids included, so the count written above holds.
    for (const std::string& userId : userIds) {
        const auto found = online.find(userId);
        const HostedRoom* room = found == online.end() ? nullptr : found->second;
        answer.Text(userId).Bool(found != online.end()).Bool(room != nullptr).Text(room ? room->Name() : "");
    }
    outbox.Send(client.peer, answer.Bytes());
}

void RoomService::SendLobby(const Client& client)
{
    // Reads the listings without taking their changed marks, so the next PublishRoomLists may send
    // the same rooms to this client again.
    const Lobby& lobby = lobbies.at(client.version);
    WireWriter list = Message(RoomNotice::Lobby);
    list.Count(lobby.rooms.size());
    for (const auto& [name, room] : lobby.rooms)
        room.WriteListing(list);
    outbox.Send(client.peer, list.Bytes());
}

void RoomService::PublishRoomLists()
{
    for (auto& [version, lobby] : lobbies) {
        std::vector<const HostedRoom*> changed;
        for (auto& [name, room] : lobby.rooms) {
            if (room.TakeListingChanged())
                changed.push_back(&room);
        }
        if (changed.empty() && lobby.endedRooms.empty())
            continue;

        WireWriter update = Message(RoomNotice::RoomList);
        update.Count(changed.size());
        for (const HostedRoom* room : changed)
            room->WriteListing(update);
        // Counted in 32 bits: clients can open and close rooms faster than lists are published.
        update.U32(static_cast<std::uint32_t>(lobby.endedRooms.size()));
        // The exchange empties the set for the next round while the loop runs over the old names.
        for (const std::string& name : std::exchange(lobby.endedRooms, {}))
            update.Text(name);
        // Clients in a room miss this update and get the whole list from SendLobby when they ask
        // to leave.
        for (const PeerId peer : lobby.clients) {
            if (!clients.at(peer).room)
                outbox.Send(peer, update.Bytes());
        }
    }
}

// The client's state is untouched, so it stays in the lobby and can try again.
void RoomService::Refuse(const Client& client, RoomNotice notice, RoomError error)
{
    outbox.Send(client.peer, Message(notice).I32(static_cast<std::int32_t>(error)).Bytes());
}
