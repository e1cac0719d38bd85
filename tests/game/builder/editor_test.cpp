/*
 * Checks the map editor: placing and counting elements, snapping, magnets, the map's name, loading
 * and saving, and the offer of the player's own map for a match. The Editor fixture hands a map
 * record to UserMaps and then loads the Builder scene, which builds itself from that record. Take
 * places elements the way the palette does, and the static table UsedElements tells how many of
 * them stand. Refusals show after a step, as a count that has not grown. SavingEditor repeats the
 * way out of the editor against a test server that can be told to fail.
 */
#include "game/builder/editor/bindings.h"
#include "game/builder/editor/build_element.h"
#include "game/builder/editor/builder_controller.h"
#include "game/builder/editor/builder_interface.h"
#include "game/builder/editor/builder_slot_in_choose_mode.h"
#include "game/builder/editor/terrain_controller.h"
#include "game/builder/editor/touch_camera.h"
#include "game/core/mode_controller.h"
#include "game/data_layer/legacy/builded_map_data.h"
#include "game/match/rooms/room_menus.h"
#include "game/player_data/items/user_craft_items.h"
#include "game/player_data/maps.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/tabs.h"
#include "platform/render/content/picture.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/ui_input1.h"
#include "support/online_game_test.h"

namespace {

using namespace Tessarin::Gorvash::Legacy;

class Editor : public GameTest {
protected:
    // The record must be in UserMaps before the scene loads, because the editor reads it while it
    // opens. Without a map both arguments are empty, and the editor starts on its standard ground.
    void OpenEditor(std::shared_ptr<BuildedMapData> map = nullptr)
    {
        DataTransfer::UserMaps::GetUserMaps(map ? map->ToString() : "", map);
        LoadScene("Builder");
        Step(2);
    }

    /// An element as the palette makes it, under its container.
    static Ref<BuildElement> Take(const std::string& name, Ref<SceneObject> parent = {})
    {
        // Special points live in their own template folder and under a container each; other
        // elements share one container. A given parent therefore also selects the folder.
        const Ref<SceneObject> container = parent ? parent : BuildElementsController::instance->parentElements;
        const std::string folder = parent ? "BuildElements/Points/" : "BuildElements/";
        // The name is set while the copy is made, because the element's number is read from it. A
        // suffix such as (Clone) after the number could not be parsed.
        const Ref<SceneObject> element =
            Instantiate(LoadTemplate(folder + name), container, [&](SceneObject& copy) { copy.SetName(name); });
        const Ref<BuildElement> build = element->Get<BuildElement>();
        build->parentElement = container;
        build->Init();
        return build;
    }

