#include "game/shop/menu/shop_slot.h"

#include "game/builder/skin_editor/skin_editor.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/user_looks.h"
#include "game/shop/menu/item_figures.h"
#include "game/shop/shop_goods.h"
#include "platform/base/numbers.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

using namespace ShopGoods;

void ShowPrice(Label& label, const Price& price)
{
    label.SetText(ToText(price.Value));
    label.SetIcon(price.Currency->Icon());
}

void ShopSlot::Describe(Fields& fields)
{
    fields.Add("title", title);
    fields.Add("state", state);
    fields.Add("amount", amount);
    fields.Add("picture", picture);
    fields.Add("stars", stars);
    fields.Add("highlight", highlight);
}

void ShopSlot::Refresh(bool isSelected) const
{
    const bool owned = IsOwned(*item), locked = !owned && IsLocked(*item);
    const char* usual = item->IsLegendary() ? "card_gold" : "card";
    Get<Sprite>()->SetSprite(owned && IsEquipped(*item) ? "card_green" : locked ? "card_dark" : usual);
    title->SetText(ShopItem::TitleOf(item->ItemId));
    picture->SetTexture(item->Icon());
    picture->SetColor(Color::Hex(locked ? 0xA9B2CC : 0xFFFFFF));
    const int count = item->Type == ItemType::CONSUMABLE ? UserConsumables::Instance().GetAmount(item->id) : 0;
    amount->SetText(count > 0 ? fmt::format("x{}", count) : "");
    stars->Show(*item);
    stars->Object().SetActive(UpgradeLevel(*item) > 0);
    highlight->SetActive(isSelected);
    ShowState();
}

void ShopSlot::ShowState() const
{
    if (IsOwned(*item)) {
        const bool equipped = IsEquipped(*item);
        state->SetText(Texts::Get(equipped && item->Type != ItemType::EMOTION ? "shop.equipped" : "shop.owned"));
        state->SetIcon(equipped ? "check" : "");
    } else if (IsLocked(*item)) {
        state->SetText(Texts::Format("shop.level", item->OpenLevel));
        state->SetIcon("lock");
    } else {
        ShowPrice(*state, item->price);
    }
}

void SlotSkin::EditCustomSkin(const ShopItem& slot)
{
    UserSkinsCustom::SetCustomSkin(slot.ItemId);
    SkinEditor::SkinEditorLoader::LoadSkinEditor();
}
