// The character's set-up, and what passes between its copies. Control is in player/player_control.cpp, and life and
// death in player/player_life.cpp.
#include "game/character/player_manager_2.h"

#include "game/character/armor/armor_controller.h"
#include "game/character/armor/armor_on_player.h"
#include "game/character/damage/damage_effects.h"
#include "game/character/damage/dead_controller.h"
#include "game/character/player/player_effects.h"
#include "game/character/player/player_suit.h"
#include "game/character/player/player_team.h"
#include "game/character/view/first_person_hands.h"
#include "game/character/view/follow_killer.h"
#include "game/character/view/name_tags.h"
#include "game/combat/aim/auto_aim.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/interface_helpers.h"
#include "game/core/util/net_properties.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "game/ui/widgets/animated.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_motor.h"
#include "platform/realtime/room_client.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/time.h"

namespace {

constexpr int ownControllerLayer = 24;
constexpr float teleportDistance = 30;
constexpr float catchUpRate = 5; ///< The share of the remaining distance covered in a second.

// Keeps one decimal in 16 bits: 12.37 is sent as 123 and read back as 12.3. The clamp prevents
// overflow, so values beyond 3200 either way saturate.
std::int16_t Tenths(float value) { return static_cast<std::int16_t>(TruncateToInt(Clamp(value * 10, -32000, 32000))); }
// Maps -1..1 to 0..200 so that it fits a byte: 0.5 becomes 150, and UnpackAxis turns that back
// into 0.5.
std::uint8_t PackAxis(float axis) { return static_cast<std::uint8_t>(TruncateToInt(Clamp(axis, -1, 1) * 100 + 100)); }
float UnpackAxis(std::uint8_t packed) { return (packed - 100) / 100.f; }

} // namespace

void PlayerManager_2::Describe(Fields& fields)
{
    fields.Add("playerSuit", playerSuit);
    fields.Add("container", container);
    fields.Add("cam_fps", cam_fps);
    fields.Add("cam_tps", cam_tps);
    fields.Add("playerShield", playerShield);
    fields.Add("motor", motor);
    fields.Add("controller", controller);
    fields.Add("deadController", deadController);
    fields.Add("damageEffects", damageEffects);
    fields.Add("steps", steps);
    fields.Add("getters", getters);
    fields.Add("hands", hands);
}

void PlayerManager_2::DescribeCalls(RemoteCalls& calls)
{
    // Has no From::Owner, because the one who deals the damage can be another player. In the calls
    // below, the owner tells its copies what it did. The strings are the names that Call uses, so
    // both must change together.
    calls.Add("GetDamage", &PlayerManager_2::GetDamage);
    calls.Add("WeaponName", &PlayerManager_2::WeaponName, From::Owner);
    calls.Add("Reloading", &PlayerManager_2::Reloading, From::Owner);
    calls.Add("Jump", &PlayerManager_2::Jump, From::Owner);
    calls.Add("Rebirth", &PlayerManager_2::Rebirth, From::Owner);
    calls.Add("CorrectPosition", &PlayerManager_2::CorrectPosition, From::Owner);
    calls.Add("Disarm", &PlayerManager_2::Disarm, From::Owner);
    calls.Add("Death", &PlayerManager_2::Death, From::Owner);
    calls.Add("WearClones", &PlayerManager_2::WearClones, From::Owner);
}

// This and wpn_right() give null while there is no suit; the three accessors after them need one.
Ref<Animator> PlayerManager_2::anim() const { return playerSuit ? playerSuit->animator : nullptr; }
Ref<SceneObject> PlayerManager_2::wpn_right() const { return playerSuit ? playerSuit->wpn_right : nullptr; }
Ref<SceneObject> PlayerManager_2::rotator_head() const { return playerSuit->rotator_head; }
Ref<SceneObject> PlayerManager_2::Player_Root() const { return playerSuit->player_Root; }
Ref<ArmorOnPlayer> PlayerManager_2::myArmor() const { return playerSuit->myArmor; }

// The own copy asks the weapon itself, and empty hands do not count as out of ammunition. A remote
// copy repeats the flag from the last packet.
bool PlayerManager_2::IsNoAmmo() const { return isMine() ? currWeapon && currWeapon->AmmoInClip() == 0 : _isNoAmmo; }

Vec3 PlayerManager_2::ViewDirection() const
{
    return camera_mode == FIRST_PERSON ? cam_fps->Object().Forward() : rotator_head()->Forward();
}

void PlayerManager_2::OnCreate()
{
    // Taken before anything moves the camera, since this is the place it returns to at rest.
    origin_cam_fps = cam_fps->Object().LocalPosition();
    doFController = cam_fps->Get<DoFController>();
    // What follows sets the globals and cameras of the local player; a remote copy that went on
    // would replace myPlayer with itself.
    if (!isMine())
        return;
    PropManager::AddToPhotonMessageList(&Object());
    GlobalVariables::myPlayer = GlobalVariables::currentPlayer = &Object();
    shakerTps = cam_tps->Object().Parent()->Add<TransformShaker>();
    shakerTps->shakeAmount = 0.02f;

    // The template has its cameras off, so that a remote copy never takes the view.
    cam_fps->SetEnabled(true);
    cam_fps->Object().Child(0)->SetActive(true);
    cam_tps->Object().SetActive(true);
}

