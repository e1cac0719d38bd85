// The scripted sequences of TrainingScenePanel, from the cat's breakfast to the player's name.

#include "game/character/player/player_speed_controller.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "game/story/presentation/scenery.h"
#include "game/story/training_scene/tom_cat.h"
#include "game/story/training_scene/training_props.h"
#include "game/story/training_scene/training_scene_controller.h"
#include "game/story/training_scene/training_scene_panel.h"
#include "game/ui/scenery/orb_effect.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "game/ui/widgets/animated.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/widgets/tween.h"

namespace {

using Steps = TrainingSceneController::Steps;

void SetControls(bool state) { TrainingSceneController::SetPlayerControls(state, true, true, true); }

} // namespace

void TrainingScenePanel::PrepareLook(Ref<SceneObject> target) const
{
    CutScenery::PrepareLookToObject(controller->player, &controller->Eyes(), target);
}

Routine TrainingScenePanel::LookAt(Ref<SceneObject> target, float rate)
{
    PrepareLook(target);
    for (float timer = 0; timer <= 1;) {
        timer += Time::Delta() * rate;
        CutScenery::LookToObject(timer);
        co_await NextFrame();
    }
}

Routine TrainingScenePanel::FeedCat1()
{
    const TrainingSceneController::Kitchen kitchen = controller->kitchen;
    controller->CurrentStep = Steps::FEEDING_CAT_1;
    SetControls(false);
    co_await LookAt(kitchen.objFood);
    StoryMessage::Say("0708", 3);
    AnalyticsManager::Event("TRAINING_FEED_CAT_1");
    co_await Seconds(1);

    kitchen.arrowFood->SetActive(false);
    co_await LookAt(&controller->cat->Object());
    SetAllActive({kitchen.arrowBottle, kitchen.triggerBottle}, true);
    controller->animCat->CrossFadeSeconds("no", 0.2f);
    co_await Seconds(1.5);
    SetControls(true);
}

Routine TrainingScenePanel::FeedCat2()
{
    AnalyticsManager::Event("TRAINING_FEED_CAT_2");
    controller->CurrentStep = Steps::FEEDING_CAT_2;
    SetControls(false);
    co_await LookAt(controller->kitchen.objBottle);
    StoryMessage::Say("0709", 3);
    co_await Seconds(1);

    controller->kitchen.arrowBottle->SetActive(false);
    co_await LookAt(&controller->cat->Object());
    controller->animCat->CrossFadeSeconds("no", 0.2f);
    co_await Seconds(1.5);
    controller->cat->SwitchState(TomCat::State::LOOK_TO_FREEZER);
    SetAllActive({controller->triggerFreezer, controller->arrowFreezer}, true);
    SetControls(true);
}

Routine TrainingScenePanel::BlackHoleCutScene()
{
    AnalyticsManager::Event("TRAINING_OPEN_FRIDGE");
    SetControls(false);
    CinematicEyes::Instance()->storyMessage->SetOff();
    controller->arrowFreezer->SetActive(false);
    co_await WalkToFreezer();
    co_await OpenFreezer();
    co_await LoseTheCat();
    co_await FallIntoYard();
    BringYardToLife();
    co_await AskForName();

    buttonSkip->SetActive(true);
    StoryMessage::Say("0712", 4, StoryMessage::fairy);
    PlayerSpeedController::RemoveMod(SpeedMods::WALK);
    controller->playerManager->anim()->speed = 1;
    controller->arrowSarge->SetActive(true);
    SetControls(true);
    controller->butttonJump->SetActive(true);
}

Routine TrainingScenePanel::WalkToFreezer()
{
    const Ref<SceneObject> player = controller->player;
    const Vec3 start = player->Position();
    const Quat facing = player->Rotation(), looking = controller->Eyes().Rotation();
    for (float timer = 0; timer <= 1;) {
        timer += 0.3f * Time::Delta();
        player->SetPosition(Lerp(start, controller->pointFreezer->Position(), timer));
        player->SetRotation(Slerp(facing, controller->pointFreezer->Rotation(), timer));
        // Aimed anew on the way, so that the look ends on the freezer from whichever side the player came.
        const Quat atFreezer = Quat::Look(controller->freezerLookObj->Position() - controller->Eyes().Position());
        controller->Eyes().SetRotation(Slerp(looking, atFreezer, timer));
        co_await NextFrame();
    }
}

