/*
 * Ties a scene object with a Body to a Bullet rigid body. BeginStep takes over what game code did
 * to the pose, velocity and colliders, rebuilding the rigid body if its parts differ; Connect adds
 * the joint; EndStep reads the result back. The poses before and after the step are kept, and
 * PlaceObjects shows a blend of them. The pose last shown and the velocities last stored are what
 * later changes are recognised by, so each write to the object or body must be matched by one to
 * them.
 */
#include "platform/physics/simulated_body.h"

#include "platform/physics/body.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace {

/// Poses that differ by less were not moved on purpose.
constexpr float poseTolerance = 1e-3f;
constexpr float maxSpeed = 1000, maxSpin = 25;
/// The limbs of a ragdoll lose their spin at least this fast, or they would swing for long.
constexpr float jointDrag = 3;

bool Differ(Vec3 a, Vec3 b) { return Distance(a, b) > poseTolerance; }
// Comparing turned axes makes q and -q, which are the same rotation, equal. Two axes are needed,
// since a turn about one leaves it in place.
bool Differ(Quat a, Quat b) { return Differ(a * Axis::up, b * Axis::up) || Differ(a * Axis::right, b * Axis::right); }
// NaN or infinity becomes zero here, before it can spread through the simulation.
Vec3 Sane(Vec3 v, float maxLength) { return IsFinite(v) ? ClampLength(v, maxLength) : Vec3(); }
// Stays above 0 and at most 1 for any drag, so strong drag cannot reverse a motion. A drag of 3
// with a step of 0.02 s gives 1 / 1.06, about 0.94.
float Fade(float drag) { return 1 / (1 + std::max(drag, 0.f) * Time::physicsStep); }

} // namespace

SimulatedBody::SimulatedBody(Body& body) : body(body), system(World::Use<PhysicsSystem>())
{
    previous = current = shown = ObjectPose();
    system.Add(*this);
}

SimulatedBody::~SimulatedBody()
{
    // The others drop their joints to this body while its rigid body still exists.
    system.Remove(*this);
    LeaveSimulation();
}

SimulatedBody::Pose SimulatedBody::ObjectPose() const { return {body.Object().Position(), body.Object().Rotation()}; }

void SimulatedBody::PlaceObjects(std::vector<SimulatedBody*>& bodies, float blend)
{
    // All follow before one is placed: placing a parent moves its children, which would look like
    // a deliberate move.
    for (SimulatedBody* body : bodies)
        body->FollowObject();

    // Placing an object drags those below it along, so they come later.
    const auto isAbove = [](const SimulatedBody* a, const SimulatedBody* b) { return a->depth < b->depth; };
    if (!std::is_sorted(bodies.begin(), bodies.end(), isAbove))
        std::sort(bodies.begin(), bodies.end(), isAbove);
    for (SimulatedBody* body : bodies)
        body->Place(blend);
}

// A moved object overwrites both stored poses, so it appears at the new place at once instead of
// gliding there.
void SimulatedBody::FollowObject()
{
    const Pose pose = ObjectPose();
    // NaN differs from everything, itself included, so without the second test it would be taken
    // as a move each time.
    if (pose.position != shown.position && IsFinite(pose.position)) {
        previous.position = current.position = shown.position = pose.position;
        teleported = true;
    }
    if (Differ(pose.rotation, shown.rotation)) {
        previous.rotation = current.rotation = shown.rotation = pose.rotation;
        teleported = true;
    }
}

void SimulatedBody::Place(float blend)
{
    const bool rests = previous.position == current.position && previous.rotation == current.rotation;
    const bool wantsCurrent = rests || blend >= 1;
    // The position is compared too, because a parent placed earlier may have dragged this object
    // along.
    if (wantsCurrent && showsCurrent && ObjectPose().position == shown.position)
        return;
    SceneObject& object = body.Object();
    object.SetPosition(wantsCurrent ? current.position : Lerp(previous.position, current.position, blend));
    if (!body.freezeRotation)
        object.SetRotation(wantsCurrent ? current.rotation : Lerp(previous.rotation, current.rotation, blend));
    // Read back rather than copied, since a parent's transform may round the values and
    // FollowObject compares positions exactly.
    shown = ObjectPose();
    showsCurrent = wantsCurrent;
}

// A body not yet built counts as awake, so that its first step takes place.
bool SimulatedBody::IsAwake() const { return !rigid || rigid->isActive(); }

void SimulatedBody::WakeIfNear(const Bounds& region, int obstacleLayer)
{
    if (IsAwake() || !Physics::LayersBlocking(layer).Has(obstacleLayer))
        return;
    const btBroadphaseProxy& proxy = *rigid->getBroadphaseHandle();
    if (region.Intersects({FromBullet(proxy.m_aabbMin), FromBullet(proxy.m_aabbMax)}))
        rigid->activate();
}

Ref<Collider> SimulatedBody::PartCollider(int part) const
{
    // Numbers out of range go to the nearest part: of three, -1 gives the first and 7 the last.
    return parts.empty() ? nullptr : parts[Clamp(part, 0, static_cast<int>(parts.size()) - 1)].collider;
}

