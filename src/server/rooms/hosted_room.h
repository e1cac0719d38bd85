#pragma once

#include "platform/realtime/protocol.h"
#include "platform/realtime/room_error.h"
#include "server/rooms/peer_service.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

/// Properties as the service keeps them: it never decodes a value.
class PropertyTable {
public:
    /// Reads a table from a message.
    static PropertyTable Read(WireReader& reader);
    void Write(WireWriter& writer) const;

    /// The value's encoding; that of "none" for an absent key.
    NetBytesView Find(const std::string& key) const;
    void Set(const std::string& key, NetBytesView value);
    /// Throws WireError, changing nothing, when the table would outgrow `limitBytes`.
    void Merge(const PropertyTable& changes, std::size_t limitBytes);
    bool Has(const std::string& key) const { return entries.contains(key); }
    /// This table's values of the keys of `keys`, "none" for those it lacks.
    PropertyTable Held(const PropertyTable& keys) const;
    /// Whether this table holds every value of `wanted`, encoded alike.
    bool Holds(const PropertyTable& wanted) const;
    bool IsEmpty() const { return entries.empty(); }

private:
    std::map<std::string, NetBytes> entries;
    std::size_t bytes = 0;
};

/// Someone who asks for a place in a room.
struct Applicant {
    PeerId peer = 0;
    std::string userId;
    std::string nickname;
    std::string password;
    std::vector<std::string> expectedUsers;
};

/// One room on the service: its members, properties, objects and buffered calls.
class HostedRoom {
public:
    /// Reads the name and the options of a create request.
    HostedRoom(PeerOutbox& outbox, WireReader& request);

    const std::string& Name() const { return name; }
    const std::string& Password() const { return password; }
    bool IsEmpty() const { return members.empty(); }
    std::size_t MemberCount() const { return members.size(); }
    /// Listed, open and holding these property values, so that one who asks for a room like it may be put in it.
    bool IsLike(const PropertyTable& wanted) const { return visible && open && properties.Holds(wanted); }

    /// Why the applicant cannot enter, if so.
    std::optional<RoomError> Refusal(const Applicant& applicant) const;
    /// Adds the applicant, sends it the whole state, and gives its player number.
    std::int32_t Admit(const Applicant& applicant);
    void Remove(std::int32_t number);
    /// Serves a request of the member `sender`.
    void Handle(std::int32_t sender, protocol::RoomRequest kind, WireReader& request);

    void WriteListing(WireWriter& writer) const;
    /// Whether the listing has changed since the last call.
    bool TakeListingChanged();

private:
    /// A message that is repeated to joiners, in the order of `sequence`.
    struct Kept {
        std::uint64_t sequence = 0;
        std::int32_t viewId = 0;
        NetBytes message;
    };

    struct Member {
        PeerId peer = 0;
        std::string userId;
        std::string nickname;
        PropertyTable properties;
        std::vector<std::string> heldPlaces; ///< Users whom this member announced and who have not come yet.
        std::deque<Kept> bufferedCalls;
        std::size_t bufferedBytes = 0;
    };

    struct Object {
        std::int32_t owner = protocol::theRoom;
        Kept creation;
        bool hasBufferedCalls = false;
    };

    void SetNickname(std::int32_t sender, WireReader& request);
    void SetProperties(std::int32_t sender, WireReader& request);
    void SetRoomPropertyIf(std::int32_t sender, WireReader& request);
    void SetMaster(WireReader& request);
    void SetVisible(WireReader& request);
    void Spawn(std::int32_t sender, WireReader& request);
    void Despawn(std::int32_t sender, WireReader& request);
    void Call(std::int32_t sender, WireReader& request);
    void Stream(std::int32_t sender, WireReader& request);

    void HidePassword();
    void MergeRoomProperties(const PropertyTable& changes);
    void Buffer(Member& member, std::int32_t viewId, const NetBytes& message);
    void EraseObject(std::int32_t viewId);
    /// The player who may stream for a view; 0 when there is no such view.
    std::int32_t ControllerOf(std::int32_t viewId) const;
    void WriteMember(WireWriter& writer, std::int32_t number) const;
    void SendState(std::int32_t number) const;
    void SendTo(std::int32_t number, const WireWriter& message) const;
    void Broadcast(const WireWriter& message, std::int32_t except = 0) const;

    PeerOutbox& outbox;
    std::string name;
    std::string password;
    std::uint8_t maxPlayers = 0;
    bool visible = true;
    bool open = true;
    PropertyTable properties;
    std::vector<std::string> lobbyKeys;
    bool listingChanged = true;

    std::map<std::int32_t, Member> members;
    std::set<std::string> invited; ///< Everyone who was ever expected: they need no password, also to come back.
    std::int32_t lastNumber = 0;
    std::int32_t master = 0;

    std::unordered_map<std::int32_t, Object> objects;
    std::map<std::int32_t, std::size_t> objectCounts; ///< By owner.
    std::uint64_t lastSequence = 0;
    std::vector<PeerId> streamReceivers; ///< Kept between streams to save an allocation each.
};
