/*
 * Turns a prize type and key into a grant, a title, a picture or an answer about ownership.
 * CurrencyOf separates currencies from items, and KeyOf maps the loose names of consumables to
 * game-data keys. A grant goes either to GrantCurrency or through GrantItem to the store of its
 * kind, and analytics hear of it once it has succeeded.
 */
#include "game/rewards/prize_manager.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/print_packs/battle_royale_bank_item.h"
#include "game/builder/modules/blocks_params.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/player_data/items/user_craft_items.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/sales/user_item_sale.h"
#include "game/shop/shop_goods.h"
#include "game/shop/shop_purchase_manager.h"
#include "game/ui/menus/menu_events.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/render/content/picture.h"
#include "platform/sdk/device.h"
#include "platform/storage/game_data.h"
#include "platform/storage/texts.h"

namespace PrizeManager {
namespace {

// Null means that the prize is an item, which is how the callers choose their branch. The pointer
// leads to the shared currency object, so crediting it changes the real balance.
Currency* CurrencyOf(PrizeType type, const std::string& itemId)
{
    Currency& currency = type == PrizeType::ROYALE_TAG ? Currency::RoyaleTags : Currency::Get(type, itemId);
    return currency == Currency::Free ? nullptr : &currency;
}

bool IsConsumable(PrizeType type)
{
    return type == PrizeType::GRENADE || type == PrizeType::HEALTH || type == PrizeType::CONSUMABLE;
}

/// A grenade or health pack may be named by what it is in battle. One that names no item is the plain one.
std::string KeyOf(PrizeType type, const std::string& itemId)
{
    if (!IsConsumable(type))
        return itemId;
    // The battle names are tried first, so they win over a game-data key of the same spelling.
    for (const std::string& key : GameData::Keys("Consumables")) {
        if (ShopItem::DetailsKeyOf(key) == itemId)
            return key;
    }
    if (GameData::Find(itemId))
        return itemId;
    // A bare number is taken as the item's number: "7" becomes "Consumable_7". Whether that item
    // exists is left to the later lookup.
    if (const std::optional<int> number = TryParseInt(itemId))
        return fmt::format("Consumable_{}", *number);
    return type == PrizeType::HEALTH ? "Consumable_2" : "Consumable_1";
}

bool GrantCurrency(Currency& currency, int amount, CurrencyLogCategory category)
{
    // Refusing zero and negative amounts keeps a grant from ever lowering the balance, and the
    // false travels back through GetReward.
    if (amount <= 0)
        return false;
    currency.Credit(amount);
    if (category != CurrencyLogCategory::PRIZE_MANAGER)
        LogCurrency::Write(amount, category, currency);
    return true;
}

/// The build module of a key "BuildElement_" + id; null for any other key.
const MapCraft::BlocksParamsItem* BuildElementOf(const std::string& key)
{
    for (const MapCraft::BlocksParamsItem& item : MapCraft::BlocksParamsData::Items()) {
        if (item.key == key)
            return &item;
    }
    return nullptr;
}

bool GrantBuildElement(const std::string& key, int amount)
{
    using namespace DataTransfer::AuthoriData;
    const MapCraft::BlocksParamsItem* element = BuildElementOf(key);
    if (!element)
        return false;
    // The amount must change before the save, which is given the id alone and not the new amount.
    UserCraftItems::ChangeAmount(element->id, amount);
    UserCraftItems::SaveItemsToDB({element->id});
    return true;
}

bool GrantPrintPack(const std::string& key)
{
    if (!GameData::Find(key))
        return false;
    BattleRoyale::BattleRoyaleBankItem::Setup(key).ApplyReward();
    return true;
}

/// Prints of the battle-royale item of that name.
bool GrantPrints(const std::string& key, int amount)
{
    const BattleRoyale::ItemPtr item = BattleRoyale::BlueprintController::Instance().FindItem(key);
    if (!item)
        return false;
    // Each call yields a single print, so an amount of 3 takes three calls.
    for (int print = 0; print < amount; ++print)
        item->GetOnePrint();
    return true;
}

bool GrantItem(PrizeType type, const std::string& key, int amount, CurrencyLogCategory category)
{
    // These three kinds have stores of their own and are settled before the shop lookup, so a key
    // that ItemLoader does not know cannot stop them.
    if (type == PrizeType::BR_PRINT_PACK)
        return GrantPrintPack(key);
    if (type == PrizeType::BR_PRINT)
        return GrantPrints(key, amount);
    if (type == PrizeType::BUILD_ELEMENT)
        return GrantBuildElement(key, amount);
    const ShopItemPtr item = ItemLoader::Find(key);
    // Offers and NONE are refused here even when the key names a real item.
    if (!item || type == PrizeType::OFFER_GUN || type == PrizeType::OFFER_ARMOR || type == PrizeType::NONE)
        return false;
    // An upgrade is applied to the item once, whatever the amount, and skips the shop event below.
    if (type == PrizeType::UPGRADE)
        return ShopGoods::GrantUpgrade(*item);
    if (!ShopGoods::Grant(*item, amount, category == CurrencyLogCategory::CHEST))
        return false;
    Events::OnResetShopCharacter();
    return true;
}

} // namespace

bool GetReward(PrizeType type, const std::string& itemId, int amount, CurrencyLogCategory category, bool)
{
    if (!Device::IsNetworkReachable())
        return false;
    Currency* currency = CurrencyOf(type, itemId);
    // Items are granted at least once but currencies are not: an amount of 0 still gives one skin,
    // yet no gold. KeyOf is applied on the item side alone, so a currency keeps the id it came
    // with.
    const bool granted = currency ? GrantCurrency(*currency, amount, category)
                                  : GrantItem(type, KeyOf(type, itemId), std::max(amount, 1), category);
    // Analytics get the id as the caller wrote it, not the key that KeyOf found.
    if (granted)
        AnalyticsManager::EventItemGet(itemId, category);
    return granted;
}

bool CheckWeHaveThis(PrizeType type, const std::string& itemId)
{
    // These can be held in any number, so owning some never counts as having the prize already.
    if (CurrencyOf(type, itemId) || IsConsumable(type) || type == PrizeType::UPGRADE)
        return false;
    const bool isOffer = type == PrizeType::OFFER_GUN || type == PrizeType::OFFER_ARMOR;
    // A rented offer counts as owned. Without a rent, an offer still goes through the ordinary
    // ownership check below.
    if (isOffer && ItemSale::UserItemSale::Instance().GetRent(itemId))
        return true;
    const ShopItemPtr item = ItemLoader::Find(itemId);
    return item && ShopGoods::IsOwned(*item);
}

PrizeType GetItemType(std::string_view itemName)
{
    // The battle-royale schemas of guns and armour share the types of the ordinary ones, and every
    // consumable comes out as GRENADE, health packs included. The keys are views of string
    // literals, so they outlive the map.
    static const std::map<std::string_view, PrizeType> bySchema{{"Consumables", PrizeType::GRENADE},
        {"PlayerGuns", PrizeType::GUN}, {"BR_Guns", PrizeType::GUN}, {"Armor", PrizeType::ARMOR},
        {"BR_Armor", PrizeType::ARMOR}, {"Skins", PrizeType::SKIN}, {"Emotions", PrizeType::EMOTION},
        {"Suits", PrizeType::SUIT}, {"BR_GunSets", PrizeType::BR_GUN_SET}};
    const GameRecord* record = GameData::Find(itemName);
    if (!record)
        return PrizeType::NONE;
    if (bySchema.contains(record->schema))
        return bySchema.at(record->schema);
    // Records of other schemas are told apart by their slot: "Fliers" are parachutes, "Lines" are
    // trails, and anything else is NONE.
    if (record->GetString("Slot") == "Fliers")
        return PrizeType::FLY_PARASHUTE;
    return record->GetString("Slot") == "Lines" ? PrizeType::FLY_TRAIL : PrizeType::NONE;
}

std::string GetLocalizedTitle(PrizeType type, int count, const std::string& itemId)
{
    if (CurrencyOf(type, itemId)) {
        const std::string name = Texts::Get(fmt::format("prize.{}", EnumName(type)));
        return count < 1 ? name : fmt::format("{} {}", count, name);
    }
    // A build module is named by its own key, as the workshop names it.
    const std::string name = type == PrizeType::BUILD_ELEMENT && Texts::Has(itemId)
        ? Texts::Get(itemId)
        : ShopItem::TitleOf(KeyOf(type, itemId));
    // A single build module goes without a number, while consumables and prints show even "x1".
    // Other items never show one: a count of 5 leaves a gun's title unchanged.
    const bool counted = type == PrizeType::BUILD_ELEMENT
        ? count >= 2
        : count >= 1 && (IsConsumable(type) || type == PrizeType::BR_PRINT);
    return counted ? fmt::format("{} x{}", name, count) : name;
}

std::shared_ptr<Texture> GetTexture(PrizeType type, const std::string& itemId, const std::string& forceAnotherTexture)
{
    // A forced picture beats everything else, and the type is not even looked at.
    if (!forceAnotherTexture.empty())
        return FindPicture(forceAnotherTexture);
    // Currencies have one picture per type, such as "Prizes/GOLD". Shards go on to the item lookup
    // instead, so their picture can depend on the key.
    if (CurrencyOf(type, itemId) && type != PrizeType::SHARD)
        return FindPicture(fmt::format("Prizes/{}", EnumName(type)));
    if (type == PrizeType::BUILD_ELEMENT) {
        const MapCraft::BlocksParamsItem* element = BuildElementOf(itemId);
        return element ? element->GetTexture() : nullptr;
    }
    const ShopItemPtr item = ItemLoader::Find(itemId);
    // The shop item is looked up by the raw id. When that fails, KeyOf resolves names such as a
    // grenade's battle name to an icon.
    return item ? item->Icon() : ShopItem::IconOf(KeyOf(type, itemId));
}

void Show(const Prize& prize, const std::string& title)
{
    // The false lets a tap close the window, and the 0 hides the doubling button.
    MenuEvents::OpenMenuEvent(MenuType::GetPrize,
        MenuParams::Of(prize.type, prize.count, prize.prizeId, prize.forcedTexture, false, 0, title));
}

} // namespace PrizeManager
