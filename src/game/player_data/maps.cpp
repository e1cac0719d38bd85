/*
 * Answers which maps a player can choose and what their properties are, and keeps the player's own
 * map. The built-in maps come from a table that is read from the game data once per world, while
 * the own map is downloaded into a slot that outlives worlds until Forget. GetMapsAvailable joins
 * the two: it filters the table by mode and level, then adds the own map if that has already
 * arrived. Nothing there starts a download, so GetUserMaps has to run first.
 */
#include "game/player_data/maps.h"

#include "game/core/game_mode.h"
#include "game/core/time/date_manager.h"
#include "game/core/util/texture_helpers.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/player_data/content.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

#include <algorithm>

using namespace Tessarin::Gorvash::Legacy;

namespace DataTransfer::Maps {
namespace {

struct Entry {
    std::string key;
    MapData map;
};

// Left out only of the list for mode 0. A specific mode still offers them if their "Modes" name
// it.
constexpr std::string_view _dontCreateMapBlocks[] = {"Mission1", "BattleRoyale1"};

MapData Read(const GameRecord& record)
{
    std::vector<int> modes;
    // "1,3" becomes {1, 3}; empty parts are dropped, so an empty text gives a map without modes.
    for (const std::string& mode : SplitNonEmpty(record.GetString("Modes"), ','))
        modes.push_back(ParseInt(mode));
    // Filled by position, so the order must match the fields of MapData. Two neighbouring numbers
    // that change places would still compile.
    return {record.GetString("LocalizationKey"), modes, record.GetFloat("Height"), record.GetInt("MapLevel"),
        record.GetInt("MaxPlayers"), record.GetFloat("MinimapScale"), record.GetString("MinimapOffset"),
        record.GetInt("MinimapSize")};
}

std::vector<Entry> ReadTable()
{
    std::vector<Entry> table;
    for (const std::string& key : GameData::Keys("Maps"))
        table.push_back({key, Read(*GameData::Find(key))});
    return table;
}

std::vector<Entry>& Table()
{
    // Goes with the world, as the game data that it is read from.
    struct Cache final : System {
        std::vector<Entry> table = ReadTable();
    };
    return World::Use<Cache>().table;
}

bool IsOffered(const Entry& entry, int mode)
{
    // Negative modes are offline and skip the level check. Take a map of level 5 with modes -1 and
    // 2: a level 3 player gets it in mode -1 but not in mode 2 or 0, and a level 5 player gets it
    // in all three unless its key is blocked for mode 0.
    const bool isOffline = mode < 0;
    if (!isOffline && Preferences::GetInt(content::Level) < entry.map.Level)
        return false;
    return mode == 0 ? std::ranges::count(_dontCreateMapBlocks, entry.key) == 0
                     : std::ranges::count(entry.map.Modes, mode) > 0;
}

} // namespace

// Replaces the table's contents, so a reference obtained from Get must not be kept across this
// call.
void GetMaps() { Table() = ReadTable(); }
bool MapExistInGDE(std::string_view key) { return std::ranges::count(Table(), key, &Entry::key) > 0; }

const MapData& Get(std::string_view key)
{
    // Stands in for unknown names, so callers need no null check. Its Height is -10, the default
    // of MapData, and its other numbers are 0.
    static const MapData unknown;
    const auto found = std::ranges::find(Table(), key, &Entry::key);
    return found == Table().end() ? unknown : found->map;
}

std::vector<std::string> GetMapsAvailable(int mode)
{
    std::vector<std::string> keys;
    for (const Entry& entry : Table()) {
        if (IsOffered(entry, mode))
            keys.push_back(entry.key);
    }
    // The own map suits a team battle as it is, but a capture mode only if a capture point was
    // built into it.
    const bool suitsOwnMap = mode == static_cast<int>(GameMode::TeamBattle)
        || (mode == static_cast<int>(GameMode::CapturePoint) && UserMapHaveCapturePoint());
    // The last test avoids a second entry when the game data itself lists "Builder" for the mode.
    if (suitsOwnMap && UserMaps::GetMapData(1) && std::ranges::count(keys, "Builder") == 0)
        keys.push_back("Builder");
    return keys;
}

bool UserMapHaveCapturePoint()
{
    const UserMaps::MapPointer map = UserMaps::GetMapData(1);
    return map && std::ranges::count(map->spec, SpecialPoint::CapturePoint, &SpecialPosition::Point) > 0;
}

float GetHeight(std::string_view key) { return Get(key).Height; }
std::string GetLocalizedName(std::string_view key) { return Texts::Get(Get(key).LocalizationKey); }
int GetMaxPlayers(std::string_view key) { return Get(key).MaxPlayers; }
float GetMinimapScale(std::string_view key) { return Get(key).MinimapScale; }
std::string GetMinimapOffset(std::string_view key) { return Get(key).MinimapOffset; }
int GetMinimapSize(std::string_view key) { return Get(key).MinimapSize; }

} // namespace DataTransfer::Maps

