/*
 * Drives Bullet for the scene's colliders and simulated bodies, and answers the casts and region
 * searches on them. Moved colliders queue up until Flush brings their broad phase boxes up to
 * date; Near, Cast, Step and FindOverlaps flush first, so they work on present places. A step
 * prepares the bodies, lets Bullet run if one is awake, writes the poses back, and then tells
 * collision and trigger listeners what began, lasted or ended. Colliders enter the broad phase
 * directly, and Bullet finds a pair's meaning through the user pointer and the two user indexes of
 * its objects, which must therefore stay valid as long as the proxy does.
 */
#include "platform/physics/physics_system.h"

#include "platform/physics/body.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collision_mesh.h"
#include "platform/physics/contacts.h"
#include "platform/physics/simulated_body.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace {

/// Stands in for an endless cast, and is far larger than any map.
constexpr float longestCast = 20000;
/// Shapes this near count as touching.
constexpr float contactGap = 0.02f;

// Holds for both kinds of proxy: Update passes the entry's object as the client pointer, and
// Bullet does the same for a rigid body added to its world.
const btCollisionObject& ObjectOf(const btBroadphaseProxy* proxy)
{
    return *static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

Role RoleOf(const btCollisionObject& object) { return static_cast<Role>(object.getUserIndex()); }

/// Null for a simulated body.
ColliderEntry* EntryOf(const btCollisionObject& object)
{
    // The order of Role matters here: those below Body carry a ColliderEntry in the user pointer,
    // Body and Shapeless a SimulatedBody.
    return RoleOf(object) >= Role::Body ? nullptr : static_cast<ColliderEntry*>(object.getUserPointer());
}

/// `part` is the number of the touching shape within a body.
Ref<Collider> ColliderOf(const btCollisionObject& object, int part)
{
    if (ColliderEntry* entry = EntryOf(object))
        return &entry->collider;
    return static_cast<SimulatedBody*>(object.getUserPointer())->PartCollider(part);
}

// Once set, Bullet asks this callback instead of comparing the group and mask bits of the proxies.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override
    {
        const btCollisionObject &a = ObjectOf(first), &b = ObjectOf(second);
        // The highest role must be exactly Body, so an obstacle and a body pass (1 and 2), while
        // two obstacles (1 and 1) or anything with a shapeless body (3) do not.
        return std::min(RoleOf(a), RoleOf(b)) != Role::Unfelt && std::max(RoleOf(a), RoleOf(b)) == Role::Body
            && Physics::LayersBlocking(a.getUserIndex2()).Has(b.getUserIndex2());
    }
};

// Collects collider entries for both box and ray searches. Rigid bodies are passed over, because
// the colliders they are built from have entries of their own.
struct EntryGatherer final : btBroadphaseRayCallback {
    bool process(const btBroadphaseProxy* proxy) override
    {
        if (ColliderEntry* entry = EntryOf(ObjectOf(proxy)))
            entries.push_back(entry);
        return true;
    }

