#pragma once

#include "platform/realtime/link.h"
#include "platform/realtime/room_client.h"
#include "support/room_requests.h"

/// Another client, without a character, that sends only what the test tells it to.
class RoomPeer {
public:
    /// `entry` creates or joins a room.
    RoomPeer(const std::string& name, NetBytes entry) : link(RoomClient::Server(), protocol::Service::Rooms)
    {
        link.Send(RoomRequests::Hello(name));
        link.Send(std::move(entry));
        link.Send(protocol::Message(protocol::RoomRequest::SetNickname).Text(name).Bytes());
    }

    void SetRoom(const NetProperties& changes) { link.Send(RoomRequests::SetProperties(protocol::theRoom, changes)); }

    Link link;
};
