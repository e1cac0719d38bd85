/*
 * Picks the text that explains an item, taking the first source that has one: its armour bonus and
 * set, its own description key, its perk, or a general text for its type. An armour piece ends the
 * search even if its text comes out empty.
 */
#include "game/shop/menu/item_description.h"

#include "game/character/armor/armor_controller.h"
#include "game/combat/perks/perk.h"
#include "game/shop/shop_item.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/storage/game_data.h"
#include "platform/storage/texts.h"

namespace {

std::string DescribeArmor(const ArmorItem& piece)
{
    std::string text;
    // The coefficient is a fraction: 0.15 is written as +15%. The line ends in a break because the
    // set's text may follow it.
    if (!piece.keyBonus.empty())
        text = fmt::format("[8FEB3E]{} +{}%[-]\n", Texts::Get(piece.keyBonus), RoundToInt(piece.bonusCoeff * 100));
    const ArmorSetItem* set = ArmorSetItem::Find(piece.setName);
    if (!set)
        return text;
    const ItemPerks::Perk perk(set->perkType);
    return text
        + Texts::Format("shop.about.set", set->countForHalfBonus, set->countForFullBonus, perk.GetLocalizedTitle(),
            perk.GetLocalizedDescription());
}

} // namespace

std::string DescribeItem(const ShopItem& item)
{
    if (const std::shared_ptr<ArmorItem> piece = ArmorSystem::ArmorController::Find(item.ItemId))
        return DescribeArmor(*piece);
    const GameRecord* record = GameData::Find(ShopItem::DetailsKeyOf(item.ItemId));
    if (record && record->Has("DescriptionKey"))
        return Texts::Get(record->GetString("DescriptionKey"));
    // A "Perk" of 0 means that the item has none, so the number is tested before it becomes a perk
    // type.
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
