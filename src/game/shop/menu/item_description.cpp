#include "game/shop/menu/item_description.h"

#include "game/combat/perks/perk.h"
#include "game/shop/shop_item.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/storage/game_data.h"
#include "platform/storage/texts.h"

std::string DescribeItem(const ShopItem& item)
{
    const GameRecord* record = GameData::Find(ShopItem::DetailsKeyOf(item.ItemId));
    if (record && record->Has("DescriptionKey"))
        return Texts::Get(record->GetString("DescriptionKey"));
    if (record && record->GetInt("Perk") != 0) {
        const ItemPerks::Perk perk(static_cast<ItemPerks::Perk::Type>(record->GetInt("Perk")));
        return fmt::format("[FFD84A]{}:[-] {}", perk.GetLocalizedTitle(), perk.GetLocalizedDescription());
    }
    switch (item.Type) {
    case ItemType::SKIN:
    case ItemType::CUSTOM_SKIN:
    case ItemType::SUIT:
    case ItemType::EMOTION:
    case ItemType::CONSUMABLE: return Texts::Get("shop.about." + EnumName(item.Type));
    default: return {};
    }
}
