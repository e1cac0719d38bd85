/*
 * Runs two kinds of bomb and a shop preview. The ground bomb waits on its brake, looks for a
 * target when the brake is released, and on each physics step either explodes or steers, drives
 * and hops. The airborne bomb rises on a fading lift and then opens its parachute, pushing toward
 * the player all the while; a hit or a touch sets it off. Both kinds join a static list on
 * creation and leave it on destruction.
 */
#include "game/story/mission/zuridivs.h"

#include "game/character/bots/bot_controller.h"
#include "game/character/player_manager_2.h"
#include "game/core/config/config_readers.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/story/mission/boss.h"
#include "game/story/mission/drone.h"
#include "game/story/presentation/scenery.h"
#include "game/story/training_scene/training_props.h"
#include "platform/animation/animator.h"
#include "platform/base/random.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

void ZuridivController::Describe(Fields& fields)
{
    fields.Add("distanceToDitonate", distanceToDitonate);
    fields.Add("minDistance", minDistance);
    fields.Add("jumpForce", jumpForce);
}

void ZuridivController::OnDestroy() { std::erase(allInScene, Ref(this)); }

void ZuridivController::OnStart()
{
    // A remote copy gives up its colliders and body, so local physics cannot move it. Its rb stays
    // empty, which makes OnPhysicsStep return at once.
    if (ModeController::isOnline && !IsMine()) {
        for (const Ref<Collider>& collider : Object().GetAllInChildren<Collider>())
            collider->DestroyComponent();
        if (const Ref<Body> body = Get<Body>())
            body->DestroyComponent();
        return ShowHearts();
    }
    rb = Get<Body>();
    rb->centerOfMass = {0, -0.16f, 0};
    wheelCollider = Object().GetInChildren<WheelCollider>();
    wheelCollider->brakeTorque = 100;
    lastPos = Object().Position();
    CallAfter(0.8f, [this] {
        FindPlayer();
        if (wheelCollider)
            wheelCollider->brakeTorque = 0;
    });
}

std::vector<Ref<SceneObject>> ZuridivController::Targets() const
{
    std::vector<Ref<SceneObject>> targets;
    if (ModeController::isOnline) {
        for (const Ref<PlayerManager_2>& player : SceneObject::FindComponents<PlayerManager_2>()) {
            if (!player->dead && !player->isMine())
                targets.emplace_back(&player->Object());
        }
    } else {
        for (const Ref<BotController>& bot : SceneObject::FindComponents<BotController>()) {
            if (bot->state != BotController::BotState::DEAD)
                targets.emplace_back(&bot->Object());
        }
        for (const Ref<AVT_DamageGetter>& dummy : SceneObject::FindComponents<AVT_DamageGetter>())
            targets.emplace_back(&dummy->Object());
    }
    // The local player is a target only on request; the online search above leaves it out.
    if (attackMyPlayer)
        targets.push_back(GlobalVariables::myPlayer);
    return targets;
}

void ZuridivController::FindPlayer()
{
    if (!GlobalVariables::myPlayer)
        return;
    // Starting from minDistance makes it the search radius: at 20, a target 20 away is passed over
    // and one 19 away is taken. With nobody in range nearestPlayer is left as it was.
    float least = minDistance;
    for (const Ref<SceneObject>& target : Targets()) {
        if (const float distance = Distance(target->Position(), Object().Position()); distance < least) {
            least = distance;
            nearestPlayer = target;
        }
    }
    if (nearestPlayer)
        ShowHearts();
}

void ZuridivController::ShowHearts() const
{
    if (const Ref<SceneObject> hearts = Object().FindDescendant("Hearts"))
        hearts->SetActive(true);
}

void ZuridivController::OnPhysicsStep()
{
    if (!rb || !wheelCollider)
        return;
    if (nearestPlayer && Distance(nearestPlayer->Position(), Object().Position()) < distanceToDitonate) {
        // Switched off before the blast, so that no later physics step sets off the grenade again.
        SetEnabled(false);
        return Get<Grenade>()->Boom(Object().Position());
    }
    Steer();
    Drive();
}

