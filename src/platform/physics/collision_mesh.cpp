/*
 * Checks a list of triangles and builds one Bullet search tree over it, which serves both the box
 * and segment queries and the simulation's shape. The tree reads the mesh's own vectors instead of
 * copying them, so they must not change or be reallocated once it is built. A mesh without
 * triangles has no tree: queries then visit nothing.
 */
#include "platform/physics/collision_mesh.h"

#include "platform/physics/bullet_math.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <stdexcept>

namespace {

/// The compact form of the search tree has 21 bits for a triangle's number.
constexpr int maxCompactTriangles = 1 << 21;

// Holds only a reference to the function, so it must not outlive the query call that creates it.
struct TriangleVisitor final : btNodeOverlapCallback {
    explicit TriangleVisitor(const std::function<void(int)>& visit) : visit(visit) {}
    void processNode(int, int triangle) override { visit(triangle); }

    const std::function<void(int)>& visit;
};

} // namespace

struct CollisionMesh::Tree {
    explicit Tree(CollisionMesh& mesh)
        : triangles(mesh.TriangleCount(), reinterpret_cast<int*>(mesh.indices.data()), 3 * sizeof(int),
              static_cast<int>(mesh.vertices.size()), &mesh.vertices[0].x, sizeof(Vec3))
    {
        // Without known bounds the shape walks all triangles six times to find them.
        triangles.setPremadeAabb(ToBullet(mesh.bounds.min), ToBullet(mesh.bounds.max));
        shape = std::make_unique<btBvhTriangleMeshShape>(&triangles, mesh.TriangleCount() < maxCompactTriangles);
    }

    // Declared before the shape, which points to it: it is built first and destroyed last.
    btTriangleIndexVertexArray triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

CollisionMesh::CollisionMesh(std::vector<Vec3> points, std::vector<std::uint32_t> corners, std::vector<Vec2> pointUvs)
    : vertices(std::move(points)), indices(std::move(corners)), uvs(std::move(pointUvs))
{
    // The range check comes first, as it guards the read. Vertices that no triangle uses are not
    // checked.
    const auto isVertex = [&](std::uint32_t index) { return index < vertices.size() && IsFinite(vertices[index]); };
    if (indices.size() % 3 != 0 || !std::all_of(indices.begin(), indices.end(), isVertex))
        throw std::invalid_argument("a collision mesh needs three valid vertices for each triangle");
    if (!uvs.empty() && uvs.size() != vertices.size())
        throw std::invalid_argument("a collision mesh needs texture coordinates for all vertices or for none");
    // The code below reads the first triangle, and the tree takes the address of the first vertex.
    if (indices.empty())
        return;

    bounds = {Corner(0, 0), Corner(0, 0)};
    for (const std::uint32_t index : indices)
        bounds.Include(vertices[index]);
    // Comes last, since the tree takes over the finished bounds.
    tree = std::make_unique<Tree>(*this);
}

CollisionMesh::~CollisionMesh() = default;

Vec2 CollisionMesh::UvAt(int triangle, Vec3 point) const
{
    if (uvs.empty())
        return {};
    Vec2 sum;
    float area = 0;
    for (int corner = 0; corner < 3; ++corner) {
        const Vec3 next = Corner(triangle, (corner + 1) % 3), last = Corner(triangle, (corner + 2) % 3);
        // Each corner weighs as much as the area opposite it. Halfway between corners 0 and 1 the
        // weights are equal for these two and 0 for corner 2. The length is twice the area, but
        // the final division cancels that.
        const float oppositeArea = Length(Cross(next - point, last - point));
        sum += uvs[indices[triangle * 3 + corner]] * oppositeArea;
        area += oppositeArea;
    }
    // A triangle squeezed into a point or a line can have no area to divide by.
    return area > 0 ? sum / area : Vec2();
}

void CollisionMesh::VisitNear(const Bounds& box, const std::function<void(int)>& visit) const
{
    TriangleVisitor visitor(visit);
    if (tree && bounds.Intersects(box))
        tree->shape->getOptimizedBvh()->reportAabbOverlappingNodex(&visitor, ToBullet(box.min), ToBullet(box.max));
}

void CollisionMesh::VisitAlong(Vec3 from, Vec3 to, const std::function<void(int)>& visit) const
{
    TriangleVisitor visitor(visit);
    if (tree && from != to)
        tree->shape->getOptimizedBvh()->reportRayOverlappingNodex(&visitor, ToBullet(from), ToBullet(to));
}

btBvhTriangleMeshShape* CollisionMesh::Shape() const { return tree ? tree->shape.get() : nullptr; }
