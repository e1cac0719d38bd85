// What a character does each frame: its pose, its steps, its cameras and the weapon in its hand.
#include "game/character/player/player_speed_controller.h"
#include "game/character/player/player_suit.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/first_person_hands.h"
#include "game/combat/weapons/weapon.h"
#include "game/combat/weapons/weapon_controller.h"
#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/scene_helpers.h"
#include "game/player_data/maps.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/ui/hud/interface_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/base/random.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"

namespace {

constexpr float walkThreshold = 0.1f;
// Metres of path that must be exceeded between two footstep sounds.
constexpr float stride = 1.5f;
constexpr float stepVolume = 0.6f;
constexpr float lookRayLength = 300;
constexpr float jumpInputSeconds = 0.1f;

/// How far the eye leans out, so that a player who looks down sees his chest and not into his neck.
float LookDownShift(float pitch) { return pitch > 10 && pitch < 90 ? (pitch - 10) / 180 : 0; }

} // namespace

bool PlayerManager_2::IsAnimated() const { return anim() && anim()->IsLive(); }
// Disarm leaves currWeapon set, so a weapon counts as held only while its object hangs from the
// hand point.
bool PlayerManager_2::HoldsWeapon() const { return currWeapon && currWeapon->Object().Parent() == wpn_right(); }

void PlayerManager_2::ShowPlayerPanel(bool shown)
{
    if (const Ref<InterfaceController> hud = InterfaceController::instance()) {
        hud->ActivatePanelPlayer(shown);
        hud->ActivateMinimap(shown);
    }
}

// Splits the look: yaw turns the body, pitch tilts the first-person camera, and the third-person
// rig takes both. Roll is dropped. A dead character keeps its last orientation.
void PlayerManager_2::FollowLook(Quat look)
{
    if (dead)
        return;
    const Vec3 euler = look.ToEuler();
    // During an emotion the camera circles the character, who can then be seen from the front.
    if (!emotionEnabled)
        Object().SetEuler({0, euler.y, 0});
    // Only pitch is set here, in local space, because the camera gets its yaw from the body it
    // hangs under.
    cam_fps->Object().SetLocalEuler({euler.x, 0, 0});
    ThirdPersonRig()->SetEuler({euler.x, euler.y, 0});
}

void PlayerManager_2::SetMoveDirection(float move_x, float move_y, float move_z)
{
    if (!motor || !motor->IsLive())
        return;
    motor->inputMoveDirection = {move_x, move_y, move_z};
    // The exchange sets the flag on the first pass, so the event is not sent again while the flag
    // stays set.
    if (!std::exchange(_moveAnalyticsDone, true)) {
        AnalyticsManager::EventFirstMatches("BattleUserActive");
    }
}

// Takes a direction in world space and turns it into the character's own frame for the animator.
void PlayerManager_2::SetAnimations(float x, float y, float z)
{
    if (!IsAnimated())
        return;
    // This is world forward as the character sees it, flattened to the ground. For a character
    // facing world +x it is (-1, 0, 0), and the perpendicular built from it on the next line is
    // (0, 0, 1). A move of x = 1 then gives local (0, 0, 1), which is straight ahead.
    const Vec3 north = Normalized(ProjectOnPlane(Object().Rotation().Inverse() * Axis::forward, Axis::up));
    const Vec3 local = Vec3(north.z, 0, -north.x) * x + north * z;
    const bool scoped = currWeapon && currWeapon->IsScopeEnabled;
    anim()->SetBool("Walk", Length(Vec3(x, y, z)) > walkThreshold && !scoped);
    // The animator's moveX carries the forward part and moveY the sideways part, so the axes are
    // crossed on purpose here.
    anim()->SetFloat("moveX", local.z);
    anim()->SetFloat("moveY", local.x);
}

