/*
 * Opens the skin painter over the garage and edits the picture of one custom skin slot.
 * SkinEditorLoader loads the editor scene, hides the garage objects and replaces the ambient
 * light. SkinEditorController::Init then decodes the slot's picture from the preferences and puts
 * it on one material that the body parts share, and Save encodes that texture under the same key.
 * Leaving goes through CloseSkinEditor, which brings the garage and its light back. The two
 * classes find each other through their static Instance references.
 */
#include "game/builder/skin_editor/skin_editor.h"

#include "game/builder/skin_editor/skin_editor_panels.h"
#include "game/core/events.h"
#include "game/core/util/messages.h"
#include "game/core/util/texture_helpers.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_looks.h"
#include "game/progression/achievements/achievement_controller.h"
#include "platform/base/regex.h"
#include "platform/painting/paint_canvas.h"
#include "platform/render/content/skin_layout.h"
#include "platform/render/lighting.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace SkinEditor {

namespace {

// This preference holds the name of another one, for example CustomSkin3, and the picture itself
// is stored under that second key.
constexpr char editedSlotKey[] = "CustomSkin";
constexpr char sceneName[] = "SkinEditor";

/// Only a slot's own key may be written: "CustomSkin" and a number from 1.
bool IsSlotKey(std::string_view key)
{
    // One to four digits without a leading zero: CustomSkin7 and CustomSkin9999 match, CustomSkin0
    // and CustomSkin10000 do not. The bare CustomSkin has to fail too, because a picture written
    // there would replace the name of the edited slot.
    static const Regex slot("^CustomSkin[1-9][0-9]{0,3}$");
    return slot.IsMatch(key);
}

} // namespace

void SkinEditorController::Describe(Fields& fields)
{
    fields.Add("skinEditor", skinEditor);
    fields.Add("body", body);
    fields.Add("bodyPaints", bodyPaints);
    fields.Add("colorPicks", colorPicks);
    fields.Add("character", character);
    fields.Add("currentColor", currentColor);
    fields.Action("Save", &SkinEditorController::Save);
    fields.Action("Undo", &SkinEditorController::Undo);
    fields.Action("Clear", &SkinEditorController::Clear);
    fields.Action("Exit", &SkinEditorController::Exit);
}

std::shared_ptr<Texture> SkinEditorController::BlankSkin()
{
    return PropManager::ConverStringToTexture(UserSkinsCustom::DefaultSkin());
}

void SkinEditorController::Init()
{
    Instance = this;
    skinName = Preferences::GetString(editedSlotKey);
    std::shared_ptr<Texture> texture =
        Preferences::HasKey(skinName) ? PropManager::ConverStringToTexture(Preferences::GetString(skinName)) : nullptr;
    // A picture of the wrong size counts as unreadable. Only the view falls back to the blank
    // skin; the stored string stays as it is until Save.
    if (texture && (texture->Width() != skinWidth || texture->Height() != skinHeight))
        texture = nullptr;
    if (!texture)
        Log::Warning("skin editor: {} holds no readable skin; the blank one opens", skinName);
    // The skin goes on before the character is activated, so the model appears already dressed.
    ApplyTexture(texture ? texture : BlankSkin());
    if (character)
        character->SetActive(true);
}

void SkinEditorController::ApplyTexture(std::shared_ptr<Texture> texture)
{
    // The material is made once and kept. Later calls only exchange its texture, which changes all
    // the parts at once.
    if (!skinMaterial)
        skinMaterial = std::make_shared<Material>(Shader::Diffuse);
    skinMaterial->texture = std::move(texture);
    for (const Ref<MeshRenderer>& part : body)
        if (part)
            part->material = skinMaterial;
}

void SkinEditorController::Save()
{
    AchievementController::UnlockAchievement(AchievementType::CreateSkin);
    if (!IsSlotKey(skinName) || body.empty() || !body[0] || !body[0]->material || !body[0]->material->texture) {
        Log::Error("skin editor: nothing to save under \"{}\"", skinName);
        return;
    }
    // The first part's texture is the whole skin, since ApplyTexture gives the parts one material.
    Preferences::SetString(skinName, PropManager::ConvertTextureToString(*body[0]->material->texture));
    PropManager::SendGlobalMessage(Texts::Get("0048"), 3);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({"CustomSkins"});
}

void SkinEditorController::Undo()
{
    for (const Ref<PaintCanvas>& canvas : bodyPaints)
        canvas->Undo();
}

