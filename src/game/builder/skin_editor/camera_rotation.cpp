/*
 * Turns a pivot by dragging with the mouse or a finger, within pitch limits and a lowest camera
 * height. OnStart picks the input source for the platform; StartRotation and StopRotation set
 * pivot and camera for the two modes. OnUpdate starts a drag when a press hits an object named
 * like collideObject, keeps painting off while it lasts, and calls Turn each frame until the
 * source reports the release. The wanted angles are kept between frames, and the pivot eases
 * towards them.
 */
#include "game/builder/skin_editor/camera_rotation.h"

#include "game/builder/skin_editor/skin_editor.h"
#include "game/core/util/interface_helpers.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/widgets/pointer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float rayLength = 100;
constexpr float followShare = 0.7f; ///< Of the remaining turn, each frame.

// Null when no current touch has the id. The pointer leads into the input's own list, so look it
// up again each frame.
const Touch* TouchWithId(int id)
{
    const std::vector<Touch>& touches = Input::Touches();
    const auto found = std::ranges::find(touches, id, &Touch::id);
    return found == touches.end() ? nullptr : &*found;
}

/// Degrees in -180..180, so that a slight upward look is not read as 350.
float Signed(float degrees) { return std::remainder(degrees, 360.f); }

} // namespace

// Pitch is in x and yaw in y, so vertical movement goes to x and horizontal movement to y.
Vec3 CameraRotationMouse::GetOffsetRotation() { return {-Input::Axis("Mouse Y"), Input::Axis("Mouse X"), 0}; }

Vec2 CameraRotationMouse::ScreenPos() { return Input::MousePosition(); }

bool CameraRotationMouse::IsFinishRotate() { return Input::KeyUp(KeyCode::Mouse0); }

float CameraRotationMouse::GetScale() { return Input::Wheel(); }

// Follows one finger, chosen as it touches down in the right half of the screen, and gives its
// movement as shares of the screen. On a 1000 wide screen a move from x = 600 to 650 gives 0.65 -
// 0.60 = 0.05 of yaw, before the sensitivity. The finger that ends the drag is held separately, in
// currentTouchId.
Vec3 CameraRotationTouch::GetOffsetRotation()
{
    const std::vector<Touch>& touches = Input::Touches();
    const Vec2 screen = Screen::Size();
    if (!isTouchSet) {
        const auto mayTurn = [&](const Touch& touch) {
            return touch.phase == TouchPhase::Began && touch.position.x / screen.x > 0.5f;
        };
        const auto chosen = std::ranges::find_if(touches, mayTurn);
        if (chosen == touches.end())
            return Vec3(0);
        touchId = chosen->id;
        isTouchSet = true;
    }
    const Touch* touch = TouchWithId(touchId);
    if (!touches.empty() && !touch) {
        isTouchSet = false;
        return Vec3(0);
    }
    if (!touch || touch->phase != TouchPhase::Moved)
        return Vec3(0);
    const Vec3 result{-touch->position.y / screen.y, touch->position.x / screen.x, 0};
    // The first move of a drag has no earlier point of its own. Taking itself as the base gives an
    // offset of 0 instead of a jump from where the last drag stopped.
    if (isNewTouch) {
        lastRes = result;
        isNewTouch = false;
    }
    const Vec3 offset = result - lastRes;
    lastRes = result;
    lastOffsetRes = offset;
    return offset;
}

Vec2 CameraRotationTouch::ScreenPos()
{
    const Touch* touch = TouchWithId(currentTouchId);
    // Far outside the screen, where no ray hits anything.
    return touch ? touch->position : Vec2(-1e6f);
}

bool CameraRotationTouch::IsFinishRotate()
{
    const Touch* touch = TouchWithId(currentTouchId);
    if (!touch || !touch->IsOver())
        return false;
    // Makes the next drag measure from its own first point.
    isNewTouch = true;
    return true;
}

void CameraRotationTouch::StartRotate()
{
    const std::vector<Touch>& touches = Input::Touches();
    const auto began = std::ranges::find(touches, TouchPhase::Began, &Touch::phase);
    currentTouchId = began == touches.end() ? 0 : began->id;
}

// The change in distance between two fingers, positive as they spread. Level fingers at 0.4 and
// 0.6 of the width, then at 0.3 and 0.7, give 0.4 - 0.2 = 0.2 times SCALE_SENSITIVITY. The first
// frame of a pinch gives 0, and any other number of touches ends it, so the next pinch starts from
// its own distance.
float CameraRotationTouch::GetScale()
{
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.size() != 2) {
        scaleWorking = false;
        return 0;
    }
    const Vec2 screen = Screen::Size();
    const float distance =
        Distance(touches[0].position / screen * SCALE_SENSITIVITY, touches[1].position / screen * SCALE_SENSITIVITY);
    if (!scaleWorking) {
        lastDistance = distance;
        scaleWorking = true;
    }
    const float change = distance - lastDistance;
    lastDistance = distance;
    return change;
}

