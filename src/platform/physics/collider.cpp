/*
 * Ties each collider to the physics system through an entry that lives from enabling to disabling.
 * Moves are noted on that entry, while a change of shape, trigger state or parent goes through
 * `Changed`, which also marks it and tells the simulated bodies concerned. `Place` works the shape
 * out afresh from the fields and the object's transform. Wheels add a ground ray and forces on
 * their body.
 */
#include "platform/physics/collider.h"

#include "platform/physics/body.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/simulated_body.h"

#include <algorithm>

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Describe(Fields& fields)
{
    fields.Add("trigger", trigger);
    fields.Add("shapesPaths", shapesPaths);
}

void Collider::OnEnable()
{
    if (!entry)
        entry = std::make_unique<ColliderEntry>(*this);
    Changed();
}

void Collider::OnDisable()
{
    if (!entry)
        return;
    // Goes before the removal, because `Changed` does nothing without an entry and the body has to
    // hear that it loses this shape.
    Changed();
    World::Use<PhysicsSystem>().Remove(*entry);
    entry.reset();
}

void Collider::OnMoved()
{
    if (entry)
        World::Use<PhysicsSystem>().NoteMoved(*entry);
}

void Collider::Changed()
{
    if (!entry)
        return;
    entry->changed = true;
    OnMoved();
    // After a change of parent the entry can still name the former body while `AttachedBody` finds
    // the new one; both must hear of it.
    for (const Ref<Body>& body : {entry->body, AttachedBody()})
        if (body && body->simulated)
            body->simulated->NoteChanged();
}

void Collider::SetTrigger(bool value)
{
    if (std::exchange(trigger, value) != value)
        Changed();
}

Ref<Body> Collider::AttachedBody() const
{
    Ref<Body> body = Object().GetInParents<Body>();
    // The search goes on from the parent of a disabled body's object. From the object itself it
    // would find the same body again and not end.
    while (body && !body->Enabled()) {
        const Ref<SceneObject> above = body->Object().Parent();
        body = above ? above->GetInParents<Body>() : nullptr;
    }
    return body;
}

Bounds Collider::WorldBounds() const { return Place().WorldBounds(); }

void BoxCollider::Describe(Fields& fields)
{
    Collider::Describe(fields);
    fields.Add("center", center);
    fields.Add("size", size);
}

Solid BoxCollider::Place() const
{
    return Solid::Box(Object().ToWorld(center), Abs(size * Object().Scale()) / 2, Object().Rotation());
}

void BoxCollider::SetBox(Vec3 newCenter, Vec3 newSize)
{
    center = newCenter;
    size = newSize;
    Changed();
}

void SphereCollider::Describe(Fields& fields)
{
    Collider::Describe(fields);
    fields.Add("center", center);
    fields.Add("radius", radius);
}

Solid SphereCollider::Place() const
{
    const Vec3 scale = Abs(Object().Scale());
    return {Solid::Kind::Round, Object().ToWorld(center), Object().Rotation(), {},
        std::abs(radius) * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::Describe(Fields& fields)
{
    Collider::Describe(fields);
    fields.Add("center", center);
    fields.Add("radius", radius);
    fields.Add("height", height);
}

Solid CapsuleCollider::Place() const
{
    const Vec3 scale = Abs(Object().Scale());
    const float scaledRadius = std::abs(radius) * std::max(scale.x, scale.z);
    // Half the line between the centres of the caps. Height 2 and radius 0.5 give 1 - 0.5 = 0.5;
    // height 0.8 would give -0.1, so it becomes 0 and the shape is a ball.
    const float halfCore = std::max(height * scale.y / 2 - scaledRadius, 0.f);
    return {Solid::Kind::Round, Object().ToWorld(center), Object().Rotation(), Axis::up * halfCore, scaledRadius};
}

void CapsuleCollider::SetCapsule(Vec3 newCenter, float newRadius, float newHeight)
{
    center = newCenter;
    radius = newRadius;
    height = newHeight;
    Changed();
}

void MeshCollider::Describe(Fields& fields)
{
    Collider::Describe(fields);
    fields.Add("mesh", mesh);
}

Solid MeshCollider::Place() const
{
    return {Solid::Kind::Mesh, Object().Position(), Object().Rotation(), Object().Scale(), 0, mesh.shared.get()};
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> value)
{
    mesh.shared = std::move(value);
    Changed();
}

void WheelCollider::Describe(Fields& fields)
{
    SphereCollider::Describe(fields);
    fields.Add("motorTorque", motorTorque);
    fields.Add("brakeTorque", brakeTorque);
}

void WheelCollider::OnPhysicsStep()
{
    constexpr float groundReach = 1.3f; // Radii; enough for a slope of 40 degrees.
    constexpr float sideGrip = 0.3f; // The share of a sideways skid that one step removes.

    const Ref<Body> body = AttachedBody();
    const Solid wheel = Place();
    const auto ground = Physics::CastRay(
        {wheel.center, -Axis::up}, wheel.radius * groundReach, Physics::SceneryLayers(), Triggers::Skip);
    // A wheel of radius zero casts a ray of no length, which hits nothing, so it leaves here
    // before the divisions by the radius.
    if (!body || !ground)
        return;

    const Vec3 ahead = Normalized(ProjectOnPlane(Object().Forward(), ground->normal));
    const Vec3 side = Cross(ground->normal, ahead);
    const float rolling = Dot(body->velocity, ahead);
    const float braking = brakeTorque / wheel.radius / std::max(body->mass, 1e-3f) * Time::physicsStep;
    // `MoveTowards` stops at zero, so braking ends at a standstill: with braking 0.2, a rolling
    // speed of 1 changes by -0.2, but one of 0.1 by only -0.1.
    body->AddForce(ahead * (MoveTowards(rolling, 0, braking) - rolling) - side * (Dot(body->velocity, side) * sideGrip),
        ForceMode::VelocityChange);
    body->AddForce(ahead * (motorTorque / wheel.radius));
}
