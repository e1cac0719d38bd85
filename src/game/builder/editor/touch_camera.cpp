/*
 * Moves the editor's view: a pan shifts the parent rig, while zooming and the terrain flight move
 * the camera object itself. Each frame first settles the pan block, then does nothing more in
 * terrain mode or while walking, and otherwise chooses between pan and zoom. The remembered touch
 * positions link one frame of a gesture to the next and are emptied when it ends, so that the next
 * gesture starts without a jump. Zoom and flight run as routines over several frames.
 */
#include "game/builder/editor/touch_camera.h"

#include "game/builder/editor/build_element.h"
#include "game/builder/editor/builder_interface.h"
#include "game/core/global_variables.h"
#include "game/core/util/interface_helpers.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace {

// A pan keeps the rig's x and z between -80 and 80.
constexpr float panLimit = 80;

} // namespace

void TouchCamera::Describe(Fields& fields)
{
    fields.Add("coefScale", coefScale);
    fields.Add("terrainPos", terrainPos);
    fields.Add("terrainRot", terrainRot);
    fields.Add("topCameraPos", topCameraPos);
    fields.Add("bottomCameraPos", bottomCameraPos);
}

void TouchCamera::OnCreate()
{
    instance = this;
    myCamera = Get<Camera>();
}

void TouchCamera::BlockPan(int fingerId)
{
    currentTouchID = fingerId;
    isBlockPan = true;
}

bool TouchCamera::ButtonIsDown(int button)
{
    if (PropManager::IsMobilePlatform())
        return !Input::Touches().empty();
    // The mouse appears among the touches, marked fromMouse; one that has just ended no longer
    // counts as held.
    return std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return touch.fromMouse && !touch.IsOver(); });
}

Vec2 TouchCamera::GetInput(int index)
{
    if (!PropManager::IsMobilePlatform())
        return Input::MousePosition();
    const std::vector<Touch>& touches = Input::Touches();
    return index < static_cast<int>(touches.size()) ? touches[index].position : Vec2(0);
}

void TouchCamera::CheckPanBlock()
{
    if (!isBlockPan)
        return;
    for (const Touch& touch : Input::Touches()) {
        // On mobile only the finger that set the block can end it, so lifting another one changes
        // nothing. With the mouse there is no finger to tell apart.
        const bool blocking = PropManager::IsMobilePlatform() ? touch.id == currentTouchID : touch.fromMouse;
        if (blocking && touch.IsOver())
            isBlockPan = false;
    }
}

void TouchCamera::OnUpdate()
{
    // Comes before the early returns, so that a finger lifted in terrain mode or while walking
    // still ends the block.
    CheckPanBlock();
    if (inTerrainMode || GlobalVariables::isWalking)
        return;
    if (isBlockPan) {
        oldTouchPositions = {};
        return;
    }
    const bool mobile = PropManager::IsMobilePlatform();
    if (!ButtonIsDown(0)) {
        oldTouchPositions = {};
        // The desktop goes on without a held button, because the wheel needs none.
        if (mobile)
            return;
    }
    const bool pan = mobile ? Input::Touches().size() == 1 : ButtonIsDown(0);
    if (pan)
        return Pan();

    const float amount = mobile ? PinchAmount() : Input::Wheel();
    if (amount == 0)
        return;
    const Vec3 from = Object().Position();
    const Vec3 to = from + Object().Forward() * amount * coefScale;
    // The height is tested per direction, so a camera beyond a limit can still come back: with a
    // bottom of 5, at height 4 zooming in is refused and zooming out is not.
    if (amount > 0 && from.y < bottomCameraPos)
        return;
    if (amount < 0 && from.y > topCameraPos)
        return;
    startPos = from;
    finishPos = to;
    // The new zoom starts where the stopped one left the camera. It also gives canTranslate back
    // at its end, which the stopped routine no longer does.
    if (scaleCoroutine)
        scaleCoroutine.Stop();
    scaleCoroutine = Run(ScaleStep(from, to), "zoom");
}

