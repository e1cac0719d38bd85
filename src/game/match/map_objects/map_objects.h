#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/physics/contacts.h"
#include "platform/scene/component.h"

class CharacterMotor;

// Each client runs these for itself, from what it sees in their triggers.

/// A door that is open while a character stands in its trigger. Its leaves are its first children.
class TriggersDoors final : public Component, public TriggerListener {
public:
    enum class TriggerType { singleSlidedDoor, doubleSlidedDoor, singleRotatingDoor };

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerStay(Collider& other) override;

private:
    /// A sliding leaf's world positions, or a turning one's local angles.
    struct Leaf {
        Ref<SceneObject> object;
        Vec3 start, end, current;
    };

    Routine Move(bool opening);

    TriggerType triggerType = TriggerType::singleSlidedDoor;
    float openDistance = 0.5f;
    float openSpeed = 0.5f; ///< How fast the share of the remaining way that a frame covers grows.
    SoundClip open, close;
    std::vector<Leaf> leaves;
    bool closed = true;
    int targetCount = 0; ///< 1 when a character was in the trigger during the last step.
};

/// A fan that keeps the local player hovering above it: she rises until she is over 15 units above it, then sinks until
/// she is under 7.
class VentilatorForce final : public Component, public TriggerListener {
public:
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Ref<CharacterMotor> motor; ///< Of the local player, while it is in the draught.
    float coef1 = -10; ///< The height that the player is driven to, negated.
    float time = 0; ///< Slows the motion after each turn.
    bool resetedTime = false;
};

/// A platform that leaves when somebody steps on it, or that shuttles by itself.
class PlatformMove final : public Component, public TriggerListener {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerStay(Collider& other) override;

private:
    void StartMove(bool back);
    Routine Move(Vec3 target);

    Vec3 moveDistance{}; ///< In the parent's space.
    float speed = 0.015f; ///< Like a door's `openSpeed`.
    bool workOnCollide = true;
    SoundClip startMove, backMove;
    Vec3 start{}, end{};
    RoutineHandle moving;
    bool targetInTrigger = false;
    bool idle = false; ///< At the start, or on the way there.
};

/// Two values that a map may attach to an object.
class ObjInstantant final : public Component {
public:
    void Describe(Fields& fields) override
    {
        fields.Add("Mine", Mine);
        fields.Add("ID", ID);
    }

    bool Mine = false;
    int ID = 0;
};

/// Moves whatever networked object of this client enters it to one of its points.
class Teleport final : public Component, public TriggerListener {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Ref<SceneObject> teleportPoint;
    bool getChildrenAsPoints = false;
    std::vector<Ref<SceneObject>> additionalPoints;
};
