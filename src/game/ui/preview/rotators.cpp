/*
 * Turns objects by drag, touch or mouse, and flies a camera between two places. The five
 * components share no state. Two of them act on the pointer's drag events, two read the input in
 * their updates, and the last moves its object in a routine that resumes once a frame.
 */
#include "game/ui/preview/rotators.h"

#include "game/core/util/interface_helpers.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/storage/preferences.h"

#include <algorithm>

void CharRotator::Describe(Fields& fields)
{
    fields.Add("_object", _object);
    fields.Add("axisRotateMouse", axisRotateMouse);
    fields.Add("axisRotateObject", axisRotateObject);
    fields.Add("_sensitivity", _sensitivity);
    fields.Add("lowLimit", lowLimit);
    fields.Add("hightLimit", hightLimit);
}

void CharRotator::OnDrag(Vec2 delta)
{
    const int axis = static_cast<int>(axisRotateObject);
    Vec3 turn{0};
    // The drag is widened with a zero z, so `AxisRotate::Z` as the mouse axis gives no turn. With
    // X and a sensitivity of 0.5, a drag of 10 pixels to the right turns the object by -5 degrees.
    turn[axis] = -Vec3(delta, 0)[static_cast<int>(axisRotateMouse)] * _sensitivity;
    _object->Rotate(turn);
    if (lowLimit == hightLimit)
        return;
    Vec3 angles = _object->LocalEuler();
    angles[axis] = Clamp(angles[axis], lowLimit, hightLimit);
    _object->SetLocalEuler(angles);
}

void MouseTouchOrbit::Describe(Fields& fields)
{
    fields.Add("target", target);
    fields.Add("distance", distance);
    fields.Add("xSpeed", xSpeed);
    fields.Add("ySpeed", ySpeed);
    fields.Add("yMinLimit", yMinLimit);
    fields.Add("yMaxLimit", yMaxLimit);
}

void MouseTouchOrbit::OnStart()
{
    x = Object().Euler().y;
    // Makes the pitch signed, so 350 becomes -10. Unsigned, it would be clamped to the upper limit
    // of 80.
    y = DeltaAngle(0, Object().Euler().x);
    if (const Ref<Body> body = Get<Body>())
        body->freezeRotation = true;
    const float sensitivity =
        Preferences::GetFloat("Sensitivity", 0.5f) * (PropManager::IsMobilePlatform() ? 0.125f : 1);
    // Scales the speeds in place, once. With the default preference 120 becomes 60, or 7.5 on a
    // mobile platform, and a later change of the preference does not reach a started component.
    xSpeed *= sensitivity;
    ySpeed *= sensitivity;
}

void MouseTouchOrbit::OnLateUpdate()
{
    if (!target)
        return;
    const Vec2 drag = Input::Touches().empty() ? Vec2(0) : Input::Touches()[0].delta * 0.02f;
    x += drag.x * xSpeed;
    y = Clamp(y - drag.y * ySpeed, yMinLimit, yMaxLimit);
    // Covers half of the remaining angle each frame, so the orbit eases on after the finger lifts.
    // The position is taken from the eased rotation, which keeps the target straight ahead.
    Object().SetRotation(Slerp(Object().Rotation(), Quat::Euler(y, x, 0), 0.5f));
    Object().SetPosition(target->Position() - Object().Forward() * distance);
}

void NGUIOnPressRotator::Describe(Fields& fields)
{
    fields.Add("target", target);
    fields.Add("rotSpeed", rotSpeed);
}

void NGUIOnPressRotator::OnPress(bool pressed)
{
    // A second press cannot take over a running turn. Releases are ignored too: the follow methods
    // notice the end themselves.
    if (!pressed || rotate)
        return;
    rotate = true;
    // Touches that stem from the mouse do not count as fingers.
    byTouch = std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return !touch.fromMouse; });
    if (byTouch) {
        swipeId = Pointers::Current().id;
        startPos = Pointers::Current().position;
    } else {
        startPos = Input::MousePosition();
        lastX = startPos.x;
        lastY = startPos.y;
    }
}

void NGUIOnPressRotator::OnUpdate()
{
    if (!rotate || !target)
        return;
    if (byTouch)
        FollowFinger();
    else
        FollowMouse();
}

void NGUIOnPressRotator::FollowFinger()
{
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began && swipeId == -1) {
            swipeId = touch.id;
            startPos = touch.position;
        }
        if (touch.id != swipeId)
            continue;
        if (touch.phase == TouchPhase::Moved) {
            // Sideways movement turns about y and vertical movement about x. At a speed of 250 and
            // a frame of 0.02 seconds, 12 pixels to the right give -20 degrees.
            const Vec2 turn = Vec2(touch.delta.y, -touch.delta.x) * (Time::Delta() * rotSpeed / 3);
            target->SetRotation(Quat::Euler(turn.x, turn.y, 0) * target->Rotation());
        } else if (touch.phase == TouchPhase::Stationary) {
            startPos = touch.position;
        } else if (touch.IsOver()) {
            return Stop();
        }
    }
}

void NGUIOnPressRotator::FollowMouse()
{
    const Vec2 mouse = Input::MousePosition();
    // Beyond one pixel only the side counts, not the distance: at 250 and 0.02 seconds the turn is
    // 5 degrees a frame.
    deltaX = Clamp(startPos.x - mouse.x, -1, 1);
    deltaY = Clamp(startPos.y - mouse.y, -1, 1);
    target->SetRotation(
        Quat::Euler(-deltaY * Time::Delta() * rotSpeed, deltaX * Time::Delta() * rotSpeed, 0) * target->Rotation());
    // A mouse that has not moved along an axis since the last frame becomes the new resting place,
    // so the turn about that axis stops in the next frame.
    if (mouse.x == lastX)
        startPos.x = mouse.x;
    if (mouse.y == lastY)
        startPos.y = mouse.y;
    lastX = mouse.x;
    lastY = mouse.y;
    if (Input::KeyUp(KeyCode::Mouse0))
        Stop();
}

void NGUIOnPressRotator::Stop()
{
    swipeId = -1;
    startPos = {0, 0};
    rotate = false;
}

void RotateOnSwipe::Describe(Fields& fields)
{
    fields.Add("rotateObject", rotateObject);
    fields.Add("speed", speed);
}

void RotateOnSwipe::OnPress(bool pressed) { startRotate = rotateObject->LocalEuler(); }

void RotateOnSwipe::OnDrag(Vec2 delta)
{
    const PointerTouch& touch = Pointers::Current();
    // Computed from the angles at the press and the whole way since the touch began, so events do
    // not add up errors. At a speed of 50, 2 pixels to the right give -100 degrees.
    rotateObject->SetLocalEuler(startRotate - Axis::up * ((touch.position.x - touch.start.x) * speed));
}

Routine BuildingCameraAnimation::Fly(Vec3 finishPos, float speed)
{
    const Vec3 start = Object().Position();
    // `speed` must be above zero, or `t` would not reach 1.
    for (float t = 0; t < 1; t += Time::Delta() * speed) {
        Object().SetLocalPosition(Lerp(start, finishPos, t));
        co_await NextFrame();
    }
    // The loop ends without placing the object at `t` = 1, so the exact end is set here.
    Object().SetLocalPosition(finishPos);
}

void BuildingCameraAnimation::Describe(Fields& fields)
{
    fields.Add("startPosition", startPosition);
    fields.Add("cameraHorsePosition", cameraHorsePosition);
    fields.Action("GoToHorse", &BuildingCameraAnimation::GoToHorse);
    fields.Action("GoBack", &BuildingCameraAnimation::GoBack);
}
