/*
 * Gathers the triangles and round shapes near an upright character, then answers how high its
 * floor and ceiling are and how far walls push it sideways. Add has to come before the queries,
 * which only read the two lists; as nothing empties these, an object describes one gathering.
 * Heights are solved along y, while walls are flattened to the ground plan, where the `y` of a
 * Vec2 holds the world's z. Both sides share the slope limit: it decides which faces can carry or
 * cover the character.
 */
#include "platform/physics/surroundings.h"

#include <algorithm>

namespace {

/// A push under this is a rounding error.
constexpr float leastPush = 1e-4f;
constexpr int maxPushes = 8;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// A convex outline; a triangle cut at two heights has at most five corners.
struct Outline {
    std::array<Vec3, 6> corners;
    int count = 0;

    /// The part above `height` for a side of 1, or below it for -1.
    Outline Cut(float height, float side) const
    {
        Outline kept;
        // One round can add two corners, so starting from four may fill all six places; stopping
        // at five keeps the array from overflowing.
        for (int i = 0; i < count && kept.count < 5; ++i) {
            const Vec3 from = corners[i], to = corners[(i + 1) % count];
            const float fromBeyond = (from.y - height) * side, toBeyond = (to.y - height) * side;
            if (fromBeyond > 0)
                kept.corners[kept.count++] = from;
            // The edge crosses the height here. From y = 2 to y = -2 at height 0.5, the values are
            // 1.5 and -2.5, so the share is 1.5 / 4 = 0.375, which is y = 0.5.
            if ((fromBeyond > 0) != (toBeyond > 0))
                kept.corners[kept.count++] = Lerp(from, to, fromBeyond / (fromBeyond - toBeyond));
        }
        return kept;
    }

    /// In the ground plan.
    Vec2 NearestOnEdge(Vec2 at) const
    {
        // Needs at least one corner, so callers must rule out an empty outline. A point inside
        // still gets a point on the edge, not itself.
        Vec2 best = Flat(corners[0]);
        for (int i = 0; i < count; ++i) {
            const Vec2 onEdge = ClosestOnSegment(at, Flat(corners[i]), Flat(corners[(i + 1) % count]));
            if (LengthSquared(onEdge - at) < LengthSquared(best - at))
                best = onEdge;
        }
        return best;
    }
};

Outline OutlineOf(const Triangle& t) { return {{t[0], t[1], t[2]}, 3}; }

bool IsNear(const Bounds& bounds, Vec2 at, float reach)
{
    return at.x >= bounds.min.x - reach && at.x <= bounds.max.x + reach && at.y >= bounds.min.z - reach
        && at.y <= bounds.max.z + reach;
}

/// The point of a triangle that is nearest in the ground plan. The triangle must not be upright.
Vec3 NearestInPlan(const Triangle& t, Vec3 normal, Vec2 at)
{
    const auto side = [&](int i) { return Cross(Flat(t[(i + 1) % 3] - t[i]), at - Flat(t[i])); };
    const auto [low, high] = std::minmax({side(0), side(1), side(2)});
    // Equal signs on all three sides mean inside, whichever way the triangle is wound. The result
    // then holds `at` unchanged, and PushFrom relies on that with an exact comparison.
    const Vec2 nearest = low >= 0 || high <= 0 ? at : OutlineOf(t).NearestOnEdge(at);
    // Solves the triangle's plane for the height, which is why an upright one, with normal.y at 0,
    // is not allowed.
    return {nearest.x, t[0].y - Dot(Flat(normal), nearest - Flat(t[0])) / normal.y, nearest.y};
}

/// The move that takes `at` to `clearance` from `obstacle`; zero when it is further away already.
Vec2 PushAway(Vec2 at, Vec2 obstacle, float clearance, Vec2 fallbackDirection)
{
    const float distance = Distance(at, obstacle);
    if (distance >= clearance)
        return {};
    return (distance > 1e-5f ? (at - obstacle) / distance : fallbackDirection) * (clearance - distance);
}

} // namespace

// The feet are a little narrower than the body, so that the top of a wall that it brushes is not a floor.
Surroundings::Surroundings(float radius, float slopeLimit)
    : radius(radius), footRadius(radius * 0.95f), minNormalY(std::cos(Radians(Clamp(slopeLimit, 1, 85))))
{
}

void Surroundings::Add(const Solid& solid, const Bounds& region, Collider& collider, bool mobile)
{
    if (solid.kind == Solid::Kind::Round) {
        const Vec3 a = solid.ToWorld(-solid.extent), b = solid.ToWorld(solid.extent);
        // Sorted by height, since the floor and wall tests take `top` to be the upper end.
        rounds.push_back({a.y < b.y ? a : b, a.y < b.y ? b : a, solid.radius, &collider, mobile});
        return;
    }
    solid.VisitTriangles(region, [&](const Triangle& t) {
        Bounds bounds{t[0], t[0]};
        bounds.Include(t[1]);
        bounds.Include(t[2]);
        const Vec3 across = ::Cross(t[1] - t[0], t[2] - t[0]);
        const float area = Length(across);
        if (area < 1e-8f || !bounds.Intersects(region))
            return;
        // Dividing by a negative area turns the normal upwards, so the underside of a slab gets
        // the same normal as its top. Ceiling depends on this when it asks for walkable faces.
        const Vec3 normal = across / (across.y < 0 ? -area : area);
        faces.push_back({t, normal, bounds, &collider, normal.y >= minNormalY, mobile});
    });
}

