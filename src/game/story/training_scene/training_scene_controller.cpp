#include "game/story/training_scene/training_scene_controller.h"

#include "game/character/armor/armor_on_player.h"
#include "game/character/player/player_speed_controller.h"
#include "game/character/player/player_team.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/combat/aim/auto_aim.h"
#include "game/combat/aim/targetable_object.h"
#include "game/combat/hud/consumable_controllers.h"
#include "game/combat/hud/inventory.h"
#include "game/combat/pickups/pickups.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/interface_helpers.h"
#include "game/core/util/scene_helpers.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/weapon_data.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/add_to_player.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "game/story/presentation/scenery.h"
#include "game/story/training.h"
#include "game/story/training_scene/tom_cat.h"
#include "game/story/training_scene/training_props.h"
#include "game/story/training_scene/training_scene_panel.h"
#include "game/ui/hud/interface_controller.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/widgets/animated.h"
#include "game/ui/widgets/blinking.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/base/random.h"
#include "platform/realtime/room_client.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/widgets/root.h"
#include "platform/widgets/tween.h"

namespace {

constexpr int grenade = 1, healthPack = 2; ///< Consumable ids.
constexpr int targetsOfLesson = 3;
constexpr float strollAnimationSpeed = 0.45f;
constexpr float blinkSeconds = 0.2f;

bool LessonButtonPressed() { return !TrainingScenePanel::buttonPressChecker; }

} // namespace

void TrainingSceneController::Kitchen::Describe(Fields& fields)
{
    fields.Add("arrowFood", arrowFood);
    fields.Add("arrowBottle", arrowBottle);
    fields.Add("triggerFood", triggerFood);
    fields.Add("triggerBottle", triggerBottle);
    fields.Add("objFood", objFood);
    fields.Add("objBottle", objBottle);
}

void TrainingSceneController::Describe(Fields& fields)
{
    fields.Add("cat", cat);
    fields.Add("kitchen", kitchen);
    fields.Add("blackHole", blackHole);
    fields.Add("cameraBed", cameraBed);
    fields.Add("camControl", camControl);
    fields.Add("autoAimProxy", autoAimProxy);
    fields.Add("joystick", joystick);
    fields.Add("joystickTextures", joystickTextures);
    fields.Add("crossHire", crossHire);
    fields.Add("butttonJump", butttonJump);
    fields.Add("butttonZuridiv", butttonZuridiv);
    fields.Add("panelPlayerHUD", panelPlayerHUD);
    fields.Add("weaponsButtons", weaponsButtons);
    fields.Add("settedToMustOff", settedToMustOff);
    fields.Add("scriptsToOff", scriptsToOff);
    fields.Add("roomStuffToOff", roomStuffToOff);
    fields.Add("freezerLookObj", freezerLookObj);
    fields.Add("pointFreezer", pointFreezer);
    fields.Add("pointScene2", pointScene2);
    fields.Add("sargeWeaponDummy", sargeWeaponDummy);
    fields.Add("fairyWeaponDummy", fairyWeaponDummy);
    fields.Add("sargeSparkles", sargeSparkles);
    fields.Add("ammoSarge", ammoSarge);
    fields.Add("ammoFairy", ammoFairy);
    fields.Add("triggerFairy", triggerFairy);
    fields.Add("triggerGate", triggerGate);
    fields.Add("triggerFreezer", triggerFreezer);
    fields.Add("bigDoor", bigDoor);
    fields.Add("animSarge", animSarge);
    fields.Add("animFairy", animFairy);
    fields.Add("animHorse", animHorse);
    fields.Add("animCrazyHorse", animCrazyHorse);
    fields.Add("animFreezer", animFreezer);
    fields.Add("animCat", animCat);
    fields.Add("arrowSarge", arrowSarge);
    fields.Add("arrowFairy", arrowFairy);
    fields.Add("arrowGate", arrowGate);
    fields.Add("arrowFreezer", arrowFreezer);
    fields.Add("targetsSargeArrows", targetsSargeArrows);
    fields.Add("targetsFairyArrows", targetsFairyArrows);
}

