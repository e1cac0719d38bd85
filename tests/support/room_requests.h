/*
 * Builds the bytes of room service requests, one function for each kind, and keeps no state. The
 * order and width of the fields are the wire format, so whatever reads a request must take them in
 * the same order.
 */
#pragma once

#include "platform/realtime/protocol.h"
#include "platform/realtime/room.h"

/// Messages to the room service, for whatever plays a client without `RoomClient`.
namespace RoomRequests {

using protocol::Message;
using protocol::RoomRequest;

inline NetBytes Hello(const std::string& userId, const std::string& version = "1", std::int64_t secret = 0)
{
    return Message(RoomRequest::Hello).Text(version).Text(userId).I64(secret).Bytes();
}

inline NetBytes Create(const std::string& name, const RoomOptions& options = {})
{
    WireWriter request = Message(RoomRequest::Create);
    // The player limit travels as one byte, so 255 is the most it can carry.
    request.Text(name).U8(static_cast<std::uint8_t>(options.maxPlayers)).Bool(options.visible).Bool(options.open);
    options.properties.WriteTo(request);
    // The lobby keys are written first, as the argument is evaluated before joinLike adds its own
    // fields.
    options.joinLike.WriteTo(request.Texts(options.lobbyKeys));
    return request.Text("").Texts(options.expectedUsers).Bytes();
}

inline NetBytes Join(const std::string& name, const JoinOptions& options = {})
{
    return Message(RoomRequest::Join).Text(name).Text(options.password).Text("").Texts(options.expectedUsers).Bytes();
}

// `holder` tells whose properties change; RoomPeer::SetRoom passes protocol::theRoom for the room
// itself.
inline NetBytes SetProperties(int holder, const NetProperties& changes)
{
    WireWriter request = Message(RoomRequest::SetProperties);
    changes.WriteTo(request.I32(holder));
    return request.Bytes();
}

/// The first view id of a player.
inline int ViewOf(int player) { return player * protocol::viewsPerPlayer; }

inline NetBytes Spawn(int viewId, int owner, const std::string& templateName = "Thing")
{
    WireWriter request = Message(RoomRequest::Spawn);
    return request.I32(viewId).I32(owner).Text(templateName).Raw(NetBytes(24)).F32(1).Count(0).Bytes();
}

// The target, the view and the name precede the arguments, which are encoded as one list.
template <class... Args>
NetBytes Call(int target, int viewId, const std::string& name, const Args&... arguments)
{
    WireWriter request = Message(RoomRequest::Call);
    NetCodec::EncodeList(request.I32(target).I32(viewId).Text(name), arguments...);
    return request.Bytes();
}

// The two fields after the view id are zero in each message, however many are sent.
template <class... Args>
NetBytes Stream(int viewId, const Args&... values)
{
    WireWriter request = Message(RoomRequest::Stream);
    NetCodec::EncodeList(request.I32(viewId).U8(0).U32(0), values...);
    return request.Bytes();
}

} // namespace RoomRequests