    // Must be called before a ray test, which reads these fields; a box test does without them.
    void AimAlong(Vec3 direction, float length)
    {
        for (int axis = 0; axis < 3; ++axis) {
            // A zero component would divide by zero, so it gets a huge inverse instead. Straight
            // down, (0, -1, 0), gives a huge value, -1 and a huge value, with only the second sign
            // set.
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = length;
    }

    std::vector<ColliderEntry*> entries;
};

// Gives a pair the same key whichever side it was found from, so that the sets hold it once.
std::pair<Ref<Collider>, Ref<Collider>> Paired(Ref<Collider> a, Ref<Collider> b)
{
    return a < b ? std::pair(a, b) : std::pair(b, a);
}

bool MakeTriggerContact(const ColliderEntry& a, const ColliderEntry& b)
{
    // The cheap tests come first and the exact shapes last. An entry can meet itself, since a
    // search around its bounds finds it too. Two colliders without a body both have a null one, so
    // equality counts only when there is a body.
    return (a.trigger || b.trigger) && (a.mobile || b.mobile) && &a != &b && !(a.body && a.body == b.body)
        && Physics::LayersMeeting(a.layer).Has(b.layer) && a.solid.Overlaps(b.solid);
}

/// Calls the listeners on the collider's object and on that of its body, unless either collider has been destroyed.
template <class Listener, class Function>
void Tell(Ref<Collider> collider, Ref<Collider> other, Function tell)
{
    if (!collider)
        return;
    // The other collider is checked again for each listener, since the one before may have
    // destroyed it.
    const auto guarded = [&](Listener& listener) {
        if (other)
            tell(listener, *other);
    };
    // Fetched before the first listener runs, because that listener may destroy the collider. The
    // body is tested afterwards, so one that is gone by then is skipped.
    const Ref<Body> body = collider->AttachedBody();
    SceneObject& object = collider->Object();
    object.Notify<Listener>(guarded);
    if (body && &body->Object() != &object)
        body->Object().template Notify<Listener>(guarded);
}

void TellBoth(Ref<Collider> a, Ref<Collider> b, void (TriggerListener::*hook)(Collider&))
{
    const auto tell = [&](TriggerListener& listener, Collider& other) { (listener.*hook)(other); };
    Tell<TriggerListener>(a, b, tell);
    Tell<TriggerListener>(b, a, tell);
}

bool IsLive(Ref<Collider> collider) { return collider && collider->IsLive(); }

btDefaultCollisionConstructionInfo SmallPools()
{
    // Smaller pools save memory and are no hard limit: Bullet's dispatcher allocates from the heap
    // when they are full.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

} // namespace

std::unique_ptr<btCollisionShape> MakeShape(const Solid& solid)
{
    // Half of the least thickness: a box of height 0 becomes 0.01 high, as a flat shape gives
    // Bullet poor contacts.
    constexpr float thinnest = 0.005f;
    const float radius = std::max(solid.radius, thinnest);
    if (solid.kind == Solid::Kind::Mesh)
        return std::make_unique<btScaledBvhTriangleMeshShape>(solid.mesh->Shape(), ToBullet(solid.extent));
    if (solid.kind == Solid::Kind::Box) {
        btVector3 half = ToBullet(solid.extent);
        half.setMax({thinnest, thinnest, thinnest});
        return std::make_unique<btBoxShape>(half);
    }
    if (solid.extent.y > 0)
        return std::make_unique<btCapsuleShape>(radius, solid.extent.y * 2);
    return std::make_unique<btSphereShape>(radius);
}

// The order of the members counts: the world holds pointers to those above it, so it must be made
// last and destroyed first.
struct PhysicsSystem::Engine {
    PairFilter filter;
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadPhase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadPhase, &solver, &configuration};
};

PhysicsSystem::PhysicsSystem() : engine(std::make_unique<Engine>())
{
    engine->world.getPairCache()->setOverlapFilterCallback(&engine->filter);
    engine->world.setGravity({0, 0, 0}); // Each body adds its own.
    // Bullet then refreshes only the boxes of active bodies in a step, which is why a teleported
    // body updates its own.
    engine->world.setForceUpdateAllAabbs(false);
    // Impacts slower than this do not bounce, so that bodies come to rest.
    engine->world.getSolverInfo().m_restitutionVelocityThreshold = 1;
}

// Defined here because the unique_ptr needs the complete Engine to delete it.
PhysicsSystem::~PhysicsSystem() = default;

btDiscreteDynamicsWorld& PhysicsSystem::Simulation() { return engine->world; }

// Objects stand at the latest step's pose from Input on, and between the last two steps after
// Movement. With a step of 0.02 s, a frame of 0.05 s and two Physics phases, 0.01 s is left over
// and the blend is 0.5.
void PhysicsSystem::OnPhase(Phase phase)
{
    if (phase == Phase::Input) {
        secondsSinceStep += Time::Delta();
        SimulatedBody::PlaceObjects(bodies, 1);
    } else if (phase == Phase::Physics) {
        secondsSinceStep -= Time::physicsStep;
        Step();
    } else if (phase == Phase::Movement) {
        // Keeps the blend between 0 and 1, and drops time that the steps did not catch up with.
        secondsSinceStep = Clamp(secondsSinceStep, 0, Time::physicsStep);
        SimulatedBody::PlaceObjects(bodies, secondsSinceStep / Time::physicsStep);
    }
}