void SimulatedBody::BeginStep()
{
    FollowObject();
    // A sleeping body without changes is not measured. One without a rigid body always is, so
    // `rigid` exists from here on.
    const bool mayDiffer = changed || IsAwake();
    if (std::exchange(changed, false))
        FindColliders();
    if (mayDiffer) {
        if (std::vector<Part> measured = MeasureParts(); !IsBuiltFrom(measured))
            Build(std::move(measured));
    }

    // The acceleration is used up by one step and must be set again for the next.
    const Vec3 pushed = body.velocity + std::exchange(body.acceleration, {}) * Time::physicsStep;
    // A velocity other than the one EndStep stored was set from outside, and wakes the body.
    // Gravity is left out of the comparison, or nothing could stay asleep.
    if (teleported || pushed != lastVelocity || body.angularVelocity != lastAngularVelocity)
        rigid->activate();
    if (std::exchange(teleported, false)) {
        rigid->setCenterOfMassTransform(ToBullet(current.position + current.rotation * massCenter, current.rotation));
        system.Simulation().updateSingleAabb(rigid.get());
    }
    previous = current;
    if (!IsAwake())
        return;

    ApplySettings();
    const Vec3 fall = body.useGravity ? system.gravity * Time::physicsStep : Vec3();
    const float spinFade = body.freezeRotation ? 0 : Fade(std::max(body.angularDrag, joint ? jointDrag : 0));
    rigid->setLinearVelocity(ToBullet(Sane((pushed + fall) * Fade(body.drag), maxSpeed)));
    rigid->setAngularVelocity(ToBullet(Sane(body.angularVelocity * spinFade, maxSpin)));
}

void SimulatedBody::FindColliders()
{
    colliders = body.Object().GetAllInChildren<Collider>();
    std::erase_if(colliders, [&](Ref<Collider> collider) {
        // Colliders below this object may belong to another body further down.
        return !collider->IsLive() || collider->IsTrigger() || collider->AttachedBody().Pointer() != &body;
    });
    depth = 0;
    for (Ref<SceneObject> above = body.Object().Parent(); above; above = above->Parent())
        ++depth;
}

std::vector<SimulatedBody::Part> SimulatedBody::MeasureParts() const
{
    const Pose pose = ObjectPose();
    std::vector<Part> measured;
    for (const Ref<Collider>& collider : colliders) {
        Solid solid = collider ? collider->Place() : Solid();
        if (!collider || !solid.Exists())
            continue;
        // Bullet's triangle mesh shapes are for static objects only, so a moving body uses the box
        // around the mesh.
        if (solid.kind == Solid::Kind::Mesh)
            solid = solid.EnclosingBox();
        // Into the body's own axes: for an unturned body at (5, 0, 0), a collider at (5, 1, 0)
        // gives (0, 1, 0).
        solid.center = pose.rotation.Inverse() * (solid.center - pose.position);
        solid.rotation = pose.rotation.Inverse() * solid.rotation;
        measured.push_back({collider, solid});
    }
    return measured;
}

bool SimulatedBody::IsBuiltFrom(const std::vector<Part>& measured) const
{
    const auto same = [](const Part& a, const Part& b) {
        return a.collider == b.collider && a.solid.HasShapeOf(b.solid) && !Differ(a.solid.center, b.solid.center)
            && !Differ(a.solid.rotation, b.solid.rotation);
    };
    // The order matters: once the parts are equal to the measured ones, the first collider is
    // known to exist and can be asked for its layer.
    return rigid && builtCenterOfMass == body.centerOfMass
        && std::equal(parts.begin(), parts.end(), measured.begin(), measured.end(), same)
        && (parts.empty() || parts[0].collider->Object().Layer() == layer);
}

void SimulatedBody::Build(std::vector<Part> measured)
{
    // Joints of other bodies point to the old rigid body and must go before it; Connect makes them
    // again in the same step.
    system.Release(*this);
    LeaveSimulation();
    parts = std::move(measured);
    layer = (parts.empty() ? body.Object() : parts[0].collider->Object()).Layer();
    // The mass centre is the body's offset plus the mean of the part centres: parts at heights 0
    // and 2 with no offset give 1.
    builtCenterOfMass = massCenter = body.centerOfMass;
    innerRadius = infinity;
    rolls = false;
    for (const Part& part : parts) {
        const Vec3 half = part.solid.EnclosingBox().extent;
        innerRadius = std::min({innerRadius, half.x, half.y, half.z});
        massCenter += part.solid.center / static_cast<float>(parts.size());
        rolls = rolls || part.collider.As<WheelCollider>();
    }

    shape = std::make_unique<btCompoundShape>(false);
    partShapes.clear();
    for (const Part& part : parts) {
        partShapes.push_back(MakeShape(part.solid));
        // Bullet takes a rigid body's origin as its mass centre, so the parts are shifted by it.
        // The compound holds only pointers, and `partShapes` owns the shapes.
        shape->addChildShape(ToBullet(part.solid.center - massCenter, part.solid.rotation), partShapes.back().get());
    }

    // A mass above 0 makes the body dynamic when it is added; ApplySettings puts in the real one.
    btRigidBody::btRigidBodyConstructionInfo setup(1, nullptr, shape.get());
    setup.m_startWorldTransform = ToBullet(current.position + current.rotation * massCenter, current.rotation);
    rigid = std::make_unique<btRigidBody>(setup);
    rigid->setUserPointer(this);
    rigid->setUserIndex(static_cast<int>(parts.empty() ? Role::Shapeless : Role::Body));
    rigid->setUserIndex2(layer);
    system.Simulation().addRigidBody(rigid.get());
}

