/*
 * Switches the parts of the match display on and off and plays its short effects for hits, healing
 * and low ammunition. OnCreate registers the instance and looks up parts by name, and the other
 * methods rely on those references; OnStart then detaches uiRoot, offers building and subscribes
 * to the match's end and the player's death. Longer effects run as routines, and the handles
 * _scaling, healing and shake serve to stop them or to keep a second from starting.
 */
#include "game/ui/hud/interface_controller.h"

#include "game/builder/editor/builder_controller.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/name_tags.h"
#include "game/combat/hud/inventory.h"
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/scene_helpers.h"
#include "game/match/panels/respawn_panel.h"
#include "game/story/training.h"
#include "game/ui/hud/bars.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "game/ui/widgets/animated.h"
#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "platform/sdk/device.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace {

/// Starts the indicator's animation anew, also while it still shows.
void Flash(Ref<SceneObject> indicator)
{
    // Activating an object that is already active changes nothing, so it has to go off first.
    indicator->SetActive(false);
    indicator->SetActive(true);
}

/// Tips the main camera sideways and back, leaving its pitch to the player.
Routine ShakeView()
{
    const Ref<Camera> camera = Camera::Main();
    const Vec2 tip{Random::Range(-2, 2), Random::Range(-2, 2)};
    // The captures by reference stay valid across the waits, because camera and tip live in the
    // coroutine's own frame.
    const auto turn = [&](float share) {
        SceneObject& eye = camera->Object();
        eye.SetLocalEuler({eye.LocalEuler().x, tip * share});
    };
    // At 10 units a second the shake lasts 0.2 seconds. PingPong turns t into a share that rises
    // and falls: 0.5 gives half the tip, 1 all of it, 1.5 half again. The camera is checked at
    // every step because it may disappear during a wait.
    for (float t = 0; t < 2 && camera; t += 10 * Time::Delta()) {
        turn(PingPong(t, 1));
        co_await NextFrame();
    }
    if (camera)
        turn(0);
}

} // namespace

Ref<InterfaceController> InterfaceController::instance()
{
    // Until OnCreate has registered a controller, each call searches the scene, and the result can
    // be null.
    return _instance ? _instance : SceneObject::FindComponent<InterfaceController>();
}

void InterfaceController::activeScopeButton(bool state) { scopeButton->SetActive(state); }

void InterfaceController::SwitchAmmoDisplay(bool state)
{
    pad_ammo->SetActive(state);
    txt_ammo->Object().SetActive(state);
}

void InterfaceController::SetAmmoDisplay(const std::string& newText, bool needWarning)
{
    // The label's parent is switched, so an empty text also hides whatever else lies beneath that
    // parent.
    txt_ammo->Object().Parent()->SetActive(!newText.empty());
    if (newText.empty())
        return;
    txt_ammo->SetText(newText);
    txt_ammo->SetColor(needWarning ? Colors::red : Colors::white);
    if (!needWarning) {
        _scaling.Stop();
        // The pulse can be stopped at any size, so the normal scale has to be restored here.
        txt_ammo->Object().SetLocalScale(Vec3(1));
    } else if (!_scaling) {
        // Started only when none is running; repeated warnings would otherwise set several pulses
        // on the same label.
        _scaling = Run(PulseAmmo());
    }
}

void InterfaceController::ActivateInventory(bool activate)
{
    if (Inventory::Instance)
        Inventory::Instance->Object().SetActive(activate);
    _hPBarBack->SetActive(activate);
}

void InterfaceController::ActivatePanelPlayer(bool state) { PlayerPanel->SetActive(state); }

void InterfaceController::ActivateMinimap(bool state) { minimap->SetActive(state); }

void InterfaceController::ActivateAllRightButtons(bool state) { _anchorTopRight->SetActive(state); }

void InterfaceController::ActivateActionButtons(bool state)
{
    if (actionButtons)
        actionButtons->SetActive(state);
}

void InterfaceController::HitIndicator()
{
    Flash(hitIndicator);
    InterfaceSoundController::PlaySound(hitSound);
    Device::HapticPulse();
}

void InterfaceController::SetSightPos(bool isCenter)
{
    const Vec3 place = isCenter ? Vec3(0) : Vec3(-60, -40, 0);
    // The hit indicator moves with the sight, so that it stays over the aiming point.
    hitIndicator->SetLocalPosition(place);
    sight->SetLocalPosition(place);
    meleeIndicator = !isCenter;
}

