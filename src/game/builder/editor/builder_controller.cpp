/*
 * Runs the map editor scene: it rebuilds a stored map as scene objects, reads the scene back into
 * a record on saving, and switches to a test walk and back. Loading and saving meet in the object
 * names, because the number after the last underscore is the id that goes into the record. The
 * counters are filled in OnCreate, before OnStart loads the map and initialises elements against
 * them. Dialogs run as a list of words; each step lowers two shared flags, stepFinished and
 * stepCanceled, and waits until a button handler or the end of a save raises one.
 * BuildElementsController::changed decides whether quitting first offers to save.
 */
#include "game/builder/editor/builder_controller.h"

#include "game/builder/editor/build_element.h"
#include "game/builder/editor/builder_interface.h"
#include "game/builder/editor/terrain_controller.h"
#include "game/builder/objects/scene_object_instantiater.h"
#include "game/builder/rooms/custom_map_object_instantiator.h"
#include "game/builder/rooms/network_builder_controller.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
#include "game/data_layer/error_code.h"
#include "game/data_layer/legacy/builded_map_data.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/player_data/items/user_craft_items.h"
#include "game/player_data/maps.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/social/chat/bad_words_handler.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/widgets/buttons.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/storage/texts.h"
#include "platform/widgets/ui_input1.h"

using namespace Tessarin::Gorvash::Legacy;

namespace {

/// How long a save waits for the server before it counts as failed.
constexpr double saveAnswerSeconds = 30;

// Special points whose used count starts at zero. Their maxima come from SPECIAL_MAXIMA, so a new
// kind of point needs an entry in both tables.
constexpr const char* specialPlaced[] = {"Respawn_Red", "Respawn_Blue", "BonusPoint", "CapturePoint"};

/// The ground item, or item 1 when the number has no resource.
std::string GroundItem(std::string_view folder, std::string_view prefix, int number)
{
    // The number comes from a stored record and may be out of range: 0 becomes 1 and 1500 becomes
    // 999. If nothing exists under the resulting name, item 1 is used.
    const std::string name = std::string(prefix) + ToText(Clamp(number, 1, 999));
    return LoadTemplate(std::string(folder) + name) ? name : std::string(prefix) + "1";
}

// Creates one element or point of a loaded map. A missing template or parent gives an empty
// reference, so one unknown item does not stop the rest of the map from loading.
Ref<SceneObject> Place(
    const std::string& templateName, const std::string& name, Ref<SceneObject> parent, Vec3 position, Vec3 angles)
{
    const Ref<SceneObject> original = LoadTemplate(templateName);
    if (!original || !parent)
        return {};
    const Ref<SceneObject> element = Instantiate(original, parent, [&](SceneObject& copy) {
        // The plain name matters beyond display: ParseName reads the id of an element back from it
        // on saving.
        copy.SetName(name);
        copy.SetLocalPosition(position);
        copy.SetLocalEuler(angles);
        copy.SetLocalScale(Vec3(1));
    });
    // Init comes last because it needs the final name and place. It refuses an element over its
    // count, so SetupCounters must have run before anything is placed.
    if (const Ref<BuildElement> build = element->Get<BuildElement>())
        build->Init();
    return element;
}

void HideIfShown(const Ref<SceneObject>& panel)
{
    if (panel)
        panel->SetActive(false);
}

} // namespace

void BuilderController::Describe(Fields& fields)
{
    fields.Add("_cameraFollow", _cameraFollow);
    fields.Add("_mainCamera", _mainCamera);
    fields.Action("OnSave", &BuilderController::OnSave);
    fields.Action("OnQuit", &BuilderController::OnQuitClick);
    fields.Action("OnStartTest", &BuilderController::OnStartTest);
    fields.Action("OnChangeName", &BuilderController::OnChangeName);
    fields.Action("OnClear", &BuilderController::OnClear);
    fields.Action("OnClearConfirm", &BuilderController::OnClearConfirm);
    fields.Action("OnSaveAndQuitConfirm", &BuilderController::OnSaveAndQuitConfirm);
    fields.Action("StopTest", &BuilderController::StopTest);
}

