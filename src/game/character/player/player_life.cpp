// A character's damage, death, rebirth and spawn protection.
#include "game/character/damage/damage_effects.h"
#include "game/character/damage/dead_controller.h"
#include "game/character/emotions/emotions.h"
#include "game/character/player/player_effects.h"
#include "game/character/player/player_suit.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/character/view/follow_killer.h"
#include "game/character/view/name_tags.h"
#include "game/character/view/show_bloody_angle.h"
#include "game/combat/aim/auto_aim.h"
#include "game/combat/hud/inventory.h"
#include "game/combat/perks/perk.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/match/base_match_controller.h"
#include "game/match/battle_controller.h"
#include "game/match/network_controller.h"
#include "game/match/panels/respawn_panel.h"
#include "game/progression/achievements/achievement_controller.h"
#include "game/social/chat/app_chat_sending_controller.h"
#include "game/ui/hud/bars.h"
#include "game/ui/hud/interface_controller.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/physics/body.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_motor.h"
#include "platform/realtime/room_client.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"

#include <algorithm>

namespace {

// The strength of the push on a dying body, and the most that Death accepts from another client.
constexpr float deathPush = 40;
constexpr float secondsBeforeKillerView = 3;
constexpr float unseenSeconds = 0.5f; ///< Others do not see a reborn character while it moves to its spawn point.
constexpr int ragdollLayer = 21;

std::string DeathAnimation(const std::string& weapon) { return PropManager::GDEGetString(weapon, "AnimationDeath"); }

/// Empty, which credits nobody, for an attacker who has left or is no player.
std::string NicknameOf(Ref<SceneObject> attacker)
{
    const Ref<NetworkView> view = attacker ? attacker->Get<NetworkView>() : nullptr;
    return view && view->Id() != 0 && view->Owner() ? view->Owner()->nickname : std::string();
}

// Damage above zero shows blood and the hit effect. Healing, which arrives as negative damage, and
// zero damage get the other angles instead.
void ShowHurt(float damage, Ref<SceneObject> attacker)
{
    if (damage > 0 && ShowBloodyAngle::instance)
        ShowBloodyAngle::instance->StartBlood(attacker);
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        damage > 0 ? hud->hitCamera(false) : hud->ShowSpecialAngles(false);
}

// Runs on the killer's client, so the local player is the one who gets the event, the message and
// the counter.
void CreditKill(const RoomPlayerPtr& victim, const std::string& weapon)
{
    const RoomPlayerPtr me = RoomClient::LocalPlayer();
    Events::PlayerKill(BattleController::ConvertToVPlayer(me), BattleController::ConvertToVPlayer(victim), weapon);
    if (const auto chat = Assets::Scripts::ApplicationChat::AppChatSendingController::Instance)
        chat->BroadcastKillMessage(me, victim);
    AchievementController::IncKillCounter();
}

void PointTagsAtMainCamera()
{
    if (ChangeCameraNames::instance)
        ChangeCameraNames::instance->changeCamera();
}

} // namespace

// Damage is settled by the victim's own client; the same call on a remote copy does nothing.
// Negative damage heals.
void PlayerManager_2::GetDamage(float damage, int playerId, const std::string& nameWeapon)
{
    // NaN fails every comparison, so without the finite test it would slip past the checks and end
    // up in the health value.
    if (dead || dontDamage || finished || !isMine() || GlobalVariables::playerHealth() <= 0 || !std::isfinite(damage))
        return;
    // Characters are found by object name: id 7 looks for "/Player7". The result may be null,
    // which the calls below allow for.
    const Ref<SceneObject> attacker = SceneObject::Find(fmt::format("/Player{}", playerId));
    // The perk's factor is applied first, so the effects, the health and the sound choice all work
    // with the reduced damage.
    damage *= ItemPerks::ArmorPerk::GetFullDamageCoef(nameWeapon);
    damageEffects->CheckEffects(damage, playerId, nameWeapon);
    ApplyDamage(damage);
    ShowHurt(damage, attacker);
    if (damage > 0 && soundEffectsOnPlayer)
        soundEffectsOnPlayer->Damage(nameWeapon);
    if (GlobalVariables::playerHealth() <= 0)
        Die(attacker, nameWeapon);
}

