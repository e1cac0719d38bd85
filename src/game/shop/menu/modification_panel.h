#pragma once

#include "game/shop/shop_item.h"
#include "game/ui/menus/menu_base.h"

class Button;
class ItemFigures;
class Label;
class TextureWidget;
class UpgradeStars;

namespace Modification {

/// The menu `Modification`: the next upgrade of the item whose key is its parameter. It also hands out the upgrades
/// that are still owed from the old timed slots, one whenever it opens or closes.
class ModificationPanel final : public PlainMenu<MenuType::Modification> {
public:
    void Describe(Fields& fields) override;
    void OnShow() override;
    void OnHide() override;

private:
    void Refresh() const;
    void Upgrade();
    void Celebrate();

    Ref<Label> title, step, notice, price;
    Ref<TextureWidget> picture;
    Ref<UpgradeStars> stars;
    Ref<ItemFigures> figures;
    Ref<SceneObject> button, flash;

    ShopItemPtr item;
    double busyUntil = 0; ///< Real time. The second half of a double click does nothing.
};

} // namespace Modification