void BuilderController::OnCreate()
{
    Instance = this;
    GlobalVariables::isWalking = false;
    SetupCounters();
    _networkBuilderController = Get<NetworkBuilderController>();
}

// Fills two tables keyed by element name: MyElements holds how many may be placed, UsedElements
// how many are. Both are emptied first, so a second call does not keep names the player no longer
// owns.
void BuilderController::SetupCounters()
{
    MyElements.clear();
    UsedElements.clear();
    for (const auto& [id, amount] : DataTransfer::AuthoriData::UserCraftItems::UserBlocks()) {
        const std::string name = PREFIX_ELEMENT + ToText(id);
        MyElements[name] = amount;
        UsedElements[name] = 0;
    }
    // Written after the owned blocks, so a special maximum wins should the same name occur in
    // both.
    for (const auto& [name, maximum] : SPECIAL_MAXIMA)
        MyElements[name] = maximum;
    for (const char* name : specialPlaced)
        UsedElements[name] = 0;
}

void BuilderController::OnStart() { LoadMap(); }

void BuilderController::LoadMap()
{
    // Raised before the first element is placed, so that elements are set at once, without a
    // budget check or interface refresh for each of them.
    BuildElementsController::loadIsTrue = true;
    const std::shared_ptr<BuildedMapData> map =
        ModeController::isOnline ? ModeController::CurrentMapData.UserMapData : DataTransfer::UserMaps::GetMapData(1);
    // With no stored record the editor starts from the default ground and no elements.
    if (!map)
        return LoadStandartMap();
    LoadRecord(*map);
    // Offline, loading ends here and the interface is brought up to date once, after all counts
    // are in. Online the flag stays raised and no refresh is run.
    if (!ModeController::isOnline) {
        BuildElementsController::loadIsTrue = false;
        RefreshInterface();
    }
    // Set after LoadRecord returns, so whoever reads the flag finds the elements already placed
    // and registered.
    if (_networkBuilderController)
        _networkBuilderController->mapLoaded = true;
    currentMapName = map->mapName.value_or("");
    // Comes last: the scene now matches its record, whatever loading did to the flag, and quitting
    // need not offer a save.
    BuildElementsController::changed = false;
}

// Places the blocks, then the ground, then the special points. The containers come from
// BuildElementsController, so a scene without one is refused before anything is created.
void BuilderController::LoadRecord(const BuildedMapData& map)
{
    const Ref<BuildElementsController> elements = BuildElementsController::instance;
    if (!elements)
        throw std::runtime_error("the builder scene has no BuildElementsController");
    // The position in the list is the identity of a block in a room. Skipped entries still use up
    // their number: with block 1 of three destroyed, the others are registered as 0 and 2, not 0
    // and 1.
    for (std::size_t index = 0; index < map.products.size(); ++index) {
        const ProductPosition& product = map.products[index];
        if (ModeController::isOnline && CustomMapObjectInstantiator::IsObjectDestroyed(static_cast<int>(index)))
            continue;
        const std::string name = product.Name();
        const Ref<SceneObject> element =
            Place("BuildElements/" + name, name, elements->parentElements, product.Position(), product.EulerAngles());
        if (!element)
            continue;
        if (const Ref<SceneObjectInstantiater> registry = SceneObjectInstantiater::Instance())
            registry->RegisterObj(static_cast<int>(index), element);
    }

    if (const Ref<TerrainController> terrain = TerrainController::instance) {
        terrain->ChangeTerrain(GroundItem("BuildElements/Terrains/", PREFIX_TERRAIN, map.terrain));
        terrain->ChangeEnvironment(GroundItem("BuildElements/Environments/", PREFIX_ENVIRONMENT, map.envir));
        terrain->ChangeSky(GroundItem("BuildElements/Sky/", PREFIX_SKY, map.sky));
        // The ground material is looked up as a material and not as a template, so it repeats the
        // clamp and the fall back to 1 instead of using GroundItem.
        const std::string material = PREFIX_TEXTURE + ToText(Clamp(map.material, 1, 999));
        const bool hasMaterial = static_cast<bool>(Material::Find("BuildElements/TerrainMaterials/" + material));
        terrain->ChangeMaterial(hasMaterial ? material : std::string(PREFIX_TEXTURE) + "1");
    }

    for (const SpecialPosition& point : map.spec) {
        const std::string name = point.Name();
        Vec3 position = point.Position();
        // The lift of one unit is for rooms. In the offline editor it would be read back by
        // BuildMapRecord, and a spawn at height 2 would be stored at 3, then at 4 after the next
        // load and save.
        if (ModeController::isOnline && point.IsRespawn())
            position.y += 1;
        // Points are grouped under a child that bears their name, created on first use.
        // GetSpecialPosition takes the name from this group, and StartTest finds the red spawns
        // through it. Without a points container the group stays empty and Place creates nothing.
        Ref<SceneObject> group = elements->parentPoints ? elements->parentPoints->FindChild(name) : Ref<SceneObject>();
        if (!group && elements->parentPoints)
            group = SceneObject::Create(name, elements->parentPoints);
        Place("BuildElements/Points/" + name, name, group, position, point.EulerAngles());
    }
}