    // Asking for a name that was never placed gives 0.
    static int Standing(const std::string& name) { return BuilderController::UsedElements[name]; }
};

TEST_F(Editor, HalvesSnapToTheEvenStep)
{
    // Values halfway between two steps go to the even multiple, so 3.5 and 4.5 both become 4 and
    // -0.5 becomes 0. With step 0.5, 1.3 is 2.6 steps, rounded to 3, hence 1.5.
    const std::tuple<float, float, float> cases[] = {
        {3.5f, 1, 4}, {4.5f, 1, 4}, {2.5f, 1, 2}, {-0.5f, 1, 0}, {1.3f, 0.5f, 1.5f}, {-1.5f, 1, -2}};
    for (const auto& [value, step, snapped] : cases)
        EXPECT_FLOAT_EQ(BuildElement::roundPrecision(value, step), snapped) << value << " by " << step;
}

TEST_F(Editor, AnElementsNumberIsWhatFollowsTheLastUnderscore)
{
    // With several underscores the last one counts, and a name without any is read as a whole.
    const std::pair<const char*, int> numbered[] = {
        {"BuildElement_12", 12}, {"Texture_999", 999}, {"Sky_0", 0}, {"Sky_2_7", 7}, {"12", 12}};
    for (const auto& [name, number] : numbered)
        EXPECT_EQ(BuilderController::ParseName(name), number) << name;
    // Everything after the underscore has to be a number: an empty rest, trailing characters and a
    // value too large for 32 bits throw instead of giving a partial number.
    for (const char* name :
        {"Terrain_x", "Sky_", "BuildElement_12x", "Terrain", "Terrain_1 (Instance)", "BuildElement_99999999999"})
        EXPECT_THROW(BuilderController::ParseName(name), FormatError) << name;

    Tessarin::Gorvash::Legacy::ProductPosition product;
    product.SetName("BuildElement_15");
    EXPECT_EQ(product.id, 15);
    // The name is parsed before the id is assigned, so the exception leaves the old value in
    // place.
    EXPECT_THROW(product.SetName("BuildElement_x"), FormatError);
    EXPECT_EQ(product.id, 15) << "a name without its number leaves the id";
}

TEST_F(Editor, TheStandardMapHasGroundOneAndCountsAsUnsaved)
{
    OpenEditor();
    const Ref<TerrainController> terrain = TerrainController::instance;
    EXPECT_EQ(terrain->currentTerrain->Name(), "Terrain_1");
    EXPECT_EQ(terrain->currentEnvironment->Name(), "Environment_1");
    EXPECT_EQ(terrain->currentSky->Name(), "Sky_1");
    EXPECT_EQ(terrain->currentMaterialName, "Texture_1");
    EXPECT_EQ(BuilderController::Instance->CurrentMapName(), "");
    // A map that was never stored starts out marked as changed, although nothing has been placed
    // yet.
    EXPECT_TRUE(BuildElementsController::changed);
    EXPECT_FALSE(FinishBuildController::mapFinished);
    EXPECT_LT(FillabilityIndicator::instance->currentCountTriangles, 4000) << "the ground leaves the budget to blocks";
}

TEST_F(Editor, ElementsStandUpToTheOwnedCountAndABlockBeyondTheBudgetIsRefused)
{
    // Two pieces of element 2 are owned. This is set before the editor opens, so that it finds the
    // amount when it loads.
    DataTransfer::AuthoriData::UserCraftItems::ChangeAmount(2, 2);
    OpenEditor();
    EXPECT_TRUE(Take("BuildElement_2"));
    EXPECT_TRUE(Take("BuildElement_2"));
    Take("BuildElement_2");
    Step();
    EXPECT_EQ(Standing("BuildElement_2"), 2) << "a third is refused";
    Take("BuildElement_3");
    Step();
    EXPECT_EQ(Standing("BuildElement_3"), 0) << "one that is not owned is refused";

    const Ref<FillabilityIndicator> budget = FillabilityIndicator::instance;
    // Leaves room for exactly the 12 triangles of one block. The total has to stay below the
    // limit, so reaching it is refused, and one triangle more lets the same block stand.
    budget->maxCountTriangles = budget->currentCountTriangles + 12;
    DataTransfer::AuthoriData::UserCraftItems::ChangeAmount(2, 5);
    // The open editor checks its own table of owned elements. Raising it to 2 + 5 = 7 makes sure
    // that only the triangle budget can refuse the next block.
    BuilderController::MyElements["BuildElement_2"] = 7;
    Take("BuildElement_2");
    Step();
    EXPECT_EQ(Standing("BuildElement_2"), 2) << "12 triangles are at the limit";
    budget->maxCountTriangles += 1;
    Take("BuildElement_2");
    Step();
    EXPECT_EQ(Standing("BuildElement_2"), 3);
}

TEST_F(Editor, TakingOffGivesTheCountBackOnceAndTheFinishCheckWantsEveryPoint)
{
    OpenEditor();
    const Ref<SceneObject> points = BuildElementsController::instance->parentPoints;
    std::vector<Ref<BuildElement>> placed;
    // These are the full numbers for both teams' respawns and the bonuses. Only the capture point
    // is still missing, so one indicator stays on and the other is already off.
    for (const auto& [name, count] : {std::pair{"Respawn_Red", 5}, {"Respawn_Blue", 5}, {"BonusPoint", 10}})
        for (int i = 0; i < count; ++i)
            placed.push_back(Take(name, points->FindChild(name)));
    Step();
    EXPECT_FALSE(FinishBuildController::mapFinished);
    EXPECT_TRUE(FinishBuildController::instance->indicatorBonuses->IsActiveSelf()) << "the capture point is missing";
    EXPECT_FALSE(FinishBuildController::instance->indicatorPoints->IsActiveSelf());
    const Ref<BuildElement> capture = Take("CapturePoint", points->FindChild("CapturePoint"));
    Step();
    EXPECT_TRUE(FinishBuildController::mapFinished);
    Take("CapturePoint", points->FindChild("CapturePoint"));
    Step();
    EXPECT_EQ(Standing("CapturePoint"), 1) << "one capture point at most";

    // Taking the same block off twice must lower the count once. A second deduction would leave -1
    // here instead of 0.
    capture->TakeOffBlock();
    capture->TakeOffBlock();
    Step();
    EXPECT_EQ(Standing("CapturePoint"), 0);
    EXPECT_FALSE(FinishBuildController::mapFinished);
}

TEST_F(Editor, TheNameEntryTakesOnlyNamesOfMoreThanThreeCharacters)
{
    OpenEditor();
    const Ref<SceneObject> panel = BuilderPopups::instance->PanelName;
    BuilderController::Instance->SetCurrentMapName("Old");
    BuilderController::Instance->OnChangeName();
    Step();
    ASSERT_TRUE(panel->IsActiveSelf());
    const Ref<NameOfMap> entry = panel->Get<NameOfMap>();
    EXPECT_EQ(entry->input->Value(), "Old") << "the entry opens on the current name";
    const std::string message = "GlobalMessage/Canvas/Rail/Frame/Text";
    // Outer spaces do not count, so the second name has two characters. The third has three
    // characters but four bytes in UTF-8, so counting bytes would let it through.
    const std::pair<const char*, const char*> refused[] = {{"Abc", "0865"}, {"  Ab  ", "0865"}, {"Bär", "0865"}};
    for (const auto& [name, key] : refused) {
        // The mark is cleared in each round, since a standard map opens as changed and a refused
        // name would otherwise seem to have set it.
        BuildElementsController::changed = false;
        entry->input->SetValue(name);
        entry->NameOfMapEntered();
        EXPECT_EQ(SceneObject::Find(message)->GetInChildren<Label>()->Text(), Texts::Get(key)) << name;
        EXPECT_TRUE(panel->IsActiveSelf()) << name;
        EXPECT_FALSE(BuildElementsController::changed) << name;
        EXPECT_EQ(BuilderController::Instance->CurrentMapName(), "Old") << name;
    }
    // The shortest length that is accepted. Only now do the name, the panel and the changed mark
    // move together.
    entry->input->SetValue("Bärg");
    entry->NameOfMapEntered();
    EXPECT_EQ(BuilderController::Instance->CurrentMapName(), "Bärg") << "four characters, counted as characters";
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_TRUE(BuildElementsController::changed);
    Step();
    EXPECT_FALSE(BuilderInterfaceController::popupIsActive) << "the step has finished";
}

TEST_F(Editor, ALoadedRecordSkipsWhatHasNoTemplateAndClampsTheGround)
{
    // Two pieces are owned, while the record asks for three and for one unknown id.
    DataTransfer::AuthoriData::UserCraftItems::ChangeAmount(2, 2);
    auto map = std::make_shared<BuildedMapData>();
    for (const int id : {2, 9999, 2, 2}) {
        ProductPosition product;
        product.id = id;
        // The position comes from the list's size before the push, so the four entries stand at x
        // 0, 2, 4 and 6.
        product.Place({static_cast<float>(map->products.size() * 2), 0, 4}, {0, 90, 0});
        map->products.push_back(product);
    }
    for (const SpecialPoint kind : {SpecialPoint::Respawn_Red, SpecialPoint::Respawn_Deathmatch}) {
        SpecialPosition point;
        point.id = static_cast<int>(kind);
        point.Place({6, 0, -6}, {});
        map->spec.push_back(point);
    }
    // Two of these numbers are out of range on purpose of the check: 0 is raised to 1, and 1000 is
    // lowered to 999, which then has no resource and falls back to item 1.
    map->terrain = 0;
    map->envir = 1000;
    map->sky = 2;
    map->material = 7;
    map->mapName = "Castle";
    OpenEditor(map);

    EXPECT_EQ(Standing("BuildElement_2"), 2) << "the unknown id is skipped, the third block is over the count";
    EXPECT_EQ(Standing("Respawn_Red"), 1);
    EXPECT_EQ(Standing("Respawn_Deathmatch"), 0) << "the editor cannot place one";
    const Ref<TerrainController> terrain = TerrainController::instance;
    EXPECT_EQ(terrain->currentTerrain->Name(), "Terrain_1");
    EXPECT_EQ(terrain->currentEnvironment->Name(), "Environment_1") << "999 has no resource: item 1";
    EXPECT_EQ(terrain->currentSky->Name(), "Sky_2");
    EXPECT_EQ(terrain->currentMaterialName, "Texture_1") << "7 has no resource: item 1";
    EXPECT_EQ(BuilderController::Instance->CurrentMapName(), "Castle");
    // Skipping and replacing entries during loading does not count as an edit.
    EXPECT_FALSE(BuildElementsController::changed);

    // The record is rebuilt from what stands in the scene, not from the loaded one. Skipped
    // entries are therefore gone from it, and the ground numbers are the corrected ones.
    const std::shared_ptr<BuildedMapData> saved = BuilderController::Instance->BuildMapRecord();
    ASSERT_EQ(saved->products.size(), 2u);
    EXPECT_EQ(saved->products[1].Position(), Vec3(4, 0, 4)) << "the second standing block was the third entry";
    EXPECT_FLOAT_EQ(saved->products[1].rY, 90);
    EXPECT_EQ(saved->terrain, 1);
    EXPECT_EQ(saved->sky, 2);
    EXPECT_EQ(saved->material, 1);
    ASSERT_EQ(saved->spec.size(), 1u);
    EXPECT_EQ(saved->spec[0].Point(), SpecialPoint::Respawn_Red);
}

TEST_F(Editor, MagnetsJoinOnlyWhenEveryPointIsEquallyNear)
{
    OpenEditor();
    const auto magnetAt = [](std::vector<Vec3> points) {
        Bindings magnet;
        magnet.index = 1;
        for (const Vec3& point : points) {
            const Ref<SceneObject> holder = SceneObject::Create("Point");
            holder->SetPosition(point);
            magnet.points.push_back(holder);
        }
        return magnet;
    };
    // The list of magnets is static, so it is emptied before the test fills it and again at the
    // end. Otherwise leftover magnets could attract elements elsewhere.
    BuildElementsController::listBindings.clear();
    BuildElementsController::listBindings.push_back(magnetAt({{10, 0, 0}, {10, 0, 2}}));
    const Ref<SceneObject> dragged = SceneObject::Create("Dragged");
    const Ref<BindingsOnElement> magnets = dragged->Add<BindingsOnElement>();
    magnets->state = BindingsOnElement::State::BuildInGame;
    const Ref<SceneObject> a = SceneObject::Create("A", dragged), b = SceneObject::Create("B", dragged);
    magnets->myBindings.push_back({1, {a, b}});

    // Both points are near their partners, but 0.300 and 0.301 away. Joining on unequal distances
    // would bring one point into place and leave the other beside its partner.
    a->SetPosition({10.3f, 0, 0});
    b->SetPosition({10.301f, 0, 2});
    magnets->FindingNearBindings();
    EXPECT_EQ(dragged->Position(), Vec3(0)) << "0.300 and 0.301 differ";

    // Now both points are 0.3 away, so a single shift of -0.3 along x brings the pair into place
    // together. The points are children of the dragged object, which is what really moves.
    b->SetPosition({10.3f, 0, 2});
    MagneteButton::MagneteActive = false;
    magnets->FindingNearBindings();
    EXPECT_EQ(dragged->Position(), Vec3(0)) << "magnets are off";
    MagneteButton::MagneteActive = true;
    magnets->FindingNearBindings();
    EXPECT_TRUE(IsNear(a->Position(), {10, 0, 0})) << "pulled onto the other magnet";

    // Destroying one point is enough: the entry stays in the list, but its magnet no longer pulls.
    BuildElementsController::listBindings.front().points.front()->DestroyNow();
    dragged->SetPosition({0.2f, 0, 0});
    magnets->FindingNearBindings();
    EXPECT_TRUE(IsNear(dragged->Position(), {0.2f, 0, 0})) << "a removed element's magnet attracts no more";
    BuildElementsController::listBindings.clear();
}

TEST_F(Editor, TheEditWidgetTurnsOnceForTwoQuickPressesAndGivesARemovedCountBackOnce)
{
    DataTransfer::AuthoriData::UserCraftItems::ChangeAmount(2, 3);
    OpenEditor();
    const Ref<BuildElement> block = Take("BuildElement_2");
    block->Object().SetPosition({3, 0, 3});
    block->SetupBlock();
    RunFor(0.1f);
    // This opens the edit widget on the block, and the calls below reach the block through that
    // widget.
    block->RotateBlock();
    const Ref<ControlElement> widget = ControlElement::instance;
    ASSERT_TRUE(widget && widget->Object().IsActive());
    widget->RotateRight();
    Step();
    // The press comes while the first turn is still running and is dropped. If it were added, the
    // block would end at 180 and not at 90.
    widget->RotateRight();
    RunFor(0.5f);
    EXPECT_NEAR(block->Object().LocalEuler().y, 90, 0.01f);
    EXPECT_EQ(block->state, BuildElement::State::Edit);
    widget->DestroyElement();
    Step();
    EXPECT_EQ(Standing("BuildElement_2"), 0);
    EXPECT_FALSE(widget->Object().IsActive());
}

TEST_F(Editor, TheCameraFliesToTheGroundOverviewOnceAndBack)
{
    OpenEditor();
    const Ref<TouchCamera> camera = TouchCamera::instance;
    const Vec3 start = camera->Object().Position();
    const Ref<SceneObject> turn = BuilderInterfaceController::instance->RotateCamera;
    camera->TerrainMode(true);
    EXPECT_FALSE(turn->IsActiveSelf()) << "the turn control goes as the flight begins";
    // A second request during the flight must not take the camera's present place as the one to
    // return to, or the way back would end somewhere in the air instead of at the start.
    camera->TerrainMode(true);
    RunFor(0.4f);
    EXPECT_TRUE(IsNear(camera->Object().Position(), {40, 25, -50}));
    camera->TerrainMode(false);
    Step();
    EXPECT_FALSE(turn->IsActiveSelf()) << "and comes back only when the camera is back";
    RunFor(0.4f);
    EXPECT_TRUE(IsNear(camera->Object().Position(), start));
    EXPECT_FALSE(camera->InTerrainMode());
    EXPECT_TRUE(turn->IsActiveSelf());
    // Asking for the normal view when the camera is already there changes nothing.
    camera->TerrainMode(false);
    EXPECT_FALSE(camera->InTerrainMode());
}

TEST_F(Editor, TheOwnMapCanBeChosenOnlyFinishedAndForCapturePointOnlyWithItsPoint)
{
    // The level is set to exactly the minimum for the builder's mode, so the first cases are
    // decided by the map alone and not by the level.
    Preferences::SetInt("Level", ModeRestrictController::GetMinimumLevelForMode(-6));
    LoadEmptyScene("GaragePlayer");
    const Ref<SceneObject> slot = Instantiate(LoadTemplate("UI/Battle/MapSlot"));
    const Ref<RadioButtonMap> button = slot->Get<RadioButtonMap>();
    const Ref<BuilderSlotInChooseMode> choice = slot->Add<BuilderSlotInChooseMode>();
    choice->title = slot->FindDescendant("Text")->Get<Label>();
    choice->notFinishedLabel = SceneObject::Create("NotFinished", slot);
    // Stores the map, selects the mode and runs Init again, then returns whether the slot is
    // locked and which title it shows. The cases below change one shared map step by step, so
    // their order matters.
    const auto choose = [&](std::shared_ptr<BuildedMapData> map, int mode) {
        DataTransfer::UserMaps::GetUserMaps(map ? map->ToString() : "", map);
        UI::BattleMode::ModeSelectPanel::SelectedMode = mode;
        choice->Init();
        return std::pair(button->Locked(), choice->title->Text());
    };
    const std::string noName = Texts::Get("1050");
    EXPECT_EQ(choose(nullptr, 4), std::pair(true, noName));

    auto map = std::make_shared<BuildedMapData>();
    EXPECT_EQ(choose(map, 4), std::pair(true, noName));
    EXPECT_TRUE(choice->notFinishedLabel->IsActiveSelf());
    map->SetIsFinished(true);
    EXPECT_EQ(choose(map, 4), std::pair(false, noName)) << "a finished map without a name";
    EXPECT_FALSE(choice->notFinishedLabel->IsActiveSelf());
    map->mapName = "Castle";
    // The map is finished and named, yet mode 6 also needs a capture point. In that case the slot
    // hides the name as well, unlike an unfinished map in mode 4.
    EXPECT_EQ(choose(map, 6), std::pair(true, noName)) << "no capture point";
    map->SetIsFinished(false);
    EXPECT_EQ(choose(map, 4), std::pair(true, std::string("Castle"))) << "an unfinished map keeps its name";
    EXPECT_TRUE(choice->notFinishedLabel->IsActiveSelf());
    map->SetIsFinished(true);
    SpecialPosition point;
    point.id = static_cast<int>(SpecialPoint::CapturePoint);
    map->spec.push_back(point);
    EXPECT_EQ(choose(map, 6), std::pair(false, std::string("Castle")));

    // Below the builder's level a finished map is locked as its cover says.
    Preferences::SetInt("Level", ModeRestrictController::GetMinimumLevelForMode(-6) - 1);
    EXPECT_EQ(choose(map, 4), std::pair(true, std::string("Castle")));
}

TEST_F(Editor, TheOwnMapShowsTheBuildersPictureUntilTheEditorHasTakenOne)
{
    LoadEmptyScene("GaragePlayer");
    const Ref<SceneObject> slot = Instantiate(LoadTemplate("UI/Battle/MapSlot"));
    const Ref<BuilderSlotInChooseMode> choice = slot->Add<BuilderSlotInChooseMode>();
    choice->texturePreview = slot->FindDescendant("Texture")->Get<TextureWidget>();
    auto map = std::make_shared<BuildedMapData>();
    map->SetIsFinished(true);
    DataTransfer::UserMaps::GetUserMaps(map->ToString(), map);
    UI::BattleMode::ModeSelectPanel::SelectedMode = 4;
    choice->Init();
    EXPECT_EQ(choice->texturePreview->GetTexture()->name, LoadPicture("PreviewMaps/Builder_Preview")->name);

    // A picture of 2 by 2 pixels is small enough to be told from the default preview by its size
    // alone.
    const Pixel grass[] = {{40, 160, 40}, {40, 160, 40}, {40, 160, 40}, {40, 160, 40}};
    DataTransfer::UserMaps::UpdateMapData(1, map, Texture(2, 2, grass));
    choice->Init();
    const std::shared_ptr<Texture> shown = choice->texturePreview->GetTexture();
    ASSERT_TRUE(shown);
    EXPECT_EQ(std::pair(shown->Width(), shown->Height()), std::pair(2, 2)) << "the picture the editor took";
}

// Runs the editor against the test server. The map gets a name as soon as the editor is open,
// which is also the text that the server's stored record is searched for.
class SavingEditor : public OnlineGameTest {
protected:
    void OpenEditor()
    {
        DataTransfer::UserMaps::GetUserMaps("", nullptr);
        LoadScene("Builder");
        Step(2);
        BuilderController::Instance->SetCurrentMapName("Castle");
    }