void PlayerManager_2::ApplyDamage(float damageFloat)
{
    using namespace GlobalVariables;
    if (damageFloat < 0) {
        // Subtracting a negative number heals: -20 at health 90 gives 110, held at the maximum.
        SetPlayerHealth(Clamp(playerHealth() - damageFloat, 0, maxPlayerHealth));
    } else {
        // Armour takes what it can and health the rest. With armour 30 and damage 50, absorbed is
        // 30, so health loses 20 and armour drops to 0. The value is kept because both lines below
        // need it.
        const float absorbed = Clamp(playerArmor(), 0, damageFloat);
        SetPlayerHealth(playerHealth() - (damageFloat - absorbed));
        SetPlayerArmor(playerArmor() - absorbed);
    }
    // Raised for healing as well, with the negative amount.
    Events::onMyPlayerDamaged.Raise(damageFloat);
    HPBar::UpdateHPBar();
}

// Runs the death on the owner's client: the view and weapon are tidied, the body falls, the others
// are told and the timer for the killer's view starts.
void PlayerManager_2::Die(Ref<SceneObject> attacker, const std::string& weapon)
{
    const std::string animation = DeathAnimation(weapon);
    Events::BroadcastString("ShowHelmet");
    LeaveFirstPersonPose();
    cam_fps->Object().SetActive(false);
    // A death ends an emotion and restores the camera mode from before it, which RebirthOwnCopy
    // uses to choose the view.
    if (std::exchange(emotionEnabled, false))
        camera_mode = Get<PlayerEmotionController>()->lastCamState;
    // Stops whatever the weapon still had running, so that it does not carry on after the death.
    if (currWeapon)
        currWeapon->StopAllRoutines();
    deadController->StartDeadEffect(anim(), animation);
    dead = true;
    Events::OnMyPlayerDeath();
    if (currWeapon)
        currWeapon->TurnOffScope();
    rotator_head()->SetLocalRotation({});

    // Stays zero for an explosion, which uses an effect instead of a falling body, but is sent to
    // the others all the same.
    Vec3 push;
    if (animation != DeadController::DEAD_EXPLOSION) {
        // Points from the attacker to the victim. With the attacker at the origin and the victim
        // at (3, 0, 4), the direction is (0.6, 0, 0.8) and the push (24, 0, 32).
        push = attacker ? Normalized(Object().Position() - attacker->Position()) * deathPush : Vec3();
        Fall(push);
    }
    if (ModeController::isOnline)
        Call("Death", To::Others, NicknameOf(attacker), RoomClient::LocalPlayer(), weapon, push);
    // The handle is kept so that StopDeathTimer can cancel the wait on rebirth or at the end of
    // the match.
    _deathCoroutine = Run(DeathTimer(attacker));
    SetAimTargets(false);
}

void PlayerManager_2::Fall(Vec3 push)
{
    // The ragdoll goes first because an impulse has no effect on a kinematic body.
    SetActiveRagdolls(true);
    if (!playerSuit->ragdollsColliders.empty())
        playerSuit->ragdollsColliders.front()->Get<Body>()->AddForce(push, ForceMode::Impulse);
}

Routine PlayerManager_2::DeathTimer(Ref<SceneObject> attacker)
{
    // Without an attacker the camera stays with the body.
    const Ref<SceneObject> watched = attacker ? attacker : Ref(&Object());
    // One killer camera is created when needed and reused for later deaths, as rebirth only
    // deactivates it.
    if (!FollowKiller::instance)
        Instantiate(LoadTemplate("Camera_Killer"));
    const Ref<FollowKiller> killerCamera = FollowKiller::instance;
    // For the first seconds the camera follows the dead body; it turns to the killer only after
    // the wait below.
    killerCamera->killerTransform = &Object();
    killerCamera->Object().SetRotation(Object().Rotation());
    killerCamera->Object().SetActive(true);
    killerCamera->Object().Child(0)->Get<CameraController>()->SetUpCameraRotate();
    ShowPlayerPanel(false);
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        hud->SetKillerEquipOnRespawnPanel(attacker);

    co_await Seconds(secondsBeforeKillerView);
    Events::OnMyPlayerDeathDelayed();
    // The player may be alive again by now, and then his own cameras must stay on.
    if (!dead)
        co_return;
    cam_fps->SetEnabled(false);
    cam_tps->SetEnabled(false);
    // The camera may have been destroyed during the wait.
    if (killerCamera)
        killerCamera->killerTransform = watched;
    PointTagsAtMainCamera();
}

