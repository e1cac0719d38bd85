#pragma once

#include "platform/scene/component.h"
#include "platform/widgets/pointer.h"

#include <memory>

class Label;
class ScrollView;
class SlotBuilder;

/// Fills the palette with the slots of one menu section.
class SlotsCreatorAbstract {
public:
    virtual ~SlotsCreatorAbstract() = default;
    virtual void CreateSlotsWithElements(int indexSection) {}
    /// A new slot under the palette's grid, showing the icon of `name`; none when there is no such icon.
    Ref<SceneObject> CreateSlot(const std::string& name);
};

/// Terrains, ground materials, skies and environments of the game data "BuildTerrains".
class SlotsCreatorTerrain final : public SlotsCreatorAbstract {
public:
    void CreateSlotsWithElements(int indexSection) override { CreateSlots(indexSection); }
    void CreateSlots(int indexSection);
};

/// The blocks that the player owns, of one catalogue category.
class SlotsCreatorElements final : public SlotsCreatorAbstract {
public:
    void CreateSlotsWithElements(int indexSection) override { CreateSlots(indexSection); }
    void CreateSlots(int indexSection);
};

/// Section 0 the spawns, section 1 the bonus points and the capture point.
class SlotsCreatorSpecial final : public SlotsCreatorAbstract {
public:
    void CreateSlotsWithElements(int indexSection) override { CreateSlots(indexSection); }
    void CreateSlots(int indexSection);
};

/// The editor's screen: the palette along the right edge, its description line, the equip and magnet buttons and the
/// walk-test controls.
class BuilderInterfaceController final : public Component {
public:
    enum class BuilderMenu { Terrain, Elements, Special };

    static inline Ref<BuilderInterfaceController> instance;
    /// A popup sequence shows a panel.
    static inline bool popupIsActive = false;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;

    void CreateSlots(int indexType, int indexSection);
    void RecreateSlots();
    void UpdateCountElements();
    void ShowTextField(bool show, const std::string& text);
    void ShowBottomButtons(bool equip, bool magnet);
    void ShowBottomPartOfPanel(bool show);
    void SetWalkingMode(bool on);
    void EquipElement();
    void SetupRotateCamera();
    void TestMapStarted();
    void TestMapStopped();
    /// Scrolls back to the start, and tells a player without blocks of the section where to get them.
    void FinishMenu(BuilderMenu menu);

    Ref<ScrollView> scroll;
    Ref<SceneObject> grid, sample;
    Ref<SceneObject> controlCenter, controlBottomBottom;
    Ref<SceneObject> EquipButton, MagneteButton, BackText, HideObjectInWalking, RotateCamera;
    Ref<Label> DescriptionLabel;
    /// Over an empty section of blocks: where blocks are bought.
    Ref<SceneObject> emptyHint;
    Ref<SlotBuilder> currentSlotBuilder;
    BuilderMenu currentMenu = BuilderMenu::Elements;
    bool stateShowBottomPartOfPanel = true;
    int currentIndexType = 1, currentindexSection = 1;
    int startIndexType = 1, startIndexSection = 1; ///< The menu shown when the editor opens.

private:
    std::unique_ptr<SlotsCreatorAbstract> slotsCreator;
};

/// A slot of the palette.
class SlotBuilder : public Component {
public:
    enum class State { Idle, WaitCreate, Selected };

    void Describe(Fields& fields) override;
    void OnCreate() override;

    void SelectSlot();
    void DeselectSlot();
    void UpdateCount();

    State state = State::Idle;
    std::string nameElement;
    int indexSection = 0;
    bool indicatorFullUsing = false;
    Ref<SceneObject> selectSprite;

private:
    Ref<Label> countElements;
    Ref<SceneObject> indicator;
};

/// A block or special point: pressed and dragged out of the palette, it makes the element.
class SlotBuilderElements final : public SlotBuilder, public PointerListener {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;
    void OnPress(bool pressed) override;

    /// The pointer's x as a share of the screen's width.
    static float GetInputX(int index);
    void CreateElement();

    std::string folderPath = "BuildElements/";
    Ref<SceneObject> parentElement;
    float scrollStartPos = 0;
};

/// A ground item, selected by a click and applied by the equip button.
class SlotBuilderTerrain final : public SlotBuilder, public PointerListener {
public:
    void OnClick() override;
};

/// A palette menu button.
class ButtonCreateSlots final : public Component {
public:
    void Describe(Fields& fields) override;
    void Select();

    int indexType = 0, indexSection = 0;
};

/// On the editor's controls: while one is held, elements ignore touches, and loose ones are cancelled.
class SelectCancelInInterface final : public Component, public PointerListener {
public:
    void OnPress(bool pressed) override;
};