void PlayerManager_2::OnStart()
{
    started = true;
    Player_Root()->SetActive(true);
    // GetDamage identifies an attacker by this object name, so the format must stay "Player" plus
    // the number.
    Object().SetName(fmt::format("Player{}", View()->OwnerNumber()));
    if (ModeController::isArena || ModeController::ModeGame() == static_cast<int>(GameMode::BotDeathMatch)) {
        if (const Ref<SceneObject> respawn = SceneObject::Find("Respawn"))
            Object().SetPosition(respawn->Position());
    }
    if (!dead)
        SetActiveRagdolls(false);
    isMine() ? StartOwnCopy() : StartRemoteCopy();
}

void PlayerManager_2::StartRemoteCopy()
{
    Object().KeepAcrossScenes();
    controller->SetEnabled(false);
    // With the present place as the target, the copy does not glide off towards a default position
    // before the first packet.
    realPosition = Object().Position();
    if (!naming)
        naming = Run(CreateName());
}

void PlayerManager_2::StartOwnCopy()
{
    cam_fps->fieldOfView = FOV_NORMAL;
    canSwitchCameras = true;
    for (const Ref<AutoAimGetter>& getter : getters)
        getter->SetEnabled(true);
    GlobalVariables::isDead = GlobalVariables::isFire = false;
    ShowPlayerPanel(true);
    DressOwnSuit();
    Events::broadcastString.Subscribe(this, &PlayerManager_2::CatchString);
    if (FollowKiller::instance)
        FollowKiller::instance->Object().SetActive(false);
    controller->Object().SetLayer(ownControllerLayer);
    soundEffectsOnPlayer = Get<SoundEffectsOnPlayer>();
    SetMoveDirection(0, 0, 0);
    if (!PropManager::IsMobilePlatform())
        playerKeyboard = Object().Add<PlayerKeyboardInput>();
}

// Runs at the start and again for each new suit, because the layers and the hidden bones belong to
// the suit's own objects.
void PlayerManager_2::DressOwnSuit()
{
    ShowOwnBody(camera_mode != FIRST_PERSON);
    CollidersActive(false);
    for (const Ref<Renderer>& renderer : playerSuit->Object().GetAllInChildren<Renderer>())
        renderer->Object().SetLayer(OWN_MESH_LAYER);
}

void PlayerManager_2::ShowOwnBody(bool shown) const
{
    // The head is shrunk, not switched off, so the object stays active and its rotation can still
    // be read.
    rotator_head()->SetLocalScale(Vec3(shown ? 1 : HIDDEN_HEAD_SCALE));
    // A bone that is off draws none of its boxes. The arms stay, for the hands that hold a gun, a door or the cat.
    for (const char* part : {"Torso", "Leg_R", "Leg_L"})
        if (const Ref<SceneObject> bone = playerSuit->Object().FindDescendant(part))
            bone->SetActive(shown);
}

void PlayerManager_2::TakeSuit(Ref<PlayerSuit> suit)
{
    // The order matters: whether a weapon is held must be read before Disarm, and Disarm must come
    // before the swap, or the weapon would stay on the old suit, which the caller destroys.
    const bool armed = HoldsWeapon();
    Disarm();
    playerSuit = suit;
    // The recorded joint poses belong to the old suit, so they have to be recorded anew.
    isRagdollsInitial = false;
    // Before the start there is nothing to do here, as StartOwnCopy dresses whichever suit is
    // present by then.
    if (started && isMine())
        DressOwnSuit();
    if (armed)
        ArmCurrentWeapon();
}

Routine PlayerManager_2::CreateName()
{
    if (ModeController::isBattleRoyale)
        co_return;
    co_await Until([this] { return ChangeCameraNames::instance && View()->Owner(); });
    // Checked again after the wait, during which a tag may have been set elsewhere.
    if (!nickNameGO)
        nickNameGO = ChangeCameraNames::instance->CreateName(View()->Owner(), &Object());
}

void PlayerManager_2::OnLateUpdate()
{
    if (!isMine())
        return SyncedMovement();
    // A dead owner loses control of the character but can still see the nickname under the sight.
    if (!dead)
        MyStuff();
    RaycastToSeeNickname();
}

// ReadStream must read the same fields in the same order and types; a field added here has to be
// added there too.
void PlayerManager_2::WriteStream(StreamWriter& stream)
{
    const SceneObject& eye = camera_mode == FIRST_PERSON ? cam_fps->Object() : *rotator_head();
    const Vec3 move = motor->inputMoveDirection;
    stream.Write(Object().Position(), Tenths(Object().Euler().y), PackAxis(move.x), PackAxis(move.z),
        Tenths(eye.LocalEuler().x), Tenths(speedForStepsSound), damageEffects->GetEffectsForSync(), isShoot,
        IsNoAmmo());
}

