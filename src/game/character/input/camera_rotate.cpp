/*
 * Turns mouse movement, or the drag of one finger, into steps of pitch and yaw. The touch source
 * adopts a finger, remembers its id and last place, and on later calls reports how far it has
 * moved since. The browser variant keeps that flow but replaces the steps that rely on a touch's
 * beginning or end, comparing lists of fingers instead.
 */
#include "game/character/input/camera_rotate.h"

#include "game/character/input/move_controller.h"
#include "game/character/view/camera_controller.h"

namespace {

/// Where the finger is, as (pitch, yaw, 0) in screens.
Vec3 PlaceOf(const Touch& touch)
{
    const Vec2 screen = CameraController::curResolution().Size();
    // On a screen of 1000 by 500, a touch at (750, 100) becomes (-0.2, 0.75, 0). The vertical
    // share is negated so that a drag downwards gives a positive pitch.
    return {-touch.position.y / screen.y, touch.position.x / screen.x, 0};
}

// `y` is the yaw here, so this tests the horizontal share.
bool IsOnRightHalf(const Touch& touch) { return PlaceOf(touch).y > 0.5f; }

} // namespace

Vec3 DesktopCameraRotate::DoRotate() { return {-Input::Axis("Mouse Y"), Input::Axis("Mouse X"), 0}; }

Vec3 MobileCameraRotate::DoRotate()
{
    for (const Touch& touch : Input::Touches()) {
        if (!isTouchSet && isTouchValid(touch))
            TouchSet(touch);
    }
    // Must follow the loop above: the browser variant's IsTouchSet also stores the current
    // fingers, and run earlier it would make every new finger look like an old one.
    if (IsTouchSet())
        return TouchHandler();
    TouchEnded();
    return {};
}

bool MobileCameraRotate::IsTouchSet() { return isTouchSet && FindTouch(Input::Touches(), touchId); }

bool MobileCameraRotate::isTouchValid(const Touch& touch) const
{
    return touch.phase == TouchPhase::Began && IsOnRightHalf(touch);
}

void MobileCameraRotate::TouchSet(const Touch& touch)
{
    isTouchSet = true;
    touchId = touch.id;
}

Vec3 MobileCameraRotate::TouchHandler()
{
    const Touch& touch = *FindTouch(Input::Touches(), touchId);
    if (touch.phase == TouchPhase::Moved)
        return TouchMoved(touch);
    if (touch.IsOver())
        TouchEnded();
    else if (touch.phase == TouchPhase::Began)
        TouchBegan(touch);
    return {};
}

void MobileCameraRotate::TouchBegan(const Touch& touch)
{
    // Only the first call for a finger stores its place; later ones leave `lastRes` alone until
    // TouchEnded sets the flag again.
    if (std::exchange(isNewTouch, false))
        lastRes = PlaceOf(touch);
}

Vec3 MobileCameraRotate::TouchMoved(const Touch& touch)
{
    // A finger may move before its beginning was handled. Its start is then taken here, so the
    // first step is zero and not a jump from the previous finger's place.
    TouchBegan(touch);
    // A yaw going from 0.75 to 0.8 returns 0.05, which is 30 degrees at 600 a unit.
    return PlaceOf(touch) - std::exchange(lastRes, PlaceOf(touch));
}

void MobileCameraRotate::TouchEnded()
{
    touchId = -1;
    isTouchSet = false;
    isNewTouch = true;
}

bool WebGLMobileCameraRotate::IsTouchSet()
{
    lastTouches = Input::Touches();
    return MobileCameraRotate::IsTouchSet();
}

bool WebGLMobileCameraRotate::isTouchValid(const Touch& touch) const
{
    return !FindTouch(lastTouches, touch.id) && IsOnRightHalf(touch);
}

void WebGLMobileCameraRotate::TouchSet(const Touch& touch)
{
    MobileCameraRotate::TouchSet(touch);
    // The browser's TouchHandler acts on movement alone, so the start is recorded as soon as the
    // finger is adopted.
    TouchBegan(touch);
}

Vec3 WebGLMobileCameraRotate::TouchHandler()
{
    const Touch& touch = *FindTouch(Input::Touches(), touchId);
    return touch.phase == TouchPhase::Moved ? TouchMoved(touch) : Vec3();
}
