/*
 * Turns the game-data records of the build modules into one list that is read once and then
 * shared. Items fills the cache through Read, and GetItem searches the same list. Pointers into it
 * stay valid only until Reload empties the cache.
 */
#include "game/builder/modules/blocks_params.h"

#include "game/core/assets/asset_bundles_loader.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/scene/world.h"
#include "platform/storage/game_data.h"

namespace MapCraft {
namespace {

/// Read from the game data at the first use in a world.
std::optional<std::vector<BlocksParamsItem>>& Cached()
{
    struct Held final : System {
        std::optional<std::vector<BlocksParamsItem>> items;
    };
    return World::Use<Held>().items;
}

BlocksParamsItem Read(const std::string& key)
{
    // The key must exist in the data, as the result is dereferenced; Items passes only listed
    // keys.
    const GameRecord& record = *GameData::Find(key);
    BlocksParamsItem item{.key = key};
    const std::size_t underscore = key.find('_');
    // "BuildElement_12" gives 12; a key without an underscore, or without a number after it, gives
    // 0.
    item.id = underscore == std::string::npos ? 0 : TryParseInt(key.substr(underscore + 1)).value_or(0);
    item.hp = record.GetInt("HP");
    item.category = record.GetInt("Category");
    item.slot = record.GetInt("Slot");
    item.price = Price::GetPrice(key);
    // An empty set keeps the default, WOOD.
    if (const std::string& set = record.GetString("Set"); !set.empty())
        item.set = static_cast<BuildElementSet>(EnumTable::Of<BuildElementSet>().Parse(set));
    return item;
}

} // namespace

std::shared_ptr<Texture> BlocksParamsItem::GetTexture() const
{
    return AssetBundles::AssetBundlesLoader::LoadTextureFromBundle(Constants::ICON_BUNDLE, key);
}

const std::vector<BlocksParamsItem>& BlocksParamsData::Items()
{
    std::optional<std::vector<BlocksParamsItem>>& items = Cached();
    if (!items) {
        // The cache counts as filled even when the schema has no keys, so an empty list is not
        // read again.
        items.emplace();
        for (const std::string& key : GameData::Keys(Constants::SCHEMA))
            items->push_back(Read(key));
    }
    return *items;
}

const BlocksParamsItem* BlocksParamsData::GetItem(int elementId)
{
    for (const BlocksParamsItem& item : Items()) {
        if (item.id == elementId)
            return &item;
    }
    return nullptr;
}

void BlocksParamsData::Reload() { Cached().reset(); }

} // namespace MapCraft