void PlayerManager_2::ReadStream(StreamReader& stream)
{
    std::int16_t yaw = 0, pitch = 0, stepSpeed = 0;
    std::uint8_t moveX = 0, moveZ = 0;
    NetBytes effects;
    stream.Read(realPosition, yaw, moveX, moveZ, pitch, stepSpeed, effects, isShoot, _isNoAmmo);

    // The turn starts from the pose shown now, not from the previous target, so a packet that
    // arrives before the last turn has finished causes no jump.
    rotationAtLastPacket = Object().Rotation();
    rotationHeadAtLastPacket = rotator_head()->LocalRotation();
    currentTime = 0;
    // Moves the previous send time into lastPacketTime. Both are the sender's times, so uneven
    // delivery does not change the interval between them.
    lastPacketTime = std::exchange(currentPacketTime, stream.SendTime());

    syncAnimVector = {UnpackAxis(moveX), UnpackAxis(moveZ)};
    speedForStepsSound = stepSpeed / 10.f;
    damageEffects->SwitchEffectsVisuals(effects);
    realRotation = Quat::Euler(0, yaw / 10.f, 0);
    // Only the pitch travels; the head keeps its own turn and tilt.
    const Vec3 head = rotator_head()->LocalEuler();
    realHeadRotation = Quat::Euler(pitch / 10.f, head.y, head.z);
}

void PlayerManager_2::SyncedMovement()
{
    currentTime += Time::Delta();
    if (!dead) {
        const Vec3 now = Object().Position();
        // Beyond 30 units the copy jumps, as after a rebirth elsewhere. Nearer, it covers a share
        // of the gap: with a frame of 0.02 s the share is 0.1, so 10 units away it moves 1.
        const bool far = Distance(now, realPosition) > teleportDistance;
        const Vec3 next = far ? realPosition : Lerp(now, realPosition, Time::Delta() * catchUpRate);
        // An exact zero means that no position has arrived, and the copy waits below the map
        // instead of standing at the origin.
        Object().SetPosition(next == Vec3(0) ? WAITING_PLACE : next);
        if (!IsAnimated())
            return;
        InterpolatePose();
        AimThirdPersonHands(rotator_head()->Rotation());
    }
    // The second component of syncAnimVector holds the z axis of the movement, hence its place as
    // the third argument.
    SetAnimations(syncAnimVector.x, 0, syncAnimVector.y);
    // The pose is not interpolated while dead, so the last look would otherwise stay on the head
    // and body and twist the death animation.
    if (IsAnimated() && anim()->GetBool("is_dead")) {
        rotator_head()->SetLocalRotation({});
        playerSuit->rotator_body->SetLocalRotation({});
    }
}

void PlayerManager_2::InterpolatePose()
{
    const double gap = currentPacketTime - lastPacketTime;
    // Runs from 0 at a packet to 1 after one send interval: with packets 0.1 s apart, 0.05 s gives
    // 0.5, half the turn. Equal send times would divide by zero, so 0.01 stands in.
    const auto t = static_cast<float>(currentTime / (gap == 0 ? 0.01 : gap));
    Object().SetRotation(Slerp(rotationAtLastPacket, realRotation, t));
    rotator_head()->SetLocalRotation(Slerp(rotationHeadAtLastPacket, realHeadRotation, t));
    cam_fps->Object().SetRotation(rotator_head()->Rotation());
}

// A newcomer missed the earlier calls, so each owner repeats its weapon, armour and pose to that
// player alone.
void PlayerManager_2::OnPlayerJoined(const RoomPlayerPtr& player)
{
    if (!isMine())
        return;
    Log::Info("PLAYER CONNECTED! His id: {}", player->userId);
    Events::OnPlayerConnected(player);
    if (HoldsWeapon())
        Call("WeaponName", player, currWeapon->Name());
    const ArmorSet worn = ArmorSystem::ArmorController::Instance()->curSet();
    Call("WearClones", player, worn.setHead, worn.setBody, worn.setArms, worn.setLegs);
    Call("CorrectPosition", player, Object().Position(), Object().Euler());
    speedForStepsSound = 1;
}

void PlayerManager_2::CorrectPosition(Vec3 position, Vec3 euler)
{
    if (isMine())
        return;
    // Sets the target along with the present pose, so the copy jumps there; otherwise
    // SyncedMovement would pull it back towards the old target.
    Object().SetPosition(realPosition = position);
    Object().SetRotation(realRotation = rotationAtLastPacket = Quat::Euler(euler));
}

void PlayerManager_2::WearClones(
    const std::string& head, const std::string& body, const std::string& arms, const std::string& legs)
{
    if (isMine() || !myArmor())
        return;
    // Cleared first so that no piece of the previous set remains under the new one.
    myArmor()->ClearArmor();
    myArmor()->WearArmorClone({head, body, arms, legs});
}
