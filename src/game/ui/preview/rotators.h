#pragma once

#include "platform/scene/component.h"
#include "platform/widgets/pointer.h"

/// Turns an object about one axis while its own widget is dragged.
class CharRotator final : public Component, public PointerListener {
public:
    enum class AxisRotate { X, Y, Z };

    void Describe(Fields& fields) override;
    void OnDrag(Vec2 delta) override;

private:
    Ref<SceneObject> _object;
    AxisRotate axisRotateMouse = AxisRotate::X, axisRotateObject = AxisRotate::Y;
    float _sensitivity = 0; ///< Degrees a pixel.
    float lowLimit = 0, hightLimit = 0; ///< 0..360; equal for no limit.
};

/// Orbits its object round a target, by the first finger.
class MouseTouchOrbit final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    Ref<SceneObject> target;
    float distance = 5, xSpeed = 120, ySpeed = 120, yMinLimit = -20, yMaxLimit = 80;
    float x = 0, y = 0; ///< Yaw and pitch.
};

/// Rolls an object about the world's axes while its own widget is held: by a finger as it moves, by the mouse towards
/// the side of the place where it last rested.
class NGUIOnPressRotator final : public Component, public PointerListener {
public:
    void Describe(Fields& fields) override;
    void OnPress(bool pressed) override;
    void OnUpdate() override;

private:
    void FollowFinger();
    void FollowMouse();
    void Stop();

    Ref<SceneObject> target;
    float rotSpeed = 250;
    Vec2 startPos{0};
    bool rotate = false, byTouch = false;
    int swipeId = -1; ///< The finger that turns, or -1.
    float deltaX = 0, deltaY = 0, lastX = 0, lastY = 0;
};

/// Turns an object like a turntable while its own widget is dragged.
class RotateOnSwipe final : public Component, public PointerListener {
public:
    void Describe(Fields& fields) override;
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;

private:
    Ref<SceneObject> rotateObject;
    float speed = 50; ///< Degrees a pixel.
    Vec3 startRotate;
};

/// Flies its object between two places of the garage.
class BuildingCameraAnimation final : public Component {
public:
    void GoToHorse() { Run(Fly(cameraHorsePosition, 3)); }
    void GoBack() { Run(Fly(startPosition, 3)); }
    /// `speed` is one over the seconds that it takes.
    Routine Fly(Vec3 finishPos, float speed);
    void Describe(Fields& fields) override;

private:
    Vec3 startPosition{44.2f, -128.8f, 18.f}, cameraHorsePosition{38.94f, -131.08f, 10.86f};
};
