#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RoomInfo;
struct RoomPlayer;
class SceneObject;
template <class T>
class Ref;
using RoomPlayerPtr = std::shared_ptr<const RoomPlayer>;

// The shared properties of players and rooms (their names are in match/photon_keys.h). Peers write them, so a missing
// player, room or key, and a value of another kind, all read as 0, false or the empty text.

namespace PropManager {

int GetPlayerInt(const RoomPlayerPtr& player, std::string_view propName);
bool GetPlayerBool(const RoomPlayerPtr& player, std::string_view propName);
/// Nothing when the player has no such text; the empty text when there is no player.
std::optional<std::string> GetPlayerString(const RoomPlayerPtr& player, std::string_view propName);
bool IsPlayerInMyTeam(const RoomPlayerPtr& player);

// Any client may write any player's properties.
void SetPlayerInt(const RoomPlayerPtr& player, std::string_view propName, int propValue);
void SetPlayerBool(const RoomPlayerPtr& player, std::string_view propName, bool propValue);
void SetPlayerString(const RoomPlayerPtr& player, std::string_view propName, std::string propValue);

// Of a room from the lobby's list, or else of the current room.
int GetRoomInt(std::string_view propName, const RoomInfo* room = nullptr);
bool GetRoomBool(std::string_view propName, const RoomInfo* room = nullptr);
std::string GetRoomString(std::string_view propName, const RoomInfo* room = nullptr);
/// Converts any number.
std::int64_t GetRoomLong(std::string_view propName, const RoomInfo* room = nullptr);
/// Converts any number.
double GetRoomDouble(std::string_view propName, const RoomInfo* room = nullptr);

// Of the current room; nothing happens outside one, or with `onlyMaster` on a client that is not its master.
void SetRoomInt(std::string_view propName, int propValue, bool onlyMaster = false);
void SetRoomBool(std::string_view propName, bool propValue, bool onlyMaster = false);
void SetRoomLong(std::string_view propName, std::int64_t propValue, bool onlyMaster = false);
void SetRoomDouble(std::string_view propName, double propValue, bool onlyMaster = false);
void SetRoomString(std::string_view propName, std::string propValue, bool onlyMaster = false);
/// All in one message.
void SetRoomStrings(const std::vector<std::string>& keys, const std::vector<std::string>& values);

/// Makes the object's components receive the room client's callbacks.
void AddToPhotonMessageList(const Ref<SceneObject>& object);

} // namespace PropManager
