/*
 * Keeps a body's motion state and decides when the simulation owns it. A `SimulatedBody` exists
 * only while the body is live and neither kinematic nor carried; `Refresh` restores that rule
 * after each change and then tells the colliders. Forces only add to `velocity` or `acceleration`.
 * A joint records its rest pose on creation, relative to the nearest body above.
 */
#include "platform/physics/body.h"

#include "platform/physics/collider.h"
#include "platform/physics/simulated_body.h"

#include <algorithm>

// Defined here, where `SimulatedBody` is complete, as the unique_ptr member requires.
Body::Body() = default;
Body::~Body() = default;

void Body::Describe(Fields& fields)
{
    fields.Add("mass", mass);
    fields.Add("drag", drag);
    fields.Add("angularDrag", angularDrag);
    fields.Add("friction", friction);
    fields.Add("bounce", bounce);
    fields.Add("centerOfMass", centerOfMass);
    fields.Add("useGravity", useGravity);
    fields.Add("freezeRotation", freezeRotation);
    fields.Add("kinematic", kinematic);
}

void Body::SetKinematic(bool value)
{
    // Setting the same value again must not stop a moving body.
    if (std::exchange(kinematic, value) == value)
        return;
    velocity = angularVelocity = acceleration = {};
    Refresh();
}

void Body::SetCarried(bool value)
{
    if (std::exchange(carried, value) == value)
        return;
    velocity = angularVelocity = acceleration = {};
    Refresh();
}

void Body::Refresh()
{
    // An existing simulated body is kept, so repeated calls do not restart it.
    if (!IsLive() || kinematic || carried)
        simulated.reset();
    else if (!simulated)
        simulated = std::make_unique<SimulatedBody>(*this);
    for (const Ref<Collider>& collider : Object().GetAllInChildren<Collider>())
        collider->Changed();
}

void Body::AddForce(Vec3 force, ForceMode mode)
{
    if (kinematic || carried)
        return;
    // Force and Impulse are divided by mass: 10 on a mass of 2 adds 5. The floor on mass prevents
    // division by zero.
    const bool byMass = mode == ForceMode::Force || mode == ForceMode::Impulse;
    const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    (atOnce ? velocity : acceleration) += byMass ? force / std::max(mass, 1e-3f) : force;
}

void Body::AddExplosionForce(float force, Vec3 center, float radius, float lift, ForceMode mode)
{
    const Ref<Collider> collider = Object().GetInChildren<Collider>();
    const Vec3 middle = collider ? collider->WorldBounds().Center() : Object().Position();
    const Vec3 nearest = collider ? collider->ClosestPointOnBounds(center) : middle;
    // Fades with the distance to the nearest point of the bounds: 4 away with radius 10 gives 0.6.
    // A radius of 0 or less means full strength everywhere.
    const float strength = radius > 0 ? Clamp01(1 - Distance(center, nearest) / radius) : 1;
    AddForce(Normalized(middle - center + Axis::up * lift) * (force * strength), mode);
}

bool Body::IsAsleep() const { return simulated && !simulated->IsAwake(); }

void Joint::Describe(Fields& fields)
{
    fields.Add("axis", axis);
    fields.Add("swing", swing);
    fields.Add("twist", twist);
}

void Joint::OnCreate()
{
    const Ref<Body> connected = ConnectedBody();
    // Without a body above, the rotation relative to the parent is kept instead.
    restRotation =
        connected ? connected->Object().Rotation().Inverse() * Object().Rotation() : Object().LocalRotation();
}

Ref<Body> Joint::ConnectedBody() const
{
    // Starts at the parent, so the object's own body is not found.
    const Ref<SceneObject> parent = Object().Parent();
    return parent ? parent->GetInParents<Body>() : nullptr;
}