// Takes item 1 of each kind of ground and leaves the name empty, so the first OnSave asks for one.
void BuilderController::LoadStandartMap()
{
    if (const Ref<TerrainController> terrain = TerrainController::instance) {
        terrain->ChangeTerrain(std::string(PREFIX_TERRAIN) + "1");
        terrain->ChangeEnvironment(std::string(PREFIX_ENVIRONMENT) + "1");
        terrain->ChangeSky(std::string(PREFIX_SKY) + "1");
        terrain->ChangeMaterial(std::string(PREFIX_TEXTURE) + "1");
    }
    currentMapName.clear();
    if (FillabilityIndicator::instance)
        FillabilityIndicator::instance->UpdateIndicator();
    if (FinishBuildController::instance)
        FinishBuildController::instance->UpdateData();
    BuildElementsController::loadIsTrue = false;
}

// Every panel is optional here; one that is absent from the scene is passed over.
void BuilderController::RefreshInterface()
{
    if (BuilderInterfaceController::instance)
        BuilderInterfaceController::instance->UpdateCountElements();
    if (FillabilityIndicator::instance)
        FillabilityIndicator::instance->UpdateIndicator();
    if (FinishBuildController::instance)
        FinishBuildController::instance->UpdateData();
}

// Reads the number after the last underscore, or the whole text when there is none: "Block_Big_12"
// gives 12 and "12" gives 12. Text that is no number ends in the FormatError that Save handles.
int BuilderController::ParseName(std::string_view name)
{
    const std::size_t underscore = name.rfind('_');
    return ParseInt(underscore == std::string_view::npos ? name : name.substr(underscore + 1));
}

ProductPosition BuilderController::GetProductPosition(const SceneObject& element)
{
    ProductPosition product;
    product.id = ParseName(element.Name());
    // The record takes Position, while Place sets a local position. A saved map therefore loads at
    // the same place as long as the containers stand at the origin, unrotated and unscaled.
    product.Place(element.Position(), element.Euler());
    return product;
}

// Unlike a block, a point is identified by the name of its parent group, so moving it under
// another object changes what is saved.
SpecialPosition BuilderController::GetSpecialPosition(const SceneObject& element)
{
    SpecialPosition point;
    if (const Ref<SceneObject> group = element.Parent())
        point.SetName(group->Name());
    point.Place(element.Position(), element.Euler());
    return point;
}

// Reads the record from the scene as it stands, without changing it. The order in which the
// elements are found becomes the list order, which LoadRecord later uses as their numbers.
std::shared_ptr<BuildedMapData> BuilderController::BuildMapRecord() const
{
    auto map = std::make_shared<BuildedMapData>();
    const Ref<BuildElementsController> elements = BuildElementsController::instance;
    if (elements && elements->parentElements) {
        for (const Ref<BuildElement>& element : elements->parentElements->GetAllInChildren<BuildElement>())
            map->products.push_back(GetProductPosition(element->Object()));
    }
    if (const Ref<TerrainController> terrain = TerrainController::instance) {
        // A kind of ground that has no current object is stored as 1, the same item that loading
        // falls back to.
        map->terrain = terrain->currentTerrain ? ParseName(terrain->currentTerrain->Name()) : 1;
        map->envir = terrain->currentEnvironment ? ParseName(terrain->currentEnvironment->Name()) : 1;
        map->sky = terrain->currentSky ? ParseName(terrain->currentSky->Name()) : 1;
        map->material = ParseName(terrain->currentMaterialName);
    }
    if (elements && elements->parentPoints) {
        for (const Ref<BuildElement>& point : elements->parentPoints->GetAllInChildren<BuildElement>()) {
            // A point with an unusable group name is dropped with a warning and the others are
            // kept. A bad block name is not caught here and ends the whole save.
            try {
                map->spec.push_back(GetSpecialPosition(point->Object()));
            } catch (const FormatError&) {
                Log::Warning("a special point stands outside its group: {}", point->Object().Path());
            }
        }
    }
    map->mapName = currentMapName;
    map->SetIsFinished(FinishBuildController::mapFinished);
    return map;
}

