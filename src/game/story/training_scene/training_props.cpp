#include "game/story/training_scene/training_props.h"

#include "game/character/player_manager_2.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "game/story/presentation/scenery.h"
#include "game/story/training_scene/training_scene_controller.h"
#include "game/story/training_scene/training_scene_panel.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"

void AV_TrainingTrigger::OnTriggerEnter(Collider& other)
{
    if (!other.Get<PlayerManager_2>() || !std::exchange(ison, false))
        return;
    const Ref<TrainingSceneController> controller = TrainingSceneController::instance;
    const Ref<TrainingScenePanel> panel = TrainingScenePanel::instance;
    switch (id) {
    case JokeAboutArrows: TriggerJokeAboutArrows(); break;
    case MeetSarge: TriggerMeetSarge(); break;
    case MeetFairy: TriggerMeetFairy(); break;
    case OpenGates: TriggerOpenGates(); break;
    case LookAtStatue: TriggerLookAtStatue(); break;
    case Exit: controller->Run(controller->GoToGarage()); break;
    case Food: panel->Run(panel->FeedCat1()); break;
    case Bottle: panel->Run(panel->FeedCat2()); break;
    case Freezer: panel->Run(panel->BlackHoleCutScene()); break;
    default: break;
    }
}

void AV_TrainingTrigger::TriggerJokeAboutArrows() { StoryMessage::Say("0754", 5); }

void AV_TrainingTrigger::TriggerMeetSarge() { TrainingSceneController::instance->MeetSarge(); }

void AV_TrainingTrigger::TriggerMeetFairy() { TrainingSceneController::instance->MeetFairy(); }

void AV_TrainingTrigger::TriggerOpenGates() { TrainingSceneController::instance->OpenGates(); }

void AV_TrainingTrigger::TriggerLookAtStatue()
{
    StoryMessage::Say("0717", 4, StoryMessage::sergeant);
    TrainingSceneController::instance->BlinkJumpButton();
}

void AVT_DamageGetter::Describe(Fields& fields)
{
    fields.Add("life", life);
    fields.Add("autoFire", autoFire);
    fields.Add("type", type);
}

void AVT_DamageGetter::TakeDamage(float damage, const VirtualPlayerPtr&, const RayHit&, const std::string&)
{
    const Ref<TrainingSceneController> controller = TrainingSceneController::instance;
    if (type == Sergeant || type == Fairy) {
        controller->animSarge->SetTrigger("funny");
        StoryMessage::Say(type == Sergeant ? "0722" : "0723", 2, type);
        return;
    }
    const bool metFairy = controller->CurrentStep >= TrainingSceneController::Steps::MEETS_FAIRY;
    // Several hits of one frame must not count the target twice.
    if (life > 0 && (type == ShootingTarget || (type == GrenadeTarget && metFairy))) {
        life -= damage;
        if (life <= 0)
            Death();
    }
}

void AVT_DamageGetter::Death()
{
    StoryMessage::Say("0724", 1.5f);
    Instantiate(LoadTemplate("Explosions/ExplosionGrenade"), Object().Position(), {});
    TrainingSceneController::instance->TargetDestroyed(type == ShootingTarget);
    Object().SetActive(false);
}

void BlackHole::Describe(Fields& fields)
{
    fields.Add("speed", speed);
    fields.Add("objects", objects);
}

void BlackHole::StartHole()
{
    Get<SoundSource>()->Play();
    Run(NextObject());
}

Routine BlackHole::NextObject()
{
    for (const Ref<SceneObject>& obj : objects) {
        co_await Seconds(Random::Range(0.7f, 2.f));
        Run(ObjectFly(obj));
    }
}

Routine BlackHole::ObjectFly(Ref<SceneObject> obj)
{
    obj->SetActive(true);
    if (const Ref<ConstantRotation> spin = obj->Get<ConstantRotation>())
        spin->SetEnabled(true);
    co_await FlyTo(obj, [this] { return Object().Position(); }, speed);
    obj->SetActive(false);
}
