/*
 * Draws one card of the shop from its item: the background, title, picture, amount, stars and the
 * line that says whether the item is owned, locked or for sale. Refresh sets the whole card and
 * leaves that last line to ShowState; the item must be set before it is called. A card does not
 * watch the player's data here, so it shows a change only after another Refresh. The pictures of
 * painted skins come from a cache that outlives the cards.
 */
#include "game/shop/menu/shop_slot.h"

#include "game/builder/skin_editor/skin_editor.h"
#include "game/core/util/texture_helpers.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/user_looks.h"
#include "game/shop/menu/item_figures.h"
#include "game/shop/shop_goods.h"
#include "platform/base/numbers.h"
#include "platform/render/content/portraits.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

using namespace ShopGoods;

namespace {

/// A painted slot's icon: the character in its skin, painted again only when the stored picture has changed.
std::shared_ptr<Texture> PaintedIcon(const ShopItem& slot)
{
    struct Painted {
        std::size_t stored = 0;
        std::shared_ptr<Texture> icon;
    };
    static std::map<std::string, Painted, std::less<>> painted;
    const std::string stored = UserSkinsCustom::GetCustomSkin(UserSkinsCustom::GetCustomSkinNumber(slot.ItemId));
    Painted& entry = painted[slot.ItemId];
    // Only the hash of the stored text is kept for the comparison, not a second copy of the text
    // itself.
    if (const std::size_t hash = std::hash<std::string>{}(stored); !entry.icon || entry.stored != hash) {
        const std::shared_ptr<Texture> skin = PropManager::ConverStringToTexture(stored);
        // A text that gives no texture falls back to the item's usual icon. That icon is cached
        // under the same hash, so the conversion is not repeated at every refresh.
        entry = {hash, skin ? PaintSkinnedIcon("character", *skin, {192, 192}) : slot.Icon()};
    }
    return entry.icon;
}

} // namespace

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
    // Owning wins over the level lock: an item that the player has is not drawn as locked,
    // whatever its level.
    const bool owned = IsOwned(*item), locked = !owned && IsLocked(*item);
    const char* usual = item->IsLegendary() ? "card_gold" : "card";
    // The order matters: green for an equipped item comes first, then dark for a locked one, so a
    // locked legendary item is dark and not gold.
    Get<Sprite>()->SetSprite(owned && IsEquipped(*item) ? "card_green" : locked ? "card_dark" : usual);
    title->SetText(ShopItem::TitleOf(item->ItemId));
    const bool painted = item->Type == ItemType::CUSTOM_SKIN && owned;
    picture->SetTexture(painted ? PaintedIcon(*item) : item->Icon());
    picture->SetColor(Color::Hex(locked ? 0xA9B2CC : 0xFFFFFF));
    const int count = item->Type == ItemType::CONSUMABLE ? UserConsumables::Instance().GetAmount(item->id) : 0;
    // An empty text is written for a count of 0, so that no earlier amount stays on the card.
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
        // An equipped emotion still reads as owned; only the check mark below tells it apart.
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
    // The skin is selected first, because the editor is loaded without being told which slot it is
    // for.
    UserSkinsCustom::SetCustomSkin(slot.ItemId);
    SkinEditor::SkinEditorLoader::LoadSkinEditor();
}