// Stores the map locally, reports the tasks, then starts sending it and returns before the server
// has answered. The busy overlay raised here stays up until SaveRemote lowers it.
void BuilderController::Save()
{
    UI::LoadingMenuController::SetLoadingInOneScene(true);
    std::shared_ptr<BuildedMapData> map;
    try {
        map = BuildMapRecord();
    } catch (const FormatError&) {
        // A name without its number is a content fault: it reaches the caller, with nothing stored or sent, and
        // without leaving the busy overlay over the editor.
        UI::LoadingMenuController::SetLoadingInOneScene(false);
        throw;
    }
    std::shared_ptr<Texture> preview;
    if (RenderPreviewMap::instance)
        preview = RenderPreviewMap::instance->RenderTexturePreview();
    // Storing needs a texture, so a single black pixel stands for a preview that could not be
    // rendered.
    if (!preview) {
        const Pixel black[] = {{0, 0, 0}};
        preview = std::make_shared<Texture>(1, 1, black);
    }
    // The local copy is written before the request starts, so a failed or late answer does not
    // lose the work.
    DataTransfer::UserMaps::UpdateMapData(TEST_MAP_SLOT, map, *preview);
    SoftTasks::Report(SoftTasks::SoftTask::Type::PlaceObjectsOnMap, static_cast<int>(map->products.size()));
    if (map->IsFinished())
        SoftTasks::Report(SoftTasks::SoftTask::Type::CreateMap, 1);
    Run(SaveRemote(map, TEST_MAP_SLOT), "save");
}

// Takes the record as a shared pointer by value, which keeps it alive across the wait after Save
// has returned.
Routine BuilderController::SaveRemote(std::shared_ptr<BuildedMapData> map, int slot)
{
    const auto call = DAL::Gorvash::Legacy::MapCraftAPI::SaveMap(slot, map->mapName.value_or(""), true, *map);
    const double started = Time::Real();
    // Ends with the answer or after the time limit, whichever comes first, so the overlay cannot
    // stay up for good when the server is silent.
    co_await Until([call, started] { return call.IsDone() || Time::Real() - started > saveAnswerSeconds; });

    const Tessarin::Common::Response* answer = call.Data();
    // Error codes below 1 count as success. No answer at all counts as a failure.
    const bool saved = answer && static_cast<int>(answer->error) < 1;
    std::string message = Texts::Get(saved ? "0048" : "0188");
    // The error name is added when the server did answer with one; after a timeout the player sees
    // the general text alone.
    if (answer && !saved)
        message += " " + Tessarin::Common::ErrorCodeName(answer->error);
    PropManager::SendGlobalMessage(message, 3);
    UI::LoadingMenuController::SetLoadingInOneScene(false);
    // A map that did not reach the server stays unsaved, so that leaving asks again.
    if (saved) {
        BuildElementsController::changed = false;
        BuilderPopups::stepFinished = true;
    } else {
        // One of the two flags has to be raised on either path, or a waiting popup sequence would
        // never go on. Cancelling also stops a "Save", "Quit" list before it quits with an unsaved
        // map.
        BuilderPopups::stepCanceled = true;
    }
}

// A name of two or more characters is saved at once. With none or one, the player enters a name
// first and the save follows as the second step.
void BuilderController::OnSave()
{
    Log::Info("CurrentMapName = <{}>", currentMapName);
    if (CharacterCount(currentMapName) > 1)
        return Save();
    Log::Info("CurrentMapName == string.Empty");
    BuilderPopups::instance->StartPopup({"EnterName", "Save"});
}

