#pragma once

// What client and service agree on. docs/room-protocol.md gives the layout of each message.

#include "platform/realtime/wire.h"

#include <type_traits>

namespace protocol {

/// The data word of the connection request.
enum class Service : std::uint32_t { Rooms = 0x47565201, Chat = 0x47564301 };

constexpr std::uint8_t reliableChannel = 0;
constexpr std::uint8_t streamChannel = 1;
constexpr std::uint8_t clockChannel = 2;
constexpr std::size_t channelCount = 3;

/// Either end gives a link up after this long without a message.
constexpr int silenceLimitMs = 10'000;
constexpr int heartbeatMs = 250;

constexpr std::size_t maxRequestBytes = 1 << 20;
/// Of user ids, versions, nicknames, passwords, property keys and the names of rooms, channels, templates and calls.
constexpr std::size_t maxNameBytes = 256;
constexpr std::size_t maxExpectedUsers = 16;
constexpr std::size_t maxLobbyKeys = 32;
constexpr std::size_t maxFriends = 1024;
constexpr std::size_t maxChannelsPerUser = 64;
constexpr std::size_t maxPublicChatBytes = 4 << 10;
constexpr std::size_t maxPrivateChatBytes = 256 << 10;

/// The room property that the service keeps to itself, and what it shows in its place when it is not empty.
constexpr std::string_view passwordKey = "Password";
constexpr std::string_view passwordMarker = "*";

/// In place of a player number: the room as an owner or a holder of properties.
constexpr std::int32_t theRoom = 0;
/// In place of a player number: the receivers of a call.
constexpr std::int32_t toOthers = -2;
constexpr std::int32_t toOthersBuffered = -3;
constexpr std::int32_t toMaster = -4;

/// View ids below this are fixed in scenes. The others are the creator's number times this, plus a serial number.
constexpr std::int32_t viewsPerPlayer = 1 << 16;
constexpr std::int32_t maxPlayerNumber = 0x7FFF;

constexpr int maxValueDepth = 8;

enum class RoomRequest : std::uint8_t {
    Hello = 1,
    Create,
    Join,
    Leave,
    FindFriends,
    SetNickname,
    SetProperties,
    SetRoomPropertyIf,
    SetMaster,
    Spawn,
    Despawn,
    Call,
    Stream,
    SetVisible
};

enum class RoomNotice : std::uint8_t {
    Welcome = 1,
    Lobby,
    RoomList,
    CreateFailed,
    JoinFailed,
    Joined,
    Friends,
    PlayerJoined,
    PlayerLeft,
    Nickname,
    Properties,
    PropertiesStored,
    ConditionResult,
    Master,
    Spawn,
    Despawn,
    Call,
    Stream
};

enum class ChatRequest : std::uint8_t { Hello = 1, Subscribe, Publish, Private, SetStatus, AddFriends };
enum class ChatNotice : std::uint8_t { Welcome = 1, Subscribed, Messages, Private, Status };

/// Starts a message of one of the four kinds above, or a value.
template <class Kind>
    requires std::is_enum_v<Kind>
WireWriter Message(Kind kind)
{
    WireWriter writer;
    writer.U8(static_cast<std::uint8_t>(kind));
    return writer;
}

/// The service lets any number pass, since an honest client may compute one that is not finite. Receivers do not.
enum class Numbers { Any, Finite };

/// Steps over one value, checking it, and gives its encoding.
NetBytesView SkipValue(WireReader& reader, Numbers numbers = Numbers::Any);
/// The same for a counted list of values.
NetBytesView SkipValues(WireReader& reader, Numbers numbers = Numbers::Any);

} // namespace protocol