// Poses the character from the direction last given to SetMoveDirection, then refreshes the
// motor's speed. It reads the motor without a check, so the motor must exist.
void PlayerManager_2::MyStuff()
{
    const Vec3 move = motor->inputMoveDirection;
    SetAnimations(move.x, move.y, move.z);
    if (camera_mode == FIRST_PERSON) {
        PoseFirstPerson();
    } else {
        const Quat view = cam_tps->Object().Rotation();
        // An emotion, or a disabled head rotation, leaves the head to the animation instead of the
        // camera.
        if (!emotionEnabled && !headRotationDisabled)
            rotator_head()->SetRotation(view);
        AimThirdPersonHands(view);
    }
    // Copied on every call, so a changed speed reaches the motor the next time this runs, equally
    // for all directions.
    motor->maxForwardSpeed = motor->maxSidewaysSpeed = motor->maxBackwardsSpeed =
        PlayerSpeedController::GetPlayerSpeed();
}

void PlayerManager_2::PoseFirstPerson()
{
    SceneObject& eye = cam_fps->Object();
    // The shift is added to the stored origin, not to the current position, so it cannot build up
    // from frame to frame. A pitch of 46 gives (46 - 10) / 180 = 0.2 forward. Looking up gives no
    // shift, whether the angle reads as negative or as close to 360.
    eye.SetLocalPosition(origin_cam_fps + Axis::forward * LookDownShift(eye.Euler().x));
    hands->Pose(*playerSuit, motor->Velocity(), motor->IsGrounded(), currWeapon && currWeapon->IsScopeEnabled);
}

void PlayerManager_2::AimThirdPersonHands(Quat rotation)
{
    const bool armed = HoldsWeapon();
    // The hand matters only when a weapon is held; otherwise both rotators go back to rest
    // whatever this says.
    const GunHand hand = armed ? currWeapon->Get<WeaponController>()->CurrentHand : GunHand::LeftAndRight;
    // A hand that holds the weapon takes the view's world rotation, and the other returns to its
    // local rest pose.
    const auto aim = [&](SceneObject& rotator, bool used) {
        armed&& used ? rotator.SetRotation(rotation) : rotator.SetLocalRotation({});
    };
    aim(*playerSuit->rotator_hand_r_tps, hand != GunHand::OnlyLeft);
    aim(*playerSuit->rotator_hand_l_tps, hand != GunHand::OnlyRight);
}

void PlayerManager_2::OnPhysicsStep()
{
    // Footsteps come before the ownership test because remote characters are heard too. Everything
    // after it concerns only the local, living player.
    WalkSound();
    if (!isMine() || dead)
        return;
    motor->canControl = GlobalVariables::playerHealth() > 0;
    // Cleared on every step, so input given in between cannot carry the character on.
    if (GlobalVariables::isDead || emotionEnabled)
        SetMoveDirection(0, 0, 0);
    const Vec3 position = Object().Position();
    // A character that has dropped below the map's height is put back at a spawn point without
    // dying. The waiting place is exempt, since it may lie below that height.
    if (position.y < DataTransfer::Maps::GetHeight(ModeController::CurrentMapData.MapScene)
        && position != WAITING_PLACE)
        Rebirth(false);
}

// Adds up the distance walked and plays a clip each time more than a stride has been covered. A
// remote copy uses the speed already in speedForStepsSound, and an airborne local player counts as
// standing still.
void PlayerManager_2::WalkSound()
{
    if (!IsAnimated())
        return;
    // The motor moves once a frame, so its speed is steadier than the distance between two physics steps.
    if (isMine())
        speedForStepsSound = motor->IsGrounded() ? Length(motor->Velocity()) : 0;
    path += speedForStepsSound * Time::physicsStep;
    // The path keeps growing at speeds of 1 or less, but silently. The empty test also protects
    // the modulo below from a zero count.
    if (path - lastStepPath <= stride || speedForStepsSound <= 1 || steps.empty())
        return;
    lastStepPath = path;
    const int count = static_cast<int>(steps.size());
    // An offset of at least 1, wrapped by the count, moves on from the last clip. With 4 clips,
    // last clip 2 and offset 3, the next is (2 + 3) % 4 = 1.
    lastStepSound = (lastStepSound + Random::Range(1, count)) % count;
    Sound::PlayAt(SoundClip::Get(steps[lastStepSound]), Object().Position(), stepVolume);
}