void BuilderController::OnChangeName() { BuilderPopups::instance->StartPopup({"EnterName"}); }

void BuilderController::OnClear() { BuilderPopups::instance->StartPopup({"IsClear"}); }

void BuilderController::OnClearConfirm()
{
    const Ref<BuildElementsController> elements = BuildElementsController::instance;
    if (elements && elements->parentElements && elements->parentElements->Parent()) {
        // The search starts one level above the element container, so it also reaches elements
        // that stand beside that container.
        for (const Ref<BuildElement>& element : elements->parentElements->Parent()->GetAllInChildren<BuildElement>())
            element->TakeOffBlock();
    }
    if (BuilderPopups::instance)
        HideIfShown(BuilderPopups::instance->PanelIsClear);
    BuilderPopups::stepFinished = true;
}

// The order of the checks gives the button its meaning: nothing during a popup, the end of the
// walk during a test, the save question with unsaved changes, and otherwise the quit step.
void BuilderController::OnQuitClick()
{
    if (BuilderInterfaceController::popupIsActive)
        return;
    if (IsTestRunning())
        return StopTest();
    if (BuildElementsController::changed) {
        // The panel is switched directly and not as a popup step, so popupIsActive stays down and
        // a second press can close it again.
        const Ref<SceneObject> panel = BuilderPopups::instance->PanelIsSave;
        panel->SetActive(!panel->IsActiveSelf());
        return;
    }
    BuilderPopups::instance->StartPopup({"Quit"});
}

// "Quit" stands last, so it is reached after the name was accepted and the server took the map; a
// cancelled step before it leaves the editor open.
void BuilderController::OnSaveAndQuitConfirm()
{
    HideIfShown(BuilderPopups::instance->PanelIsSave);
    if (CharacterCount(currentMapName) > 1)
        BuilderPopups::instance->StartPopup({"Save", "Quit"});
    else
        BuilderPopups::instance->StartPopup({"EnterName", "Save", "Quit"});
}

void BuilderController::OnStartTest() { StartTest(); }

// Does nothing while a test is running or when no follow camera is set.
void BuilderController::StartTest()
{
    if (IsTestRunning() || !_cameraFollow)
        return;
    _currentCameraFollow = Instantiate(_cameraFollow);
    // The walk begins at the first red spawn, when the map has one.
    const Ref<BuildElementsController> elements = BuildElementsController::instance;
    const Ref<SceneObject> spawns =
        elements && elements->parentPoints ? elements->parentPoints->FindChild("Respawn_Red") : nullptr;
    // Child 0 is the first spawn in the group. The player is put 0.1 above it, so as not to start
    // exactly at the height of the point.
    if (spawns && spawns->ChildCount() > 0 && GlobalVariables::myPlayer)
        GlobalVariables::myPlayer->SetPosition(spawns->Child(0)->Position() + Vec3(0, 0.1f, 0));
    if (_mainCamera)
        _mainCamera->SetEnabled(false);
    GlobalVariables::isWalking = true;
    // Raised last, so listeners already find the player placed, the editor camera off and
    // isWalking set.
    onTestMapStart.Raise();
}

// Undoes StartTest. Each part is checked before it is removed, and listeners are told after the
// camera and isWalking are back in their editing state.
void BuilderController::StopTest()
{
    if (_currentCameraFollow)
        _currentCameraFollow->Destroy();
    _currentCameraFollow = {};
    if (GlobalVariables::myPlayer)
        GlobalVariables::myPlayer->Destroy();
    if (const Ref<SceneObject> hud = SceneObject::Find("UI Root"))
        hud->Destroy();
    if (_mainCamera)
        _mainCamera->SetEnabled(true);
    GlobalVariables::isWalking = false;
    onTestMapStop.Raise();
}

// Popup sequences.

void BuilderPopups::Describe(Fields& fields)
{
    fields.Add("PanelName", PanelName);
    fields.Add("PanelIsSave", PanelIsSave);
    fields.Add("PanelIsClear", PanelIsClear);
    fields.Action("PopupFinished", &BuilderPopups::PopupFinished);
    fields.Action("PopupCanceled", &BuilderPopups::PopupCanceled);
    fields.Action("Action", &BuilderPopups::Action);
}