std::optional<Surroundings::Level> Surroundings::HighestFace(Vec2 at, float reach, float limit, bool fixedOnly) const
{
    std::optional<Level> best;
    float bestDistance = infinity;
    for (const Face& face : faces) {
        if (!face.walkable || (fixedOnly && face.mobile) || face.bounds.min.y > limit
            || !IsNear(face.bounds, at, reach))
            continue;
        const Vec3 nearest = NearestInPlan(face.corners, face.normal, at);
        const float distance = Distance(Flat(nearest), at);
        if (distance > reach || nearest.y > limit)
            continue;
        // Of two floors at one height, the one under the centre carries the character.
        const float rise = best ? nearest.y - best->height : infinity;
        // A clearly higher floor wins; within the rounding error, the nearer one does.
        if (rise > leastPush || (rise > -leastPush && distance < bestDistance)) {
            best = {nearest.y, face.collider, face.normal.y < 0.999f};
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<Surroundings::Level> Surroundings::FloorAtCenter(Vec2 at, float limit) const
{
    // The small reach keeps rounding at the seam between two triangles from looking like a hole.
    // Round shapes are not considered here.
    return HighestFace(at, leastPush, limit, true);
}

std::optional<Surroundings::Level> Surroundings::Floor(Vec2 at, float limit) const
{
    std::optional<Level> best = HighestFace(at, footRadius, limit, false);
    for (const Round& round : rounds) {
        const Vec2 onCore = ClosestOnSegment(at, Flat(round.top), Flat(round.bottom));
        const float aside = std::max(Distance(at, onCore) - footRadius, 0.f);
        // How far the surface rises above the core where the rim of the feet meets it. With radius
        // 1 and the rim 0.6 from the core, that is 0.8. Divided by the radius it is also the
        // normal's y, so the next test is the same slope limit as for faces.
        const float crest = std::sqrt(std::max(round.radius * round.radius - aside * aside, 0.f));
        const float height = round.top.y + crest;
        if (crest > round.radius * minNormalY && height <= limit && (!best || height > best->height))
            best = {height, round.collider, true};
    }
    return best;
}

float Surroundings::Ceiling(Vec2 at, float limit) const
{
    float lowest = infinity;
    for (const Face& face : faces) {
        if (!face.walkable || face.bounds.max.y < limit || !IsNear(face.bounds, at, footRadius))
            continue;
        const Vec3 nearest = NearestInPlan(face.corners, face.normal, at);
        if (nearest.y >= limit && Distance(Flat(nearest), at) <= footRadius)
            lowest = std::min(lowest, nearest.y);
    }
    return lowest;
}

// The first pass heeds all walls and the second only fixed ones, so that those have the last word.
// Each push may lead into another wall, hence the repetition.
float Surroundings::PushOut(Vec2& at, Band band) const
{
    const Vec2 start = at;
    for (const bool withMobile : {true, false}) {
        for (int i = 0; i < maxPushes; ++i) {
            const Vec2 push = DeepestPush(at, band, withMobile);
            if (Length(push) >= leastPush)
                at += push;
            else if (withMobile && Distance(at, start) < radius * 0.6f)
                return 0;
            else
                break;
        }
        // Short of the radius, the centre is still on its own side of every fixed wall.
        if (withMobile)
            at = start + ClampLength(at - start, radius * 0.45f);
    }
    return Length(DeepestPush(at, band, true));
}

// Takes the largest push rather than the sum, because two triangles of one flat wall push alike
// and would move the character twice as far.
Vec2 Surroundings::DeepestPush(Vec2 at, Band band, bool withMobile) const
{
    Vec2 deepest;
    const auto consider = [&](const auto& walls) {
        for (const auto& wall : walls) {
            const Vec2 push = withMobile || !wall.mobile ? PushFrom(wall, at, band) : Vec2();
            if (LengthSquared(push) > LengthSquared(deepest))
                deepest = push;
        }
    };
    consider(faces);
    consider(rounds);
    return deepest;
}

Vec2 Surroundings::PushFrom(const Face& face, Vec2 at, Band band) const
{
    if (face.bounds.max.y <= band.low || face.bounds.min.y >= band.high || !IsNear(face.bounds, at, radius))
        return {};
    if (face.walkable) {
        // The ramp underfoot is no wall, however high it gets further on.
        const Vec3 nearest = NearestInPlan(face.corners, face.normal, at);
        if (nearest.y <= band.low || (Flat(nearest) == at && nearest.y < band.high))
            return {};
    }
    // Only the part between knees and crown may push. Cutting can leave nothing, even if the
    // face's bounds reach into the band.
    const Outline inBand = OutlineOf(face.corners).Cut(band.low, 1).Cut(band.high, -1);
    return inBand.count ? PushAway(at, inBand.NearestOnEdge(at), radius, Normalized(Flat(face.normal))) : Vec2();
}

Vec2 Surroundings::PushFrom(const Round& round, Vec2 at, Band band) const
{
    // The height between the core and the band, 0 if they overlap. A sphere of radius 1 whose
    // centre is 0.6 below the band reaches into it with a circle of radius 0.8. Leaving at the
    // radius also keeps the root below from going negative.
    const float gap = std::max({band.low - round.top.y, round.bottom.y - band.high, 0.f});
    if (gap >= round.radius)
        return {};
    const auto coreAt = [&](float height, float shareWhenLevel) {
        const float rise = round.top.y - round.bottom.y;
        return Flat(
            Lerp(round.bottom, round.top, rise > leastPush ? (height - round.bottom.y) / rise : shareWhenLevel));
    };
    const Vec2 onCore = ClosestOnSegment(at, coreAt(band.low, 0), coreAt(band.high, 1));
    return PushAway(at, onCore, radius + std::sqrt(round.radius * round.radius - gap * gap), {1, 0});
}
