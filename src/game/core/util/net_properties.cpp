/*
 * Reads and writes the key-value properties that players and rooms share through RoomClient. Reads
 * go through PlayerValue or RoomValue, which turn a missing player, room or connection into one
 * empty value that the typed getters then convert or replace with a default. Single writes go
 * through WritePlayer or WriteRoom, while SetRoomStrings hands RoomClient several keys directly.
 * Nothing is cached here, so each read looks at the properties afresh.
 */
#include "game/core/util/net_properties.h"

#include "game/core/global_variables.h"
#include "game/match/photon_keys.h"
#include "platform/realtime/room_client.h"

namespace PropManager {
namespace {

// The two lookups below return references, so their empty result must outlive the call.
const NetValue none;

const NetValue& PlayerValue(const RoomPlayerPtr& player, std::string_view key)
{
    return player ? player->properties.Find(key) : none;
}

const NetValue& RoomValue(std::string_view key, const RoomInfo* room)
{
    // Without a room from the caller the joined one is used, and that may be null.
    if (!room)
        room = RoomClient::CurrentRoom();
    // The connection counts for a passed room too: once offline, a listed room reads as empty.
    return room && RoomClient::IsConnected() ? room->properties.Find(key) : none;
}

void WritePlayer(const RoomPlayerPtr& player, std::string_view key, const NetValue& value)
{
    if (player)
        RoomClient::SetPlayerProperties(player, {{std::string(key), value}});
}

void WriteRoom(std::string_view key, const NetValue& value, bool onlyMaster)
{
    if (!onlyMaster || RoomClient::IsMaster())
        RoomClient::SetRoomProperties({{std::string(key), value}});
}

} // namespace

int GetPlayerInt(const RoomPlayerPtr& player, std::string_view propName)
{
    return PlayerValue(player, propName).As<int>().value_or(0);
}

bool GetPlayerBool(const RoomPlayerPtr& player, std::string_view propName)
{
    return PlayerValue(player, propName).As<bool>().value_or(false);
}

std::optional<std::string> GetPlayerString(const RoomPlayerPtr& player, std::string_view propName)
{
    // No player or no name gives the empty text, while a key that is absent or holds another type
    // gives nullopt, so callers can tell the two cases apart.
    if (!player || propName.empty())
        return "";
    return PlayerValue(player, propName).As<std::string>();
}

bool IsPlayerInMyTeam(const RoomPlayerPtr& player)
{
    // A player without the property reads as 0 and so matches just while myTeam is 0.
    return GetPlayerInt(player, PhotonKeys::PLAYER_TEAM) == GlobalVariables::myTeam;
}

void SetPlayerInt(const RoomPlayerPtr& player, std::string_view propName, int propValue)
{
    WritePlayer(player, propName, propValue);
}

void SetPlayerBool(const RoomPlayerPtr& player, std::string_view propName, bool propValue)
{
    WritePlayer(player, propName, propValue);
}

void SetPlayerString(const RoomPlayerPtr& player, std::string_view propName, std::string propValue)
{
    WritePlayer(player, propName, propValue);
}

int GetRoomInt(std::string_view propName, const RoomInfo* room)
{
    return RoomValue(propName, room).As<int>().value_or(0);
}

bool GetRoomBool(std::string_view propName, const RoomInfo* room)
{
    return RoomValue(propName, room).As<bool>().value_or(false);
}

std::string GetRoomString(std::string_view propName, const RoomInfo* room)
{
    return RoomValue(propName, room).As<std::string>().value_or("");
}

std::int64_t GetRoomLong(std::string_view propName, const RoomInfo* room)
{
    // Converts instead of asking for one exact type, so a number stored as int is read too.
    return RoomValue(propName, room).ToInt64().value_or(0);
}

double GetRoomDouble(std::string_view propName, const RoomInfo* room)
{
    return RoomValue(propName, room).ToDouble().value_or(0);
}

void SetRoomInt(std::string_view propName, int propValue, bool onlyMaster)
{
    WriteRoom(propName, propValue, onlyMaster);
}
void SetRoomBool(std::string_view propName, bool propValue, bool onlyMaster)
{
    WriteRoom(propName, propValue, onlyMaster);
}

void SetRoomLong(std::string_view propName, std::int64_t propValue, bool onlyMaster)
{
    WriteRoom(propName, propValue, onlyMaster);
}

void SetRoomDouble(std::string_view propName, double propValue, bool onlyMaster)
{
    WriteRoom(propName, propValue, onlyMaster);
}

void SetRoomString(std::string_view propName, std::string propValue, bool onlyMaster)
{
    WriteRoom(propName, propValue, onlyMaster);
}

void SetRoomStrings(const std::vector<std::string>& keys, const std::vector<std::string>& values)
{
    NetProperties changes;
    // at() throws for a key without a value: with three keys and two values it fails at i = 2,
    // before anything is sent.
    for (std::size_t i = 0; i < keys.size(); ++i)
        changes.Set(keys[i], values.at(i));
    RoomClient::SetRoomProperties(changes);
}

void AddToPhotonMessageList(const Ref<SceneObject>& object) { RoomClient::AddCallbackTarget(object); }

} // namespace PropManager