    static std::string Message()
    {
        return SceneObject::Find("GlobalMessage/Canvas/Rail/Frame/Text")->GetInChildren<Label>()->Text();
    }
};

TEST_F(SavingEditor, ASaveThatReachesTheServerClearsTheMarkAndLeaves)
{
    OpenEditor();
    // Saving takes several frames and a request, so the test waits for the scene to change instead
    // of counting steps.
    BuilderController::Instance->OnSaveAndQuitConfirm();
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "GaragePlayer"; }));
    EXPECT_FALSE(BuildElementsController::changed);
    Step(2);
    EXPECT_FALSE(BuilderController::loadBuilderMenu) << "the garage has taken the request";
    EXPECT_TRUE(SceneObject::Find("PanelMain/Building")->IsActive()) << "and opened its building screen";
    EXPECT_NE(Server(R"(entity last DemandMap {"id":1})").find("Castle"), std::string::npos);
}

TEST_F(SavingEditor, AFailedSaveKeepsTheMarkAndStaysInTheEditor)
{
    OpenEditor();
    Server("fail DemandMapSet 60");
    BuilderController::Instance->OnSaveAndQuitConfirm();
    ASSERT_TRUE(RunUntil([] { return BuilderPopups::stepCanceled; }, 300));
    RunFor(1);
    EXPECT_EQ(Scenes::ActiveName(), "Builder");
    // The mark has to survive the failure: clearing it would present work that was never stored as
    // saved.
    EXPECT_TRUE(BuildElementsController::changed);
    EXPECT_FALSE(BuilderInterfaceController::popupIsActive);
    // Only the beginning is compared, because the message may go on after this text.
    EXPECT_TRUE(Message().starts_with(Texts::Get("0188")));
}

