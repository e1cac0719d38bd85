#pragma once

#include "game/shop/shop_item.h"
#include "platform/scene/component.h"

class Label;
class TextureWidget;
class UpgradeStars;

/// An item's card on a page of the shop.
class ShopSlot final : public Component {
public:
    void Refresh(bool isSelected) const;

    void Describe(Fields& fields) override;

    ShopItemPtr item;

private:
    void ShowState() const;

    Ref<Label> title, state, amount;
    Ref<TextureWidget> picture;
    Ref<UpgradeStars> stars;
    Ref<SceneObject> highlight;
};

namespace SlotSkin {

/// Opens the skin editor on that slot's painted skin.
void EditCustomSkin(const ShopItem& slot);

} // namespace SlotSkin

/// Writes a price with its currency's icon.
void ShowPrice(Label& label, const Price& price);
