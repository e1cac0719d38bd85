/*
 * Answers where solids meet: whether two overlap, and where a ray or a moving sphere first hits
 * one. Round solids are treated as a segment with a radius, boxes in their own frame, and meshes
 * triangle by triangle, after the collision mesh has narrowed down the candidates. Overlaps orders
 * its two solids by kind and, unless both are round, tests the simpler one against the triangles
 * that VisitTriangles hands out for the other. Cast steps forward with Approach for spheres and
 * round solids, and solves a bare point against a box or mesh directly.
 */
#include "platform/physics/solid.h"

#include "platform/physics/collision_mesh.h"

#include <algorithm>

namespace {

/// Gaps and overlaps under this are rounding errors.
constexpr float tolerance = 1e-4f;
/// A ray ignores a triangle nearer than this, so that it can leave from the point of an earlier hit.
constexpr float rayStartGap = 1e-3f;
constexpr Vec3 axes[] = {Axis::right, Axis::up, Axis::forward};

struct Segment {
    Vec3 from, to;
};

Segment CoreOf(const Solid& round) { return {round.ToWorld(-round.extent), round.ToWorld(round.extent)}; }
// Not a unit vector: its length is twice the triangle's area, and its sign follows the order of
// the corners.
Vec3 NormalOf(const Triangle& t) { return Cross(t[1] - t[0], t[2] - t[0]); }

Vec3 ClosestInBox(const Solid& box, Vec3 point)
{
    return box.ToWorld(Bounds{-box.extent, box.extent}.ClosestPoint(box.ToLocal(point)));
}

Vec3 ClosestOnTriangle(Vec3 point, const Triangle& t)
{
    const Vec3 normal = NormalOf(t);
    // A triangle without area has no usable normal and would divide by zero below, so only its
    // edges count.
    bool overFace = LengthSquared(normal) > 1e-12f;
    for (int i = 0; i < 3; ++i)
        overFace = overFace && Dot(Cross(t[(i + 1) % 3] - t[i], point - t[i]), normal) >= 0;
    if (overFace)
        return point - normal * (Dot(point - t[0], normal) / LengthSquared(normal));

    Vec3 best = t[0];
    for (int i = 0; i < 3; ++i) {
        const Vec3 onEdge = ClosestOnSegment(point, t[i], t[(i + 1) % 3]);
        if (LengthSquared(onEdge - point) < LengthSquared(best - point))
            best = onEdge;
    }
    return best;
}

float DistanceBetween(const Segment& a, const Segment& b)
{
    const Vec3 alongA = a.to - a.from, alongB = b.to - b.from, across = Cross(alongA, alongB);
    const float skew = LengthSquared(across);
    // The place along `a` where the two endless lines are closest. Parallel lines have no single
    // such place, so the search starts at `a.from`, and the two projections below still find a
    // nearest pair.
    const float share = skew > 1e-12f ? Dot(Cross(b.from - a.from, alongB), across) / skew : 0;
    const Vec3 onB = ClosestOnSegment(Lerp(a.from, a.to, share), b.from, b.to);
    return Distance(onB, ClosestOnSegment(onB, a.from, a.to));
}

/// How many lengths of `direction` lead to the triangle, from either side.
std::optional<float> Pierce(Vec3 origin, Vec3 direction, const Triangle& t)
{
    // Triangles are a hair larger than they are, so that nothing slips through the edge that two of them share.
    constexpr float hair = 1e-5f;
    const Vec3 edge1 = t[1] - t[0], edge2 = t[2] - t[0], p = Cross(direction, edge2);
    const float determinant = Dot(edge1, p);
    if (std::abs(determinant) < 1e-12f)
        return {};
    const Vec3 offset = origin - t[0], q = Cross(offset, edge1);
    // The weights of the second and third corner at the point that is hit. Dividing by the signed
    // determinant makes both sides of the triangle count. The result may be negative, for a
    // triangle behind the origin, so callers must check its range.
    const float u = Dot(offset, p) / determinant, v = Dot(direction, q) / determinant;
    if (u < -hair || v < -hair || u + v > 1 + hair)
        return {};
    return Dot(edge2, q) / determinant;
}

// The shortest distance is zero where the segment goes through the face; otherwise it lies at one
// of the segment's ends or between the segment and an edge. A sphere's core has no length, so its
// one point settles it.
float DistanceBetween(const Segment& s, const Triangle& t)
{
    float best = Distance(s.from, ClosestOnTriangle(s.from, t));
    if (s.from == s.to)
        return best;
    if (const auto share = Pierce(s.from, s.to - s.from, t); share && *share >= 0 && *share <= 1)
        return 0;
    best = std::min(best, Distance(s.to, ClosestOnTriangle(s.to, t)));
    for (int i = 0; i < 3; ++i)
        best = std::min(best, DistanceBetween(s, Segment{t[i], t[(i + 1) % 3]}));
    return best;
}

// Looks for an axis on which the two cast separate shadows: the box's three, their nine cross
// products with the triangle's edges, and the triangle's normal. In the box's frame its own shadow
// is simply -reach to reach.
bool BoxOverlapsTriangle(const Solid& box, const Triangle& world)
{
    const Triangle t{box.ToLocal(world[0]), box.ToLocal(world[1]), box.ToLocal(world[2])};
    const auto separates = [&](Vec3 axis) {
        // The axis need not be a unit vector, so the tolerance is scaled by its length. For a box
        // of half size 1 the reach along x is 0.9999, and a triangle that begins at x = 1 only
        // touches. An edge parallel to a box axis gives an axis of almost no length, which must
        // not separate anything.
        const float length = Length(axis), reach = Dot(box.extent, Abs(axis)) - tolerance * length;
        const auto [low, high] = std::minmax({Dot(t[0], axis), Dot(t[1], axis), Dot(t[2], axis)});
        return length > 1e-6f && (low > reach || high < -reach);
    };
    for (const Vec3& axis : axes) {
        if (separates(axis))
            return false;
        for (int i = 0; i < 3; ++i)
            if (separates(Cross(axis, t[(i + 1) % 3] - t[i])))
                return false;
    }
    return !separates(NormalOf(t));
}

/// The stretch of a ray that lies inside a box.
struct Passage {
    float enter = -infinity, leave = infinity;
    Vec3 normal; ///< Of the face where it enters.
};

// Narrows the stretch down by one pair of faces at a time. From x = -3 towards +x, a box from -1
// to 1 gives enter 2, leave 4 and a normal towards -x. `enter` is negative if the ray starts
// inside, which callers must handle.
std::optional<Passage> PassThrough(const Bounds& box, Vec3 origin, Vec3 direction)
{
    Passage passage;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces never crosses them: it is outside for good, or they do
        // not limit it.
        if (std::abs(direction[axis]) < 1e-9f) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis])
                return {};
            continue;
        }
        const float toMin = (box.min[axis] - origin[axis]) / direction[axis];
        const float toMax = (box.max[axis] - origin[axis]) / direction[axis];
        if (std::min(toMin, toMax) > passage.enter) {
            passage.enter = std::min(toMin, toMax);
            passage.normal = axes[axis] * (direction[axis] > 0 ? -1 : 1);
        }
        passage.leave = std::min(passage.leave, std::max(toMin, toMax));
    }
    return passage.enter <= passage.leave ? std::optional(passage) : std::nullopt;
}