void SkinEditorController::Clear()
{
    ApplyTexture(BlankSkin());
    for (const Ref<PaintCanvas>& canvas : bodyPaints)
        canvas->Reinitialise();
}

void SkinEditorController::Exit()
{
    SkinEditorLoader::CloseSkinEditor();
    if (skinEditor)
        skinEditor->Destroy();
}

void SkinEditorController::SetDrawMode(int mode)
{
    // The number is cast without a range check, so callers must pass a valid DrawMode; the panels
    // use 0, 2 and 3.
    for (const Ref<PaintCanvas>& canvas : bodyPaints)
        canvas->SetMode(static_cast<PaintCanvas::DrawMode>(mode));
}

void SkinEditorController::SetColor(Color color)
{
    currentColor = color;
    for (const Ref<ColorPick>& pick : colorPicks)
        pick->color = color;
    if (SkinEditorInterfaceController::Instance)
        SkinEditorInterfaceController::Instance->SetColorSprite(color);
}

void SkinEditorController::SetColorFromPipette()
{
    // Each part has its own canvas, so the colour is that of whichever read last.
    const auto latest = std::ranges::max_element(
        bodyPaints, {}, [](const Ref<PaintCanvas>& canvas) { return canvas ? canvas->PickedSerial() : 0; });
    // With serials 4, 9 and 0 the second canvas supplies the colour; on a tie the first one does.
    // A null canvas counts as 0 and is still tested here, because it can win when no serial is
    // higher.
    if (latest != bodyPaints.end() && *latest)
        SetColor((*latest)->PickedColor());
}

void SkinEditorController::ToggleNoise(bool on)
{
    for (const Ref<PaintCanvas>& canvas : bodyPaints)
        canvas->noise = on;
}

void SkinEditorController::ActivatePainting(bool on)
{
    for (const Ref<PaintCanvas>& canvas : bodyPaints) {
        canvas->mouseInput = on;
        canvas->touchInput = on;
    }
}

bool SkinEditorController::GetUndoEnabled() const { return !bodyPaints.empty() && bodyPaints[0]->UndoAvailable(); }

void SkinEditorLoader::Describe(Fields& fields)
{
    fields.Add("uiRoot", uiRoot);
    fields.Add("mainCamera", mainCamera);
    fields.Add("directionLight", directionLight);
}

void SkinEditorLoader::OnDestroy()
{
    if (loaded && Instance == Ref<SkinEditorLoader>(this))
        Close();
    // The flag is static and outlives the loader. Left true, it would make LoadSkinEditor return
    // at once from then on.
    loaded = false;
}

void SkinEditorLoader::LoadSkinEditor()
{
    if (loaded)
        return;
    if (Instance)
        Instance->Open();
    else {
        // Without a loader there are no garage objects to hide, so the scene is just added and the
        // ambient light stays unchanged.
        loaded = true;
        Scenes::Load(sceneName, Scenes::Mode::Additive);
    }
}

void SkinEditorLoader::CloseSkinEditor()
{
    // Close writes the remembered light back, so it may run only after Open has stored it;
    // otherwise the default white would become the ambient colour.
    if (Instance && loaded)
        Instance->Close();
    loaded = false;
    if (SkinEditorController::Instance && SkinEditorController::Instance->skinEditor)
        SkinEditorController::Instance->skinEditor->Destroy();
}

void SkinEditorLoader::Open()
{
    loaded = true;
    Scenes::Load(sceneName, Scenes::Mode::Additive);
    for (const Ref<SceneObject>& hidden : {uiRoot, mainCamera, directionLight})
        if (hidden)
            hidden->SetActive(false);
    Environment& air = Environment::Current();
    // The old light must be read before it is replaced below. The loaded test in LoadSkinEditor
    // protects these two values: a second Open would remember the painter's grey 0.4 as the
    // garage's light.
    lastLight = air.ambientColor;
    lastIntensity = air.ambientIntensity;
    air.ambientColor = {0.4f, 0.4f, 0.4f, 1};
    air.ambientIntensity = 1;
}

void SkinEditorLoader::Close()
{
    loaded = false;
    for (const Ref<SceneObject>& shown : {uiRoot, mainCamera, directionLight})
        if (shown)
            shown->SetActive(true);
    Environment& air = Environment::Current();
    air.ambientColor = lastLight;
    air.ambientIntensity = lastIntensity;
    // The shop that opened the painter shows the slot's picture as it now is.
    Events::onShopCurrentItemUpdate.Raise();
}

} // namespace SkinEditor