TEST_F(SavingEditor, AnElementNamedWithoutANumberStopsTheSaveBeforeAnythingIsStored)
{
    OpenEditor();
    // The copy is made directly and not through Take, since its name has no number to parse. The
    // name is not looked at until the save collects the elements.
    const Ref<SceneObject> odd = Instantiate(LoadTemplate("BuildElements/BuildElement_2"),
        BuildElementsController::instance->parentElements, [](SceneObject& copy) { copy.SetName("BuildElement_x"); });
    Step();
    ASSERT_TRUE(odd);
    // The expected error is announced before the save that raises it.
    ExpectError(R"("x" is not a 32-bit integer)");
    BuilderController::Instance->OnSaveAndQuitConfirm();
    RunFor(2);
    EXPECT_EQ(Scenes::ActiveName(), "Builder");
    // The record is put together completely before anything is stored or sent. An error halfway
    // therefore leaves neither a local record nor a request to the server.
    EXPECT_FALSE(DataTransfer::UserMaps::GetMapData(1)) << "the map store keeps no record";
    EXPECT_EQ(Server("requests DemandMapSet"), "0");
    EXPECT_TRUE(BuildElementsController::changed);
    EXPECT_FALSE(UI::LoadingMenuController::Instance->Object().FindChild("InOneScene")->IsActiveSelf())
        << "the busy overlay is down";
    EXPECT_FALSE(BuilderInterfaceController::popupIsActive) << "so the editor's controls answer again";
}

TEST_F(SavingEditor, TheEditorOpensOnlyOnTheStoredMapAndBlocks)
{
    LoadEmptyScene("GaragePlayer");
    const Ref<OpenCloseBuilder> opener = SceneObject::Create("Opener")->Add<OpenCloseBuilder>();
    // With the map request failing, the scene must not change: opening without the stored map
    // would show the standard ground in its place.
    Server("fail DemandMap 5");
    opener->Open();
    RunFor(30);
    EXPECT_EQ(Scenes::ActiveName(), "GaragePlayer");
    EXPECT_FALSE(DataTransfer::UserMaps::IsLoaded());

    Server("mend");
    // The same opener is used again, so a failed attempt must not leave it stuck. This time both
    // the map and the owned blocks are loaded before the editor appears.
    opener->Open();
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "Builder"; }));
    EXPECT_TRUE(DataTransfer::UserMaps::IsLoaded());
    EXPECT_TRUE(DataTransfer::AuthoriData::UserCraftItems::IsLoaded());
}

} // namespace