void InterfaceController::SniperRifleLoading(float progress)
{
    sniperRifleLoading->Object().SetActive(progress > 0);
    if (progress > 0)
        sniperRifleLoading->SetFill(progress);
}

void InterfaceController::hitCamera(bool isDestroy)
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (!player)
        return;
    if (player->camera_mode == PlayerManager_2::FIRST_PERSON) {
        // A new hit replaces the running shake. The tilt does not add up, because ShakeView sets
        // absolute angles and begins at zero.
        shake.Stop();
        shake = Run(ShakeView());
    } else {
        player->shakerTps->StartShake(0.2f);
    }
    ShowSpecialAngles(true);
}

void InterfaceController::ShowSpecialAngles(bool isBlood)
{
    // For damage the alpha itself tells whether a flash is on: it stays at 1 for the flash's
    // duration, and hits in that time start no other. Healing needs a handle instead, since its
    // alpha is 0 in the first frame of the pulse as well.
    if (isBlood && bloodyAngles->Alpha() == 0)
        Run(FlashDamage());
    else if (!isBlood && !healing)
        healing = Run(PulseHealing());
}

void InterfaceController::CorrectFpsCam()
{
    if (const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager()) {
        SceneObject& eye = player->cam_tps->Object();
        // Keeps the camera's first two angles and clears the third, which removes any roll.
        eye.SetLocalEuler({Vec2(eye.LocalEuler()), 0});
    }
}

void InterfaceController::ChangeCamera(int mode)
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (!player)
        return;
    // Mode 0 stands for no change: the player's present camera mode is applied again.
    player->SwitchCameras(mode == 0 ? player->camera_mode : mode);
    if (ChangeCameraNames::instance)
        ChangeCameraNames::instance->changeCamera();
}

void InterfaceController::ShowStartMessage()
{
    const std::pair<bool, const char*> goals[] = {{ModeController::isTeamBattle, "0808"},
        {ModeController::isCapturePoint, "0889"}, {ModeController::isDeathMatch, "0810"},
        {ModeController::isArena, "0815"}};
    // There is no early exit, so when several flags are set the last matching entry decides the
    // text. When none is set, the label keeps the text it had.
    for (const auto& [inMode, key] : goals) {
        if (inMode)
            startMessage->FindChild("Text")->Get<Label>()->SetKey(key);
    }
    startMessage->SetActive(true);
}

void InterfaceController::SetKillerEquipOnRespawnPanel(Ref<SceneObject> killer)
{
    // Inactive objects are included, so the panel can be prepared while it is still hidden.
    if (const Ref<RespawnPanel> panel = SceneObject::FindComponent<RespawnPanel>(Inactive::Include))
        panel->SetUpKillerEquip(killer);
}

void InterfaceController::SetOnBuilderMode()
{
    SetActiveRecursive(PlayerPanel, false, {"LeftJoystickField", "LeftJoystick", "Jump"});
    mainPanel->SetActive(false);
}

void InterfaceController::SetActiveRecursive(
    Ref<SceneObject> object, bool state, const std::vector<std::string>& excludeNames)
{
    // An excluded name ends the descent, so everything beneath that object keeps its state too.
    if (!object || ListExtender::Contains(excludeNames, object->Name()))
        return;
    if (object->Parent() != PlayerPanel)
        object->SetActive(state);
    for (const Ref<SceneObject>& child : object->Children())
        SetActiveRecursive(child, state, excludeNames);
}

void InterfaceController::Describe(Fields& fields)
{
    fields.Add("hitIndicator", hitIndicator);
    fields.Add("killIndicator", killIndicator);
    fields.Add("bloodyAngles", bloodyAngles);
    fields.Add("healthAngles", healthAngles);
    fields.Add("hitSound", hitSound);
    fields.Add("sight", sight);
    fields.Add("scopeButton", scopeButton);
    fields.Add("startMessage", startMessage);
    fields.Add("PlayerPanel", PlayerPanel);
    fields.Add("autobalanceLabel", autobalanceLabel);
    fields.Add("uiRoot", uiRoot);
    fields.Add("mainPanel", mainPanel);
    fields.Add("sniperRifleLoading", sniperRifleLoading);
    fields.Add("BuildButton", BuildButton);
    fields.Add("standartPauseButton", standartPauseButton);
    fields.Add("actionButtons", actionButtons);
    fields.Add("minimap", minimap);
    fields.Action("KillIndicator", &InterfaceController::KillIndicator);
    fields.Action("CorrectFpsCam", &InterfaceController::CorrectFpsCam);
    fields.Action("ChangeCamera", &InterfaceController::ChangeCamera);
}

