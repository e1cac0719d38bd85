#pragma once

#include "platform/physics/contacts.h"
#include "platform/scene/action_list.h"
#include "platform/scene/component.h"

class Animator;

/// Turns a character's body and eyes toward a target, for the scripted looks of a cut-scene.
namespace CutScenery {

void PrepareLookToObject(Ref<SceneObject> body, Ref<SceneObject> eyes, Ref<SceneObject> target);
/// `t` runs from 0, the look as it was, to 1.
void LookToObject(float t);

} // namespace CutScenery

/// A trigger volume that reacts when an activator enters; or, with `isActivator`, that activator.
class CubeTrigger final : public Component, public TriggerListener {
public:
    void Describe(Fields& fields) override;
    void OnTriggerEnter(Collider& other) override;

    bool isActivator = false;
    ActionList eventToCall;

private:
    bool animOpened = true; ///< Each entry flips the animator's "opened".
    Ref<Animator> anim;
    std::string animTrigger = "None";
    bool mySwitch = false;
};

/// Keeps its object turned toward a target.
class LookAtTarget final : public Component {
public:
    void OnLateUpdate() override;

    Ref<SceneObject> target;
};

/// Spins its object while it is enabled.
class ConstantRotation final : public Component {
public:
    void Describe(Fields& fields) override { fields.Add("rate", rate); }
    void OnUpdate() override { Object().Rotate(rate * Time::Delta()); }

private:
    Vec3 rate{0.f}; ///< Degrees a second about each of its own axes.
};

/// Turns the direction and changes the length evenly; between two places that is an arc round the origin.
Vec3 SlerpVector(Vec3 from, Vec3 to, float t);
/// Turns the object about the vertical axis, by that share of the way to facing along `direction`.
void TurnToward(SceneObject& object, Vec3 direction, float share);
/// Carries the object along an arc to a goal that may move, at `rate` whole flights a second.
Routine FlyTo(Ref<SceneObject> object, std::function<Vec3()> goal, float rate);
/// Skips those that are gone.
void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool state);