namespace DataTransfer::UserMaps {
namespace {

struct Slot {
    std::string raw;
    MapPointer map;
};

/// By slot number; none before the first load begins.
std::map<int, Slot> slots;
// Tells an empty slot after an answer from one that is still waiting or whose download failed.
bool isLoaded = false;

// Pictures are kept in preferences under this name, apart from the slots, so Forget does not
// remove them.
std::string PreviewKey(int n) { return "BuildedMapPreview_" + ToText(n); }

} // namespace

void Forget()
{
    slots.clear();
    isLoaded = false;
}

Routine GetUserMaps()
{
    // Creates the slot before the wait. Until the answer comes, GetMapData returns null, and
    // UpdateMapData sees that a load has begun and starts no second one.
    slots[1] = {};
    const auto call = DAL::Gorvash::Legacy::MapCraftAPI::LoadMap(1);
    co_await call;
    if (!call.Succeeded())
        co_return;
    // An answer without a map leaves the slot empty but still counts as loaded. With a map, the
    // slot gets its own copy, which does not depend on the call's data.
    if (call.Data()->Map())
        GetUserMaps(call.Data()->data, std::make_shared<BuildedMapData>(*call.Data()->Map()));
    isLoaded = true;
}

void GetUserMaps(std::string rawData, MapPointer map)
{
    slots[1] = {rawData, rawData.empty() ? nullptr : map};
    isLoaded = true;
}

bool IsLoaded() { return isLoaded; }

void UpdateMapData(int n, MapPointer data, const Texture& preview)
{
    // The given map and picture are not kept in this case; the slot is filled from the server
    // instead.
    if (slots.empty()) {
        DateManager::Instance()->Run(GetUserMaps());
        return;
    }
    // Throws for a slot that does not exist, and the loads create only slot 1. The map goes into
    // memory only, while the picture goes into preferences.
    slots.at(n) = {data->ToString(), data};
    Preferences::SetString(PreviewKey(n), PropManager::ConvertTextureToString(preview));
}

MapPointer GetMapData(int n) { return slots.contains(n) ? slots.at(n).map : nullptr; }
std::string GetMapRawData(int n) { return slots.contains(n) ? slots.at(n).raw : ""; }

std::shared_ptr<Texture> GetMapPreview(int n)
{
    if (std::shared_ptr<Texture> preview = PropManager::ConverStringToTexture(Preferences::GetString(PreviewKey(n))))
        return preview;
    // One black pixel, so the caller gets a texture in any case. HasMapPreview tells whether there
    // is a real picture.
    const Pixel black[] = {{0, 0, 0}};
    return std::make_shared<Texture>(1, 1, black);
}

bool HasMapPreview(int n)
{
    return PropManager::ConverStringToTexture(Preferences::GetString(PreviewKey(n))) != nullptr;
}

} // namespace DataTransfer::UserMaps