void TrainingSceneController::OnCreate()
{
    instance = this;
    RoomClient::SetOfflineMode(true);
    ModeController::SetModeGame(GameMode::Tutorial);
    ModeController::IsInBattle = true;
    ModeController::isTraining = true;
    GlobalVariables::isDead = false;
    GlobalVariables::SetPlayerHealth(50);

    for (const Ref<Component>& script : scriptsToOff)
        script->SetEnabled(false);
    SetAllActive(settedToMustOff, false);
    SetAllActive({&blackHole->Object(), kitchen.arrowFood}, false);
    HideControls();

    animSarge->speed = 0.7f;
    cameraBed->SetActive(true);
    for (const Ref<Pickups>& ammo : {ammoSarge, ammoFairy}) {
        ammo->ActivatePickup(Pickups::ItemType::ammo);
        ammo->Object().SetActive(false);
    }
    SetAllActive({sargeWeaponDummy, fairyWeaponDummy}, true);
    PropManager::InstantiateGO("Panel_TrainingScene", SceneObject::Find("UI Root"));
    CreatePlayer();
}

void TrainingSceneController::HideControls()
{
    panelPlayerHUD->SetActive(true);
    SetAllActive(weaponsButtons, false);
    SetAllActive({joystick, butttonJump, butttonZuridiv, crossHire}, false);
    camControl->SetEnabled(false);
}

void TrainingSceneController::CreatePlayer()
{
    const Ref<SceneObject> spawn = SceneObject::Find("Respawn")->Child(0);
    autoAimProxy->SetRotation(spawn->Rotation());
    player = Instantiate(LoadTemplate("Player"), spawn->Position(), spawn->Rotation());
    playerManager = player->GetInChildren<PlayerManager_2>();
    // There is nobody to respawn a pupil who stands on a grenade.
    playerManager->dontDamage = true;
    for (const Ref<ArmorOnPlayer>& armor : player->GetAllInChildren<ArmorOnPlayer>())
        armor->SetEnabled(false);
    for (const Ref<TargetableObject>& marker : player->GetAllInChildren<TargetableObject>())
        marker->SetEnabled(false);
    camShaker = player->Add<TransformShaker>();
    player->SetActive(false);
}

void TrainingSceneController::OnStart()
{
    CurrentStep = Steps::START;
    AnalyticsManager::Event("TRAINING_START");
    UserConsumables::Instance().SetItemCount(grenade, 0);
    InterfaceController::instance()->ActivateInventory(false);
    if (const Ref<SceneObject> runner = SceneObject::Find("Zuridiv_in_well"))
        runner->Get<Animator>()->speed = 2;
}

void TrainingSceneController::OnDestroy() { PlayerSpeedController::RemoveMod(SpeedMods::WALK); }

SceneObject& TrainingSceneController::Eyes() const { return playerManager->cam_fps->Object(); }

Routine TrainingSceneController::CameraWake()
{
    cameraBed->Get<Animator>()->SetTrigger("wake");
    co_await Seconds(3.5);
    player->SetActive(true);
    cameraBed->SetActive(false);
    // The character brings the minimap with it when it starts.
    co_await NextFrame();
    SetAllActive(settedToMustOff, false);
    co_await Seconds(1);
    co_await LookLesson();
    co_await Seconds(1);
    co_await WalkLesson();
}

Routine TrainingSceneController::LookLesson()
{
    constexpr float turnToPass = 30;
    TrainingScenePanel::instance->lessonLook->SetActive(true);
    camControl->SetEnabled(true);
    const Quat start = Eyes().Rotation();
    while (Angle(start, Eyes().Rotation()) < turnToPass)
        co_await NextFrame();

    TrainingScenePanel::instance->lessonLook->SetActive(false);
    CinematicEyes::Instance()->SetState(false);
    AnalyticsManager::Event("TRAINING_ROTATE_CAMERA");
    StoryMessage::Say("0706", 3);
}

