/*
 * Builds the shop's lists from game data and answers questions about a single key. GetItemList
 * loads a category through LoadItems, which walks the sources table and has MakeItem turn each
 * record into a ShopItem; Find searches the kept lists. Titles, pictures and opening levels go
 * through DetailsKeyOf, so that a consumable can borrow them from the record it refers to.
 */
#include "game/shop/shop_item.h"

#include "game/battle_royale/equip/battle_royale_equip_data.h"
#include "game/battle_royale/gun_sets/gun_set_manager.h"
#include "game/core/config/game_data_readers.h"
#include "platform/base/numbers.h"
#include "platform/render/content/picture.h"
#include "platform/scene/world.h"
#include "platform/storage/game_data.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace {

// One game-data schema within a category. An empty pageField puts all of its items on the fixed
// page; otherwise each record names its own.
struct Source {
    std::string_view category, schema;
    ItemType type;
    std::string_view pageField, page; ///< The field that names the item's page, or else the page.
};

constexpr Source sources[] = {
    {"Guns", "PlayerGuns", ItemType::WEAPON, "Slot", ""},
    {"Armor", "Armor", ItemType::ARMOR, "Type", ""},
    {"Consumable", "Consumables", ItemType::CONSUMABLE, "type", ""},
    {"Hero", "Skins", ItemType::SKIN, "", "1"},
    {"Hero", "CustomSkins", ItemType::CUSTOM_SKIN, "", "1"},
    {"Hero", "Suits", ItemType::SUIT, "", "2"},
    {"Hero", "Emotions", ItemType::EMOTION, "", "3"},
};

/// "Suits3" is 3.
int NumberIn(std::string_view key)
{
    // Keeps the digits at the end. A key of digits alone is parsed whole, as npos plus 1 wraps to
    // 0, and a key that does not end in a digit leaves an empty text and gives 0.
    return TryParseInt(key.substr(key.find_last_not_of("0123456789") + 1)).value_or(0);
}

ShopItemPtr MakeItem(const GameRecord& record, const Source& source)
{
    const auto item = std::make_shared<ShopItem>();
    item->id = record.Has("ItemID") ? record.GetInt("ItemID") : NumberIn(record.key);
    item->ItemId = item->SlotSortingName = record.key;
    item->ShopCategory = source.pageField.empty() ? source.page : record.GetString(source.pageField);
    // The level comes from the record that DetailsKeyOf finds, the price from the item's own key.
    item->OpenLevel = PropManager::GDEGetInt(
        ShopItem::DetailsKeyOf(record.key), source.type == ItemType::ARMOR ? "Level" : "LevelToOpen");
    item->Type = source.type;
    item->price = Price::GetPrice(record.key);
    return item;
}

std::vector<ShopItemPtr> LoadItems(std::string_view category)
{
    std::vector<ShopItemPtr> items;
    // No row of the table has this category, so its items come from these two lists alone.
    if (category == "BattleRoyal") {
        items = BattleRoyale::BattleRoyaleEquipData::Instance().AllEquip();
        std::ranges::copy(BattleRoyale::GunSetManager::Instance().GetShopItemList(), std::back_inserter(items));
    }
    for (const Source& source : sources) {
        if (source.category != category)
            continue;
        for (const std::string& key : GameData::Keys(source.schema))
            items.push_back(MakeItem(*GameData::Find(key), source));
    }
    return items;
}

} // namespace

std::string ShopItem::DetailsKeyOf(std::string_view key)
{
    const GameRecord* record = GameData::Find(key);
    // The reference is followed one step, and only to a record that exists; otherwise the key
    // comes back as it was.
    const bool refers = record && record->schema == "Consumables" && GameData::Find(record->GetString("id"));
    return refers ? record->GetString("id") : std::string(key);
}

std::shared_ptr<Texture> ShopItem::Icon() const
{
    return ResourcePath.empty() ? IconOf(ItemId) : FindPicture(ResourcePath);
}

bool ShopItem::IsLegendary() const { return PropManager::GDEGetInt(ItemId, "Rank") == 1; }

std::string ShopItem::TitleOf(std::string_view key)
{
    const GameRecord* record = GameData::Find(DetailsKeyOf(key));
    for (const char* field : {"LocalizationKey", "LocKey"}) {
        if (record && record->Has(field))
            return Texts::Get(record->GetString(field));
    }
    return std::string(key);
}

std::shared_ptr<Texture> ShopItem::IconOf(std::string_view key)
{
    const GameRecord* record = GameData::Find(key);
    // An "Icon" field decides alone. Only without it are the names below tried in turn.
    if (record && record->Has("Icon"))
        return FindPicture(record->GetString("Icon"));
    for (const std::string& name : {"Icons/" + std::string(key), "Icons/" + DetailsKeyOf(key), DetailsKeyOf(key)}) {
        if (std::shared_ptr<Texture> icon = FindPicture(name))
            return icon;
    }
    return nullptr;
}

std::vector<ShopItemPtr> ItemLoader::GetItemList(const std::string& categoryName, bool forcedLoad)
{
    // Goes with the world, as the game data that it is read from.
    struct Kept final : System {
        std::map<std::string, std::vector<ShopItemPtr>> lists;
    };
    // A reference, so the assignment below fills the kept list. An empty list is read again on
    // each call, as it looks the same as one not yet loaded. Callers get a copy of the list that
    // shares its items.
    std::vector<ShopItemPtr>& items = World::Use<Kept>().lists[categoryName];
    if (forcedLoad || items.empty())
        items = LoadItems(categoryName);
    return items;
}

ShopItemPtr ItemLoader::Find(std::string_view key)
{
    for (const char* category : {"Guns", "Armor", "Consumable", "Hero", "BattleRoyal"}) {
        const std::vector<ShopItemPtr> items = GetItemList(category, false);
        const auto found = std::ranges::find(items, key, &ShopItem::ItemId);
        if (found != items.end())
            return *found;
    }
    return nullptr;
}
