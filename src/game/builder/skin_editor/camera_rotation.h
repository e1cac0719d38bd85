#pragma once

#include "platform/scene/component.h"
#include "platform/scene/layers.h"

#include <memory>

class Camera;

/// Where a turn of the painter's model comes from: the mouse or a finger.
class CameraRotationAbstract {
public:
    virtual ~CameraRotationAbstract() = default;

    /// This frame's change of Euler angles per unit of sensitivity: x pitch, y yaw, z 0.
    virtual Vec3 GetOffsetRotation() = 0;
    /// Degrees per unit of offset.
    virtual float GetAimSensitivity() = 0;
    /// In pixels from the bottom left.
    virtual Vec2 ScreenPos() = 0;
    /// The drag ended in this frame.
    virtual bool IsFinishRotate() = 0;
    virtual void StartRotate() = 0;
    /// This frame's zoom.
    virtual float GetScale() = 0;
    virtual void StopRotate() = 0;
};

class CameraRotationMouse final : public CameraRotationAbstract {
public:
    static constexpr float AIM_SENSITIVITY = 20;

    Vec3 GetOffsetRotation() override;
    float GetAimSensitivity() override { return AIM_SENSITIVITY; }
    Vec2 ScreenPos() override;
    bool IsFinishRotate() override;
    void StartRotate() override {}
    float GetScale() override;
    void StopRotate() override {}
};

/// Turns by the finger that came down in the right half of the screen; zooms by a pinch.
class CameraRotationTouch final : public CameraRotationAbstract {
public:
    /// A drag across the whole width turns by 600 degrees.
    static constexpr float ROTATE_SENSITIVITY = 600;
    static constexpr float SCALE_SENSITIVITY = 20;

    Vec3 GetOffsetRotation() override;
    float GetAimSensitivity() override { return ROTATE_SENSITIVITY; }
    Vec2 ScreenPos() override;
    bool IsFinishRotate() override;
    void StartRotate() override;
    float GetScale() override;
    void StopRotate() override { isNewTouch = true; }

    Vec3 lastRes{0}, lastOffsetRes{0};
    int touchId = -1;
    bool isTouchSet = false;
    bool isNewTouch = true;
    float lastDistance = 0;
    bool scaleWorking = false;
    int currentTouchId = 0;
};

/// Turns the pivot above the painter's camera while the player drags on `collideObject`; painting is off meanwhile.
class CameraRotationController final : public Component {
public:
    static constexpr float MIN_X = -80, MAX_X = 80;

    static inline Ref<CameraRotationController> Instance;

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

    void StartRotation();
    void StopRotation();
    /// What a ray through that screen point hits first, within 100 units, on `layersHit`.
    Ref<SceneObject> Raycast(Vec2 screenPos) const;
    static float RadianToDegree(float angle) { return angle * 57.295776f; }
    /// For tests: another input source.
    void SetInput(std::unique_ptr<CameraRotationAbstract> input) { rotationAbstact = std::move(input); }

    Ref<SceneObject> transformToRotate;
    Vec3 staticModeCameraPosition{0}, startRotationModeCameraPosition{0, 0, -8};
    Vec3 staticModePosition{0}, staticModeRotation{0}, startRotationModePosition{0}, startRotationModeRotation{0};
    float LowerCameraPos = -999;
    LayerMask layersHit = LayerMask::All();
    Ref<SceneObject> planeGround;
    Ref<SceneObject> collideObject;
    bool workingRotation = false;
    Vec3 transformToRotateLocalEulerAngles{0};

private:
    /// The primary pointer came down in this frame.
    static bool PointerWentDown();
    /// False without a pivot.
    bool PlacePivot(Vec3 position, Vec3 rotation);
    void Turn();

    Ref<Camera> _camera;
    std::unique_ptr<CameraRotationAbstract> rotationAbstact;
};