void TouchCamera::Pan()
{
    // On the first frame of a pan, or when a pinch has left a second position, the finger is only
    // remembered: a difference to an older position would make the rig jump.
    if (!oldTouchPositions[0] || oldTouchPositions[1]) {
        oldTouchPositions = {GetInput(0), std::nullopt};
        return;
    }
    const Vec2 position = GetInput(0);
    const float pixelHeight = myCamera ? myCamera->PixelSize().y : 720;
    const float size = myCamera ? myCamera->orthographicSize : 5;
    const float speed = Clamp(Object().Position().y / 10, 1, 5);
    // Old minus new moves the rig against the finger, so the ground follows it. With size 5, 720
    // pixels and speed 1, a drag of 72 pixels moves 1 unit; at camera height 30 the speed is 3.
    const Vec2 d = (*oldTouchPositions[0] - position) * (size / pixelHeight * 2 * speed);
    if (const Ref<SceneObject> rig = Object().Parent()) {
        rig->Translate({d.x, 0, d.y});
        const Vec3 moved = rig->Position();
        rig->SetPosition({Clamp(moved.x, -panLimit, panLimit), moved.y, Clamp(moved.z, -panLimit, panLimit)});
    }
    oldTouchPositions[0] = position;
}

float TouchCamera::PinchAmount()
{
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.size() < 2)
        return 0;
    // The first frame of a pinch takes its own distance as the previous one, so its amount is 0.
    if (!oldTouchPositions[1]) {
        oldTouchPositions = {touches[0].position, touches[1].position};
        oldTouchVector = *oldTouchPositions[0] - *oldTouchPositions[1];
        oldTouchDistance = Length(oldTouchVector);
    }
    const Vec2 v = touches[0].position - touches[1].position;
    const float n = Length(v);
    const float previous = oldTouchDistance;
    oldTouchPositions = {touches[0].position, touches[1].position};
    oldTouchVector = v;
    oldTouchDistance = n;
    // Spreading the fingers from 100 to 109 pixels gives 0.6, and closing them gives a negative
    // amount; a change beyond 15 pixels in a frame counts as 1.
    return Clamp((n - previous) / 15, -1, 1);
}

Routine TouchCamera::ScaleStep(Vec3 from, Vec3 to)
{
    BuildElementsController::canTranslate = false;
    if (BuildElementsController::instance)
        BuildElementsController::instance->CancelSelect();
    for (float t = 0;;) {
        // Tested before the step, so a zoom in makes one last step after the camera has sunk below
        // the bottom. Zooming out from there is not cut short.
        const bool stopAfterThis = Object().Position().y < bottomCameraPos && to.y < from.y;
        // The move takes about a tenth of a second, whatever the frame rate.
        t = std::min(1.f, t + 10 * Time::Delta());
        Object().SetPosition(Lerp(from, to, t));
        if (stopAfterThis || t >= 1)
            break;
        co_await NextFrame();
    }
    BuildElementsController::canTranslate = true;
}

void TouchCamera::TerrainMode(bool state)
{
    if (inTerrainMode == state || !Object().IsActive())
        return;
    StopRoutines("flight");
    if (state) {
        inTerrainMode = true;
        // Saved before the flight starts, since these are the pose that the way back ends in.
        lastPos = Object().Position();
        lastRot = Object().Euler();
        Run(Fly(lastPos, lastRot, terrainPos, terrainRot, false), "flight");
        if (BuilderInterfaceController::instance)
            BuilderInterfaceController::instance->SetupRotateCamera();
    } else {
        Run(Fly(terrainPos, terrainRot, lastPos, lastRot, true), "flight");
    }
}

Routine TouchCamera::Fly(Vec3 fromPos, Vec3 fromRot, Vec3 toPos, Vec3 toRot, bool leaving)
{
    // Takes about a quarter of a second. The loop ends without reaching the target, which is
    // therefore set exactly afterwards.
    for (float u = 0; u < 1; u += 4 * Time::Delta()) {
        Object().SetPosition(Lerp(fromPos, toPos, u));
        Object().SetEuler(Lerp(fromRot, toRot, u));
        co_await NextFrame();
    }
    Object().SetPosition(toPos);
    Object().SetEuler(toRot);
    if (!leaving)
        co_return;
    // Cleared only on landing, so OnUpdate keeps its hands off the camera during the flight back
    // too.
    inTerrainMode = false;
    if (BuilderInterfaceController::instance)
        BuilderInterfaceController::instance->SetupRotateCamera();
}
