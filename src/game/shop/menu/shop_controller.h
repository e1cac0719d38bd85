#pragma once

#include "game/shop/shop_item.h"
#include "game/ui/menus/menu_base.h"

class Button;
class ItemFigures;
class Label;
class ScrollView;
class ShopCharacter;
class ShopSlot;

/// The menu `Shop`. Its parameters are the texts of a category and of one of its pages, both optional.
class ShopController final : public PlainMenu<MenuType::Shop> {
public:
    /// An unknown category is "Guns", and an unknown page the category's first. The basic training opens on the
    /// pistols.
    void OpenShop(std::string wantedCategory, std::string wantedPage);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnShow() override;

private:
    void ChooseCategory(std::string_view name);
    void ChoosePage(const std::string& name);
    void BuildPageTabs(const std::string& wantedPage);
    /// The icon of a page of the current category; empty for none.
    std::string PageIcon(std::string_view name) const;
    void BuildSlots();
    void Select(ShopItemPtr item);
    void Refresh();
    void ShowButtons() const;

    void Buy();
    void ToggleEquipped();
    void Upgrade();
    void Paint();

    Ref<SceneObject> categoryTabs; ///< Its children are named like the categories.
    Ref<SceneObject> pageTab, slot; ///< Prototypes.
    Ref<ScrollView> list;
    Ref<ShopCharacter> character;
    Ref<Label> title, description, notice;
    Ref<ItemFigures> figures;
    Ref<Button> buyButton, equipButton, upgradeButton, paintButton;

    /// "Category.Page=icon" for the page tabs that show an icon beside their name.
    std::vector<std::string> pageIcons;
    std::string category, page;
    std::vector<Ref<ShopSlot>> slots;
    ShopItemPtr selected;
    double busyUntil = 0; ///< Real time. The second half of a double click does nothing.
};