void InterfaceController::OnCreate()
{
    _instance = this;
    BuilderController::onTestMapStart.Subscribe(this, &InterfaceController::SetOnBuilderMode);
    // The names must match the scene's objects exactly, including the spelling of
    // "AnchortTopRight". The lookups come before the calls below, which already use the ammunition
    // parts.
    pad_ammo = PropManager::FindTransform(&Object(), "AmmoBack");
    txt_ammo = PropManager::FindTransform(&Object(), "AmmoLabel")->Get<Label>();
    _anchorTopRight = PropManager::FindTransform(&Object(), "AnchortTopRight");
    _hPBarBack = PropManager::FindTransform(&Object(), "HPBarBack");
    activeScopeButton(false);
    SwitchAmmoDisplay(false);
    BuildButton->SetActive(false);
    PropManager::InstantiateGO("UI/LoadingsController", uiRoot);
    for (const Ref<SceneObject>& child : bloodyAngles->Object().Children()) {
        if (const Ref<Sprite> corner = child->Get<Sprite>())
            corner->SetColor(Colors::black);
    }
}

void InterfaceController::OnStart()
{
    // Once detached, uiRoot no longer moves or becomes inactive with this object. The loadings
    // object that OnCreate placed beneath it goes along.
    uiRoot->SetParent({});
    uiRoot->SetPosition({0, -200, 0});
    OfferBuilding();
    // With the setting off no bar is created here, and ValueBar's calls for the centre of the
    // screen do nothing without one.
    if (PropManager::GetConfigBool(JKEY_VALUE_BAR))
        ValueBar::CreateInCenterOfScreen(sight);
    Events::OnMatchCompleted.Subscribe(this, &InterfaceController::HideControls);
    Events::onMyPlayerDeath.Subscribe(this, &InterfaceController::HideControls);
}

void InterfaceController::OfferBuilding()
{
    BuildButton->SetActive(ModeController::IsCustomCraftedMapMode());
    // The blink is a one-time hint: it needs CRAFT_DONE, and the state moves on right after it. In
    // a mode without the build button the state is left alone, so the hint waits for a match that
    // has one.
    if (!BuildButton->IsActiveSelf() || Training::BasicsState() != TrainingState::CRAFT_DONE)
        return;
    Inventory::BuildButtonBlink();
    Training::SetBasicsState(TrainingState::CRAFT_IN_BATTLE_DONE);
}

void InterfaceController::HideControls()
{
    ActivatePanelPlayer(false);
    ActivateMinimap(false);
}

Routine InterfaceController::PulseAmmo()
{
    // Has no end of its own and runs until SetAmmoDisplay stops it.
    for (;; co_await NextFrame()) {
        const float swing = static_cast<float>(std::sin(Time::Now() * _ammoScalingSpeed));
        // The sine swings between -1 and 1, so a default scale of 1 with a coefficient of 0.2
        // would pulse between 0.8 and 1.2.
        const float scale = _ammoScalingDefScale + swing * _ammoScalingSinCoef;
        txt_ammo->Object().SetLocalScale({scale, scale, 1});
    }
}

Routine InterfaceController::FlashDamage()
{
    bloodyAngles->SetAlpha(1);
    co_await Seconds(0.1);
    bloodyAngles->SetAlpha(0);
}

Routine InterfaceController::PulseHealing()
{
    // Takes about two seconds, with x going from -1 to 1. The fourth power keeps the glow near
    // full for most of that time: alpha is 0 at -1, about 0.94 at -0.5 and 1 at 0, then falls the
    // same way.
    for (float x = -1; x <= 1; x += Time::Delta()) {
        healthAngles->SetAlpha(1 - x * x * x * x);
        co_await NextFrame();
    }
    // The last frame may come before x reaches 1, which would leave a faint glow behind.
    healthAngles->SetAlpha(0);
}

void InterfaceController::KillIndicator() { Flash(killIndicator); }