/// Moves a point along the ray until it is `gap` away from a convex shape, of which `closest` gives the nearest point.
/// Each round goes up to the plane that touches the shape there, so it can never overshoot.
template <class Closest>
std::optional<SurfaceHit> Approach(const Ray& ray, float gap, float length, Closest closest)
{
    constexpr int maxRounds = 32;
    float travelled = 0;
    for (int round = 0; round < maxRounds && travelled <= length; ++round) {
        const Vec3 at = ray.At(travelled), nearest = closest(at);
        const float distance = Distance(at, nearest), room = distance - gap;
        // At distance 0 there is no direction to take a normal from. Only the first round can tell
        // that the sphere began too deep; in later ones a slightly negative room is a rounding
        // error.
        if (distance == 0 || (round == 0 && room < -tolerance))
            return {};
        const Vec3 normal = (at - nearest) / distance;
        const float closing = -Dot(normal, ray.direction);
        // Moving along or away from the touching plane, the ray can't get closer to a convex shape
        // behind it.
        if (closing < 1e-5f)
            return {};
        if (room < tolerance * (1 + travelled * 0.01f))
            return SurfaceHit{travelled, nearest, normal};
        // With 4 left to go and the ray closing in at half its speed, the next step is 4 / 0.5 =
        // 8.
        travelled += room / closing;
    }
    return {};
}

