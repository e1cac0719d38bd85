#pragma once

#include "game/core/util/interface_helpers.h"
#include "platform/input/input.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/widgets/pointer.h"

class InterfaceRoot;

/// A source of walking input.
class MoveController {
public:
    virtual ~MoveController() = default;

    /// In the character's own frame, of length 0 to 1. Call it once a frame.
    virtual Vec3 InputMovement() = 0;
    /// Reads the layout settings again.
    virtual void OnControlUpdate() {}

    /// Squares a length under 1, and cuts a longer one to 1.
    static Vec3 NormalizeVector(Vec3 directionVector);
};

class DesktopMoveController final : public MoveController {
public:
    Vec3 InputMovement() override;
};

/// A game pad's stick. No platform picks it.
class JoystickMoveController final : public MoveController {
public:
    Vec3 InputMovement() override;
};

/// One finger on the left half of the screen, on a joystick whose base is placed from the bottom left corner.
class MobileMoveController : public MoveController {
public:
    MobileMoveController(
        int radius, Ref<SceneObject> joystickControl, Ref<SceneObject> joystick, Ref<InterfaceRoot> root);

    Vec3 InputMovement() override;
    void OnControlUpdate() final;

protected:
    virtual void TouchSwitcher();
    virtual bool IsTouchSet();
    virtual void TouchSet(const Touch& touch);
    virtual bool isTouchValid(const Touch& touch) const;

    static bool IsOnMovementArea(const Touch& touch);
    void TouchBegan(Vec2 touchPos);
    void TouchMoved(const Touch& touch);
    void TouchEnded();
    /// A screen position with the insets taken out.
    Vec2 TransformToUI(Vec2 touch) const;

    bool isTouchSet = false;
    int touchId = -1;

private:
    /// A finger's place; zero in either for no touch.
    Vec3 MovePlayerAction(float x, float y);
    void UpdateStateJoystick(bool hidden);
    Vec2 ToInterfaceUnits(Vec2 pixels) const;

    int radius;
    Ref<SceneObject> joystickControl, joystick;
    Ref<InterfaceRoot> root;
    float manualUIWidth = 0, manualUIHeight = 0; ///< The interface's size, in its units.
    Vec2 startJoysticPosition;
    float posx = 0, posy = 0; ///< The finger's last place with the insets taken out; zero for no touch.
    float sideInset = 0; ///< A share of the screen's width, on the left and on the right.
    bool hideJoystick = false;
};

/// A browser reports no reliable beginning or end of a touch: only which fingers are down.
class WebGLMobileMoveContoller final : public MobileMoveController {
public:
    using MobileMoveController::MobileMoveController;

private:
    void TouchSwitcher() override;
    bool IsTouchSet() override;
    void TouchSet(const Touch& touch) override;
    bool isTouchValid(const Touch& touch) const override;

    std::vector<Touch> lastTouches;
};

/// Walks the local character by the platform's source. Its object is the HUD's movement area.
class CrossPlatformMoveController final : public Component, public PointerListener {
public:
    static inline Ref<CrossPlatformMoveController> instance;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { SetHumanMove(); }
    void OnPress(bool pressed) override { rightTouch = pressed; }

    void SetHumanMove();

    bool rightTouch = false; ///< The movement area is held.

private:
    std::unique_ptr<MoveController> moveComponent;
    int radius = 10;
    Ref<SceneObject> joystickControl, joystick; ///< The knob and its base.
    Ref<SceneObject> touchLook; ///< What is drawn of them; hidden for a keyboard.
};

/// The touch of that finger among these; null when it is not down.
const Touch* FindTouch(const std::vector<Touch>& touches, int id);
