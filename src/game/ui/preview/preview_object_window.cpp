/*
 * Shows an object under its own light, with a camera that the player can swing round it. `OnShow`
 * changes the light, starts the rotator and initialises the points whose type was asked for; such
 * a point loads its panel and hands it a callback for closing. The rotator turns input into two
 * angles in each update and derives the camera's place from them. `Close` stops the rotator and
 * gives the light back.
 */
#include "game/ui/preview/preview_object_window.h"

#include "game/core/util/extenders.h"
#include "game/core/util/interface_helpers.h"
#include "game/progression/levels/level_controller.h"
#include "game/ui/garage/main_screen_controller.h"
#include "platform/input/input.h"
#include "platform/render/lighting.h"

namespace UI::PreviewObjects {

void PreviewObjectRotation::Rotation(bool enable)
{
    SetEnabled(enable);
    transformToRotate->SetActive(enable);
}

void PreviewObjectRotation::Describe(Fields& fields)
{
    fields.Add("distMin", distMin);
    fields.Add("distMax", distMax);
    fields.Add("minRotVertical", minRotVertical);
    fields.Add("maxRotVertical", maxRotVertical);
    fields.Add("StartY", StartY);
    fields.Add("StartX", StartX);
    fields.Add("transformToRotate", transformToRotate);
}

void PreviewObjectRotation::OnStart()
{
    _camRotY = StartY;
    _camRotX = StartX;
    PlaceCamera();
}

void PreviewObjectRotation::OnUpdate()
{
    if (isReturning) {
        // Each step starts from the angle already reached, so the swing gathers pace as `i` grows:
        // with a gap of 40 degrees and `i` at 0.25, one step leaves 30.
        _camRotY = Lerp(_camRotY, StartY, i);
        _camRotX = Lerp(_camRotX, StartX, i);
        i += Time::Delta();
        isReturning = i < 1;
    } else if (!PropManager::IsMobilePlatform()
        && (Input::KeyHeld(KeyCode::Mouse0) || Input::KeyHeld(KeyCode::Mouse1) || Input::KeyHeld(KeyCode::Mouse2))) {
        _camRotY += Input::Axis("Mouse X") * Sensitivity;
        _camRotX -= Input::Axis("Mouse Y") * Sensitivity;
    } else if (!Input::Touches().empty()) {
        // At 0.25 degrees a pixel, a finger that moves 40 pixels to the right adds 10 degrees of
        // yaw. Pitch has the opposite sign.
        _camRotY += Input::Touches()[0].delta.x * Sensitivity;
        _camRotX -= Input::Touches()[0].delta.y * Sensitivity;
    }
    PlaceCamera();
}

void PreviewObjectRotation::PlaceCamera()
{
    _camRotY = std::fmod(_camRotY, 360.f);
    // Pitch is clamped before the distance is derived from it. A pitch of 28 lies halfway between
    // -4 and 60, so the default offsets give a z of -15.5.
    _camRotX = Clamp(_camRotX, minRotVertical, maxRotVertical);
    distNow = Lerp(distMin, distMax, InverseLerp(minRotVertical, maxRotVertical, _camRotX));
    const Quat turn = Quat::Euler(_camRotX, _camRotY, 0);
    transformToRotate->SetLocalRotation(turn);
    // The offset is turned by the same rotation as the camera, which keeps the view of the centre
    // unchanged while the camera circles it.
    transformToRotate->SetLocalPosition(turn * distNow);
}

TypeViewObject PreviewObjectBase::GetTypeViewObject() const { return TypeViewObject::NONE; }

void PreviewObjectBase::Init(PreviewObjectRotation& rotation, const MenuParams& parameters)
{
    IPreviewPanel* panel = CreatePreviewPanel();
    if (!panel)
        return Log::Warning("There is no preview panel {}", GetPanelPath());
    TransformExtender::SetParentAndResetCoords(panel->GetTransform(), rotation.Object().Parent());
    TransformExtender::SetParentAndResetCoords(panel->GetPreviewObject(), &Object());
    // The callback is handed over here, so `onCloseObject` has to be set before this method runs.
    panel->Init(parameters, onCloseObject);
}

void PreviewObjectBase::Describe(Fields& fields) { fields.Add("panelPath", panelPath); }

IPreviewPanel* PreviewObjectBase::CreatePreviewPanel()
{
    const Ref<SceneObject> original = LoadTemplate(GetPanelPath());
    if (!original)
        return nullptr;
    // The first component that implements the interface is taken. The cast is needed because
    // `IPreviewPanel` is not a `Component`.
    for (const Ref<Component>& component : Instantiate(original, &Object())->GetAll<Component>()) {
        if (auto* panel = dynamic_cast<IPreviewPanel*>(component.Pointer()))
            return panel;
    }
    return nullptr;
}

TypeViewObject PreviewBattleChest::GetTypeViewObject() const { return TypeViewObject::BATTLECHEST; }

void PreviewBattleChest::Init(PreviewObjectRotation& rotation, const MenuParams& parameters)
{
    // Replaces the callback that the window has just set. It must come before the base call, which
    // passes the callback on to the panel.
    onCloseObject = {&rotation, &PreviewObjectRotation::StartReturning};
    PreviewObjectBase::Init(rotation, parameters);
}

TypeViewObject PreviewCharacter::GetTypeViewObject() const { return TypeViewObject::CHARACTER; }

MenuType PreviewObjectWindow::Type() const { return MenuType::PreviewObjectWindow; }

void PreviewObjectWindow::OnShow()
{
    SetupLight(true);
    _cameraRotator->Object().SetPosition({1000, 1000, 0});
    _cameraRotator->Object().SetLocalScale(Vec3(10));
    _cameraRotator->Rotation(true);
    // Without parameters the window keeps the type it showed last, which is `BATTLECHEST` at
    // first.
    if (!Params.Parameters.empty())
        _currentTypeObject = Params.Get(0, _currentTypeObject);
    for (const Ref<PreviewObjectBase>& point : PreviewPoints) {
        if (point->GetTypeViewObject() != _currentTypeObject)
            continue;
        point->onCloseObject = {this, &PreviewObjectWindow::Close};
        point->Init(*_cameraRotator, Params);
    }
}

void PreviewObjectWindow::Close()
{
    _cameraRotator->Rotation(false);
    // The light is given back before the switch, so the garage returns under its own colours.
    SetupLight(false);
    ExpController::RefreshIfPresent();
    MainScreenController::SwitchToGarage();
    MenuBase::Close();
}

void PreviewObjectWindow::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_cameraRotator", _cameraRotator);
    fields.Add("PreviewPoints", PreviewPoints);
}

void PreviewObjectWindow::SetupLight(bool state)
{
    // Lit twice, the window would take its own light for the scene's.
    if (std::exchange(lit, state) == state)
        return;
    // Reached only when the state changes. A `Close` without an earlier `OnShow` stops above and
    // cannot write saved values that were never taken.
    Environment& air = Environment::Current();
    if (state) {
        _lastLightColor = air.ambientColor;
        _lastFogActivate = air.fog;
        _lastFogColor = air.fogColor;
        air.fog = false;
        air.ambientColor = {0.734375f, 0.8046875f, 0.9296875f, 1};
    } else {
        air.ambientColor = _lastLightColor;
        air.fog = _lastFogActivate;
        air.fogColor = _lastFogColor;
    }
}

} // namespace UI::PreviewObjects