Routine TrainingSceneController::WalkLesson()
{
    constexpr float walkToPass = 0.3f;
    constexpr Color normalColor = Colors::white, fadeColor = Colors::white.WithAlpha(0.1f);
    PlayerSpeedController::SetMod(SpeedMods::WALK, 0.5f);
    playerManager->anim()->speed = strollAnimationSpeed;
    SetPlayerControls(true, false, true, false);
    TrainingScenePanel::instance->HintMove->SetActive(true);

    const auto paintJoystick = [this](Color color) {
        for (const Ref<Widget>& widget : joystickTextures)
            widget->SetColor(color);
    };
    const Vec3 start = player->Position();
    for (bool faded = true; Distance(start, player->Position()) < walkToPass; faded = !faded) {
        paintJoystick(faded ? fadeColor : normalColor);
        co_await Seconds(blinkSeconds);
    }
    paintJoystick(normalColor);

    TrainingScenePanel::instance->HintMove->SetActive(false);
    StoryMessage::Say("0707", 3);
    AnalyticsManager::Event("TRAINING_WALK");
    CurrentStep = Steps::WALKING;
}

void TrainingSceneController::SetPlayerControls(bool toState, bool cinematicEyes, bool switchJoy, bool correctAngles)
{
    TrainingSceneController& self = *instance;
    if (self.playerManager->playerKeyboard)
        self.playerManager->playerKeyboard->SetEnabled(toState);
    if (cinematicEyes)
        CinematicEyes::Instance()->SetState(!toState);
    if (toState && correctAngles) {
        self.camControl->SetRotation(self.Eyes().Euler());
        self.autoAimProxy->SetRotation(self.Eyes().Rotation());
    }
    self.camControl->SetEnabled(toState);
    // The joystick's object also reads the keyboard, and draws nothing then.
    if (switchJoy)
        self.joystick->SetActive(toState);
    for (const Ref<AutoAimGetter>& getter : self.playerManager->getters)
        getter->SetEnabled(toState);
    self.playerManager->SetMoveDirection(0, 0, 0);
}

void TrainingSceneController::MeetSarge()
{
    SetAllActive({sargeWeaponDummy, arrowSarge}, false);
    ammoSarge->Object().SetActive(true);
    animSarge->SetTrigger("look");
    StoryMessage::Say("0713", 4, StoryMessage::sergeant);
    InterfaceController::instance()->ActivateInventory(true);
    AddToPlayer::GiveGunInBattle("Weapon_1", 0);
    SetAllActive(weaponsButtons, true);
    SetAllActive(targetsSargeArrows, true);
    AnalyticsManager::Event("TRAINING_MEET_SARGE");
    crossHire->SetActive(true);
    Inventory::UpdateData();
    TrainingScenePanel::instance->hintShoot->SetActive(true);
    CurrentStep = Steps::MEETS_SARGE;
}

void TrainingSceneController::MeetFairy()
{
    SetAllActive({fairyWeaponDummy, &ammoSarge->Object(), arrowFairy}, false);
    UserConsumables::Instance().SetItemCount(grenade, 0);
    UserConsumables::Instance().AddItem(grenade, 999);
    UserConsumableData::Instance().Equip(grenade);
    animFairy->SetTrigger("look");
    StoryMessage::Say("0715", 5, StoryMessage::fairy);
    SetAllActive(targetsFairyArrows, true);
    BlinkZuridivButton();
    AnalyticsManager::Event("TRAINING_MEET_FAIRY");
    Inventory::UpdateData();
    CurrentStep = Steps::MEETS_FAIRY;
}

void TrainingSceneController::OpenGates()
{
    arrowGate->SetActive(false);
    bigDoor->SetTrigger("open");
    bigDoor->Get<SoundSource>()->Play();
    AnalyticsManager::Event("TRAINING_OPEN_BIG_DOOR");
    CurrentStep = Steps::DOORS_OPENED;
}

void TrainingSceneController::TargetDestroyed(bool sarge)
{
    TrainingScenePanel::instance->hintShoot->SetActive(false);
    if (sarge && ++targetsSarge >= targetsOfLesson)
        FinishShooting();
    if (!sarge && ++targetsFairy >= targetsOfLesson)
        FinishGrenades();
}

