/*
 * Moves the training's cat through its states. SwitchState does what happens once on entering a
 * state, OnUpdate what happens on each frame in it. The cat starts in WAKIN, Go sends it along the
 * route, and the last route point leads to WAIT_FOOD; later states are entered through
 * SwitchState, except IN_HAND, which FlyToHand sets itself. The animator and several goals come
 * from the scene controller, which must exist by the time they are used.
 */
#include "game/story/training_scene/tom_cat.h"

#include "game/character/player_manager_2.h"
#include "game/core/global_variables.h"
#include "game/story/presentation/scenery.h"
#include "game/story/training_scene/training_props.h"
#include "game/story/training_scene/training_scene_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/base/random.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"

namespace {

TrainingSceneController& Scene() { return *TrainingSceneController::instance; }

void Perform(std::string_view animation) { Scene().animCat->CrossFadeSeconds(animation, 0.2f); }

Vec3 HandPoint()
{
    const Ref<SceneObject> mount = Scene().playerManager->wpn_right();
    return mount->Position() + mount->Up() * 0.4f - mount->Right() * 0.1f;
}

} // namespace

void TomCat::Describe(Fields& fields)
{
    fields.Add("meows", meows);
    fields.Add("walkSpeed", walkSpeed);
    fields.Add("catVisual", catVisual);
    fields.Add("catRoute", catRoute);
    fields.Add("runToPoint", runToPoint);
}

void TomCat::OnCreate()
{
    myRigidbody = Get<Body>();
    CallAfter(1.5f, [] { Perform("wake"); });
    Run(Bed());
}

Routine TomCat::Bed()
{
    while (true) {
        co_await Seconds(Random::Range(2.f, 4.f));
        // Tested after the wait, so a cat that has set off meanwhile ends the loop without another
        // meow.
        if (state != State::WAKIN)
            co_return;
        Scene().animCat->SetTrigger("meow");
    }
}

void TomCat::Go()
{
    SwitchState(State::GOIN);
    Physics::SetGravity(GlobalVariables::GravityDefault);
}

void TomCat::Meow() const { Get<SoundSource>()->PlayOneShot(Random::Element(meows)); }

void TomCat::SwitchState(State newState)
{
    switch (newState) {
    case State::GOIN: Perform("walk"); break;
    case State::WAIT_FOOD:
        Meow();
        myRigidbody->velocity = Vec3(0);
        SetAllActive({Scene().kitchen.arrowFood, Scene().kitchen.triggerFood}, true);
        Perform("sit");
        break;
    case State::LOOK_TO_FREEZER:
        Meow();
        Perform("wake");
        break;
    case State::RUN:
        Scene().animCat->speed = animSpeedRun;
        Perform("walk");
        // This quickens the turning too, and it lasts: 2 becomes 3, and a second entry would make
        // it 4.5.
        walkSpeed *= 1.5f;
        break;
    case State::FLY_TO_HAND:
        Meow();
        Scene().animCat->speed = animSpeedNormal;
        Scene().animCat->SetTrigger("fly");
        // Kinematic, so that physics does not pull at the cat while FlyTo sets its position.
        myRigidbody->SetKinematic(true);
        Run(FlyToHand());
        break;
    case State::FLY_TO_HOLE:
        Meow();
        Run(FlyToHole());
        break;
    case State::WAKIN:
    case State::IN_HAND: break;
    }
    // Assigned last, so a state set inside the switch would be overwritten.
    state = newState;
}

void TomCat::OnUpdate()
{
    switch (state) {
    case State::WAKIN: break;
    case State::GOIN:
        PointOnTarget(*catRoute.at(target));
        CheckTargetRange();
        InputMovement();
        break;
    case State::WAIT_FOOD: PointOnTarget(*Scene().player); break;
    case State::LOOK_TO_FREEZER:
        PointOnTarget(*Scene().freezerLookObj);
        Scene().animFreezer->SetTrigger("shakeMe");
        break;
    case State::RUN:
        PointOnTarget(*runToPoint);
        InputMovement();
        break;
    // The position is set anew on each frame because the hand moves; the cat then turns to the
    // freezer as it does in flight.
    case State::IN_HAND: Object().SetPosition(HandPoint()); [[fallthrough]];
    case State::FLY_TO_HAND: PointOnTarget(*Scene().freezerLookObj); break;
    case State::FLY_TO_HOLE: PointOnTarget(Scene().blackHole->Object()); break;
    }
}

void TomCat::PointOnTarget(const SceneObject& goal) const
{
    // At a walkSpeed of 2 and frames of 0.02 seconds, each frame closes 0.08 of the remaining
    // turn.
    TurnToward(Object(), goal.Position() - Object().Position(), Time::Delta() * walkSpeed * 2);
}

void TomCat::InputMovement() const { Object().Translate(Axis::forward * walkSpeed * Time::Delta()); }

void TomCat::CheckTargetRange()
{
    if (Distance(Object().Position(), catRoute[target]->Position()) >= 1)
        return;
    // With three points target goes 0, 1, 2 and stays at 2 when the wait begins. An empty route
    // throws earlier, at the at() in OnUpdate.
    if (target + 1 < catRoute.size())
        ++target;
    else
        SwitchState(State::WAIT_FOOD);
}

Routine TomCat::FlyToHand()
{
    co_await FlyTo(&Object(), HandPoint, 2);
    state = State::IN_HAND;
}

Routine TomCat::FlyToHole()
{
    // The flight takes about a second and follows the hole if it moves; the cat's object is
    // destroyed on arrival.
    co_await FlyTo(&Object(), [] { return Scene().blackHole->Object().Position(); }, 1);
    Object().Destroy();
}
