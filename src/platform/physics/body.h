#pragma once

#include "platform/scene/component.h"

class SimulatedBody;

enum class ForceMode {
    Force, ///< Acts for one physics step; a heavy body yields less.
    Acceleration, ///< The same for any mass.
    Impulse, ///< Acts at once; a heavy body yields less.
    VelocityChange, ///< The same for any mass.
};

/// Lets the simulation move the object, with the solid colliders on it and below it as its shape. Moving or turning the
/// object moves the body there. Game code sees the pose of the last physics step; from the movement phase to the end
/// of the frame the object is placed between the last two steps, so that it is drawn smoothly.
class Body final : public Component {
public:
    Body();
    ~Body() override;

    void Describe(Fields& fields) override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

    /// A kinematic body goes only where its object is put, and costs nothing. Becoming one stops it.
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);
    /// For a component that takes over the steering, such as a navigation agent: the body acts as a kinematic one
    /// meanwhile, and starts from rest afterwards.
    void SetCarried(bool value);

    /// A kinematic body ignores it.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Pushes away from `center`, fading to nothing at `radius`. The push comes from `lift` units lower, which throws
    /// things upwards.
    void AddExplosionForce(float force, Vec3 center, float radius, float lift = 0, ForceMode mode = ForceMode::Force);

    /// It has come to rest, and is left out of the simulation until something disturbs it.
    bool IsAsleep() const;

    Vec3 velocity;
    Vec3 angularVelocity; ///< Radians a second about each world axis.
    float mass = 1;
    float drag = 0, angularDrag = 0.05f; ///< Speed fades by a factor of about e in 1 / drag seconds.
    float friction = 0.6f, bounce = 0; ///< 0..1.
    Vec3 centerOfMass; ///< From the middle of the shape, along the object's axes.
    bool useGravity = true;
    /// The simulation never turns it; game code still may.
    bool freezeRotation = false;

private:
    friend class Collider;
    friend class PhysicsSystem;
    friend class SimulatedBody;

    void Refresh();

    bool kinematic = false, carried = false;
    Vec3 acceleration; ///< Gathered for the next step.
    std::unique_ptr<SimulatedBody> simulated; ///< While live and neither kinematic nor carried.
};

/// A ragdoll joint: holds the body of its object to the nearest body above it, at the object's origin, while both are
/// simulated. The limits count from the pose that the object has when it is created.
class Joint final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;

    /// The nearest body above the object.
    Ref<Body> ConnectedBody() const;
    /// The object's rotation at rest, relative to the connected body.
    Quat RestRotation() const { return restRotation; }

    Vec3 axis = Axis::up; ///< Along the limb.
    float swing = 60; ///< Degrees that the axis may lean.
    float twist = 25; ///< Degrees that the limb may turn about the axis, each way.

private:
    Quat restRotation;
};
