/*
 * Answers the public physics queries from the colliders that the physics system holds. Casts all
 * end in `CastAll` and overlap tests in `Overlap`, and both let `IsWanted` choose by layer and
 * trigger state. A table, built on first use, tells which layers meet, which block each other and
 * which are scenery. Path planning gets its triangles from the scenery that stays in place.
 */
#include "platform/physics/physics.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

#include <algorithm>

namespace {

/// Which layers have to do with each other. It is symmetric, and a layer that it does not name meets and blocks all.
struct LayerTable {
    LayerTable()
    {
        meeting.fill(LayerMask::All());
        // What is only there to be seen.
        Separate(meeting, LayerMask::Of("UI", "Tutorial", "Preview", "Weapon"), LayerMask::All());
        // A ragdoll lies on the scenery, and is in nobody's way.
        Separate(meeting, LayerMask::Of("SelfCollideOnly"), ~scenery);

        // Starts as a copy, so layers that do not meet cannot block each other either. What is
        // separated from here on still meets, and so can still set off triggers.
        blocking = meeting;
        // A projectile finds its own hits by casting rays, so the simulation must not turn it aside first.
        Separate(blocking, LayerMask::Of("Projectile"), LayerMask::All());
        Separate(blocking, LayerMask::Of("Debris"), ~scenery);
    }

    // Clears both directions to keep the table symmetric: with `some` = {1} and `others` = {2, 3},
    // row 1 loses 2 and 3, and rows 2 and 3 lose 1.
    static void Separate(std::array<LayerMask, Layers::count>& rows, LayerMask some, LayerMask others)
    {
        for (int layer = 0; layer < Layers::count; ++layer) {
            if (some.Has(layer))
                rows[layer] = rows[layer] & ~others;
            if (others.Has(layer))
                rows[layer] = rows[layer] & ~some;
        }
    }

    LayerMask scenery = LayerMask::Of("Default", "Terrain", "IgnoreDetailGenerator", "NoRays");
    std::array<LayerMask, Layers::count> meeting, blocking;
};

const LayerTable& Table()
{
    static const LayerTable table;
    return table;
}

bool IsWanted(const ColliderEntry& entry, LayerMask layers, Triggers triggers)
{
    return layers.Has(entry.layer) && (!entry.trigger || triggers == Triggers::Hit);
}

std::vector<RayHit> CastAll(Ray ray, float radius, float length, LayerMask layers, Triggers triggers)
{
    ray.direction = Normalized(ray.direction);
    // Written as `!(x > 0)` so that NaN is turned away too; `x <= 0` would let it pass.
    if (!IsFinite(ray.origin) || !(LengthSquared(ray.direction) > 0) || !(length > 0) || !std::isfinite(radius))
        return {};
    return World::Use<PhysicsSystem>().Cast(ray, std::max(radius, 0.f), length,
        [&](const ColliderEntry& entry) { return IsWanted(entry, layers, triggers); });
}

std::vector<Ref<Collider>> Overlap(const Solid& solid, LayerMask layers, Triggers triggers)
{
    std::vector<Ref<Collider>> found;
    if (!solid.Exists())
        return found;
    // The search by bounds only yields candidates; the exact test of the shapes decides.
    for (ColliderEntry* entry : World::Use<PhysicsSystem>().Near(solid.WorldBounds()))
        if (IsWanted(*entry, layers, triggers) && solid.Overlaps(entry->solid))
            found.emplace_back(&entry->collider);
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

namespace Physics {

std::optional<RayHit> CastRay(Ray ray, float length, LayerMask layers, Triggers triggers)
{
    return CastSphere(ray, 0, length, layers, triggers);
}

std::vector<RayHit> CastRayAll(Ray ray, float length, LayerMask layers, Triggers triggers)
{
    return CastAll(ray, 0, length, layers, triggers);
}

std::optional<RayHit> CastLine(Vec3 from, Vec3 to, LayerMask layers, Triggers triggers)
{
    // The direction may have any length because `CastAll` normalizes it. Two equal points give no
    // hit.
    return CastRay({from, to - from}, Distance(from, to), layers, triggers);
}

std::optional<RayHit> CastSphere(Ray ray, float radius, float length, LayerMask layers, Triggers triggers)
{
    const std::vector<RayHit> hits = CastAll(ray, radius, length, layers, triggers);
    // Counts on the system listing the nearest hit first.
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask layers, Triggers triggers)
{
    // A negative radius counts by its size here, whereas a cast treats it as zero.
    return Overlap(Solid::Sphere(center, std::abs(radius)), layers, triggers);
}

std::vector<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, LayerMask layers, Triggers triggers)
{
    return Overlap(Solid::Box(center, Abs(halfSize), rotation), layers, triggers);
}

void SetGravity(Vec3 gravity) { World::Use<PhysicsSystem>().gravity = gravity; }

// Throws std::out_of_range for a number that is not a layer, as does the lookup below.
LayerMask LayersBlocking(int layer) { return Table().blocking.at(layer); }
LayerMask LayersMeeting(int layer) { return Table().meeting.at(layer); }
LayerMask SceneryLayers() { return Table().scenery; }

std::vector<Vec3> SceneryTriangles() { return SceneryTriangles(Grown({}, 1e6f)); }

std::vector<Vec3> SceneryTriangles(const Bounds& region)
{
    std::vector<Vec3> corners;
    for (const ColliderEntry* entry : World::Use<PhysicsSystem>().Near(region)) {
        // Leaves out what moves, what is marked as not shaping paths, and triggers.
        if (entry->mobile || !entry->collider.shapesPaths || !IsWanted(*entry, SceneryLayers(), Triggers::Skip))
            continue;
        // Limits the visit to the part of the region round this collider. With bounds from 0 to 10
        // and a region from 4 to 1000, the axis runs from 4 to 11; the margin of 1 keeps faces
        // that lie exactly on the bounds inside.
        const Bounds near = Grown(entry->bounds, 1);
        Bounds clipped;
        for (int axis = 0; axis < 3; ++axis) {
            clipped.min[axis] = std::max(near.min[axis], region.min[axis]);
            clipped.max[axis] = std::min(near.max[axis], region.max[axis]);
        }
        entry->solid.VisitTriangles(clipped,
            [&](const Triangle& triangle) { corners.insert(corners.end(), triangle.begin(), triangle.end()); });
    }
    return corners;
}

} // namespace Physics