// Into the mesh's own unscaled coordinates. Needs a scale without zeros, which Solid::Exists
// checks.
Vec3 IntoMesh(const Solid& solid, Vec3 world) { return solid.ToLocal(world) / solid.extent; }

Triangle MeshTriangle(const Solid& solid, int number)
{
    const auto corner = [&](int i) { return solid.ToWorld(solid.mesh->Corner(number, i) * solid.extent); };
    return {corner(0), corner(1), corner(2)};
}

std::optional<SurfaceHit> CastRayAtMesh(const Solid& solid, const Ray& ray, float from, float to)
{
    std::optional<SurfaceHit> best;
    solid.mesh->VisitAlong(IntoMesh(solid, ray.At(from)), IntoMesh(solid, ray.At(to)), [&](int number) {
        const Triangle triangle = MeshTriangle(solid, number);
        const auto distance = Pierce(ray.origin, ray.direction, triangle);
        // Distances count from the ray's origin, not from `from`. A hit beyond `to` is left to the
        // next stretch, because nearer triangles there may not have been visited yet.
        if (!distance || *distance < rayStartGap || *distance > (best ? best->distance : to))
            return;
        const Vec3 normal = NormalOf(triangle), point = ray.At(*distance);
        const float facing = Dot(normal, ray.direction) > 0 ? -1 : 1;
        best = {*distance, point, normal * (facing / Length(normal)), solid.mesh->UvAt(number, IntoMesh(solid, point))};
    });
    return best;
}

std::optional<SurfaceHit> CastSphereAtMesh(const Solid& solid, const Ray& ray, float radius, float from, float to)
{
    Bounds swept{ray.At(from), ray.At(from)};
    swept.Include(ray.At(to));
    std::optional<SurfaceHit> best;
    solid.VisitTriangles(Grown(swept, radius), [&](const Triangle& triangle) {
        const auto closest = [&](Vec3 point) { return ClosestOnTriangle(point, triangle); };
        if (const auto hit = Approach(ray, radius, best ? best->distance : to, closest))
            best = hit;
    });
    return best;
}

/// Goes stretch by stretch, since the tree hands out every triangle near the way and not only the first.
std::optional<SurfaceHit> CastAtMesh(const Solid& solid, const Ray& ray, float radius, float length)
{
    const auto passage = PassThrough(Grown(solid.WorldBounds(), radius + 0.1f), ray.origin, ray.direction);
    if (!passage)
        return {};
    // A sphere's stretch is searched as an upright box around its path, which swells quickly on a
    // diagonal, so its stretches are shorter. A point cast of 100 is searched from 0 to 64 and
    // then from 64 to 100; the first stretch with a hit ends it, as later ones lie further on.
    const float stretch = radius > 0 ? 8 : 64, end = std::min(passage->leave, length);
    for (float from = std::max(passage->enter, 0.f); from < end; from += stretch) {
        const float to = std::min(from + stretch, end);
        const auto hit =
            radius > 0 ? CastSphereAtMesh(solid, ray, radius, from, to) : CastRayAtMesh(solid, ray, from, to);
        if (hit)
            return hit;
    }
    return {};
}

} // namespace

bool Solid::Exists() const
{
    // One sum tests two numbers: if either is infinite or NaN, so is the sum.
    const bool finite = IsFinite(center) && IsFinite(extent) && std::isfinite(radius + rotation.w);
    return finite && (kind != Kind::Mesh || (mesh && mesh->Shape() && extent.x * extent.y * extent.z != 0));
}

Solid Solid::EnclosingBox() const
{
    // The segment runs along y, so a capsule with half length 0.5 and radius 0.3 gets half sizes
    // 0.3, 0.8 and 0.3.
    if (kind != Kind::Mesh)
        return Box(center, extent + radius, rotation);
    const Bounds local = mesh ? mesh->LocalBounds() : Bounds();
    return Box(ToWorld(local.Center() * extent), Abs(local.Size() * extent) / 2, rotation);
}

