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
    /// What the table is counted as: its keys and values, and an overhead for each entry.
    std::size_t Bytes() const { return bytes; }
    /// What it would be counted as with the changes merged.
    std::size_t MergedBytes(const PropertyTable& changes) const;

private:
    std::map<std::string, NetBytes> entries;
    std::size_t bytes = 0;
};

/// What the rooms of the service keep, counted against the address of the peer for whom each byte is kept, and in all.
class KeptBytes {
public:
    static constexpr std::size_t totalLimit = 256 << 20;
    static constexpr std::size_t addressLimit = 32 << 20;

    /// Whether `bytes` more may be kept for the address.
    bool Takes(PeerAddress address, std::size_t bytes) const;
    /// What is kept for the address goes from `before` to `after` bytes.
    void Change(PeerAddress address, std::size_t before, std::size_t after);
    std::size_t Total() const { return total; }
    std::size_t Of(PeerAddress address) const;

private:
    std::unordered_map<PeerAddress, std::size_t> byAddress;
    std::size_t total = 0;
};

/// Someone who asks for a place in a room.
struct Applicant {
    PeerId peer = 0;
    PeerAddress address = 0;
    double atMs = 0; ///< When he asks.
    std::string userId;
    std::string nickname;
    std::string password;
    std::vector<std::string> expectedUsers;
};

/// One room on the service: its members, properties, objects and buffered calls.
class HostedRoom {
public:
    /// Reads the name and the options of a create request.
    HostedRoom(PeerOutbox& outbox, KeptBytes& kept, WireReader& request);

    /// What its properties count, when they are kept for the address that opens it.
    std::size_t PropertyBytes() const { return properties.Bytes(); }
    /// Starts counting what it keeps; its properties count against the address of the one who opened it.
    void Open(PeerAddress opener);
    PeerAddress Opener() const { return opener.value_or(0); }
    /// Stops counting what it keeps, as it ends.
    void Close();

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

    /// What a player may send to one who has just joined without its counting against what he may send.
    struct AnswerCredit {
        std::size_t bytes = 0;
        int calls = 0;
    };

    /// Joins from one address: a burst, then one in a while.
    struct JoinBucket {
        double joins = 0;
        double atMs = 0;
    };

    struct Member {
        PeerId peer = 0;
        PeerAddress address = 0;
        std::string userId;
        std::string nickname;
        PropertyTable properties;
        std::vector<std::string> heldPlaces; ///< Users whom this member announced and who have not come yet.
        std::deque<Kept> bufferedCalls;
        std::size_t bufferedBytes = 0;
        std::map<std::int32_t, AnswerCredit> answerCredits; ///< By joiner.
    };

    struct Object {
        std::int32_t owner = protocol::theRoom;
        PeerAddress creator = 0; ///< For whom it is kept.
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

    /// Sends the writer back what everyone else holds of the keys it wrote.
    void SetBack(std::int32_t sender, std::int32_t holder, const PropertyTable& changes);
    /// Joins that the address may still make now.
    double JoinsLeft(PeerAddress address, double atMs) const;
    /// A free number, counting on from the last one given; a number is free while no member has it and no
    /// object bears it in its view id.
    std::int32_t NextNumber() const;
    void HidePassword();
    /// False, changing nothing, when the service has no room for them.
    bool MergeRoomProperties(const PropertyTable& changes);
    bool MergePlayerProperties(Member& member, const PropertyTable& changes);
    void ExcuseAnswer(Member& member, std::int32_t joiner, std::size_t messageBytes);
    static std::size_t ObjectBytes(const Object& object);
    static std::size_t MemberBytes(const Member& member);
    void Buffer(Member& member, std::int32_t viewId, const NetBytes& message);
    void EraseObject(std::int32_t viewId);
    /// The player who may stream for a view; 0 when there is no such view.
    std::int32_t ControllerOf(std::int32_t viewId) const;
    void WriteMember(WireWriter& writer, std::int32_t number) const;
    void SendState(std::int32_t number) const;
    void SendTo(std::int32_t number, const WireWriter& message) const;
    void Broadcast(const WireWriter& message, std::int32_t except = 0) const;

    PeerOutbox& outbox;
    KeptBytes* kept;
    std::optional<PeerAddress> opener; ///< Set once the room counts what it keeps.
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
    std::map<PeerAddress, JoinBucket> joinBuckets;
    std::int32_t master = 0;

    std::unordered_map<std::int32_t, Object> objects;
    std::map<std::int32_t, std::size_t> objectCounts; ///< By owner.
    std::map<std::int32_t, std::size_t> objectsByNumber; ///< By the number in their view ids.
    std::uint64_t lastSequence = 0;
    std::vector<PeerId> streamReceivers; ///< Kept between streams to save an allocation each.
};
