/*
 * Turns and moves objects for cut-scenes, and lets trigger volumes react to activators.
 * SlerpVector carries both the scripted look and the flights of FlyTo. LookToObject works from
 * directions that PrepareLookToObject stored in file-level variables, so that call comes first and
 * one look can run at a time.
 */
#include "game/story/presentation/scenery.h"

#include "platform/animation/animator.h"
#include "platform/physics/collider.h"

namespace CutScenery {
namespace {

Ref<SceneObject> lookingBody, lookingEyes;
Vec3 startBody, endBody, startEyes, endEyes;

} // namespace

void PrepareLookToObject(Ref<SceneObject> body, Ref<SceneObject> eyes, Ref<SceneObject> target)
{
    lookingBody = body;
    lookingEyes = eyes;
    startBody = body->Forward();
    startEyes = eyes->Forward();
    // Both end directions are taken once, so a target that moves later is not followed. The body's
    // is flattened to keep it upright.
    endBody = ProjectOnPlane(Normalized(target->Position() - body->Position()), Axis::up);
    endEyes = Normalized(target->Position() - eyes->Position());
}

void LookToObject(float t)
{
    lookingBody->SetRotation(Quat::Look(ProjectOnPlane(SlerpVector(startBody, endBody, t), Axis::up)));
    lookingEyes->SetRotation(Quat::Look(SlerpVector(startEyes, endEyes, t)));
}

} // namespace CutScenery

void CubeTrigger::Describe(Fields& fields)
{
    fields.Add("isActivator", isActivator);
    fields.Add("animOpened", animOpened);
    fields.Add("anim", anim);
    fields.Add("animTrigger", animTrigger);
    fields.Add("eventToCall", eventToCall);
}

void CubeTrigger::OnTriggerEnter(Collider& other)
{
    const Ref<CubeTrigger> entering = other.Get<CubeTrigger>();
    if (!entering || !entering->isActivator)
        return;
    if (anim && animOpened) {
        mySwitch = !mySwitch;
        anim->SetBool("opened", mySwitch);
    }
    if (anim && animTrigger != "None")
        anim->SetTrigger(animTrigger);
    // Invoked for every accepted entry, with or without an animator.
    eventToCall.Invoke();
}

void LookAtTarget::OnLateUpdate()
{
    constexpr float turnRate = 8;
    if (!target)
        return;
    // Aims one unit above the target's position. At frames of 0.02 seconds each one closes 0.16 of
    // the remaining turn.
    const Quat wanted = Quat::Look(target->Position() + Axis::up - Object().Position());
    Object().SetRotation(Slerp(Object().Rotation(), wanted, turnRate * Time::Delta()));
}

Vec3 SlerpVector(Vec3 from, Vec3 to, float t)
{
    constexpr float straightEnough = 2; // Degrees; rotations that small would drown in rounding.
    if (Angle(from, to) < straightEnough)
        return Lerp(from, to, t);
    // From length 2 to length 4 at a right angle, a t of 0.5 gives 45 degrees and length 3.
    return Slerp(Quat{}, Quat::FromTo(from, to), t) * Normalized(from) * Lerp(Length(from), Length(to), t);
}

void TurnToward(SceneObject& object, Vec3 direction, float share)
{
    object.SetRotation(Slerp(object.Rotation(), Quat::Look(ProjectOnPlane(direction, Axis::up)), share));
}

Routine FlyTo(Ref<SceneObject> object, std::function<Vec3()> goal, float rate)
{
    const Vec3 start = object->Position();
    for (float timer = 0; timer <= 1;) {
        timer += Time::Delta() * rate;
        // The goal is asked for anew on each frame while the start stays fixed; a rate of 2 makes
        // the flight last about half a second.
        object->SetPosition(SlerpVector(start, goal(), timer));
        co_await NextFrame();
    }
}

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool state)
{
    for (const Ref<SceneObject>& object : objects) {
        if (object)
            object->SetActive(state);
    }
}
