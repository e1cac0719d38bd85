#pragma once

#include "game/builder/modules/blocks_params.h"
#include "game/ui/menus/menu_base.h"
#include "game/ui/popups/popup_handlers.h"
#include "platform/base/math.h"

#include <array>

class Label;
class ScrollView;
class Sprite;
class TextureWidget;
class Widget;

namespace MapCraft {

inline constexpr char COLOR_BLUE[] = "[53C2FFFF]";

/// One module on the craft screen: its picture, count, strength and price. Pressing it buys.
class ElementPreviewSlot : public Component {
public:
    /// Which of the three strength pictures a module shows.
    static int StrengthIndex(int hp);
    /// "2" (not owned) or "1" (owned), "/BuildElement_" and the id with at least four digits.
    static std::string SlotName(bool owned, int id);

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnDestroy() override;

    virtual void Setup(const BlocksParamsItem& item);
    virtual void OnPressBuy();
    /// Pays for `count` and adds them to the block store.
    void BuyConfirmed(int count);

    const BlocksParamsItem* Item() const { return _item; }

    Color _active{0.2f, 0.55f, 1}, _inactive{0.35f, 0.38f, 0.5f};
    Ref<Label> _labelCount, _labelPrice, _labelName;
    Ref<SceneObject> _strengthIcons, _priceButton;
    Ref<Sprite> _spriteBack;
    Ref<TextureWidget> _textureItem;

protected:
    void ShowStrength(int index) const;
    /// The block slot's view; the in-match slot builds on it.
    void FillBlock(const BlocksParamsItem& item, bool owned);

    const BlocksParamsItem* _item = nullptr;
};

/// An in-match element on the craft screen: owned once, chosen for its build slot, bought alone or with its set.
class BuildInGamePreviewSlot final : public ElementPreviewSlot {
public:
    static constexpr char CONFIG_MIN_LEVEL[] = "BuildInGameLastSetLevel_";

    /// CITY elements wait for the configured level.
    static bool IsLockedByLevel(const BlocksParamsItem& item);
    /// It is the one element of its category and set that the player lacks.
    static bool IsItemLastInSet(const BlocksParamsItem& item);

    void Describe(Fields& fields) override;
    void Setup(const BlocksParamsItem& item) override;
    void OnPressBuy() override;

    std::vector<Color> _slotsColors;
    Ref<SceneObject> _selector, _disableByLevel;
    Ref<Label> _levelLabel;
};

/// The modules of a category in a grid, with the build-module balance. Menu `Craft`.
class CraftPanel final : public MenuBase {
public:
    MenuType Type() const override { return MenuType::Craft; }
    void Describe(Fields& fields) override;
    void OnShow() override;
    void OnUpdate() override;

    void OnTabClick(int category);
    /// The bank's page of build modules.
    void OpenBank();
    /// The modules of a category in their order on the screen.
    static std::vector<const BlocksParamsItem*> Ordered(int category);

    Ref<ScrollView> _scrollView;
    Ref<SceneObject> _grid, _templateElement, _templateInGameElement, _tabs;
    Ref<Label> _labelCurrency;

private:
    void Fill(int category);
    void Relayout();

    int category = 0;
};

/// Sells a missing in-match element alone, or with the rest of its set at a discount. Menu 38, given the element id.
class BuyBuildInGameModules final : public MenuBase {
public:
    static constexpr int START_SALE_PERCENT = 25;

    /// 25 % less 5 for each element of the set already owned.
    static int DiscountPercent(int ownedCount) { return START_SALE_PERCENT - 5 * ownedCount; }
    static int PackPrice(int oldPrice, int percent);

    MenuType Type() const override { return MenuType::BuyBuildInGameModules; }
    void Describe(Fields& fields) override;
    void OnShow() override;

    void OnClickBuyOne();
    void OnClickBuyPack();

    Ref<Label> _labelPriceOne, _labelPricePack, _labelOldPricePack, _labelMessageBuyOne, _labelPercents;
    Ref<TextureWidget> _itemTexture;
    std::vector<Ref<TextureWidget>> _packTextures; ///< One a build slot.

private:
    const BlocksParamsItem* _item = nullptr;
    std::vector<const BlocksParamsItem*> _items;
    int _packPrice = 0;
};

/// Menu `CraftShop`.
class CraftShopPanel final : public PlainMenu<MenuType::CraftShop> {};

/// The craft information popup.
class CraftInfoPopupHandler final : public Scripts::UI::Popup::PopupNGuiHandler {};

/// Marks where crafting resources are kept; it has no behaviour.
class ResourcePool final : public Component {};

/// A crafting resource with the amount that a recipe needs of it. No screen fills one, so it stays hidden.
class ResourceSlot : public Component {
public:
    static constexpr char ICON_PATH_CRAFTED[] = "BuildElements/Preview/";
    static constexpr char NAME_PREFIX_CRAFTED[] = "BuildElement_";

    void Describe(Fields& fields) override;
    void OnCreate() override;

    virtual void Init(int id, int category);
    virtual void UpdateSlot();
    void SetNeedAmount(int amount);
    int GetMaxCraftAvailable() const { return _needAmount > 0 ? _avaialbeAmount / _needAmount : 0; }

    Ref<TextureWidget> Icon;
    Ref<Label> Amount;
    bool NotEnoughResources = false;

private:
    int _avaialbeAmount = 0, _needAmount = 0, curId = 0, curCategory = 0;
};

} // namespace MapCraft

/// The header of the garage's craft screen: the build-module balance and the way into the map editor.
class CraftMainPanel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnEnable() override;

    void OnBuilderClick();
    void OnClose();

    Ref<Label> _modulesCount;

private:
    Routine OpenBuildingScreen();
};
