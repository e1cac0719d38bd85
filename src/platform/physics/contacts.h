#pragma once

#include "platform/base/math.h"

class Collider;

// Contacts are reported in each physics step, after its `OnPhysicsStep` hooks, to the components that inherit these
// interfaces on a collider's object and on the object of its body. Disabled components get them too.

/// An overlap counts when one collider is a trigger, their layers meet, and at least one of the two has a body (a
/// kinematic one will do) or is a character controller. Both sides hear of it.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& other) {}
    /// In every step of the overlap, the first included.
    virtual void OnTriggerStay(Collider& other) {}
    /// Also when either collider was disabled or the other's object deactivated, but not when it was destroyed.
    virtual void OnTriggerExit(Collider& other) {}

protected:
    ~TriggerListener() = default;
};

struct Collision {
    Collider& other;
    Vec3 point;
    Vec3 normal; ///< Away from `other`.
};

/// Two solid colliders began to touch, at least one of them on a simulated body.
class CollisionListener {
public:
    virtual void OnCollisionEnter(const Collision& collision) = 0;

protected:
    ~CollisionListener() = default;
};
