#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

class Animator;
class Body;

/// The training's cat. It wakes the player, leads the way to the kitchen, and is lost to the freezer.
class TomCat final : public Component {
public:
    enum class State { WAKIN, GOIN, WAIT_FOOD, LOOK_TO_FREEZER, RUN, FLY_TO_HAND, IN_HAND, FLY_TO_HOLE };

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

    void SwitchState(State newState);
    /// Sets off for the kitchen, under the usual gravity again.
    void Go();
    void Meow() const;

    State state = State::WAKIN;
    Ref<SceneObject> catVisual, runToPoint;
    Ref<Body> myRigidbody;

private:
    Routine Bed();
    Routine FlyToHand();
    Routine FlyToHole();
    void PointOnTarget(const SceneObject& goal) const;
    void InputMovement() const;
    void CheckTargetRange();

    std::vector<SoundClip> meows;
    float walkSpeed = 2; ///< Units a second; it also sets how fast the cat turns.
    std::vector<Ref<SceneObject>> catRoute;
    std::size_t target = 0;
    float animSpeedNormal = 1.8f, animSpeedRun = 3;
};