void PlayerManager_2::RaycastToSeeNickname()
{
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    const Ray ray = camera->ViewportRay(Vec2(InterfaceController::meleeIndicator ? 0.4f : 0.5f));
    // The character's own layer is masked out so that the ray does not stop at his own body.
    // Anything else on that layer is passed through as well.
    const auto hit =
        Physics::CastRay(ray, lookRayLength, Physics::defaultLayers & ~LayerMask::Of(Object().Layer()), Triggers::Skip);
    // A miss is stored as no object at the full ray length, so readers never see the previous
    // target.
    raycastGO = hit ? hit->object : nullptr;
    raycastDistance = hit ? hit->distance : lookRayLength;
}

void PlayerManager_2::Jump()
{
    // A remote copy only shows the jump; its motor is switched off by PlayerInit.
    if (!isMine()) {
        if (IsAnimated())
            anim()->SetTrigger("Jump");
        return;
    }
    if (dead || !controller->IsGrounded())
        return;
    if (IsAnimated())
        anim()->SetBool("Jumped", true);
    motor->SetJumpInput(true);
    // The routine releases the jump input and ends the animation, so it has to follow each jump
    // that sets them.
    Run(Jumping());
    Call("Jump", To::Others);
}

Routine PlayerManager_2::Jumping()
{
    // The jump starts on the ground, so a landing test without this delay could succeed at once
    // and end the animation.
    co_await Seconds(jumpInputSeconds);
    motor->SetJumpInput(false);
    co_await Until([this] { return controller->IsGrounded(); });
    // Checked again because the animator may have gone while the routine waited.
    if (!IsAnimated())
        co_return;
    anim()->SetBool("Jumped", false);
}

// The argument is the mode to leave, not the one to enter: THIRD_PERSON leads to first person and
// the reverse. With -1 the current mode is left, which makes it a toggle.
void PlayerManager_2::SwitchCameras(int mode)
{
    if (!canSwitchCameras || dead)
        return;
    if (mode == -1)
        mode = camera_mode;
    if (currWeapon)
        currWeapon->TurnOffScope();
    if (mode == THIRD_PERSON)
        EnterFirstPerson();
    else if (mode == FIRST_PERSON)
        EnterThirdPerson();
}

void PlayerManager_2::EnterFirstPerson()
{
    Events::BroadcastString("HideBody");
    // Die switches this object off, so enabling the camera component alone would not bring the
    // view back after a death.
    cam_fps->Object().SetActive(true);
    cam_fps->SetEnabled(true);
    cam_fps->Object().Child(0)->Get<Camera>()->SetEnabled(true);
    cam_tps->SetEnabled(false);
    camera_mode = FIRST_PERSON;
    ShowOwnBody(false);
    // AimThirdPersonHands does not run in first person, so the last aim would otherwise stay in
    // the hands.
    playerSuit->rotator_hand_r_tps->SetLocalRotation({});
    playerSuit->rotator_hand_l_tps->SetLocalRotation({});
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        hud->SetSightPos(true);
}

void PlayerManager_2::EnterThirdPerson()
{
    Events::BroadcastString("ShowBody");
    cam_fps->SetEnabled(false);
    cam_fps->Object().Child(0)->Get<Camera>()->SetEnabled(false);
    cam_tps->SetEnabled(true);
    camera_mode = THIRD_PERSON;
    LeaveFirstPersonPose();
    if (currWeapon)
        currWeapon->UpdateAim();
}

