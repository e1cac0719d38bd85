#pragma once

#include "platform/storage/game_data.h"

#include <memory>

/// Something that the shop lists.
// TODO(shop): everything else.
class ShopItem {
public:
    virtual ~ShopItem() = default;

    std::string ItemId; ///< Its game-data key.
    std::string ShopCategory;
};

namespace ItemLoader {

// TODO(shop): the other categories, the items' own classes, and keeping the lists.
inline std::vector<std::shared_ptr<ShopItem>> GetItemList(const std::string& categoryName, bool forcedLoad)
{
    const std::map<std::string, std::string> schemas{
        {"Guns", "PlayerGuns"}, {"Armor", "Armor"}, {"Consumable", "Consumables"}};
    std::vector<std::shared_ptr<ShopItem>> items;
    for (const std::string& key : GameData::Keys(schemas.at(categoryName)))
        items.emplace_back(std::make_shared<ShopItem>())->ItemId = key;
    return items;
}

} // namespace ItemLoader
