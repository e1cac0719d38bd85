#include "game/ui/preview/rotators.h"

#include "game/core/util/interface_helpers.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/storage/preferences.h"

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
    y = DeltaAngle(0, Object().Euler().x);
    if (const Ref<Body> body = Get<Body>())
        body->freezeRotation = true;
    const float sensitivity =
        Preferences::GetFloat("Sensitivity", 0.5f) * (PropManager::IsMobilePlatform() ? 0.125f : 1);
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
    Object().SetRotation(Slerp(Object().Rotation(), Quat::Euler(y, x, 0), 0.5f));
    Object().SetPosition(target->Position() - Object().Forward() * distance);
}

void NGUIOnPressRotator::Describe(Fields& fields)
{
    fields.Add("target", target);
    fields.Add("rotSpeed", rotSpeed);
}

void NGUIOnPressRotator::OnDrag(Vec2 delta)
{
    const bool byTouch = !Input::Touches().empty() && !Input::Touches()[0].fromMouse;
    const Vec2 way = byTouch ? delta / 3 : Vec2(Clamp(delta.x, -1, 1), Clamp(delta.y, -1, 1));
    target->SetRotation(Quat::Euler(Vec3(way.y, -way.x, 0) * (Time::Delta() * rotSpeed)) * target->Rotation());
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
    rotateObject->SetLocalEuler(startRotate - Axis::up * ((touch.position.x - touch.start.x) * speed));
}

Routine BuildingCameraAnimation::Fly(Vec3 finishPos, float speed)
{
    const Vec3 start = Object().Position();
    for (float t = 0; t < 1; t += Time::Delta() * speed) {
        Object().SetLocalPosition(Lerp(start, finishPos, t));
        co_await NextFrame();
    }
    Object().SetLocalPosition(finishPos);
}

void BuildingCameraAnimation::Describe(Fields& fields)
{
    fields.Add("startPosition", startPosition);
    fields.Add("cameraHorsePosition", cameraHorsePosition);
    fields.Action("GoToHorse", &BuildingCameraAnimation::GoToHorse);
    fields.Action("GoBack", &BuildingCameraAnimation::GoBack);
}