void PlayerManager_2::StopDeathTimer() { _deathCoroutine.Stop(); }

// The other clients' side of Die: it shows the death on a remote copy and credits the kill where
// it belongs.
void PlayerManager_2::Death(
    const std::string& killerName, const RoomPlayerPtr& target, const std::string& killerWeapon, Vec3 direction)
{
    dead = true;
    const std::string animation = DeathAnimation(killerWeapon);
    if (animation == DeadController::DEAD_EXPLOSION) {
        deadController->StartDeadEffect(anim(), animation);
    } else {
        if (IsAnimated())
            anim()->SetBool("is_dead", true);
        // Turns off the colliders outside the ragdoll, so the living body's shape does not remain
        // where the corpse falls.
        CollidersActive(false);
        // The push comes from another client, so its length is capped at what Die itself can
        // produce.
        Fall(ClampLength(direction, deathPush));
        deadController->CreateAngel();
    }
    if (ModeController::isBattleRoyale && currWeapon)
        currWeapon->Object().SetActive(false);
    // Each client that receives the call gets here, but only the one whose nickname matches the
    // killer's counts the kill.
    if (target && !killerName.empty() && killerName == RoomClient::LocalPlayer()->nickname)
        CreditKill(target, killerWeapon);
}

// Serves real rebirths, the first spawn and the return of someone who fell off the map, so it must
// also work for a character who was not dead.
void PlayerManager_2::Rebirth(bool firstTime)
{
    if (!anim())
        playerSuit->animator = Object().GetInChildren<Animator>(Inactive::Include);
    anim()->Object().SetActive(true);
    anim()->SetEnabled(true);
    anim()->SetBool("is_dead", false);
    damageEffects->StopEffects();
    // The old value is kept, since the idle animation, the respawn panel and the camera depend on
    // whether there was a death.
    const bool wasDead = std::exchange(dead, false);
    // Also puts the bones back into their recorded pose and turns the animator on again.
    SetActiveRagdolls(false);
    if (wasDead) {
        for (const int layer : {0, 1, PlayerEmotionController::ANIMATOR_LAYER})
            anim()->Play("Idle", layer);
    }
    isMine() ? RebirthOwnCopy(firstTime, wasDead) : RebirthRemoteCopy();
    // An earlier protection still running would otherwise end on its own schedule and take away
    // the new one too soon.
    protection.Stop();
    protection = Run(TempGodMode(firstTime ? 0.5f : 0));
}

void PlayerManager_2::RebirthOwnCopy(bool firstTime, bool wasDead)
{
    // Without this, the waiting routine could go on to switch to the killer's view after the
    // rebirth.
    StopDeathTimer();
    if (const Ref<BaseMatchController> match = BattleController::GetController();
        wasDead && match && match->RespawnPanel)
        match->RespawnPanel->CancelRespawn();
    GlobalVariables::isDead = false;
    SetMoveDirection(0, 0, 0);
    // Speed from a fall would otherwise carry over to the spawn point.
    motor->SetVelocity({});
    NetworkController::instance->SetDefeated(false);
    ThirdPersonRig()->SetLocalRotation({});
    // Sent before "CorrectPosition" below, so the others revive their copy and then place it.
    Call("Rebirth", To::Others, firstTime);
    SetAimTargets(true);
    GlobalVariables::currentPlayer = &Object();
    ShowPlayerPanel(true);

    const Ref<SceneObject> spawn = NetworkController::FindRespown();
    Object().SetRotation({});
    Object().SetPosition(spawn->Position());
    // The weapon is put away and drawn again to attach it afresh. After Finish the hands stay
    // empty, which is why finished is cleared only further down.
    if (!firstTime && !finished) {
        Disarm();
        ArmCurrentWeapon();
    }
    if (!firstTime)
        Inventory::UpdateData();
    if (FollowKiller::instance)
        FollowKiller::instance->Object().SetActive(false);
    finished = false;

    if (!firstTime || wasDead) {
        // ChangeCamera takes the mode to leave, so passing the opposite of the current mode enters
        // the current one again and restores its cameras.
        ChangeCamera(camera_mode == FIRST_PERSON ? THIRD_PERSON : FIRST_PERSON);
        if (const Ref<CameraController> look = CameraController::OfPlayer())
            look->SetRotation(spawn->Euler());
    }
    PointTagsAtMainCamera();
    Call("CorrectPosition", To::Others, Object().Position(), Object().Euler());
    // Keeps the camera's direction but removes any roll.
    const Vec3 view = cam_tps->Object().Euler();
    cam_tps->Object().SetEuler({view.x, view.y, 0});
}