Routine TrainingScenePanel::OpenFreezer()
{
    const Ref<Animator> hands = controller->playerManager->anim();
    hands->SetInteger("weapon", 1000);
    hands->CrossFadeSeconds("open_door", 0);
    co_await Seconds(1);
    StoryMessage::Say("0727", 3);
    co_await Seconds(1);

    controller->animFreezer->SetTrigger("openMe");
    MusicContainer::StopMusic();
    controller->blackHole->Object().SetActive(true);
    controller->camShaker->StartShake(11);
    controller->blackHole->StartHole();
    co_await Seconds(2);
}

Routine TrainingScenePanel::LoseTheCat()
{
    const Ref<TomCat> cat = controller->cat;
    cat->SwitchState(TomCat::State::RUN);
    co_await LookAt(cat->runToPoint, 1.5f);
    co_await Seconds(0.5);

    controller->playerManager->anim()->CrossFadeSeconds("hold_cat", 0.2f);
    StoryMessage::Say("0755", 3);
    cat->SwitchState(TomCat::State::FLY_TO_HAND);
    co_await Seconds(0.5);

    controller->animCat->speed = 0;
    co_await LookAt(controller->freezerLookObj, 2);
    co_await Seconds(2);
    cat->SwitchState(TomCat::State::FLY_TO_HOLE);
    co_await Seconds(2);
}

Routine TrainingScenePanel::ZoomTo(float fieldOfView, float rate)
{
    const Ref<Camera> camera = controller->playerManager->cam_fps;
    const float start = camera->fieldOfView;
    for (float timer = 0; timer <= 1;) {
        timer += Time::Delta() * rate;
        camera->fieldOfView = Lerp(start, fieldOfView, timer);
        co_await NextFrame();
    }
}

Routine TrainingScenePanel::FallIntoYard()
{
    co_await ZoomTo(40, 0.5f);
    whiteFader->SetActive(true);
    whiteFaderTweener->PlayForward();
    co_await ZoomTo(20, 1);

    const Ref<SceneObject> arrival = controller->pointScene2;
    controller->playerManager->anim()->SetInteger("weapon", 0);
    controller->blackHole->Object().Destroy();
    controller->playerManager->cam_fps->fieldOfView = PlayerManager_2::FOV_NORMAL;
    // After slow frames the shake may still run, and would put the player back in the kitchen.
    controller->camShaker->SetEnabled(false);
    controller->player->SetPosition(arrival->Position());
    controller->player->SetRotation(arrival->Rotation());
    controller->autoAimProxy->SetRotation(arrival->Rotation());
    controller->camControl->SetRotation(arrival->Euler());
    controller->Eyes().SetLocalRotation({});
    co_await Seconds(1);

    whiteFaderTweener->PlayReverse();
    co_await Seconds(1);
    whiteFader->SetActive(false);
}

void TrainingScenePanel::BringYardToLife() const
{
    SetAllActive(controller->roomStuffToOff, false);
    for (const Ref<Animator>& teacher : {controller->animSarge, controller->animFairy}) {
        teacher->SetTrigger("start");
        teacher->Get<OrbEffect>()->SetEnabled(true);
    }
    controller->Run(controller->Horse());
    controller->Run(controller->CrazyHorse());
    controller->sargeSparkles->SetActive(true);
    MusicContainer::PlayTrack("TrainingYard");
    controller->CurrentStep = Steps::TELEPORTED_TO_YARD;
}

Routine TrainingScenePanel::AskForName()
{
    StoryMessage::Say("0797_2", 7, StoryMessage::fairy);
    co_await StoryMessage::UntilEnded();
    StoryMessage::Say("0711", 7, StoryMessage::sergeant);
    co_await StoryMessage::UntilEnded();
    StoryMessage::Say("0720", 4, StoryMessage::fairy);
    co_await StoryMessage::UntilEnded();

    panelName->SetActive(true);
    SetGender(0);
    AnalyticsManager::Event("TRAINING_NAME_OPEN");
    co_await Until([this] { return playerSetName; });
    AnalyticsManager::Event("TRAINING_NAME_COMPLETE");
}
