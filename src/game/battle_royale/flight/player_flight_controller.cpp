/*
 * Drives the local player's fall as three transitions, FlyFree, FlyOnParashute and Landing, which
 * share static references to one wind effect, one flier and one trail. Each transition clears
 * those through DestroyAllFlyObjects before it creates its own, so repeated switching leaves no
 * stray objects. It then sets the fall speed limit, the camera offset and
 * BattleRoyaleController::startPlayerState, from which the jump button decides what the next press
 * does. Landing also raises onLanding and gives back the controls, fog and interface that the fall
 * had changed.
 */
#include "game/battle_royale/flight/player_flight_controller.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/flight/flight_objects.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/character/player/player_animator.h"
#include "game/character/player/player_speed_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/hud/inventory.h"
#include "game/core/global_variables.h"
#include "game/ui/hud/interface_controller.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/audio/sound_clip.h"
#include "platform/physics/character_motor.h"
#include "platform/render/camera.h"

namespace BattleRoyale {

namespace {

constexpr float fallSoundVolume = 0.4f;

/// Where the third-person camera rests, taken before the first offset.
struct ThirdViewRest {
    Ref<Camera> camera;
    Vec3 position;
};
ThirdViewRest thirdViewRest;

void PlaySound(std::string_view name)
{
    if (const SoundClip clip = SoundClip::Find(name))
        InterfaceSoundController::PlaySound(clip);
}

} // namespace

void PlayerFlightController::SetThirdViewOffset(float z)
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (!player || !player->cam_tps)
        return;
    // The rest position is taken once for each camera object, while the camera is still unmoved.
    // Offsets therefore do not add up: -15 applied twice leaves the camera at rest -15, not rest
    // -30.
    if (thirdViewRest.camera != player->cam_tps)
        thirdViewRest = {player->cam_tps, player->cam_tps->Object().LocalPosition()};
    player->cam_tps->Object().SetLocalPosition(thirdViewRest.position + Vec3{0, 0, z});
}

void PlayerFlightController::SetMaxFallSpeed(float speed)
{
    if (const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager(); player && player->motor)
        player->motor->maxFallSpeed = speed;
}

void PlayerFlightController::FlyFree()
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (player) {
        player->headRotationDisabled = true;
        player->SwitchCameras(PlayerManager_2::FIRST_PERSON);
    }
    // FlyOnParashute leaves this off, so it holds for the whole fall until Landing turns it on
    // again.
    PlayerManager_2::canSwitchCameras = false;
    SetThirdViewOffset(thirdViewOffst);
    // Must come before the new wind and trail are made, because their references overwrite the old
    // ones and a networked trail would then have nobody left to remove it.
    DestroyAllFlyObjects();
    if (player) {
        if (const Ref<SceneObject> wind = LoadTemplate(WIND_EFFECT)) {
            currentWind = Instantiate(wind, &player->Object());
            currentWind->SetLocalPosition({0, 0, 1});
        }
        currentTrail = TrailPlayer::InstantiateOnline(player->Object().Name(), &player->Object());
    }
    // The limit goes from 30 in free fall to 5 under the flier and 20 after landing.
    SetMaxFallSpeed(maxFallSpeed);
    if (const SoundClip fall = SoundClip::Find(FALL_SOUND))
        InterfaceSoundController::StartLoopSound(fall, fallSoundVolume);
    BattleRoyaleController::startPlayerState = StartPlayerState::FLY_FREE;
    if (const Ref<PlayerAnimator> animator = PlayerAnimator::GetMyPlayerAnimator()) {
        animator->SetBool("fly", true);
        animator->CrossFade("fly", 0);
    }
}

void PlayerFlightController::FlyOnParashute()
{
    // Ends the wind loop that FlyFree started; the way back to free fall starts it again.
    InterfaceSoundController::StopLoopSound();
    DestroyAllFlyObjects();
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (player)
        currentFlier = Parashute::InstantiateOnline(player->Object().Name(), &player->Object());
    PlayerSpeedController::SetMod(SpeedMods::DRONE_PARASHUTE, parashuteSpeedBonus);
    SetMaxFallSpeed(maxParashuteFallSpeed);
    // InstantiateOnline gives no flier outside a room or without a catalogue entry; the camera
    // then keeps the free-fall offset.
    SetThirdViewOffset(currentFlier ? currentFlier->cameraDistance : thirdViewOffst);
    BattleRoyaleController::startPlayerState = StartPlayerState::FLY_PARASHUTE;
}

void PlayerFlightController::Landing()
{
    DestroyAllFlyObjects();
    PlayerSpeedController::RemoveMod(SpeedMods::DRONE_PARASHUTE);
    PlayerManager_2::canSwitchCameras = true;
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (player) {
        player->headRotationDisabled = false;
        player->SwitchCameras(PlayerManager_2::THIRD_PERSON);
    }
    // An offset of 0 puts the camera back exactly where it rested before the fall.
    SetThirdViewOffset(0);
    // Listeners run while startPlayerState still holds the falling state; it becomes INBATTLE only
    // after they return.
    EventLanding();
    BattleRoyaleController::startPlayerState = StartPlayerState::INBATTLE;
    BattleRoyaleController::playerState = PlayerState::GAME_INSIDE_LITTLE_CIRCLE;
    if (Inventory::Instance && Inventory::Instance->buildElementsButton)
        Inventory::Instance->buildElementsButton->SetActive(true);
    InterfaceSoundController::StopLoopSoundWithFade(1);
    PlaySound(LANDING_SOUND);
    SetMaxFallSpeed(maxFallSpeedDefault);
    SetupGameObjectQualityEffects::currentFarValues = {350, 650, -1, -1};
    SetupGameObjectQualityEffects::UpdateEffects();
    QualityEffectsController::SetupFog({350, 650, 800, 800});
    if (const Ref<PlayerAnimator> animator = PlayerAnimator::GetMyPlayerAnimator())
        animator->SetBool("fly", false);
    if (const Ref<InterfaceController> hud = InterfaceController::instance()) {
        hud->ActivatePanelPlayer(true);
        hud->ActivateInventory(true);
        hud->ActivateAllRightButtons(true);
        hud->ActivateActionButtons(true);
    }
    if (const ItemPtr startGun = BlueprintController::Instance().GetItem(PrizeType::GUN, 1, 0))
        startGun->GiveToPlayer(false);
}

// The wind is a local object and is simply destroyed, while the flier and the trail exist on the
// other clients too and go through NetworkDestroy. Clearing each reference makes a second call do
// nothing.
void PlayerFlightController::DestroyAllFlyObjects()
{
    if (currentWind)
        currentWind->Destroy();
    currentWind = nullptr;
    if (currentFlier)
        currentFlier->NetworkDestroy();
    currentFlier = nullptr;
    if (currentTrail)
        currentTrail->NetworkDestroy();
    currentTrail = nullptr;
}

void PlayerFlightController::EventLanding() { onLanding.Raise(); }

} // namespace BattleRoyale