// The flags are shared and outlive the scene. Without this reset, an editor left in the middle of
// a popup would come back with popupIsActive still set, and OnQuitClick would ignore its button.
void BuilderPopups::OnCreate()
{
    instance = this;
    stepFinished = stepCanceled = false;
    BuilderInterfaceController::popupIsActive = false;
}

// The list is moved into the routine, which reads it over many frames, long after the caller's own
// list is gone.
void BuilderPopups::StartPopup(std::vector<std::string> actions) { Run(StartPopupAction(std::move(actions)), "popup"); }

// Runs the words in order. For "EnterName", "Save", "Quit" it shows the name panel, waits for an
// accepted name, saves, waits for the server and then closes; a cancel at any wait drops the
// remaining words.
Routine BuilderPopups::StartPopupAction(std::vector<std::string> actions)
{
    BuilderInterfaceController::popupIsActive = true;
    for (const std::string& word : actions) {
        // Lowered before the step starts: a step that ends within its own call would otherwise
        // have its result wiped, and a flag left from the previous step would end this one at
        // once.
        stepFinished = stepCanceled = false;
        try {
            Action(word);
        } catch (...) {
            // The failed step ends the sequence; the editor's controls must not stay locked by it.
            BuilderInterfaceController::popupIsActive = false;
            throw;
        }
        while (!stepFinished && !stepCanceled)
            co_await EndOfFrame();
        BuilderInterfaceController::popupIsActive = false;
        // Checked by itself, so a cancel wins when both flags were raised in the same frame.
        if (stepCanceled)
            co_return;
    }
}

// Starts a step and returns without waiting for its end. A panel step is ended by PopupFinished,
// PopupCanceled or the handler of that panel, and "Save" is ended by SaveRemote.
void BuilderPopups::Action(const std::string& word)
{
    if (word == "EnterName")
        PanelName->SetActive(true);
    else if (word == "Save")
        BuilderController::Instance->Save();
    else if (word == "IsSave")
        PanelIsSave->SetActive(true);
    else if (word == "IsClear")
        PanelIsClear->SetActive(true);
    else if (word == "Quit")
        Object().GetOrAdd<OpenCloseBuilder>()->Close();
    else
        Log::Error("the builder has no popup step \"{}\"", word);
}

void BuilderPopups::PopupFinished() { stepFinished = true; }

void BuilderPopups::PopupCanceled()
{
    // The step that is open is not recorded, so all three panels are hidden.
    for (const Ref<SceneObject>& panel : {PanelName, PanelIsSave, PanelIsClear})
        HideIfShown(panel);
    stepCanceled = true;
}

// The name entry.

void NameOfMap::Describe(Fields& fields)
{
    fields.Add("input", input);
    fields.Action("NameOfMapEntered", &NameOfMap::NameOfMapEntered);
}

// Each time the panel appears it shows the current name, so text typed and then cancelled does not
// come back.
void NameOfMap::OnEnable()
{
    if (input && BuilderController::Instance)
        input->SetValue(BuilderController::Instance->CurrentMapName());
}

void NameOfMap::NameOfMapEntered()
{
    const std::string name = Trim(input->Value());
    // The length is taken after trimming: " abc " counts 3 and is refused, "abcd" passes. A
    // refusal leaves the panel open and the step waiting, so the player can try again.
    if (CharacterCount(name) <= 3)
        return PropManager::SendGlobalMessage(Texts::Get("0865"), 3);
    if (ApplicationChat::BadWordsHandler::CheckForBadWords(name))
        return PropManager::SendGlobalMessage(Texts::Get("1049"), 3);
    // The name has to be in place before the step is finished, because a following "Save" builds
    // its record from it.
    BuilderController::Instance->SetCurrentMapName(name);
    if (BuilderPopups::instance)
        BuilderPopups::instance->PopupFinished();
    Object().SetActive(false);
    // The name is part of the record, so entering it counts as an unsaved change until a save
    // succeeds.
    BuildElementsController::changed = true;
}
