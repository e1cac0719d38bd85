#pragma once

#include "platform/realtime/room.h"

/// Inherited by a component to hear from `RoomClient`, on the main thread. Its object must be active and, while any
/// callback target exists, be one (`RoomClient::AddCallbackTarget`).
class RoomListener {
public:
    virtual void OnConnected() {}
    /// The service could not be reached. `OnDisconnected` follows.
    virtual void OnConnectFailed() {}
    /// The link broke; never after `RoomClient::Disconnect`. `OnDisconnected` follows.
    virtual void OnConnectionLost() {}
    /// The connection has ended, for whatever reason.
    virtual void OnDisconnected() {}

    /// After every connect, and after leaving a room. `OnRoomListUpdated` follows, even for an empty list.
    virtual void OnJoinedLobby() {}
    virtual void OnRoomListUpdated() {}
    /// Just before `OnJoinedRoom`.
    virtual void OnLeftLobby() {}
    virtual void OnFriendsFound(const std::vector<FriendLocation>& friends) {}

    virtual void OnCreateRoomFailed(RoomError code, const std::string& message) {}
    virtual void OnJoinRoomFailed(RoomError code, const std::string& message) {}
    /// Also for the creator. All players and properties are there; the networked objects follow.
    virtual void OnJoinedRoom() {}
    /// After `RoomClient::LeaveRoom`.
    virtual void OnLeftRoom() {}

    virtual void OnPlayerJoined(const RoomPlayerPtr& player) {}
    /// The player is no longer listed, but its properties can still be read.
    virtual void OnPlayerLeft(const RoomPlayerPtr& player) {}
    virtual void OnMasterChanged(const RoomPlayerPtr& master) {}

    /// These two also run for this client's own writes, before the write returns. A new nickname comes with no changes.
    virtual void OnPlayerPropertiesChanged(const RoomPlayerPtr& player, const NetProperties& changes) {}
    virtual void OnRoomPropertiesChanged(const NetProperties& changes) {}

protected:
    ~RoomListener() = default;
};
