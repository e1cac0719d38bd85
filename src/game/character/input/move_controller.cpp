/*
 * Turns keys, a stick or a finger into a walking direction and writes it to the local character's
 * motor at each update. CrossPlatformMoveController picks the source when enabled and turns its
 * result from the character's frame by the character's rotation. The touch source adopts one
 * finger, keeps its last place, and measures the offset from the joystick's base. The browser
 * variant reuses that flow but finds new fingers by comparing lists, not by phase.
 */
#include "game/character/input/move_controller.h"

#include "game/character/input/key_input_keeper.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/util/interface_helpers.h"
#include "game/story/training.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/widgets/layout_helpers.h"
#include "platform/physics/character_motor.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/root.h"

#include <algorithm>

// The result points into `touches`, so it is good only while that vector's elements stay in place.
const Touch* FindTouch(const std::vector<Touch>& touches, int id)
{
    const auto found = std::ranges::find(touches, id, &Touch::id);
    return found == touches.end() ? nullptr : &*found;
}

Vec3 MoveController::NormalizeVector(Vec3 directionVector)
{
    const float length = std::min(1.f, Length(directionVector));
    // A half tilt of 0.5 gives 0.25, for finer control near the centre. Two keys at once may give
    // (1, 0, 1), whose length of 1.41 is cut to 1, so a diagonal is no faster than a straight
    // line.
    return Normalized(directionVector) * (length * length);
}

Vec3 DesktopMoveController::InputMovement()
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (MenuController::OpenedMenuCount() > 0 || (player && player->emotionEnabled))
        return {};
    return NormalizeVector({Input::Axis("Horizontal"), 0, Input::Axis("Vertical")});
}

Vec3 JoystickMoveController::InputMovement()
{
    return NormalizeVector({Input::Axis("JoystickHorizontal"), 0, Input::Axis("JoystickVertical")});
}

MobileMoveController::MobileMoveController(
    int radius, Ref<SceneObject> joystickControl, Ref<SceneObject> joystick, Ref<InterfaceRoot> root)
    : radius(radius), joystickControl(joystickControl), joystick(joystick), root(root)
{
    // The method is final, so the call from the constructor runs the same code as a later one, in
    // the derived class too.
    OnControlUpdate();
}

void MobileMoveController::OnControlUpdate()
{
    sideInset = GetOffsetUI().left;
    hideJoystick = Preferences::GetBool("HideJoystick");
    const Vec2 size = root->ScreenSize();
    manualUIWidth = size.x;
    manualUIHeight = size.y;
    // The base's present position is the centre from which the finger's offset is measured, until
    // a touch begins.
    startJoysticPosition = Vec2(joystick->LocalPosition());
    UpdateStateJoystick(hideJoystick);
}

void MobileMoveController::UpdateStateJoystick(bool hidden)
{
    // During basic training the joystick's visibility is left as it is, whatever the setting.
    if (Training::BasicTrainingInProgress())
        return;
    joystickControl->SetActive(!hidden);
    joystick->SetActive(!hidden);
}

Vec3 MobileMoveController::InputMovement()
{
    // New fingers are tested before IsTouchSet runs, because the browser variant's IsTouchSet
    // overwrites the list that they are compared with.
    for (const Touch& touch : Input::Touches()) {
        if (!isTouchSet && isTouchValid(touch))
            TouchSet(touch);
    }
    // With no finger down, TouchEnded runs at each call, which keeps the knob centred and the
    // stored place at zero.
    IsTouchSet() ? TouchSwitcher() : TouchEnded();
    return MovePlayerAction(posx, posy);
}

bool MobileMoveController::IsOnMovementArea(const Touch& touch)
{
    const Ref<CrossPlatformMoveController> area = CrossPlatformMoveController::instance;
    // Being on the left half is not enough: the movement area itself must also be held, as
    // `rightTouch` tells.
    return area && area->rightTouch && touch.position.x / CameraController::curResolution().Size().x < 0.5f;
}

bool MobileMoveController::isTouchValid(const Touch& touch) const
{
    return touch.phase == TouchPhase::Began && IsOnMovementArea(touch);
}

bool MobileMoveController::IsTouchSet() { return isTouchSet && FindTouch(Input::Touches(), touchId); }

void MobileMoveController::TouchSet(const Touch& touch)
{
    isTouchSet = true;
    touchId = touch.id;
}

void MobileMoveController::TouchSwitcher()
{
    const Touch& touch = *FindTouch(Input::Touches(), touchId);
    // Tested before the other phases, so a finger that has just lifted stops the walk in the same
    // call.
    if (touch.IsOver())
        TouchEnded();
    else if (touch.phase == TouchPhase::Began)
        TouchBegan(TransformToUI(touch.position));
    else if (touch.phase == TouchPhase::Moved)
        TouchMoved(touch);
}

Vec2 MobileMoveController::TransformToUI(Vec2 touch) const
{
    const float width = CameraController::curResolution().Size().x;
    // Stretches the part between the insets over the full width. With an inset of 0.1 and a width
    // of 1000, x = 100 becomes 0, 500 stays 500 and 900 becomes 1000. The inset must be below 0.5.
    return {(touch.x - sideInset * width) / (1 - 2 * sideInset), touch.y};
}

