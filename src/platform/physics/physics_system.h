#pragma once

#include "platform/physics/physics.h"
#include "platform/physics/solid.h"
#include "platform/scene/world.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <set>

class CollisionMesh;
class SimulatedBody;
class btDiscreteDynamicsWorld;

/// What the physics system knows of a live collider. It is in the broad phase but not in the simulation's own list of
/// objects, which is walked in every step.
struct ColliderEntry {
    explicit ColliderEntry(Collider& collider) : collider(collider) {}

    Collider& collider;
    Solid solid;
    Bounds bounds;
    Ref<Body> body;
    int layer = 0;
    bool trigger = false;
    bool mobile = false; ///< It has a body or is a character controller.
    bool loose = false; ///< Its body is simulated.

    bool moved = false, changed = true; ///< Since the last `Flush`.
    bool stirred = false; ///< Moved or changed since the last physics step.

    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const CollisionMesh> mesh; ///< Keeps what `solid` and `shape` point to.
};

/// What an object of the broad phase is to the simulation; kept in its first user index, with its layer in the second.
enum class Role {
    Unfelt, ///< A collider that only queries and triggers see.
    Obstacle, ///< A collider that stops bodies.
    Body,
    Shapeless, ///< A body without solid colliders.
};

/// The shape of a solid, about its own centre and axes.
std::unique_ptr<btCollisionShape> MakeShape(const Solid& solid);

/// The colliders and simulated bodies of the world. Private to the physics folder.
class PhysicsSystem final : public System {
public:
    using EntryFilter = std::function<bool(const ColliderEntry&)>;

    PhysicsSystem();
    ~PhysicsSystem() override;

    void OnPhase(Phase phase) override;

    void NoteMoved(ColliderEntry& entry);
    void Remove(ColliderEntry& entry);
    void Add(SimulatedBody& body) { bodies.push_back(&body); }
    void Remove(SimulatedBody& body);
    /// Drops the joints that lead to the body.
    void Release(const SimulatedBody& body);

    /// The colliders whose bounds touch the region, in no order.
    std::vector<ColliderEntry*> Near(const Bounds& region);
    /// The hits on the colliders that the filter accepts, the nearest first. The direction has length 1.
    std::vector<RayHit> Cast(const Ray& ray, float radius, float length, const EntryFilter& accepts);

    btDiscreteDynamicsWorld& Simulation();

    Vec3 gravity = Physics::defaultGravity;

private:
    struct Engine;
    using Pair = std::pair<Ref<Collider>, Ref<Collider>>; ///< The older first.

    /// Brings the broad phase up to date with the objects.
    void Flush();
    void Update(ColliderEntry& entry);
    void Withdraw(ColliderEntry& entry);
    void WakeBodiesNear(const ColliderEntry& obstacle);

    void Step();
    void ReportCollisions();
    std::set<Pair> FindOverlaps();
    void ReportTriggers();

    std::unique_ptr<Engine> engine;
    std::vector<ColliderEntry*> movedEntries, stirredEntries;
    std::vector<SimulatedBody*> bodies;
    std::set<Pair> overlaps, touches;
    float secondsSinceStep = 0;
};
