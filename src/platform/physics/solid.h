#pragma once

#include "platform/base/math.h"

#include <array>
#include <functional>
#include <optional>

class CollisionMesh;

using Triangle = std::array<Vec3, 3>;

/// Where a cast met a surface.
struct SurfaceHit {
    float distance = 0;
    Vec3 point, normal;
    Vec2 uv;
};

/// A collider's shape in the world, with exact tests on it.
struct Solid {
    /// A round solid is all points within `radius` of a segment along its y axis: a capsule or a sphere.
    enum class Kind { Round, Box, Mesh };

    static Solid Sphere(Vec3 center, float radius) { return {Kind::Round, center, {}, {}, radius}; }
    static Solid Box(Vec3 center, Vec3 halfSize, Quat rotation = {}) { return {Kind::Box, center, rotation, halfSize}; }

    /// False for a missing mesh, and for a pose or size that is not finite.
    bool Exists() const;
    Bounds WorldBounds() const;
    /// The smallest box along its own axes that holds it.
    Solid EnclosingBox() const;
    /// The same kind and size, wherever they lie.
    bool HasShapeOf(const Solid& other) const;

    Vec3 ToWorld(Vec3 local) const { return center + rotation * local; }
    Vec3 ToLocal(Vec3 world) const { return rotation.Inverse() * (world - center); }

    /// Visits at least the surface triangles that touch `region`. A round solid gives those of its enclosing box.
    void VisitTriangles(const Bounds& region, const std::function<void(const Triangle&)>& visit) const;
    /// Merely touching is not overlapping.
    bool Overlaps(const Solid& other) const;
    /// Moves a sphere along the ray, or with radius 0 a point. Misses a shape or triangle that it starts inside.
    std::optional<SurfaceHit> Cast(const Ray& ray, float sphereRadius, float length) const;

    Kind kind = Kind::Box;
    Vec3 center;
    Quat rotation;
    Vec3 extent; ///< A box's half size, half of a round solid's segment, or a mesh's scale.
    float radius = 0;
    const CollisionMesh* mesh = nullptr;
};

inline Bounds Grown(const Bounds& bounds, float margin) { return {bounds.min - margin, bounds.max + margin}; }
inline Vec3 Abs(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

/// For `Vec2` and `Vec3`.
template <class Vector>
Vector ClosestOnSegment(Vector point, Vector from, Vector to)
{
    const Vector along = to - from;
    const float lengthSquared = LengthSquared(along);
    return lengthSquared > 1e-12f ? from + along * Clamp01(Dot(point - from, along) / lengthSquared) : from;
}
