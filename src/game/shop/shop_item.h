#pragma once

#include "game/shop/currency.h"

#include <memory>
#include <vector>

class Texture;

/// What a purchase is for.
enum class ItemType {
    NONE = 0,
    WEAPON = 1,
    ARMOR = 2,
    SKIN = 3,
    CUSTOM_SKIN = 4,
    EMOTION = 5,
    CONSUMABLE = 6,
    SUIT = 7,
    CHANGE_NAME = 8,
    UPGRADE = 9,
    CHAT_ITEMS = 10,
    VIP = 11,
    BR_EQUIP = 12,
    BR_BLUE_PRINT = 13,
    BR_GUN_SET = 14,
    CHEST = 15,
};

/// Something that the shop lists (see docs/shop.md).
class ShopItem {
public:
    virtual ~ShopItem() = default;

    /// The record with the item's name, picture and figures: for a consumable, that of what it is in a match.
    static std::string DetailsKeyOf(std::string_view key);
    /// The text of the record's "LocalizationKey" or "LocKey"; without one, the key itself.
    static std::string TitleOf(std::string_view key);
    /// The picture that the record's "Icon" names, else the one named like the key, in "Icons/" or outside. Null when
    /// there is none.
    static std::shared_ptr<Texture> IconOf(std::string_view key);

    std::shared_ptr<Texture> Icon() const;
    bool IsLegendary() const;

    int id = 0; ///< Its number in its catalogue.
    std::string ItemId; ///< Its game-data key.
    std::string SlotSortingName;
    std::string ShopCategory; ///< The page that lists it: a gun's slot, the part of the body...
    int OpenLevel = 0;
    std::string ResourcePath; ///< A picture to show in place of `IconOf`.
    ItemType Type = ItemType::NONE;
    Price price;
};

using ShopItemPtr = std::shared_ptr<ShopItem>;

namespace ItemLoader {

/// "Guns", "Armor", "Consumable", "Hero" (skins, suits and emotions) or "BattleRoyal"; none for another name. A list is
/// kept until `forcedLoad` reads it anew.
std::vector<ShopItemPtr> GetItemList(const std::string& categoryName, bool forcedLoad);
/// Null when no category has it.
ShopItemPtr Find(std::string_view key);

} // namespace ItemLoader
