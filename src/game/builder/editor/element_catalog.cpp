/*
 * Turns an element name into its catalogue entry by parsing the id after the prefix, and answers
 * both public questions from that one lookup.
 */
#include "game/builder/editor/element_catalog.h"

#include "game/builder/modules/blocks_params.h"
#include "platform/base/numbers.h"

namespace ElementCatalog {
namespace {

const MapCraft::BlocksParamsItem* Find(std::string_view name)
{
    if (!name.starts_with(MapCraft::Constants::PREFIX_NAME))
        return nullptr;
    const std::optional<int> id = TryParseInt(name.substr(std::string_view(MapCraft::Constants::PREFIX_NAME).size()));
    const MapCraft::BlocksParamsItem* item = id ? MapCraft::BlocksParamsData::GetItem(*id) : nullptr;
    // The id alone is not enough: the whole name must equal the entry's key, so another spelling
    // of the same number finds nothing.
    return item && item->key == name ? item : nullptr;
}

} // namespace

std::optional<int> Category(std::string_view name)
{
    const MapCraft::BlocksParamsItem* item = Find(name);
    return item ? std::optional(item->category) : std::nullopt;
}

bool IsUnlimited(std::string_view name)
{
    const MapCraft::BlocksParamsItem* item = Find(name);
    return item && item->IsInfiniteCount();
}

} // namespace ElementCatalog
