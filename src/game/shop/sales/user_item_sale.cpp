/*
 * Keeps the player's sales and rents in one list, answers which of them are running or in use, and
 * stores the list as JSON in a user field. The static queries of guns and armor filter that shared
 * list by class. Changes made through the methods here end in Commit, which saves before it sends,
 * as sending is given only the field's name. Loading replaces the list without a Commit.
 */
#include "game/shop/sales/user_item_sale.h"

#include "game/character/armor/armor_controller.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/time/server_date_time.h"
#include "game/player_data/exchange_w_db.h"
#include "game/shop/shop_item.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace ItemSale {
namespace {

template <class Kind, class Test>
std::vector<std::shared_ptr<Kind>> Select(Test test)
{
    std::vector<std::shared_ptr<Kind>> selected;
    for (const std::shared_ptr<Sale>& sale : UserItemSale::Instance().sales) {
        // The cast gives null for a sale of another kind, so the test runs only on sales of the
        // wanted class.
        if (const auto ofKind = std::dynamic_pointer_cast<Kind>(sale); ofKind && test(*sale))
            selected.push_back(ofKind);
    }
    return selected;
}

std::shared_ptr<Sale> MakeSale(int itemType)
{
    // The class follows from the stored type number: ARMOR makes an ArmorSale and every other
    // number a GunSale. This decides which queries will find the sale.
    if (itemType == static_cast<int>(ItemType::ARMOR))
        return std::make_shared<ArmorSale>();
    return std::make_shared<GunSale>();
}

} // namespace

bool Sale::IsExpired() const { return DateTimeExtension::IsThisPast(dateEnd); }

std::vector<std::shared_ptr<GunSale>> GunSale::GetAllEquippedRents()
{
    return Select<GunSale>(std::mem_fn(&Sale::IsInUse));
}

std::vector<std::shared_ptr<GunSale>> GunSale::GetAllOffers()
{
    return Select<GunSale>([](const Sale& sale) { return sale.discount > 0 && !sale.IsExpired(); });
}

void GunSale::UnequipByName(std::string_view name)
{
    const std::shared_ptr<Sale> rent = UserItemSale::Instance().GetRent(name);
    // The exchange returns the former state, so a rent that was not equipped causes no saving or
    // sending.
    if (rent && std::exchange(rent->equipped, false))
        UserItemSale::Instance().Commit();
}

// The configuration counts slots from 1: its slot 1 is 0 here.
int GunSale::GetGunSlot() const { return PropManager::GDEGetInt(itemId, "Slot") - 1; }

std::vector<std::shared_ptr<ArmorSale>> ArmorSale::GetAllActiveAndEquipped()
{
    return Select<ArmorSale>(std::mem_fn(&Sale::IsInUse));
}

ArmorSet ArmorSale::GetCurrentSet(ArmorSet set)
{
    for (const std::shared_ptr<ArmorSale>& rent : GetAllActiveAndEquipped()) {
        if (const std::shared_ptr<ArmorItem> piece = ArmorSystem::ArmorController::Find(rent->itemId))
            set = set.With(piece->slot, piece->setName);
    }
    return set;
}

UserItemSale& UserItemSale::Instance()
{
    // Goes with the world, as the player's other stores.
    struct Held final : System {
        UserItemSale store;
    };
    return World::Use<Held>().store;
}

std::vector<std::shared_ptr<Sale>> UserItemSale::GetActiveSales()
{
    // Commits only if something was dropped. The result is a copy of the list, but its pointers
    // lead to the stored sales themselves.
    if (std::erase_if(sales, std::mem_fn(&Sale::IsExpired)) > 0)
        Commit();
    return sales;
}

std::shared_ptr<Sale> UserItemSale::GetRent(std::string_view itemName) const
{
    const auto found = std::ranges::find(sales, itemName, &Sale::itemId);
    // The first sale of that name is taken, and one that has ended counts as none.
    return found == sales.end() || (*found)->IsExpired() ? nullptr : *found;
}

void UserItemSale::EquipSale(std::string_view itemName)
{
    if (const std::shared_ptr<Sale> rent = GetRent(itemName)) {
        rent->equipped = true;
        Commit();
    }
}

void UserItemSale::RemoveSale(std::string_view itemName)
{
    if (std::erase_if(sales, [&](const auto& sale) { return sale->itemId == itemName; }) > 0)
        Commit();
}

void UserItemSale::Commit()
{
    SaveToPrefs();
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({FIELD_NAME});
    Events::OnResetShopCharacter();
}

Json UserItemSale::GetJson() const
{
    Json items = Json::Array();
    for (const std::shared_ptr<Sale>& sale : sales) {
        items.Add(Json::Object({{"Id", sale->itemId}, {"Discount", sale->discount}, {"ItemType", sale->itemType},
            {"Used", sale->IsInUse() ? 1 : 0}, {"End", sale->dateEnd.ToString()}}));
    }
    return Json::Object({{"Items", items}});
}

// Takes the bare array of items, whereas GetJson wraps it in an object under "Items";
// LoadFromPrefs unwraps it.
void UserItemSale::SetFromJson(const Json& node)
{
    sales.clear();
    for (const Json& item : node.Elements()) {
        Sale& sale = *sales.emplace_back(MakeSale(item["ItemType"].AsInt()));
        sale.itemId = item["Id"].AsText();
        sale.discount = item["Discount"].AsInt();
        sale.itemType = item["ItemType"].AsInt();
        sale.equipped = item["Used"].AsBool();
        sale.dateEnd = DateTime::TryParse(item["End"].AsText()).value_or(DateTime());
    }
}

void UserItemSale::LoadFromPrefs()
{
    // Without a stored field the current list is written, so that the field exists from then on.
    if (Preferences::HasKey(FIELD_NAME))
        SetFromJson(Json::ParseOrNull(Preferences::GetString(FIELD_NAME))["Items"]);
    else
        SaveToPrefs();
}

void UserItemSale::SaveToPrefs() { Preferences::SetString(FIELD_NAME, GetJson().ToString()); }

} // namespace ItemSale
