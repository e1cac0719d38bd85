#pragma once

#include "platform/scene/routine.h"

#include <string>
#include <vector>

class Texture;

namespace Tessarin::Gorvash::Legacy {
struct BuildedMapData;
}

/// The built-in maps of the game data, by scene name. A name that is not in the table reads as zero and empty values.
namespace DataTransfer::Maps {

struct MapData {
    std::string LocalizationKey;
    std::vector<int> Modes;
    float Height = -10; ///< Whoever falls below this is lost.
    int Level = 0; ///< That a player needs.
    int MaxPlayers = 0;
    float MinimapScale = 0;
    std::string MinimapOffset;
    int MinimapSize = 0;
};

/// Reads the table anew from the game data.
void GetMaps();
bool MapExistInGDE(std::string_view key);
const MapData& Get(std::string_view key);

/// What the player may choose in that mode, with "Builder" last for the own map. Mode 0 stands for any online mode.
std::vector<std::string> GetMapsAvailable(int mode);
bool UserMapHaveCapturePoint();

float GetHeight(std::string_view key);
std::string GetLocalizedName(std::string_view key);
int GetMaxPlayers(std::string_view key);
float GetMinimapScale(std::string_view key);
std::string GetMinimapOffset(std::string_view key);
int GetMinimapSize(std::string_view key);

} // namespace DataTransfer::Maps

/// The player's own built map as the server holds it. Slots count from 1.
namespace DataTransfer::UserMaps {

using MapPointer = std::shared_ptr<Tessarin::Gorvash::Legacy::BuildedMapData>;

inline constexpr int USER_MAPS_COUNT = 1;

/// Downloads it. After a failure the slot is empty.
Routine GetUserMaps();
/// A download has been answered, so an empty slot really holds no map.
bool IsLoaded();
/// Takes one that somebody else downloaded. `map` is ignored when `rawData` is empty.
void GetUserMaps(std::string rawData, MapPointer map);
/// After the editor has saved. Before any load this only starts one.
void UpdateMapData(int n, MapPointer data, const Texture& preview);

/// Null, or empty, for an empty slot.
MapPointer GetMapData(int n);
std::string GetMapRawData(int n);
/// Black when there is none.
std::shared_ptr<Texture> GetMapPreview(int n);
/// The editor has taken a picture of the map.
bool HasMapPreview(int n);
/// Drops what was downloaded, as before the first load.
void Forget();

} // namespace DataTransfer::UserMaps