void PlayerManager_2::LeaveFirstPersonPose()
{
    ShowOwnBody(true);
    // Undoes the lean that PoseFirstPerson added.
    cam_fps->Object().SetLocalPosition(origin_cam_fps);
    hands->Release(*playerSuit);
}

Ref<SceneObject> PlayerManager_2::FindOrSpawnWeapon(const std::string& name)
{
    // The name may come from a peer, so it is compared and never followed as a path.
    for (const Ref<SceneObject>& held : container->Children()) {
        if (held->Name() == name)
            return held;
    }
    // A remote name is spawned only if the weapon bundle has a prefab for it.
    if (!isMine() && !AssetBundles::AssetBundlesLoader::LoadPrefabFromBundle("weaponprefabs", name))
        return {};
    const Ref<SceneObject> spawned = WeaponPrefabsLoader::SpawnWeaponPrefab(name, container, isMine());
    if (!spawned || spawned->Get<WeaponController>())
        return spawned;
    // Callers use the WeaponController unchecked. If the object stayed in the container, the next
    // call would find it by name and return it without this test.
    spawned->DestroyNow();
    return {};
}

void PlayerManager_2::WeaponName(const std::string& wpn)
{
    if (wpn == "none" || !wpn_right())
        return;
    // Must be read before Disarm, which changes the answer.
    const bool wasArmed = HoldsWeapon();
    // Comes before the search because FindOrSpawnWeapon looks only in the container, and Disarm
    // hands the held weapon to it.
    Disarm();
    const Ref<SceneObject> model = FindOrSpawnWeapon(wpn);
    if (!model) {
        // An unknown name leaves currWeapon as it was, so the previous weapon goes back into the
        // hand.
        if (wasArmed)
            ArmCurrentWeapon();
        return;
    }
    model->Get<WeaponController>()->InitWeaponLogic(anim(), this);
    currWeapon = model->Get<Weapon>();
    ArmCurrentWeapon();
    // Only the owner announces the change; a remote copy that did so would echo the call.
    if (!isMine())
        return;
    currWeapon->TurnOffScope();
    Events::OnWeaponChanged(wpn);
    Call("WeaponName", To::Others, wpn);
}

void PlayerManager_2::ArmCurrentWeapon()
{
    if (!currWeapon)
        return;
    currWeapon->Object().SetActive(true);
    currWeapon->Armed(wpn_right());
    if (!isMine())
        return;
    PropManager::SetLayerRecursively(&currWeapon->Object(), OWN_MESH_LAYER);
    hands->Draw();
}

// Keeps currWeapon, so that ArmCurrentWeapon can later give the same weapon back.
void PlayerManager_2::Disarm()
{
    if (HoldsWeapon())
        currWeapon->Disarmed(container, isMine());
}

void PlayerManager_2::Reloading()
{
    if (isMine())
        Call("Reloading", To::Others);
    else if (currWeapon)
        currWeapon->ReloadAnimation();
}

void PlayerManager_2::Finish()
{
    // From here GetDamage ignores hits, until RebirthOwnCopy clears the flag.
    finished = true;
    ShowPlayerPanel(false);
    if (!HoldsWeapon())
        return;
    Disarm();
    Call("Disarm", To::Others);
}

void PlayerManager_2::CatchString(const std::string& command)
{
    if (command == "TurnScope" && HoldsWeapon()) {
        // The camera changes first because SwitchCameras turns the scope off and would undo a
        // scope opened before it.
        if (camera_mode == THIRD_PERSON)
            ChangeCamera(THIRD_PERSON);
        currWeapon->Scope();
    } else if (command == "Finish" || command == "YouDefeat") {
        GlobalVariables::isFire = false;
        SetMoveDirection(0, 0, 0);
    }
}

void PlayerManager_2::ChangeCamera(int modeToLeave)
{
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        hud->ChangeCamera(modeToLeave);
    else
        SwitchCameras(modeToLeave);
}