void PlayerManager_2::RebirthRemoteCopy()
{
    // The name is created once and survives later rebirths.
    if (!naming)
        naming = Run(CreateName());
    Disarm();
    // Also reactivates the weapon that Death hides in battle royale.
    ArmCurrentWeapon();
    CollidersActive(true);
}

// Protects a character after spawning. The three waits add up to the total: a total of 5 with a
// first wait of 0.5 splits into 0.5, 0.5 and 4. The total must therefore exceed the two short
// waits together.
Routine PlayerManager_2::TempGodMode(float firstWait)
{
    const float total = ModeController::isTeamMode ? GOD_DURATION_TEAM_MODE : GOD_DURATION_DEATHMATCH_MODE;
    if (firstWait > 0)
        co_await Seconds(firstWait);
    dontDamage = true;
    // The owner sees his shield at once, while a remote copy is hidden and gets its shield only
    // when it appears.
    if (isMine())
        playerShield->SetActive(true);
    else
        Player_Root()->SetActive(false);

    co_await Seconds(unseenSeconds);
    playerShield->SetActive(true);
    if (!isMine()) {
        Player_Root()->SetActive(true);
        CollidersActive(true);
    }

    co_await Seconds(total - unseenSeconds - firstWait);
    playerShield->SetActive(false);
    dontDamage = false;
}

void PlayerManager_2::SetAimTargets(bool on)
{
    for (const Ref<AutoAimGetter>& getter : getters)
        getter->isOn = on;
}

void PlayerManager_2::RecordRagdoll()
{
    // Emptied first, so that bones of an earlier suit do not stay in the record.
    ragdollsInitialAngles.clear();
    ragdollsInitialLayers.clear();
    for (const Ref<Collider>& collider : playerSuit->ragdollsColliders) {
        SceneObject& bone = collider->Object();
        ragdollsInitialAngles[&bone] = {bone.LocalPosition(), bone.LocalRotation()};
        ragdollsInitialLayers[&bone] = bone.Layer();
    }
    isRagdollsInitial = true;
}

void PlayerManager_2::SetActiveRagdolls(bool state)
{
    // Must come before the loop, which changes the layers; a later recording would store the
    // ragdoll layer as the original.
    if (!isRagdollsInitial)
        RecordRagdoll();
    for (const Ref<Collider>& collider : playerSuit->ragdollsColliders) {
        SceneObject& bone = collider->Object();
        bone.SetLayer(state ? ragdollLayer : ragdollsInitialLayers[&bone]);
        collider->SetEnabled(state);
        // Physics drives the bones only while the ragdoll is on; otherwise the animator moves
        // them.
        bone.Get<Body>()->SetKinematic(!state);
    }
    // A remote copy's controller was switched off by PlayerInit and must stay off.
    if (isMine())
        controller->SetEnabled(!state);
    anim()->SetEnabled(!state);
    if (state)
        return;
    for (const auto& [bone, pose] : ragdollsInitialAngles) {
        // A bone that no longer exists means the record belongs to a suit that is gone, so the
        // next call records again.
        if (!bone) {
            isRagdollsInitial = false;
            continue;
        }
        bone->SetLocalPosition(pose.position);
        bone->SetLocalRotation(pose.rotation);
    }
}

void PlayerManager_2::CollidersActive(bool state)
{
    for (const Ref<Collider>& collider : playerSuit->Object().GetAllInChildren<Collider>(Inactive::Include)) {
        // Ragdoll colliders are left alone because SetActiveRagdolls controls them, and the two
        // states are usually opposite.
        if (std::ranges::count(playerSuit->ragdollsColliders, collider) == 0)
            collider->SetEnabled(state);
    }
}
