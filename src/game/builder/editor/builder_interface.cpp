/*
 * Fills the editor's palette, drives the panel around it and turns a dragged slot into an element
 * of the scene. CreateSlots empties the grid and picks a filler by menu type; the filler adds the
 * slots of one section, then sets the buttons, the description line and the camera's terrain mode.
 * Ground items are applied by EquipElement from the selected slot, whereas blocks and points are
 * made as soon as the pointer leaves the palette. Fillers and slots reach the screen through its
 * static instance, and slots read their counts from the static maps of BuilderController, so both
 * must be set up before a menu is filled.
 */
#include "game/builder/editor/builder_interface.h"

#include "game/builder/editor/build_element.h"
#include "game/builder/editor/builder_controller.h"
#include "game/builder/editor/element_catalog.h"
#include "game/builder/editor/terrain_controller.h"
#include "game/builder/editor/touch_camera.h"
#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/interface_helpers.h"
#include "game/player_data/items/user_craft_items.h"
#include "game/ui/garage/tooltips.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/storage/game_data.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"

namespace {

/// The palette lies along the right edge: left of this share of the width, a dragged slot makes its element.
constexpr float paletteEdge = 0.7f;

Ref<BuilderInterfaceController> Interface() { return BuilderInterfaceController::instance; }

// A grid without a ChildLayout is left as it is.
void LayOut(const Ref<SceneObject>& grid)
{
    if (const Ref<ChildLayout> layout = grid->Get<ChildLayout>())
        layout->Reposition();
}

// Lets callers pass parts that are not assigned; an empty reference is skipped.
void SetShown(const Ref<SceneObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

} // namespace

// Fillers.

Ref<SceneObject> SlotsCreatorAbstract::CreateSlot(const std::string& name)
{
    const Ref<BuilderInterfaceController> ui = Interface();
    // The icon is loaded before the slot is made, so a name without an icon leaves no empty slot
    // in the grid.
    std::shared_ptr<Texture> icon = AssetBundles::AssetBundlesLoader::LoadTextureFromBundle("buildelicons", name);
    if (!icon)
        return {};
    // Callers activate the slot only after they have added its component and filled in the fields.
    const Ref<SceneObject> slot = Instantiate(ui->sample, ui->grid);
    slot->SetName(name);
    if (const Ref<SceneObject> picture = slot->FindChild("Texture"))
        picture->Get<TextureWidget>()->SetTexture(std::move(icon));
    return slot;
}

void SlotsCreatorTerrain::CreateSlots(int indexSection)
{
    const Ref<BuilderInterfaceController> ui = Interface();
    for (const std::string& key : GameData::Keys("BuildTerrains")) {
        if (PropManager::GDEGetInt(key, "IndexSection") != indexSection)
            continue;
        const Ref<SceneObject> slot = CreateSlot(key);
        if (!slot)
            continue;
        const Ref<SlotBuilderTerrain> terrain = slot->Add<SlotBuilderTerrain>();
        terrain->nameElement = key;
        // EquipElement later picks what to change (ground, material, sky or environment) by this
        // number.
        terrain->indexSection = indexSection;
        slot->SetActive(true);
    }
    LayOut(ui->grid);
    ui->ShowBottomButtons(true, false);
    // Selecting the first item gives the equip button a target at once and writes the description
    // line. In an empty section nothing is selected, and EquipElement returns early.
    if (const Ref<SceneObject> first = ui->grid->Child(0)) {
        if (const Ref<SlotBuilder> slot = first->Get<SlotBuilder>())
            slot->SelectSlot();
    }
    ui->FinishMenu(BuilderInterfaceController::BuilderMenu::Terrain);
    if (TouchCamera::instance)
        TouchCamera::instance->TerrainMode(true);
}

void SlotsCreatorElements::CreateSlots(int indexSection)
{
    const Ref<BuilderInterfaceController> ui = Interface();
    const Ref<BuildElementsController> elements = BuildElementsController::instance;
    for (const auto& [id, amount] : DataTransfer::AuthoriData::UserCraftItems::UserBlocks()) {
        // The prefix and the block's id form the key used for the icon, the template, the text and
        // the counts: id 12 becomes "BuildElement_12".
        const std::string name = BuilderController::PREFIX_ELEMENT + ToText(id);
        if (ElementCatalog::Category(name) != indexSection)
            continue;
        const Ref<SceneObject> slot = CreateSlot(name);
        if (!slot)
            continue;
        const Ref<SlotBuilderElements> element = slot->Add<SlotBuilderElements>();
        element->nameElement = name;
        // Without an elements controller the parent stays empty, and CreateElement then makes
        // nothing.
        element->parentElement = elements ? elements->parentElements : Ref<SceneObject>();
        element->folderPath = "BuildElements/";
        // Needs nameElement, which is the key into the count maps, so it comes after the
        // assignments above.
        element->UpdateCount();
        if (const Ref<ShowTooltip> tooltip = slot->Get<ShowTooltip>())
            tooltip->text = Texts::Get(name);
        slot->SetActive(true);
    }
    LayOut(ui->grid);
    // Clears the description that a ground or special menu may have left behind.
    ui->ShowTextField(false, "");
    ui->ShowBottomButtons(false, true);
    ui->FinishMenu(BuilderInterfaceController::BuilderMenu::Elements);
    if (TouchCamera::instance)
        TouchCamera::instance->TerrainMode(false);
}

void SlotsCreatorSpecial::CreateSlots(int indexSection)
{
    const Ref<BuilderInterfaceController> ui = Interface();
    const Ref<BuildElementsController> elements = BuildElementsController::instance;
    // A section other than 0 and 1 leaves this list empty, and so the palette too.
    std::vector<std::string> names;
    if (indexSection == 0)
        names = {"Respawn_Red", "Respawn_Blue"};
    else if (indexSection == 1)
        names = {"BonusPoint", "CapturePoint"};
    for (const std::string& name : names) {
        // Points are parented to the group that bears their own name. If that group is absent the
        // slot still appears, but dragging it out creates nothing.
        Ref<SceneObject> group;
        if (elements && elements->parentPoints)
            group = elements->parentPoints->FindChild(name);
        const Ref<SceneObject> slot = CreateSlot(name);
        if (!slot)
            continue;
        const Ref<SlotBuilderElements> element = slot->Add<SlotBuilderElements>();
        element->nameElement = name;
        element->folderPath = "BuildElements/Points/";
        // Set before UpdateCount, which then shows the indicator while fewer points stand than the
        // maximum. With a maximum of 5 it is shown at 4 placed and hidden at 5.
        element->indicatorFullUsing = true;
        element->parentElement = group;
        element->UpdateCount();
        if (const Ref<ShowTooltip> tooltip = slot->Get<ShowTooltip>())
            tooltip->text = Texts::Get(name);
        slot->SetActive(true);
    }
    LayOut(ui->grid);
    ui->ShowBottomButtons(false, false);
    ui->ShowTextField(true, Texts::Get(indexSection == 0 ? "0833" : "0834"));
    ui->FinishMenu(BuilderInterfaceController::BuilderMenu::Special);
    if (TouchCamera::instance)
        TouchCamera::instance->TerrainMode(false);
}

// The screen.

void BuilderInterfaceController::Describe(Fields& fields)
{
    fields.Add("scroll", scroll);
    fields.Add("grid", grid);
    fields.Add("sample", sample);
    fields.Add("controlCenter", controlCenter);
    fields.Add("controlBottomBottom", controlBottomBottom);
    fields.Add("EquipButton", EquipButton);
    fields.Add("MagneteButton", MagneteButton);
    fields.Add("BackText", BackText);
    fields.Add("HideObjectInWalking", HideObjectInWalking);
    fields.Add("RotateCamera", RotateCamera);
    fields.Add("DescriptionLabel", DescriptionLabel);
    fields.Add("emptyHint", emptyHint);
    fields.Add("startIndexType", startIndexType);
    fields.Add("startIndexSection", startIndexSection);
    fields.Action("EquipElement", &BuilderInterfaceController::EquipElement);
    fields.Action("RecreateSlots", &BuilderInterfaceController::RecreateSlots);
}

void BuilderInterfaceController::OnCreate()
{
    instance = this;
    // The flag is static and outlives the screen, so a new screen has to reset it.
    popupIsActive = false;
    BuilderController::onTestMapStart.Subscribe(this, &BuilderInterfaceController::TestMapStarted);
    BuilderController::onTestMapStop.Subscribe(this, &BuilderInterfaceController::TestMapStopped);
}

void BuilderInterfaceController::OnStart()
{
    // Online the scene only plays a map, so the palette stays unfilled.
    if (ModeController::isOnline)
        return;
    CreateSlots(startIndexType, startIndexSection);
}

void BuilderInterfaceController::CreateSlots(int indexType, int indexSection)
{
    // Both indexes are kept so that RecreateSlots can build the same menu again.
    currentIndexType = indexType;
    currentindexSection = indexSection;
    // The old slots must be gone at once: right after this the filler lays out the grid, may take
    // its first child for selection, and FinishMenu counts the children.
    for (const Ref<SceneObject>& slot : grid->Children())
        slot->DestroyNow();
    // The selected slot was among those just destroyed.
    currentSlotBuilder = {};
    switch (indexType) {
    case 0: slotsCreator = std::make_unique<SlotsCreatorTerrain>(); break;
    case 1: slotsCreator = std::make_unique<SlotsCreatorElements>(); break;
    case 2: slotsCreator = std::make_unique<SlotsCreatorSpecial>(); break;
    default: break;
    }
    if (slotsCreator)
        slotsCreator->CreateSlotsWithElements(indexSection);
}

void BuilderInterfaceController::RecreateSlots() { CreateSlots(currentIndexType, currentindexSection); }

// Called by each filler after its slots are made, because the hint depends on the grid's final
// child count.
void BuilderInterfaceController::FinishMenu(BuilderMenu menu)
{
    if (scroll)
        scroll->ResetPosition();
    currentMenu = menu;
    SetShown(emptyHint, menu == BuilderMenu::Elements && grid->ChildCount() == 0);
}

// Updates the numbers in place; unlike RecreateSlots it keeps the slots, the selection and the
// scroll position.
void BuilderInterfaceController::UpdateCountElements()
{
    for (const Ref<SceneObject>& slot : grid->Children()) {
        if (const Ref<SlotBuilder> builder = slot->Get<SlotBuilder>())
            builder->UpdateCount();
    }
}

void BuilderInterfaceController::ShowTextField(bool show, const std::string& text)
{
    // With the bottom part shown, the centre stands at y -30 when there is a text and drops to
    // -152 when there is none. With it hidden, the text is cleared and the centre goes to -30
    // whatever `show` says.
    if (stateShowBottomPartOfPanel) {
        if (controlCenter)
            controlCenter->SetLocalPosition({0, show ? -30.f : -152.f, 0});
        if (DescriptionLabel)
            DescriptionLabel->SetText(show ? text : "");
        SetShown(BackText, show);
        return;
    }
    if (DescriptionLabel)
        DescriptionLabel->SetText("");
    if (controlCenter)
        controlCenter->SetLocalPosition({0, -30, 0});
}

void BuilderInterfaceController::ShowBottomButtons(bool equip, bool magnet)
{
    SetShown(EquipButton, equip);
    SetShown(MagneteButton, magnet);
}

void BuilderInterfaceController::ShowBottomPartOfPanel(bool show)
{
    // Must be set before the ShowTextField call below, which chooses its branch by this flag.
    stateShowBottomPartOfPanel = show;
    // Showing the part again does not bring the description back; the next filler or SelectSlot
    // writes it.
    if (show) {
        if (controlBottomBottom)
            controlBottomBottom->SetLocalPosition({0, -192, 0});
        return;
    }
    ShowTextField(false, "");
    if (controlBottomBottom)
        controlBottomBottom->SetLocalPosition({0, -70, 0});
}

void BuilderInterfaceController::SetupRotateCamera()
{
    const Ref<TouchCamera> camera = TouchCamera::instance;
    // The rotate control appears only outside the walk test, with a camera present that is not in
    // terrain mode.
    SetShown(RotateCamera, !GlobalVariables::isWalking && camera && !camera->InTerrainMode());
}

// Does not change GlobalVariables::isWalking itself. SetupRotateCamera reads that flag, so it must
// already hold the new value when this is called.
void BuilderInterfaceController::SetWalkingMode(bool on)
{
    SetShown(HideObjectInWalking, !on);
    SetupRotateCamera();
}

void BuilderInterfaceController::EquipElement()
{
    const Ref<TerrainController> terrain = TerrainController::instance;
    // Nothing is selected in the menus of blocks and points, since CreateSlots clears the
    // selection and only ground slots set it on a click.
    if (!currentSlotBuilder || !terrain)
        return;
    const std::string& name = currentSlotBuilder->nameElement;
    switch (currentSlotBuilder->indexSection) {
    case 0: terrain->ChangeTerrain(name); break;
    case 1: terrain->ChangeMaterial(name); break;
    case 2: terrain->ChangeSky(name); break;
    case 3: terrain->ChangeEnvironment(name); break;
    default: break;
    }
}

void BuilderInterfaceController::TestMapStarted()
{
    ShowBottomPartOfPanel(false);
    SetWalkingMode(true);
}

// The bottom part comes back before the slots are rebuilt, because the filler's description is
// written only while stateShowBottomPartOfPanel is true. The rebuild also drops the old selection
// and scrolls to the start.
void BuilderInterfaceController::TestMapStopped()
{
    SetWalkingMode(false);
    ShowBottomPartOfPanel(true);
    RecreateSlots();
}

// Slots.

void SlotBuilder::Describe(Fields& fields)
{
    fields.Add("nameElement", nameElement);
    fields.Add("indexSection", indexSection);
    fields.Add("indicatorFullUsing", indicatorFullUsing);
}

void SlotBuilder::OnCreate() { selectSprite = Object().FindChild("Select"); }

void SlotBuilder::SelectSlot()
{
    const Ref<BuilderInterfaceController> ui = Interface();
    // Clears the mark on all slots, this one included, so that exactly one is marked afterwards.
    for (const Ref<SceneObject>& slot : ui->grid->Children()) {
        if (const Ref<SlotBuilder> other = slot->Get<SlotBuilder>())
            other->DeselectSlot();
    }
    state = State::Selected;
    SetShown(selectSprite, true);
    ui->currentSlotBuilder = this;
    // An item whose key has no text hides the description line instead of keeping that of the item
    // selected before.
    const std::string key = PropManager::GDEGetString(nameElement, "DescriptionKey");
    if (Texts::Has(key))
        ui->ShowTextField(true, Texts::Get(key));
    else
        ui->ShowTextField(false, "");
}

// Changes only this slot; the screen's currentSlotBuilder is left for SelectSlot to overwrite.
void SlotBuilder::DeselectSlot()
{
    state = State::Idle;
    SetShown(selectSprite, false);
}

void SlotBuilder::UpdateCount()
{
    const auto maximum = BuilderController::MyElements.find(nameElement);
    // An element without a maximum, such as a ground item, keeps its count label and indicator
    // untouched.
    if (maximum == BuilderController::MyElements.end())
        return;
    // Looked up on first use and then kept. Inactive labels are included because the fillers call
    // this before the slot is activated.
    if (!countElements) {
        if (const Ref<SceneObject> count = Object().FindChild("Count"))
            countElements = count->GetInChildren<Label>(Inactive::Include);
    }
    if (!indicator)
        indicator = Object().FindChild("Indicator");
    // Indexing the map adds an entry of 0 for an element that has not been placed yet.
    const int placed = BuilderController::UsedElements[nameElement];
    if (countElements) {
        // Shows how many are left out of the maximum: with 5 allowed and 2 placed the label reads
        // "3/5".
        countElements->SetText(ElementCatalog::IsUnlimited(nameElement)
                ? std::string("∞")
                : ToText(maximum->second - placed) + "/" + ToText(maximum->second));
        if (const Ref<SceneObject> count = Object().FindChild("Count"))
            count->SetActive(true);
    }
    SetShown(indicator, indicatorFullUsing && placed < maximum->second);
}

void SlotBuilderElements::Describe(Fields& fields)
{
    SlotBuilder::Describe(fields);
    fields.Add("folderPath", folderPath);
    fields.Add("parentElement", parentElement);
}

float SlotBuilderElements::GetInputX(int index)
{
    // The lower bound of 1 prevents a division by zero when the screen reports no width.
    const float width = std::max(1.f, Screen::Size().x);
    if (!PropManager::IsMobilePlatform())
        return Input::MousePosition().x / width;
    const std::vector<Touch>& touches = Input::Touches();
    // A touch that does not exist reads as 1, the right edge, which OnUpdate takes as still inside
    // the palette, so nothing is created.
    return index < static_cast<int>(touches.size()) ? touches[index].position.x / width : 1;
}

void SlotBuilderElements::OnPress(bool pressed)
{
    if (pressed) {
        // Dragging a slot may also move the list, so its position at the press is kept for
        // CreateElement to restore.
        if (const Ref<BuilderInterfaceController> ui = Interface(); ui && ui->scroll)
            scrollStartPos = ui->scroll->Progress();
        state = State::WaitCreate;
        return;
    }
    // Releasing before the pointer has left the palette ends the wait, and no element is made.
    state = State::Idle;
}

void SlotBuilderElements::OnUpdate()
{
    // On a screen 1000 wide, a held pointer at x 720 gives 0.72 and keeps waiting, while 690 gives
    // 0.69 and creates the element.
    if (state != State::WaitCreate || GetInputX(0) >= paletteEdge)
        return;
    CreateElement();
    // Leaving WaitCreate limits one press to one element; otherwise each further update would make
    // another.
    state = State::Idle;
}

void SlotBuilderElements::CreateElement()
{
    const Ref<SceneObject> original = LoadTemplate(folderPath + nameElement);
    const Ref<BuildElementsController> elements = BuildElementsController::instance;
    // If the template, the parent or the controller is missing, no element is made, but the list
    // below is still put back.
    if (original && parentElement && elements) {
        const Vec3 angles = elements->startRotation;
        const Ref<SceneObject> created = Instantiate(original, parentElement, [&](SceneObject& copy) {
            copy.SetName(nameElement);
            copy.SetLocalPosition({0, -1000, 0});
            copy.SetLocalEuler(angles);
            copy.SetLocalScale(Vec3(1));
        });
        if (const Ref<BuildElement> element = created->Get<BuildElement>()) {
            // The parent and the rotation are handed over before Init, and the rotation matches
            // the angles given to the copy.
            element->parentElement = parentElement;
            element->currentRot = angles;
            element->Init();
        }
    }
    if (const Ref<BuilderInterfaceController> ui = Interface(); ui && ui->scroll) {
        // The motion is stopped first, so that it cannot carry the list away from the restored
        // position.
        ui->scroll->Halt();
        ui->scroll->SetProgress(scrollStartPos);
    }
}

void SlotBuilderTerrain::OnClick() { SelectSlot(); }

void ButtonCreateSlots::Describe(Fields& fields)
{
    fields.Add("indexType", indexType);
    fields.Add("indexSection", indexSection);
    fields.Action("Select", &ButtonCreateSlots::Select);
}

// Type 0 opens the ground menu, 1 the blocks and 2 the special points; the section is passed on to
// the filler.
void ButtonCreateSlots::Select()
{
    if (const Ref<BuilderInterfaceController> ui = Interface())
        ui->CreateSlots(indexType, indexSection);
}

void SelectCancelInInterface::OnPress(bool pressed)
{
    if (ModeController::isOnline || !BuildElementsController::instance)
        return;
    if (!pressed) {
        // canTranslate is static and shared by all elements, so the release has to set it again,
        // or they would stay blocked after the control is let go.
        BuildElementsController::canTranslate = true;
        return;
    }
    BuildElementsController::canTranslate = false;
    BuildElementsController::instance->CancelSelect();
}
