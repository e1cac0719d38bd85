#pragma once

#include "platform/realtime/realtime_address.h"
#include "platform/realtime/room.h"
#include "platform/scene/ref.h"

#include <functional>

class SceneObject;

/// The game's connection to the room service. Answers come through `RoomListener`, early in a later frame; while a
/// scene loads, what a room sends waits for it. Main thread only, except for `Disconnect`.
///
/// In offline mode the client counts as connected and is alone in a nameless room, where the same calls run locally.
namespace RoomClient {

// Connection.

/// Where `Connect` and the chat client go. It lasts for the process.
void SetServer(RealtimeAddress address);
const RealtimeAddress& Server();

/// Connects and enters the lobby of that version, leaving offline mode. Does nothing while connecting or connected.
void Connect(std::string_view userId, std::string_view version);
/// Leaves the room, the service or offline mode at once, after sending what is queued; `OnDisconnected` follows in the
/// next frame. From another thread it closes the link, and the rest happens in the next frame.
void Disconnect();
/// Switching it on disconnects first. Switching it off raises no callback, and does nothing to a real connection.
void SetOfflineMode(bool offline);

bool IsOfflineMode();
bool IsConnecting();
bool IsConnected();
bool IsInLobby();
bool IsInRoom();

/// The clock that all clients share, in seconds: above 0 while connected, and back to 0 after 2^32 milliseconds.
/// It keeps itself in step with the service, and runs on after a disconnect. 0 before the first connection.
double NetworkTime();

// Lobby.

/// By name; full rooms too. Empty outside the lobby.
const std::vector<RoomInfo>& RoomList();
void CreateRoom(std::string_view name, const RoomOptions& options);
void JoinRoom(std::string_view name, const JoinOptions& options = {});
/// What the last room was created or joined with, for coming back to it.
const std::string& LastRoomPassword();
/// Leaves at once, removing every networked object, and returns to the lobby.
void LeaveRoom();
/// Answered by `OnFriendsFound`, in the same order.
void FindFriends(const std::vector<std::string>& userIds);

// Room and players.

/// Null outside a room. Not to be kept across frames.
const RoomInfo* CurrentRoom();
/// Never null. After a room it keeps its number and properties; each new room brings a new one with the same nickname.
RoomPlayerPtr LocalPlayer();
/// By number, the local player included. Empty outside a room.
std::vector<RoomPlayerPtr> Players();
std::vector<RoomPlayerPtr> OtherPlayers();
RoomPlayerPtr FindPlayer(int number);
void SetNickname(std::string_view nickname);

/// Null outside a room.
RoomPlayerPtr Master();
bool IsMaster();
/// Any player may ask. It takes effect when the service announces it.
void SetMaster(const RoomPlayerPtr& player);

/// Any player may ask. The lobby's lists show the change; the others in the room keep the flag they joined with.
void SetRoomVisible(bool visible);

/// These merge the changes by key. They can be read back at once, and every client ends with the values of the write
/// that reached the service last. Outside a room only the local player's can be set, and nobody is told.
void SetRoomProperties(const NetProperties& changes);
void SetPlayerProperties(const RoomPlayerPtr& player, const NetProperties& changes);
/// Sets a room property to `change(current)`, computing it again until no other write came between, so that
/// simultaneous increments all count. The result is readable once the service has accepted it.
void UpdateRoomProperty(std::string_view key, std::function<NetValue(const NetValue& current)> change);

// Networked objects. See network_view.h.

/// Creates an object on every client, later joiners too, from a template with a `NetworkView` on its root. It belongs
/// to the local player and goes when the player leaves. Absent, with a warning, outside a room.
Ref<SceneObject> Instantiate(
    std::string_view templateName, Vec3 position, Quat rotation, const std::vector<NetValue>& data = {});
/// The same for an object that belongs to the room and is controlled by whoever is master. Only the master may.
Ref<SceneObject> InstantiateForRoom(
    std::string_view templateName, Vec3 position, Quat rotation, const std::vector<NetValue>& data = {});
/// Destroys it on every client, here at the end of the frame. Only its owner and the master may; an object that was
/// not created over the network is simply destroyed.
void Destroy(Ref<SceneObject> object);

// Callback targets. While at least one exists, only they hear callbacks; otherwise every active object does.

void AddCallbackTarget(Ref<SceneObject> object);
void SetCallbackTargets(const std::vector<Ref<SceneObject>>& objects);
void ClearCallbackTargets();

} // namespace RoomClient
