#pragma once

#include "game/shop/currency.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Texture;

namespace MapCraft {

namespace Constants {
inline constexpr char PREFIX_NAME[] = "BuildElement_"; ///< Game-data key of an element, then its id.
inline constexpr char PREFIX_INGAME_NAME[] = "BuildInGameElement_"; ///< Template and object of an in-match element.
inline constexpr char PATH_INGAME[] = "BuildInGameElements/";
inline constexpr char PREFIX_PREFS_SELECTED[] = "SelectedElement_"; ///< The chosen element of a build slot.
inline constexpr char SCHEMA[] = "BuildElements";
inline constexpr char ICON_BUNDLE[] = "buildelicons";
inline constexpr int BUILD_IN_GAME_SLOT_COUNT = 5;
inline constexpr int INFINITE_CATEGORY = 0; ///< In-match elements: owned once, used without limit.
} // namespace Constants

enum class BuildElementSet : std::uint8_t { WOOD, STONE, CITY };

/// One build module: an editor block or an in-match element.
struct BlocksParamsItem {
    std::string key; ///< "BuildElement_" + id.
    int id = 0;
    int hp = 0;
    int category = 0;
    int slot = 0; ///< 0 to 4, for in-match elements.
    Price price;
    BuildElementSet set = BuildElementSet::WOOD;

    bool IsInfiniteCount() const { return category == Constants::INFINITE_CATEGORY; }
    /// Null when the icon bundle has no picture.
    std::shared_ptr<Texture> GetTexture() const;
};

/// Every item of the schema "BuildElements", in the data's order, read once.
class BlocksParamsData {
public:
    static const std::vector<BlocksParamsItem>& Items();
    /// The first item with that id, or null.
    static const BlocksParamsItem* GetItem(int elementId);
    /// Reads the game data again; for tests that define their own items.
    static void Reload();
};

} // namespace MapCraft
