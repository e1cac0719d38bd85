#pragma once

#include "platform/base/math.h"

#include <functional>
#include <memory>
#include <vector>

class btBvhTriangleMeshShape;

/// Triangles with their search tree, which is built once: share it between colliders and between loads. Triangles are
/// solid from both sides, so their winding does not matter.
class CollisionMesh {
public:
    /// Three indices a triangle; `uvs` is empty or has one entry a vertex. Throws std::invalid_argument otherwise.
    CollisionMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices, std::vector<Vec2> uvs = {});
    ~CollisionMesh();

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// `corner` is 0, 1 or 2.
    Vec3 Corner(int triangle, int corner) const { return vertices[indices[triangle * 3 + corner]]; }
    /// The texture coordinate at a point of the triangle; zero when the mesh has none.
    Vec2 UvAt(int triangle, Vec3 point) const;
    const Bounds& LocalBounds() const { return bounds; }

    // Both visit at least the triangles that touch the box or the segment.
    void VisitNear(const Bounds& box, const std::function<void(int triangle)>& visit) const;
    void VisitAlong(Vec3 from, Vec3 to, const std::function<void(int triangle)>& visit) const;

    /// For the simulation. Null when there are no triangles.
    btBvhTriangleMeshShape* Shape() const;

private:
    struct Tree;

    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Vec2> uvs;
    Bounds bounds;
    std::unique_ptr<Tree> tree;
};