Bounds Solid::WorldBounds() const
{
    if (kind == Kind::Mesh)
        return EnclosingBox().WorldBounds();
    Vec3 reach(radius);
    for (int axis = 0; axis < 3; ++axis)
        reach += Abs(rotation * axes[axis]) * extent[axis];
    return {center - reach, center + reach};
}

bool Solid::HasShapeOf(const Solid& other) const
{
    return kind == other.kind && mesh == other.mesh && Distance(extent, other.extent) < tolerance
        && std::abs(radius - other.radius) < tolerance;
}

void Solid::VisitTriangles(const Bounds& region, const std::function<void(const Triangle&)>& visit) const
{
    if (kind == Kind::Mesh) {
        const Bounds turned = Box(ToLocal(region.Center()), region.Size() / 2, rotation.Inverse()).WorldBounds();
        // Dividing by a negative scale swaps the ends: 2 to 4 at scale -2 becomes -1 to -2.
        // Including both corners puts them in order again.
        Bounds local{turned.min / extent, turned.min / extent};
        local.Include(turned.max / extent);
        mesh->VisitNear(Grown(local, tolerance), [&](int number) { visit(MeshTriangle(*this, number)); });
        return;
    }
    const Vec3 half = extent + radius;
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 u = rotation * (axes[(axis + 1) % 3] * half), v = rotation * (axes[(axis + 2) % 3] * half);
        for (const float side : {-1.f, 1.f}) {
            // The region is ignored here and all twelve triangles are visited. Opposite sides are
            // wound alike, so a caller can't tell the outside from the order of the corners.
            const Vec3 middle = ToWorld(axes[axis] * half * side);
            visit({middle - u - v, middle + u - v, middle + u + v});
            visit({middle - u - v, middle + u + v, middle - u + v});
        }
    }
}

bool Solid::Overlaps(const Solid& other) const
{
    // After this the first solid is never the more complex one, so a round or box is tested
    // against its own kind or a later one.
    if (kind > other.kind)
        return other.Overlaps(*this);
    // Two meshes are compared only roughly: the box around this one against the triangles of the
    // other.
    if (kind == Kind::Mesh)
        return EnclosingBox().Overlaps(other);
    if (other.kind == Kind::Round)
        return DistanceBetween(CoreOf(*this), CoreOf(other)) < radius + other.radius - tolerance;
    // A solid wholly inside a box may touch none of its faces, so the triangles alone would miss
    // it. A mesh gets no such test and counts as a hollow surface.
    if (other.kind == Kind::Box && Bounds{-other.extent, other.extent}.Contains(other.ToLocal(center)))
        return true;

    const Segment core = CoreOf(*this);
    bool found = false;
    other.VisitTriangles(WorldBounds(), [&](const Triangle& triangle) {
        if (!found)
            found = kind == Kind::Box ? BoxOverlapsTriangle(*this, triangle)
                                      : DistanceBetween(core, triangle) < radius - tolerance;
    });
    return found;
}

std::optional<SurfaceHit> Solid::Cast(const Ray& ray, float sphereRadius, float length) const
{
    if (kind == Kind::Mesh)
        return CastAtMesh(*this, ray, sphereRadius, length);
    if (kind == Kind::Round) {
        const Segment core = CoreOf(*this);
        const auto closest = [&](Vec3 point) { return ClosestOnSegment(point, core.from, core.to); };
        auto hit = Approach(ray, radius + sphereRadius, length, closest);
        // Approach returns the nearest point on the core; the surface lies one radius further out.
        // Against radius 2, a sphere of 0.5 stops 2.5 from the core, and the point is 2 from it.
        if (hit)
            hit->point += hit->normal * radius;
        return hit;
    }
    if (sphereRadius > 0)
        return Approach(ray, sphereRadius, length, [&](Vec3 point) { return ClosestInBox(*this, point); });

    const auto passage = PassThrough({-extent, extent}, ToLocal(ray.origin), rotation.Inverse() * ray.direction);
    // A negative `enter` means that the ray starts inside the box or has it behind.
    if (!passage || passage->enter < 0 || passage->enter > length)
        return {};
    return SurfaceHit{passage->enter, ray.At(passage->enter), rotation * passage->normal};
}