void ZuridivController::Steer()
{
    // Half of the remaining angle goes at each step: 90 degrees off becomes 45, then 22.5.
    if (nearestPlayer)
        return TurnToward(Object(), nearestPlayer->Position() - Object().Position(), 0.5f);
    time += Time::Delta();
    if (time > 0.3f) {
        time = 0;
        Object().SetEuler({0, Object().Euler().y + static_cast<float>(Random::Range(-50, 50)), 0});
    }
}

void ZuridivController::Drive()
{
    // Speed is measured from the way covered since the last step, so lastPos may change only after
    // this. Torque is 50 up to 3 units a second, 25 at 3.5 and zero from 4 on.
    const float speed = Distance(Object().Position(), lastPos) / Time::Delta();
    wheelCollider->motorTorque = Clamp((4 - speed) * 50, 0, 50);
    lastPos = Object().Position();

    // The timer starts at -2, so the first hop comes after about 2.5 seconds and later ones every
    // half second. A jumpForce of 10 gives 10 up and 1 forward.
    jumpTimer += Time::Delta();
    if (jumpTimer > 0.5f) {
        jumpTimer = 0;
        rb->AddForce((Axis::up + Object().Forward() * 0.1f) * jumpForce, ForceMode::Impulse);
    }
}

namespace StoryMode {

void ParaZuridiv::Describe(Fields& fields)
{
    EvilGrenade::Describe(fields);
    fields.Add("anim", anim);
    fields.Add("damageGetter", damageGetter);
    fields.Add("speed", speed);
    fields.Add("speedUp", speedUp);
    fields.Add("slowDown", slowDown);
}

void ParaZuridiv::OnCreate()
{
    // Lift and fade are scaled alike, so the climb keeps its length: 60 / 40 and 120 / 80 both
    // give 1.5 seconds. A coefficient of zero or less changes nothing.
    if (const float coefficient = PropManager::GetConfigFloat("CharacterSpeedCoeff"); coefficient > 0) {
        speed *= coefficient;
        speedUp *= coefficient;
        slowDown *= coefficient;
    }
    allInScene.emplace_back(this);
    myRigidbody = Get<Body>();
    target = GlobalVariables::myPlayer;
    SetEnabled(static_cast<bool>(target));
    damageGetter->onHitted.Subscribe(this, &ParaZuridiv::Hitted);
    // Hits are ignored for the first second; OnTriggerEnter does not look at this flag.
    CallAfter(1, [this] { immortal = false; });
    EvilGrenade::OnCreate();
}

void ParaZuridiv::OnDestroy() { std::erase(allInScene, Ref(this)); }

void ParaZuridiv::OnPhysicsStep()
{
    if (!myRigidbody)
        return;
    if (speedUp > 0) {
        myRigidbody->AddForce(Axis::up * speedUp);
        speedUp -= slowDown * Time::Delta();
    } else if (!std::exchange(parashute, true)) {
        // Reached once, on the first step after the lift is used up, because exchange returns the
        // old value.
        anim->SetTrigger("fly");
    }
    PointOnTarget();
}

void ParaZuridiv::PointOnTarget()
{
    if (!target)
        return;
    // Flattened after normalising, so the push weakens the more the target lies below: 3 across
    // and 4 down leaves a length of 0.6.
    const Vec3 direction = ProjectOnPlane(Normalized(target->Position() - Object().Position()), Axis::up);
    TurnToward(Object(), direction, speedRotate * Time::Delta());
    myRigidbody->AddForce(direction * speed * Time::Delta());
}

void ParaZuridiv::Hitted()
{
    if (immortal)
        return;
    // Unsubscribed first, so that a hit reported during the blast cannot call this again.
    damageGetter->onHitted.Unsubscribe(this);
    Boom(Object().Position());
}

void ParaZuridiv::OnTriggerEnter(Collider& other)
{
    // The parents are searched because the collider may sit on a child of the boss, a drone or
    // another such bomb, none of which should set this one off.
    const SceneObject& touched = other.Object();
    if (!other.IsTrigger() && !touched.GetInParents<ParaZuridiv>() && !touched.GetInParents<Boss>()
        && !touched.GetInParents<Drone>())
        Boom(Object().Position());
}

} // namespace StoryMode

void ZuridivCharacter::SetUpSuit(int suitID)
{
    ShopCharacter::SetUpSuit(suitID);
    animator = Get<Animator>();
}
