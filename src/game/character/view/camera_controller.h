#pragma once

#include "platform/scene/component.h"

class AutoAim;
class CameraRotate;

/// The look control: turns a pivot by the mouse or a finger, and adds the aim assistance. The one in the HUD, which has
/// the joystick below it, also turns the local character; the killer camera has another.
class CameraController final : public Component {
public:
    /// The pitch limits.
    static constexpr float MIN_X = -80, MAX_X = 80;

    struct Resolution {
        Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

        int width, height;
    };

    static inline Ref<CameraController> instance; ///< The one created last.
    static inline bool canControl = true;
    static inline bool autoAimActivated = false;

    /// The one that turns the local character.
    static Ref<CameraController> OfPlayer() { return ofPlayer; }

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

    static Resolution curResolution();
    /// Allows or forbids looking, and shows or hides the joystick with it.
    static void EnablePlayerControls(bool state);
    /// Every turn is divided by it.
    static void SetScopeCoef(float coef) { aimCoef = coef; }
    static float GetScopeCoef() { return aimCoef; }
    static void LoadStateFromPrefs();
    static void SetAutoAimState(bool newState);

    void SetUpCameraRotate();
    /// Forbids looking until that finger lifts, in the builder's test walk.
    void BlockRotate(int indexTouch);
    void UnblockRotate() { canControl = true; }
    void CheckUnblock();
    /// Euler angles.
    void SetRotation(Vec3 rotation);
    void ResetRotation();
    void StartRotateAround();
    void StopRotateAround() { needRotateAround = false; }
    /// Whether aim assistance is allowed now.
    bool WeaponPass() const;
    Ref<SceneObject> GetInfantryAimSource() const;
    void CatchEvent(const std::string& mess);

    Ref<SceneObject> transformToRotate;
    Vec3 inputRotationDelta; ///< This frame's turn, in degrees.
    Vec3 transformToRotateLocalEulerAngles; ///< Where the pivot should point.

private:
    Routine WaitForCharacter();
    void TurnPivot(float blend);

    static inline Ref<CameraController> ofPlayer;
    static inline Ref<SceneObject> joystickVisual, joystickFsms;
    static inline float aimCoef = 1;

    std::shared_ptr<CameraRotate> componentRotate;
    std::shared_ptr<AutoAim> autoAim;
    bool disableAutoAim = false;
    bool needRotateAround = false;
    int currentTouchID = 0;
};