void PhysicsSystem::NoteMoved(ColliderEntry& entry)
{
    // The flag keeps an entry from being listed twice, however often it moves before the next
    // flush.
    if (!std::exchange(entry.moved, true))
        movedEntries.push_back(&entry);
}

// The lists hold plain pointers, so this must run before the entry dies.
void PhysicsSystem::Remove(ColliderEntry& entry)
{
    if (entry.moved)
        std::erase(movedEntries, &entry);
    if (entry.stirred)
        std::erase(stirredEntries, &entry);
    Withdraw(entry);
}

void PhysicsSystem::Remove(SimulatedBody& body)
{
    // Taken off the list first, so that only the other bodies are asked to let go.
    std::erase(bodies, &body);
    Release(body);
}

void PhysicsSystem::Release(const SimulatedBody& body)
{
    for (SimulatedBody* other : bodies)
        other->LetGoOf(body);
}

// The list is cleared after the loop, so nothing that Update calls may add to it meanwhile.
void PhysicsSystem::Flush()
{
    for (ColliderEntry* entry : movedEntries)
        Update(*entry);
    movedEntries.clear();
}

// A collider that merely moved keeps its shape and proxy and gets a new box. One with changed
// settings or another shape is withdrawn and entered anew; one whose solid does not exist stays
// out.
void PhysicsSystem::Update(ColliderEntry& entry)
{
    Collider& collider = entry.collider;
    const Solid solid = collider.Place();
    const bool reshaped = entry.changed || !entry.shape || !solid.Exists() || !solid.HasShapeOf(entry.solid);
    // Has to come before the fields below change: it wakes bodies by the old bounds and layer, and
    // drops the shape that points into the old mesh.
    if (reshaped)
        Withdraw(entry);
    if (entry.changed) {
        entry.body = collider.AttachedBody();
        entry.layer = collider.Object().Layer();
        entry.trigger = collider.IsTrigger();
        entry.mobile = entry.body || dynamic_cast<CharacterController*>(&collider);
        entry.loose = entry.body && entry.body->simulated;
        const auto* meshCollider = dynamic_cast<MeshCollider*>(&collider);
        entry.mesh = meshCollider ? meshCollider->SharedMesh() : nullptr;
    }
    entry.moved = entry.changed = false;
    // Marked even if the solid no longer exists, so that FindOverlaps drops the pairs it was in.
    if (!std::exchange(entry.stirred, true))
        stirredEntries.push_back(&entry);
    if (!solid.Exists())
        return;

    // A loose collider is already part of its body's compound shape; as an obstacle it would
    // collide with that body.
    const Role role = entry.trigger || entry.loose ? Role::Unfelt : Role::Obstacle;
    entry.solid = solid;
    entry.bounds = solid.WorldBounds();
    if (role == Role::Obstacle)
        WakeBodiesNear(entry);

    btCollisionObject& object = entry.object;
    // The margin lets Bullet form the pair slightly before the shapes touch.
    const Bounds reach = Grown(entry.bounds, contactGap);
    object.setWorldTransform(ToBullet(solid.center, solid.rotation));
    if (!reshaped)
        return engine->broadPhase.setAabb(
            object.getBroadphaseHandle(), ToBullet(reach.min), ToBullet(reach.max), &engine->dispatcher);

    entry.shape = MakeShape(solid);
    object.setCollisionShape(entry.shape.get());
    object.setUserPointer(&entry);
    object.setUserIndex(static_cast<int>(role));
    object.setUserIndex2(entry.layer);
    // Bullet skips a pair when neither side is active, so an obstacle costs no contact tests while
    // the body beside it sleeps.
    object.forceActivationState(ISLAND_SLEEPING);
    // The two sides' values are multiplied, so the body's own decide.
    object.setFriction(1);
    object.setRestitution(1);
    // Bullet may look for pairs while it creates the proxy, and PairFilter then reads the role and
    // layer, so both must be set by now.
    object.setBroadphaseHandle(
        engine->broadPhase.createProxy(ToBullet(reach.min), ToBullet(reach.max), entry.shape->getShapeType(), &object,
            btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter, &engine->dispatcher));
}

