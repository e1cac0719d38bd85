#pragma once

#include "game/battle_royale/blueprints/item.h"
#include "game/ui/menus/menu_base.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/routine.h"
#include "platform/widgets/pointer.h"

class Animator;
class Button;
class Label;
class Sprite;
class TextureWidget;

namespace BattleRoyale {

class CraftPanelDetails;

/// One cell of the craft panel's grid: the item of its slot (row) and rank (column).
class VisualItem final : public Component, public PointerListener {
public:
    /// The locked colour of the cells, for the details' picture.
    static inline Color ColorLocked{0.25f, 0.3f, 0.45f, 1};

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDisable() override;
    void OnClick() override;

    void Setup(PrizeType itemType);
    void SetSelected(bool state);
    const ItemPtr& DataItem() const { return _dataItem; }

    Ref<TextureWidget> texture;
    Ref<Label> labelLevel;
    Ref<SceneObject> selector, lock;
    Ref<Sprite> back;
    Color colorNormal{1, 1, 1, 1}, colorLocked{0.25f, 0.3f, 0.45f, 1}, colorUnlockedNotCreated{0.55f, 0.6f, 0.7f, 1};
    int indexRow = 0; ///< The item slot.
    int indexColumn = 0; ///< The item rank.
    int id = 0; ///< Its place among the panel's cells.

private:
    /// In a match it can be made now; in the garage the next upgrade is paid for.
    bool BlinkStart() const;
    /// What keeps a running blink going: in the garage any print towards an upgrade.
    bool BlinkGoal() const;
    void SetupBlink();
    Routine Blinking();

    ItemPtr _dataItem;
    Color _colorBackNormal{1, 1, 1, 1};
    RoutineHandle blinkin;
};

/// The craft panel's area for the chosen item: what it is, its figures, and what making or upgrading it takes.
class CraftPanelDetails final : public Component {
public:
    enum class DetailsState {
        GARAGE_NO_PRINTS = 0,
        GARAGE_HAVE_PRINTS = 1,
        GARAGE_BUY_ONE = 2,
        IN_BATTLE = 3,
        FULLY_UPGRADED = 4
    };

    static inline Ref<CraftPanelDetails> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override;

    void SetupDetails(ItemPtr item);
    /// Nothing chosen.
    void ResetDetails();
    /// Tells how many prints are missing, with the way to the print shop.
    void OpenBuyPrintPad(const ItemPtr& item);
    DetailsState State() const { return _state; }

    ItemPtr CurrentItem;

    Ref<TextureWidget> textureItem;
    Ref<Label> labelTitle, labelPrintsCount, labelPower, labelRange, labelYouNeedPrints, labelPowerTTX,
        labelDistanceTTX;
    Ref<SceneObject> padGarageHavePrints, padInBattle, padBlocked, padBuyOne, padStats, padChoose;
    Ref<Button> createButton;
    /// Block 0 shows the rank that must be made first, the others the costs; each has an "Icon" and a "Label".
    std::vector<Ref<SceneObject>> resources;

private:
    void HideAllPads();
    void EnableStats(const Item& item, bool showNext);
    void SetupResources(const Item& item);
    void SetCreateButton(bool state);

    DetailsState _state = DetailsState::GARAGE_NO_PRINTS;
};

/// The menu `BattleRoyaleCraft`. In the garage it shows the items with their levels and prints and upgrades them; in a
/// match it shows what can be made from the resources gathered, and makes it.
class CraftPanel final : public PlainMenu<MenuType::BattleRoyaleCraft> {
public:
    enum class State { GUNS = 0, ARMORS = 1, RESOURCES = 2 };

    static inline Ref<CraftPanel> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;
    void Close() override;

    void OnTabClick(int tabIndex);
    void OnItemClick(int itemId);
    void OnCreateItemClick();
    void OnUpgradeItemClick();
    void ToShop();
    /// After making, upgrading or new prints.
    void UpdatePanel(bool refreshDetails);
    /// A padlock over the details' picture, made once; false removes it.
    void SetupLock(bool state);
    Ref<SceneObject> DetailsLock() const { return _lock; }
    State GetState() const { return state; }

private:
    void FillItems(PrizeType itemsType);
    void FillResources();
    Routine UpgradeAnimation();

    Ref<SceneObject> _allItemsParent, _fifthBlock, _tutorialBlinkerArmor, _printShopTab, _grid, _resourcesPage;
    Ref<SceneObject> _tabGuns, _tabArmor, _tabResources;
    /// Each has an "Icon" and a "Label".
    std::vector<Ref<SceneObject>> _resources;
    Ref<CraftPanelDetails> _details;
    Ref<Animator> _bounceAnim; ///< Played once through after an upgrade.
    SoundClip _upgradeSound;
    State state = State::GUNS;
    std::vector<Ref<VisualItem>> _allItems;
    Ref<SceneObject> _lock;
};

} // namespace BattleRoyale