void TrainingSceneController::FinishShooting()
{
    AnalyticsManager::Event("TRAINING_SHOOT_COMPLETE");
    StoryMessage::Say("0714", 5, StoryMessage::sergeant);
    SetAllActive({arrowFairy, triggerFairy}, true);
    CurrentStep = Steps::SHOOTING_DONE;
}

void TrainingSceneController::FinishGrenades()
{
    AnalyticsManager::Event("TRAINING_GRENADE_COMPLETE");
    StoryMessage::Say("0716", 4, StoryMessage::fairy);
    InterfaceController::instance()->ActivateInventory(false);
    if (playerManager->currWeapon)
        playerManager->currWeapon->Disarmed(pointFreezer, true);
    Assets::Consumables::ConsumableWeaponController::StopAll();
    // The scarecrows also fall to bullets, so the grenade button may never have been pressed.
    TrainingScenePanel::buttonPressChecker = false;
    SetAllActive(weaponsButtons, false);
    SetAllActive({butttonZuridiv, &ammoFairy->Object()}, false);
    SetAllActive({triggerGate, arrowGate}, true);
    PlayerSpeedController::RemoveMod(SpeedMods::WALK);
    playerManager->anim()->speed = strollAnimationSpeed;
    Training::SetBasicsState(TrainingState::GO_BATTLE);
    WeaponData::Instance().LoadFromPrefs();
    CurrentStep = Steps::GRENADES_DONE;
}

void TrainingSceneController::BlinkJumpButton()
{
    TrainingScenePanel::buttonPressChecker = true;
    BlinkWhileAction::Blink(butttonJump, LessonButtonPressed, blinkSeconds, BlinkWhileAction::ArrowType::TopLeft);
    Run(WaitJump());
}

Routine TrainingSceneController::WaitJump()
{
    TrainingScenePanel::instance->hintJump->SetActive(true);
    co_await Until(LessonButtonPressed);
    TrainingScenePanel::instance->hintJump->SetActive(false);
    AnalyticsManager::Event("TRAINING_JUMP");
    CurrentStep = Steps::JUMP_DONE;
}

void TrainingSceneController::BlinkZuridivButton()
{
    butttonZuridiv->SetActive(true);
    TrainingScenePanel::buttonPressChecker = true;
    BlinkWhileAction::Blink(butttonZuridiv, LessonButtonPressed, blinkSeconds, BlinkWhileAction::ArrowType::TopRight,
        butttonZuridiv->Child(0));
    Run(WaitGrenade());
}

Routine TrainingSceneController::WaitGrenade()
{
    TrainingScenePanel::instance->hintGrenade->SetActive(true);
    co_await Until(LessonButtonPressed);
    TrainingScenePanel::instance->hintGrenade->SetActive(false);
}

Routine TrainingSceneController::GoToGarage()
{
    const Ref<TrainingScenePanel> panel = TrainingScenePanel::instance;
    SetPlayerControls(false, true, true, true);
    CinematicEyes::Instance()->storyMessage->SetOff();
    panel->whiteFader->SetActive(true);
    panel->whiteFaderTweener->PlayForward();
    co_await Seconds(1);

    UI::LoadingMenuController::SetLoadingBetweenScenes(true, true, false);
    panel->whiteFader->SetActive(false);
    co_await Seconds(0.5);

    UserConsumableData::Instance().Equip(grenade);
    UserConsumableData::Instance().Equip(healthPack);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB();
    Scenes::Load("GaragePlayer");
}

Routine TrainingSceneController::Horse()
{
    while (true) {
        co_await Seconds(Random::Range(3.f, 5.f));
        animHorse->SetTrigger("eat");
    }
}

Routine TrainingSceneController::CrazyHorse()
{
    while (true) {
        co_await Seconds(Random::Range(3.f, 5.f));
        animCrazyHorse->SetTrigger(Random::Value() > 0.5f ? "eat" : "kick");
    }
}