// A null shape means that the entry is not in the broad phase, which makes a second call harmless.
void PhysicsSystem::Withdraw(ColliderEntry& entry)
{
    if (!entry.shape)
        return;
    // Asks for the role that the object was entered with, as the entry's flags may be newer.
    // Bodies that lay on the obstacle must wake to fall.
    if (RoleOf(entry.object) == Role::Obstacle)
        WakeBodiesNear(entry);
    // Also removes the proxy's pairs and their contacts, so it comes before the shape goes.
    engine->broadPhase.destroyProxy(entry.object.getBroadphaseHandle(), &engine->dispatcher);
    entry.object.setBroadphaseHandle(nullptr);
    entry.shape.reset();
}

void PhysicsSystem::WakeBodiesNear(const ColliderEntry& obstacle)
{
    // The margin reaches bodies that rest against the obstacle: with its top at y = 1, those down
    // to y = 1.25 wake.
    for (SimulatedBody* body : bodies)
        body->WakeIfNear(Grown(obstacle.bounds, 0.25f), obstacle.layer);
}

std::vector<ColliderEntry*> PhysicsSystem::Near(const Bounds& region)
{
    Flush();
    EntryGatherer gatherer;
    engine->broadPhase.aabbTest(ToBullet(region.min), ToBullet(region.max), gatherer);
    // The boxes in the broad phase are larger than the true bounds, by contactGap at least, so the
    // findings are sifted.
    std::erase_if(gatherer.entries, [&](ColliderEntry* entry) { return !entry->bounds.Intersects(region); });
    return std::move(gatherer.entries);
}

std::vector<RayHit> PhysicsSystem::Cast(const Ray& ray, float radius, float length, const EntryFilter& accepts)
{
    Flush();
    // An infinite length would put the end of the ray at infinity, or at NaN along an axis where
    // the direction is 0.
    length = std::min(length, longestCast);
    EntryGatherer gatherer;
    gatherer.AimAlong(ray.direction, length);
    const btVector3 reach(radius, radius, radius);
    // The corners widen every box by the radius, so a sphere also finds what its centre passes by.
    engine->broadPhase.rayTest(ToBullet(ray.origin), ToBullet(ray.At(length)), gatherer, -reach, reach);

    std::vector<RayHit> hits;
    for (ColliderEntry* entry : gatherer.entries) {
        if (const auto hit = accepts(*entry) ? entry->solid.Cast(ray, radius, length) : std::nullopt)
            hits.push_back({hit->point, hit->normal, hit->distance, &entry->collider, &entry->collider.Object(),
                entry->body, hit->uv});
    }
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        // Equal distances are settled by the collider, so the result does not depend on the broad
        // phase's order.
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return hits;
}

// Every body must have begun the step before one connects, since a joint needs the rigid bodies of
// both sides. While all sleep, Bullet is skipped and the touches are kept, so resting contacts are
// not reported as new later.
void PhysicsSystem::Step()
{
    Flush();
    for (SimulatedBody* body : bodies)
        body->BeginStep();
    if (std::any_of(bodies.begin(), bodies.end(), [](SimulatedBody* body) { return body->IsAwake(); })) {
        for (SimulatedBody* body : bodies)
            body->Connect();
        // With 0 substeps Bullet takes one step of just this length, without saving up time or
        // blending poses itself.
        engine->world.stepSimulation(Time::physicsStep, 0);
        for (SimulatedBody* body : bodies)
            body->EndStep();
        // Listeners should find the objects where the step has left them.
        SimulatedBody::PlaceObjects(bodies, 1);
        ReportCollisions();
    } else if (bodies.empty()) {
        touches.clear();
    }
    ReportTriggers();
}