Vec2 MobileMoveController::ToInterfaceUnits(Vec2 pixels) const
{
    const Vec2 screen = CameraController::curResolution().Size();
    // On a screen 1000 pixels wide with an interface of 800 units, 500 pixels become 400 units.
    return {pixels.x * manualUIWidth / screen.x, pixels.y * manualUIHeight / screen.y};
}

void MobileMoveController::TouchBegan(Vec2 touchPos)
{
    // A joystick that is normally hidden appears under the finger; a visible one stays where the
    // layout put it.
    if (hideJoystick) {
        UpdateStateJoystick(false);
        joystick->SetLocalPosition({ToInterfaceUnits(touchPos), 0});
    }
    // Read after the possible move above, so a joystick just placed under the finger starts with
    // no offset.
    startJoysticPosition = Vec2(joystick->LocalPosition());
    posx = touchPos.x;
    posy = touchPos.y;
}

void MobileMoveController::TouchMoved(const Touch& touch)
{
    UpdateStateJoystick(false);
    const Vec2 position = TransformToUI(touch.position);
    posx = position.x;
    posy = position.y;
}

void MobileMoveController::TouchEnded()
{
    touchId = -1;
    isTouchSet = false;
    // Puts the knob back on the base's centre; its local position is the offset from there.
    joystickControl->SetLocalPosition({});
    posx = posy = 0;
    UpdateStateJoystick(hideJoystick);
}

Vec3 MobileMoveController::MovePlayerAction(float x, float y)
{
    if (x == 0 || y == 0)
        return {};
    const auto reach = static_cast<float>(radius);
    // With a radius of 10, an offset of (30, 40) is cut to (6, 8) and gives (0.6, 0, 0.8), full
    // speed. An offset of (3, 4) is half the radius, and squaring leaves a quarter of the speed.
    const Vec2 knob = ClampLength(ToInterfaceUnits({x, y}) - startJoysticPosition, reach);
    joystickControl->SetLocalPosition({knob, 0});
    return NormalizeVector(Vec3(knob.x, 0, knob.y) / reach);
}

bool WebGLMobileMoveContoller::IsTouchSet()
{
    // Stores the fingers for the next call's comparison. By now the loop in InputMovement has
    // already used the previous list.
    lastTouches = Input::Touches();
    return MobileMoveController::IsTouchSet();
}

bool WebGLMobileMoveContoller::isTouchValid(const Touch& touch) const
{
    return !FindTouch(lastTouches, touch.id) && IsOnMovementArea(touch);
}

void WebGLMobileMoveContoller::TouchSet(const Touch& touch)
{
    MobileMoveController::TouchSet(touch);
    // TouchSwitcher below reacts to movement alone, so the start is recorded at once; otherwise a
    // finger that rests would have no place yet.
    TouchBegan(TransformToUI(touch.position));
}

void WebGLMobileMoveContoller::TouchSwitcher()
{
    if (const Touch& touch = *FindTouch(Input::Touches(), touchId); touch.phase == TouchPhase::Moved)
        TouchMoved(touch);
}

void CrossPlatformMoveController::Describe(Fields& fields)
{
    fields.Add("radius", radius);
    fields.Add("joystickControl", joystickControl);
    fields.Add("joystick", joystick);
    fields.Add("touchLook", touchLook);
}

void CrossPlatformMoveController::OnEnable()
{
    instance = this;
    // A press from before the area was last disabled must not count as held.
    rightTouch = false;
    const Ref<InterfaceRoot> uiRoot = Object().GetInParents<InterfaceRoot>();
    const Device::Platform platform = Device::CurrentPlatform();
    const bool phone = platform == Device::Platform::Android || platform == Device::Platform::Ios;
    const bool byTouch = phone || WebGLSocialHandler::IsWebGLMobile;
    // Decided before the browser test, so a phone platform gets the source that trusts touch
    // phases.
    if (phone) {
        moveComponent = std::make_unique<MobileMoveController>(radius, joystickControl, joystick, uiRoot);
    } else if (WebGLSocialHandler::IsWebGLMobile) {
        moveComponent = std::make_unique<WebGLMobileMoveContoller>(radius, joystickControl, joystick, uiRoot);
    } else {
        // Asking for a key loads the stored bindings, which the axes follow.
        KeyInputKeeper::GetKeyCode("Up");
        moveComponent = std::make_unique<DesktopMoveController>();
        joystickControl->SetActive(true);
        joystick->SetActive(true);
    }
    if (touchLook)
        touchLook->SetActive(byTouch);
    // The source must exist before this, as the handler uses it without a test. It reads the
    // member when the event comes, so it reaches whichever source is current.
    Events::onChangeControl.Subscribe(this, [this] { moveComponent->OnControlUpdate(); });
}

void CrossPlatformMoveController::OnDisable()
{
    Events::onChangeControl.Unsubscribe(this);
    // Otherwise a key that is held while the controls are taken away would walk the character on.
    if (const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager(); player && player->motor)
        player->motor->inputMoveDirection = {};
}

void CrossPlatformMoveController::SetHumanMove()
{
    if (const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager())
        player->motor->inputMoveDirection = player->Object().Rotation() * moveComponent->InputMovement();
}