void SimulatedBody::ApplySettings()
{
    // Bullet takes a mass of 0 for a static object.
    const float mass = std::max(body.mass, 1e-3f);
    btVector3 inertia(mass, mass, mass);
    if (!parts.empty())
        shape->calculateLocalInertia(mass, inertia);
    // Zero inertia means an infinite resistance to turning, so contacts cannot spin the body.
    rigid->setMassProps(mass, body.freezeRotation ? btVector3(0, 0, 0) : inertia);
    rigid->updateInertiaTensor();
    rigid->setFriction(rolls ? 0 : body.friction);
    rigid->setRestitution(body.bounce);
    // Without gravity slow drifting is meant, and is not the trembling of something that lies on the ground.
    const float restSpeed = body.useGravity ? 0.25f : 0.005f;
    rigid->setSleepingThresholds(restSpeed, restSpeed * 4);
}

void SimulatedBody::Connect()
{
    const Ref<Joint> limits = joint ? nullptr : body.Get<Joint>();
    const Ref<Body> connected = limits && limits->IsLive() ? limits->ConnectedBody() : nullptr;
    if (!connected || !connected->simulated)
        return;

    // A cone joint twists about the x axis of its two frames.
    const SimulatedBody& other = *connected->simulated;
    const Quat frame = Quat::FromTo(Axis::right, limits->axis);
    // Where this body's origin lies in the other's axes at this moment; it becomes the pivot. Both
    // frames then count from the mass centres, as Bullet expects.
    const Vec3 anchor = other.current.rotation.Inverse() * (current.position - other.current.position);
    auto cone = std::make_unique<btConeTwistConstraint>(*other.rigid, *rigid,
        ToBullet(anchor - other.massCenter, limits->RestRotation() * frame), ToBullet(-massCenter, frame));
    cone->setLimit(Radians(limits->swing), Radians(limits->swing), Radians(limits->twist));
    joint = std::move(cone);
    jointTarget = &other;
    // The flag turns off collisions between the two linked bodies.
    system.Simulation().addConstraint(joint.get(), true);
}

void SimulatedBody::LetGoOf(const SimulatedBody& other)
{
    if (jointTarget == &other)
        Disconnect();
}

void SimulatedBody::Disconnect()
{
    if (joint)
        system.Simulation().removeConstraint(joint.get());
    joint.reset();
    jointTarget = nullptr;
}

// The constraint refers to the rigid body, so it leaves first.
void SimulatedBody::LeaveSimulation()
{
    Disconnect();
    if (rigid)
        system.Simulation().removeRigidBody(rigid.get());
    rigid.reset();
}

void SimulatedBody::EndStep()
{
    if (!IsAwake()) {
        // Clearing both pairs keeps BeginStep from seeing a difference and waking the body again.
        body.velocity = body.angularVelocity = lastVelocity = lastAngularVelocity = {};
        return;
    }
    // Must come before the position is read below, since it may move the rigid body back.
    StopAtObstacle(previous.position + previous.rotation * massCenter);
    if (!body.freezeRotation)
        current.rotation = FromBullet(rigid->getOrientation());
    // From the mass centre back to the object's origin, with the new rotation.
    current.position = FromBullet(rigid->getCenterOfMassPosition()) - current.rotation * massCenter;
    showsCurrent = false;
    body.velocity = lastVelocity = FromBullet(rigid->getLinearVelocity());
    body.angularVelocity = lastAngularVelocity = FromBullet(rigid->getAngularVelocity());
}

/// A fast body could skip a thin wall between two steps. It is held back just inside, where the next step finds it.
void SimulatedBody::StopAtObstacle(Vec3 from)
{
    const Vec3 way = FromBullet(rigid->getCenterOfMassPosition()) - from;
    // With an inner radius of 0.4 the core is 0.3, and moves above 0.15 a step are checked. Being
    // smaller than the body, the core stops where the body already overlaps the wall.
    const float length = Length(way), core = innerRadius * 0.75f;
    // Written as a negation so that a NaN length returns too. Without parts the radius is infinite
    // and nothing is cast.
    if (!(length > core * 0.5f))
        return;
    const Ray ray{from, way / length};
    const LayerMask blocking = Physics::LayersBlocking(layer);
    const std::vector<RayHit> hits = system.Cast(ray, core, length,
        [&](const ColliderEntry& entry) { return !entry.trigger && !entry.loose && blocking.Has(entry.layer); });
    // Only the position changes; the speed stays, for the next step's contact to deal with.
    if (!hits.empty())
        rigid->setCenterOfMassTransform(btTransform(rigid->getOrientation(), ToBullet(ray.At(hits[0].distance))));
}
