/*
 * Keeps the wanted look as Euler angles and writes them to a pivot as a rotation. OnUpdate adds
 * the player's input and applies it at once, while OnPhysicsStep adds the aim assistance or a spin
 * and only eases the pivot towards the result; both go through TurnPivot, which also passes the
 * look to the local character. The input source and the aim assistance are built by a routine once
 * the local character exists, and OnUpdate does nothing until then. The permission to look, the
 * scope divisor and the joystick are static, so all controllers share them.
 */
#include "game/character/view/camera_controller.h"

#include "game/character/emotions/emotions.h"
#include "game/character/input/camera_rotate.h"
#include "game/character/input/move_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/aim/auto_aim.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/interface_helpers.h"
#include "game/ui/menus/menu_controller.h"
#include "platform/base/log.h"
#include "platform/input/key_code.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/time.h"
#include "platform/storage/preferences.h"

namespace {

// Two full turns of the wanted yaw in a second.
constexpr float spinDegreesPerSecond = 720;
// Times the physics step, the share of the gap closed in one step: a step of 0.02 s gives 0.14.
constexpr float aimAssistRate = 7;

float Sensitivity()
{
    const float stored = Preferences::GetFloat("Sensitivity", 0.5f);
    // A slider pulled down to zero still has to turn the view a little.
    return stored == 0 ? 0.1f : stored;
}

/// The pointer is needed for something else than looking.
bool IsChoosing()
{
    // Open menus count just in battle, the emotion list anywhere.
    return (ModeController::IsInBattle && MenuController::OpenedMenuCount() > 0)
        || (EmotionController::instance && EmotionController::instance->listOpened);
}

} // namespace

void CameraController::Describe(Fields& fields)
{
    fields.Add("transformToRotate", transformToRotate);
    fields.Add("disableAutoAim", disableAutoAim);
}

void CameraController::OnCreate()
{
    instance = this;
    canControl = true;
    const Ref<SceneObject> visual = Object().FindDescendant("LeftJoystick");
    const Ref<SceneObject> field = Object().FindDescendant("LeftJoystickField");
    // A controller without the joystick below it stops here: it neither becomes the one that turns
    // the character nor listens to events.
    if (!visual || !field)
        return;
    ofPlayer = this;
    joystickVisual = visual;
    joystickFsms = field;
    Events::broadcastString.Subscribe(this, &CameraController::CatchEvent);
    Events::onMyPlayerDeath.Subscribe(this, [] { LoadStateFromPrefs(); });
}

void CameraController::OnStart()
{
    // Starts from the pivot's present angles, or the first input would snap it to zero.
    if (transformToRotate)
        SetRotation(transformToRotate->LocalEuler());
    Run(WaitForCharacter());
}

Routine CameraController::WaitForCharacter()
{
    // The character may appear long after this component, so it is polled for, the first time
    // after 0.1 s.
    do
        co_await Seconds(0.1f);
    while (!GetInfantryAimSource());
    SetUpCameraRotate();
    autoAim = std::make_shared<AutoAim>(transformToRotate, GetInfantryAimSource());
    LoadStateFromPrefs();
}

CameraController::Resolution CameraController::curResolution()
{
    // In a mobile browser held upright the sides are swapped, so a 400 by 800 screen is reported
    // as 800 by 400.
    if (WebGLSocialHandler::IsWebGLMobile && Screen::Width() < Screen::Height())
        return {Screen::Height(), Screen::Width()};
    return {Screen::Width(), Screen::Height()};
}

void CameraController::EnablePlayerControls(bool state)
{
    canControl = state;
    for (const Ref<SceneObject>& joystick : {joystickVisual, joystickFsms}) {
        if (joystick)
            joystick->SetActive(state);
    }
}

void CameraController::LoadStateFromPrefs() { autoAimActivated = Preferences::GetBool("AutoAim"); }
void CameraController::SetAutoAimState(bool newState) { Preferences::SetBool("AutoAim", autoAimActivated = newState); }

void CameraController::SetUpCameraRotate()
{
    const auto use = [this](std::shared_ptr<CameraRotate> source, std::string_view name) {
        componentRotate = std::move(source);
        Log::Info("CameraController SetUpCameraRotate is {}", name);
    };
    if (WebGLSocialHandler::IsWebGLMobile)
        use(std::make_shared<WebGLMobileCameraRotate>(), "WebGLMobileCameraRotate");
    else if (PropManager::IsMobilePlatform())
        use(std::make_shared<MobileCameraRotate>(), "MobileCameraRotate");
    else
        use(std::make_shared<DesktopCameraRotate>(), "DesktopCameraRotate");
}