void PhysicsSystem::ReportCollisions()
{
    struct NewTouch {
        Ref<Collider> a, b;
        Vec3 point, awayFromB;
    };
    // Gathered first and told later, because a listener may remove colliders and with them the
    // manifolds being walked.
    std::vector<NewTouch> begun;
    std::set<Pair> current;
    for (int i = 0; i < engine->dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *engine->dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < manifold.getNumContacts(); ++k) {
            const btManifoldPoint& contact = manifold.getContactPoint(k);
            if (contact.getDistance() > contactGap && contact.getAppliedImpulse() == 0)
                continue;
            const Ref<Collider> a = ColliderOf(*manifold.getBody0(), contact.m_index0);
            const Ref<Collider> b = ColliderOf(*manifold.getBody1(), contact.m_index1);
            // Only the first contact of a new pair counts: a box that lands on four corners is
            // reported once, with the first corner's point.
            if (current.insert(Paired(a, b)).second && !touches.contains(Paired(a, b)))
                begun.push_back(
                    {a, b, FromBullet(contact.getPositionWorldOnB()), FromBullet(contact.m_normalWorldOnB)});
        }
    }
    touches = std::move(current);

    for (const NewTouch& touch : begun) {
        Tell<CollisionListener>(touch.a, touch.b, [&](CollisionListener& listener, Collider& other) {
            listener.OnCollisionEnter({other, touch.point, touch.awayFromB});
        });
        Tell<CollisionListener>(touch.b, touch.a, [&](CollisionListener& listener, Collider& other) {
            // The normal is turned round so that either side gets the one pointing away from the
            // other.
            listener.OnCollisionEnter({other, touch.point, -touch.awayFromB});
        });
    }
}

/// Only the colliders that stirred are tested; between the others everything stays as it was.
std::set<PhysicsSystem::Pair> PhysicsSystem::FindOverlaps()
{
    Flush();
    const auto isIdle = [](Ref<Collider> collider) { return IsLive(collider) && !collider->entry->stirred; };
    std::set<Pair> current;
    for (const Pair& pair : overlaps)
        if (isIdle(pair.first) && isIdle(pair.second))
            current.insert(current.end(), pair);

    // The mark is cleared before the search, so of two stirred colliders the first skips the
    // second and is found by it later: the pair is tested once.
    for (ColliderEntry* entry : std::exchange(stirredEntries, {})) {
        entry->stirred = false;
        if (!entry->shape)
            continue;
        // One that is still marked will find this one in its own turn.
        for (ColliderEntry* other : Near(entry->bounds))
            if (!other->stirred && MakeTriggerContact(*entry, *other))
                current.insert(Paired(&entry->collider, &other->collider));
    }
    return current;
}

void PhysicsSystem::ReportTriggers()
{
    // FindOverlaps runs before the exchange and still reads the old set. Exits are told before
    // enters.
    const std::set<Pair> before = std::exchange(overlaps, FindOverlaps());
    for (const Pair& pair : before)
        if (!overlaps.contains(pair))
            TellBoth(pair.first, pair.second, &TriggerListener::OnTriggerExit);

    // A listener may switch off a collider whose turn is still to come, such as a pickup that two reach at once.
    for (auto pair = overlaps.begin(); pair != overlaps.end();) {
        const auto bothLive = [&] { return IsLive(pair->first) && IsLive(pair->second); };
        if (!before.contains(*pair)) {
            if (!bothLive()) {
                // Nobody was told of the start, so the pair must not lead to an exit in the next
                // step.
                pair = overlaps.erase(pair);
                continue;
            }
            TellBoth(pair->first, pair->second, &TriggerListener::OnTriggerEnter);
        }
        // Asked again, as the enter listeners may have switched one off. A new pair otherwise gets
        // enter and stay in the same step.
        if (bothLive())
            TellBoth(pair->first, pair->second, &TriggerListener::OnTriggerStay);
        ++pair;
    }
}
