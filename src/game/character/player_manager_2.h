#pragma once

#include "platform/realtime/network_view.h"
#include "platform/realtime/room_listener.h"

#include <map>

class Animator;
class ArmorOnPlayer;
class AutoAimGetter;
class Camera;
class CharacterController;
class CharacterMotor;
class Collider;
class DeadController;
class DoFController;
class FirstPersonHands;
class PlayerKeyboardInput;
class PlayerSuit;
class SoundEffectsOnPlayer;
class TransformShaker;
class Weapon;

namespace DamageEffects {
class DamageEffectsController;
}

/// The root of a player's character, the template "Player". The owner's copy obeys local input and holds the health;
/// the copies on other clients only show what the owner sends.
class PlayerManager_2 : public NetworkComponent, public NetStreamer, public RoomListener {
public:
    /// Seconds of protection after a rebirth.
    static constexpr float GOD_DURATION_TEAM_MODE = 5, GOD_DURATION_DEATHMATCH_MODE = 3;
    static constexpr float FOV_NORMAL = 85;
    /// The values of `camera_mode`.
    static constexpr int FIRST_PERSON = 1, THIRD_PERSON = 2;
    /// Where a remote copy waits, below the map, until its first position arrives.
    static constexpr Vec3 WAITING_PLACE{0.f, -1000.f, 0.f};
    static constexpr int OWN_MESH_LAYER = 18;
    static constexpr float HIDDEN_HEAD_SCALE = 0.01f;

    static inline bool canSwitchCameras = true;

    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnLateUpdate() override;
    void WriteStream(StreamWriter& stream) override;
    void ReadStream(StreamReader& stream) override;
    void OnPlayerJoined(const RoomPlayerPtr& player) override;

    bool isMine() const { return IsMine(); }

    // The parts of the present suit.
    Ref<Animator> anim() const;
    Ref<SceneObject> wpn_right() const;
    Ref<SceneObject> rotator_head() const;
    Ref<SceneObject> Player_Root() const;
    Ref<ArmorOnPlayer> myArmor() const;

    /// The clip of the weapon in hand is empty.
    bool IsNoAmmo() const;
    void SetIsNoAmmo(bool value) { _isNoAmmo = value; }
    Vec3 ViewDirection() const;

    // Control.

    /// Turns the body to the look's yaw and the cameras to its pitch.
    void FollowLook(Quat look);
    /// In world space.
    void SetMoveDirection(float move_x, float move_y, float move_z);
    void SetAnimations(float x, float y, float z);
    void Jump();
    /// `mode` is the one being left; -1 for the present one. A dead character has no camera to switch.
    void SwitchCameras(int mode);
    /// Takes the weapon of that name in hand.
    void WeaponName(const std::string& wpn);
    /// Takes the weapon that was last in hand out again.
    void ArmCurrentWeapon();
    void Disarm();
    void Reloading();
    /// Ends the match for this character: it holds nothing and takes no damage until its next rebirth.
    void Finish();
    void CatchString(const std::string& command);
    void RaycastToSeeNickname();

    // Life and death.

    /// Acts only on the owner's copy. Negative damage heals; the attacker is the root object "Player" + `playerId`.
    void GetDamage(float damage, int playerId, const std::string& nameWeapon);
    /// Armour absorbs damage first. Health may go below 0.
    void ApplyDamage(float damageFloat);
    void Death(
        const std::string& killerName, const RoomPlayerPtr& target, const std::string& killerWeapon, Vec3 direction);
    void Rebirth(bool firstTime);
    void StopDeathTimer();
    void SetActiveRagdolls(bool state);
    /// Switches the hit zones.
    void CollidersActive(bool state);

    // These two act only on a remote copy.
    void CorrectPosition(Vec3 position, Vec3 euler);
    void WearClones(const std::string& head, const std::string& body, const std::string& arms, const std::string& legs);

    /// Makes `suit` the body, moving the weapon in hand over to it. The caller destroys the old one.
    void TakeSuit(Ref<PlayerSuit> suit);

    Ref<PlayerSuit> playerSuit;
    Ref<SceneObject> container; ///< Holds the weapons that are not in hand.
    Ref<Camera> cam_fps; ///< Its first child carries the camera that draws the hands.
    Ref<Camera> cam_tps;
    Ref<SceneObject> playerShield;
    Ref<CharacterMotor> motor;
    Ref<CharacterController> controller;
    Ref<DeadController> deadController;
    Ref<DamageEffects::DamageEffectsController> damageEffects;
    std::vector<std::string> steps; ///< Footstep sounds.
    std::vector<Ref<AutoAimGetter>> getters;

    bool finished = false;
    bool dontDamage = false; ///< The spawn protection is on.
    bool dead = false;
    Ref<Weapon> currWeapon;
    int camera_mode = FIRST_PERSON;
    Ref<SceneObject> raycastGO; ///< What is under the sight.
    float raycastDistance = 0;
    bool isShoot = false;
    bool emotionEnabled = false;
    bool headRotationDisabled = false;
    Ref<SceneObject> nickNameGO;
    Ref<DoFController> doFController;
    Ref<TransformShaker> shakerTps;
    Ref<PlayerKeyboardInput> playerKeyboard; ///< Absent on a phone.
    float speedForStepsSound = 0;
    Vec3 origin_cam_fps; ///< The first-person camera's place at rest.

    /// In first person the head, the chest and the legs are not drawn: under the eye they would fill the view. The same
    /// holds for a third-person camera that a wall has pushed into the head.
    void ShowOwnBody(bool shown) const;

private:
    void StartRemoteCopy();
    void StartOwnCopy();
    void DressOwnSuit();
    Routine CreateName();
    void SyncedMovement();
    void InterpolatePose();

    bool IsAnimated() const;
    bool HoldsWeapon() const;
    Ref<SceneObject> ThirdPersonRig() const { return Object().Child(1); }
    void MyStuff();
    void PoseFirstPerson();
    void AimThirdPersonHands(Quat rotation);
    void WalkSound();
    Routine Jumping();
    void EnterFirstPerson();
    void EnterThirdPerson();
    Ref<SceneObject> FindOrSpawnWeapon(const std::string& name);
    void ShowPlayerPanel(bool shown);

    void ChangeCamera(int modeToLeave);

    void Die(Ref<SceneObject> attacker, const std::string& weapon);
    void LeaveFirstPersonPose();
    void Fall(Vec3 push);
    Routine DeathTimer(Ref<SceneObject> attacker);
    void RebirthOwnCopy(bool firstTime, bool wasDead);
    void RebirthRemoteCopy();
    Routine TempGodMode(float firstWait);
    void SetAimTargets(bool on);
    void RecordRagdoll();

    // What a remote copy moves towards, and from.
    Vec3 realPosition;
    Quat realRotation, rotationAtLastPacket, realHeadRotation, rotationHeadAtLastPacket;
    double currentTime = 0, currentPacketTime = 0, lastPacketTime = 0;
    Vec2 syncAnimVector;
    bool _isNoAmmo = false;

    float path = 0, lastStepPath = 0;
    int lastStepSound = 0;
    bool _moveAnalyticsDone = false;
    bool started = false;
    Ref<FirstPersonHands> hands;
    Ref<SoundEffectsOnPlayer> soundEffectsOnPlayer;
    RoutineHandle _deathCoroutine, protection, naming;

    struct JointPose {
        Vec3 position;
        Quat rotation;
    };

    bool isRagdollsInitial = false;
    std::map<Ref<SceneObject>, JointPose> ragdollsInitialAngles;
    std::map<Ref<SceneObject>, int> ragdollsInitialLayers;
};