void CameraController::OnUpdate()
{
    // Must come before the test of canControl below, as it is what can set it again while looking
    // is blocked.
    if (!canControl && !ModeController::isOnline && ModeController::isBuilderMode && GlobalVariables::isWalking)
        CheckUnblock();
    if (!canControl || IsChoosing() || needRotateAround || !componentRotate)
        return;
    // With an aim sensitivity of 1, a setting of 0.5 and a scope coefficient of 2, the input is
    // multiplied by 0.25. The coefficient must not be zero.
    inputRotationDelta = componentRotate->DoRotate() * (componentRotate->GetAimSensitivity() * Sensitivity() / aimCoef);
    Vec3& wanted = transformToRotateLocalEulerAngles;
    wanted += inputRotationDelta;
    // The stored angle itself is limited, so a pitch pushed from 78 to 83 stays at 80 and the
    // first move back shows at once.
    wanted.x = Clamp(wanted.x, MIN_X, MAX_X);
    if (transformToRotate)
        TurnPivot(1);
    else
        Log::Error("CAMERA CONTROLLER: transformToRotate is null!");
}

void CameraController::OnPhysicsStep()
{
    // Ends the step for the spin as well as for the assistance.
    if (disableAutoAim || !transformToRotate)
        return;
    if (needRotateAround) {
        transformToRotateLocalEulerAngles.y += Time::physicsStep * spinDegreesPerSecond;
        TurnPivot(Time::physicsStep);
    } else if (autoAim && WeaponPass() && MenuController::OpenedMenuCount() == 0 && !GlobalVariables::isDead) {
        // Moves the wanted angles, not the pivot, and leaves the pitch unlimited until OnUpdate
        // next clamps it.
        transformToRotateLocalEulerAngles += autoAim->CalculateAutoAim(aimCoef);
        TurnPivot(Time::physicsStep * aimAssistRate);
    }
}

void CameraController::TurnPivot(float blend)
{
    const Quat wanted = Quat::Euler(transformToRotateLocalEulerAngles);
    // A blend of 1 takes the wanted rotation exactly; a smaller one covers that share of the way
    // from where the pivot is now.
    const Quat look = blend >= 1 ? wanted : Slerp(transformToRotate->LocalRotation(), wanted, blend);
    transformToRotate->SetLocalRotation(look);
    // Cleared after the rotation was built, so a roll lasts for one call and does not pile up.
    transformToRotateLocalEulerAngles.z = 0;
    // The killer camera's controller must not turn the local character, hence the comparison with
    // ofPlayer.
    if (const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager(); player && ofPlayer.Pointer() == this)
        player->FollowLook(look);
}

void CameraController::BlockRotate(int indexTouch)
{
    canControl = false;
    currentTouchID = indexTouch;
}

void CameraController::CheckUnblock()
{
    if (PropManager::IsMobilePlatform() || WebGLSocialHandler::IsWebGLMobile) {
        const Touch* touch = FindTouch(Input::Touches(), currentTouchID);
        // Only the finger given to BlockRotate counts. The |= can grant control but never
        // withdraws it.
        canControl |= touch && touch->phase == TouchPhase::Ended;
    } else {
        canControl |= Input::KeyUp(KeyCode::Mouse0);
    }
}

// An x of 350 is stored as -10. Left at 350, it would be clamped to 80 by the next OnUpdate, and
// the view would jump.
void CameraController::SetRotation(Vec3 rotation)
{
    // An angle read from an object lies in 0..360, where looking up would be beyond the pitch limit.
    transformToRotateLocalEulerAngles = {DeltaAngle(0, rotation.x), rotation.y, rotation.z};
    if (transformToRotate)
        TurnPivot(1);
}

void CameraController::ResetRotation()
{
    // The pitch is always levelled, the yaw just for control type 0. The pivot itself moves with
    // the next TurnPivot.
    const bool keepsYaw = Preferences::GetInt("TypeControl") != 0;
    transformToRotateLocalEulerAngles = {0, keepsYaw ? transformToRotateLocalEulerAngles.y : 0, 0};
}

void CameraController::StartRotateAround()
{
    needRotateAround = true;
    ResetRotation();
}

bool CameraController::WeaponPass() const
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    // Needs both the player's own setting and a weapon in hand that permits it.
    return autoAimActivated && player && player->currWeapon && player->currWeapon->autoAim;
}

Ref<SceneObject> CameraController::GetInfantryAimSource() const { return GlobalVariables::myPlayer; }

void CameraController::CatchEvent(const std::string& mess)
{
    // The local character may be another object after these events, so the assistance is given the
    // present one.
    if ((mess == "YouDefeat" || mess == "Replay") && autoAim)
        autoAim->UpdateAimSource(GetInfantryAimSource());
}