void CameraRotationController::Describe(Fields& fields)
{
    fields.Add("transformToRotate", transformToRotate);
    fields.Add("staticModeCameraPosition", staticModeCameraPosition);
    fields.Add("startRotationModeCameraPosition", startRotationModeCameraPosition);
    fields.Add("staticModePosition", staticModePosition);
    fields.Add("staticModeRotation", staticModeRotation);
    fields.Add("startRotationModePosition", startRotationModePosition);
    fields.Add("startRotationModeRotation", startRotationModeRotation);
    fields.Add("LowerCameraPos", LowerCameraPos);
    fields.Add("layersHit", layersHit);
    fields.Add("planeGround", planeGround);
    fields.Add("collideObject", collideObject);
    fields.Action("StartRotation", &CameraRotationController::StartRotation);
    fields.Action("StopRotation", &CameraRotationController::StopRotation);
}

void CameraRotationController::OnStart()
{
    Instance = this;
    // A source that was set beforehand is kept.
    if (!rotationAbstact) {
        if (PropManager::IsMobilePlatform())
            rotationAbstact = std::make_unique<CameraRotationTouch>();
        else
            rotationAbstact = std::make_unique<CameraRotationMouse>();
    }
    StartRotation();
}

void CameraRotationController::StartRotation()
{
    // OnUpdate does nothing until the camera has been found here.
    _camera = Get<Camera>();
    if (planeGround)
        planeGround->SetActive(false);
    PlacePivot(startRotationModePosition, startRotationModeRotation);
    Object().SetLocalPosition(startRotationModeCameraPosition);
}

// Without planeGround the view stays as it is. Without a pivot the ground is shown, but the camera
// does not move.
void CameraRotationController::StopRotation()
{
    if (!planeGround)
        return;
    planeGround->SetActive(true);
    if (PlacePivot(staticModePosition, staticModeRotation))
        Object().SetLocalPosition(staticModeCameraPosition);
}

bool CameraRotationController::PlacePivot(Vec3 position, Vec3 rotation)
{
    if (!transformToRotate)
        return false;
    transformToRotate->SetLocalPosition(position);
    transformToRotate->SetLocalEuler(rotation);
    // Turn goes on from these angles, so they must follow the pivot, or the next drag would swing
    // it back to the old pose. A pitch of -10 can be read back as 350, which the clamp in Turn
    // would take for a far larger pitch; the signed form prevents that.
    transformToRotateLocalEulerAngles = transformToRotate->LocalEuler();
    transformToRotateLocalEulerAngles.x = Signed(transformToRotateLocalEulerAngles.x);
    return true;
}

Ref<SceneObject> CameraRotationController::Raycast(Vec2 screenPos) const
{
    const Ref<Camera> main = Camera::Main();
    // A press on a control of the interface is the control's, not the view's.
    if (!main || Pointers::HitTest(screenPos))
        return nullptr;
    const std::optional<RayHit> hit = Physics::CastRay(main->ScreenRay(screenPos), rayLength, layersHit);
    return hit ? hit->object : nullptr;
}

bool CameraRotationController::PointerWentDown()
{
    if (!PropManager::IsMobilePlatform())
        return Input::KeyDown(KeyCode::Mouse0);
    // The first touch in the list decides: a further finger set down beside it starts nothing.
    const std::vector<Touch>& touches = Input::Touches();
    return !touches.empty() && touches.front().phase == TouchPhase::Began;
}

void CameraRotationController::OnUpdate()
{
    if (!_camera || !rotationAbstact)
        return;
    if (!workingRotation && PointerWentDown() && Camera::Main() && collideObject) {
        const Ref<SceneObject> hit = Raycast(rotationAbstact->ScreenPos());
        // Compared by name, so a different object with the same name starts the drag as well.
        if (hit && hit->Name() == collideObject->Name()) {
            rotationAbstact->StartRotate();
            if (SkinEditor::SkinEditorController::Instance)
                SkinEditor::SkinEditorController::Instance->ActivatePainting(false);
            workingRotation = true;
        }
    }
    if (!workingRotation)
        return;
    // Asked before turning, so the frame of the release adds no movement.
    if (rotationAbstact->IsFinishRotate()) {
        workingRotation = false;
        if (SkinEditor::SkinEditorController::Instance)
            SkinEditor::SkinEditorController::Instance->ActivatePainting(true);
        return;
    }
    // Runs in the frame of the press too, because the touch source picks its finger among those
    // that began in that very frame.
    Turn();
}

void CameraRotationController::Turn()
{
    Vec3& wanted = transformToRotateLocalEulerAngles;
    wanted += rotationAbstact->GetOffsetRotation() * rotationAbstact->GetAimSensitivity();
    wanted.x = std::clamp(wanted.x, MIN_X, MAX_X);
    if (transformToRotate) {
        // Keeps the camera from sinking below LowerCameraPos, taking its local z as its distance
        // from the pivot. With the pivot 1 above that height and the camera 2 away, q = 0.5 and
        // the pitch stays at -30 or more. Beyond -1 to 1 asin has no value, so the limit is left
        // out; a distance of 0 fails the test as well.
        const float q = (transformToRotate->Position().y - LowerCameraPos) / std::abs(Object().LocalPosition().z);
        if (q >= -1 && q <= 1)
            wanted.x = std::max(wanted.x, -RadianToDegree(std::asin(q)));
        // With 10 degrees left to turn, the first frame covers 7 and the next 2.1, so the pivot
        // glides after the pointer.
        transformToRotate->SetLocalRotation(
            Slerp(transformToRotate->LocalRotation(), Quat::Euler(wanted), followShare));
    }
    // A roll taken over from PlacePivot counts for one call; later calls ease the pivot upright.
    wanted.z = 0;
}
