#include "game/builder/editor/element_catalog.h"

#include "game/core/config/game_data_readers.h"
#include "platform/storage/game_data.h"

#include <algorithm>

namespace ElementCatalog {

std::optional<int> Category(std::string_view name)
{
    const std::vector<std::string> keys = GameData::Keys("BuildElements");
    if (std::ranges::find(keys, name) == keys.end())
        return std::nullopt;
    return PropManager::GDEGetInt(name, "Category");
}

bool IsUnlimited(std::string_view name) { return Category(name) == 0; }

} // namespace ElementCatalog
