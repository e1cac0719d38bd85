/*
 * Builds triangle meshes from raw arrays, quads, boxes and other meshes, and makes the few named
 * shapes out of these. Each way of adding geometry checks or converts it, stores it and ends in
 * `Absorb`, which grows the box of each bone, drops the pieces and gives the mesh a new revision.
 * `CutIntoPieces` therefore has to run after the last change. The extents are put together from
 * the bones' boxes and need no walk over the vertices.
 */
#include "platform/render/mesh.h"

#include <glm/ext/matrix_float3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <atomic>
#include <map>
#include <stdexcept>

namespace {

constexpr int segments = 24;
/// The triangles in a piece: enough to make culling it worth its while, few enough to leave out much.
constexpr std::size_t mostPieceTriangles = 32;
/// Fewer triangles facing one way among others go into a piece of mixed ones.
constexpr std::size_t leastFacingPiece = 8;

/// Clockwise from the bottom left corner, as seen from the front.
constexpr std::array<Vec2, 4> quadCorners{Vec2{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};

// The normal must be a unit vector along an axis, as `size` is applied per axis.
std::array<Vertex, 4> Face(Vec3 center, Vec3 size, Vec3 normal, const Vertex& style)
{
    // For a normal along y, `Axis::up` would be parallel to it and the cross product zero.
    const Vec3 up = normal.y == 0 ? Axis::up : Axis::forward;
    const Vec3 right = Cross(normal, up);
    std::array<Vertex, 4> face{style, style, style, style};
    for (std::size_t i = 0; i < face.size(); ++i) {
        const Vec2 uv = quadCorners[i];
        face[i].position = center + (normal / 2 + right * (uv.x - 0.5f) + up * (uv.y - 0.5f)) * size;
        face[i].normal = normal;
        face[i].uv = uv;
    }
    return face;
}

Mesh Sheet(Vec3 normal)
{
    Mesh sheet;
    // `Face` moves the quad half a size along the normal; starting from `-normal / 2` brings it
    // back through the origin.
    sheet.AddQuad(Face(-normal / 2, Vec3(1), normal, {}));
    return sheet;
}

/// A point of an outline that is spun about the y axis: x is the distance from that axis.
struct OutlinePoint {
    Vec2 position, normal;
};

/// The outline runs from the bottom to the top.
void Spin(Mesh& mesh, const std::vector<OutlinePoint>& outline)
{
    const auto at = [&](int segment, const OutlinePoint& point) {
        // The last segment ends at u = 1 and not at 0, so the texture does not run backwards over
        // the seam.
        const float u = static_cast<float>(segment) / segments;
        const Vec3 outward{std::cos(u * 2 * pi), 0, std::sin(u * 2 * pi)};
        return Vertex{outward * point.position.x + Axis::up * point.position.y,
            outward * point.normal.x + Axis::up * point.normal.y, {u, point.position.y + 0.5f}};
    };
    // Adding on the left keeps an empty outline from wrapping round to a huge count.
    for (std::size_t row = 0; row + 1 < outline.size(); ++row) {
        const OutlinePoint &low = outline[row], &high = outline[row + 1];
        for (int i = 0; i < segments; ++i)
            mesh.AddQuad({at(i, low), at(i, high), at(i + 1, high), at(i + 1, low)});
    }
}

std::map<std::string, std::shared_ptr<Mesh>, std::less<>> MakeShapes()
{
    Mesh cube, sphere, tube;
    cube.AddBox(Vec3(0), Vec3(1));

    std::vector<OutlinePoint> arc;
    // 13 points make 12 rows of 24 quads. At the poles one edge of each quad shrinks to a point.
    for (int degrees = -90; degrees <= 90; degrees += 15) {
        const Vec2 normal{std::cos(Radians(degrees)), std::sin(Radians(degrees))};
        arc.push_back({normal / 2, normal});
    }
    Spin(sphere, arc);

    Spin(tube, {{{0.5f, -0.5f}, {1, 0}}, {{0.5f, 0.5f}, {1, 0}}});
    // Copied before the caps are added, so the tube stays open.
    Mesh cylinder = tube;
    // The bottom cap runs outwards from the axis and the top one back in to it. That order makes
    // their triangles face down and up; reversed, they would face into the cylinder.
    Spin(cylinder, {{{0, -0.5f}, {0, -1}}, {{0.5f, -0.5f}, {0, -1}}});
    Spin(cylinder, {{{0.5f, 0.5f}, {0, 1}}, {{0, 0.5f}, {0, 1}}});

    const auto shared = [](const Mesh& mesh) { return std::make_shared<Mesh>(mesh); };
    return {{"cube", shared(cube)}, {"sphere", shared(sphere)}, {"tube", shared(tube)}, {"cylinder", shared(cylinder)},
        {"quad", shared(Sheet(-Axis::forward))}, {"plane", shared(Sheet(Axis::up))}};
}

void CheckBones(std::span<const Vertex> vertices)
{
    if (std::any_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.bone >= Mesh::maxBones; }))
        throw std::invalid_argument("a mesh has at most " + std::to_string(Mesh::maxBones) + " bones");
}

} // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
{
    Set(std::move(vertices), std::move(indices));
}

// Built at the first call and shared by all callers, so a change to a shape shows wherever it is
// used.
std::shared_ptr<Mesh> Mesh::Shape(std::string_view name)
{
    static const auto shapes = MakeShapes();
    const auto found = shapes.find(name);
    return found == shapes.end() ? nullptr : found->second;
}

void Mesh::Set(std::vector<Vertex> newVertices, std::vector<std::uint32_t> newIndices)
{
    // Everything is checked before the first assignment, so a mesh that is refused new data keeps
    // its old. Two empty arrays pass, which `Clear` relies on.
    const auto isMissing = [&](std::uint32_t index) { return index >= newVertices.size(); };
    if (newIndices.size() % 3 != 0 || std::any_of(newIndices.begin(), newIndices.end(), isMissing))
        throw std::invalid_argument("a mesh's indices must name its vertices, three to a triangle");
    CheckBones(newVertices);
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    // `Absorb` only ever grows the boxes, so the old ones must go first.
    boneExtents.clear();
    Absorb(0);
}

void Mesh::AddQuad(const std::array<Vertex, 4>& corners)
{
    CheckBones(corners);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Two triangles along the diagonal from corner 0 to corner 2, both wound as the corners are.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    Absorb(first);
}

void Mesh::AddBox(const Vec3& center, const Vec3& size, const Vertex& style)
{
    // The six faces share no vertices, 24 in all, so each keeps its own flat normal and the whole
    // texture.
    for (const Vec3& axis : {Axis::right, Axis::up, Axis::forward}) {
        AddQuad(Face(center, size, axis, style));
        AddQuad(Face(center, size, -axis, style));
    }
}

void Mesh::Append(const Mesh& other, const Mat4& transform)
{
    // The cofactors turn normals rightly under any scale, also a flat one.
    const glm::mat3 linear(transform);
    // A mirroring transform turns the winding round and makes the cofactors point the normals
    // inwards, so both are reversed below. With a scale of (-1, 1, 1), a normal along y comes out
    // of `turnNormal` as -y, and the factor -1 sets it right.
    const bool mirrored = glm::determinant(linear) < 0;
    const glm::mat3 turnNormal(Cross(linear[1], linear[2]), Cross(linear[2], linear[0]), Cross(linear[0], linear[1]));
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (Vertex vertex : other.vertices) {
        vertex.position = Vec3(transform * Vec4(vertex.position, 1));
        const Vec3 normal = turnNormal * vertex.normal;
        // The lower bound keeps a normal of length zero from dividing by zero.
        vertex.normal = normal / std::max(Length(normal), 1e-20f) * (mirrored ? -1 : 1);
        vertices.push_back(vertex);
    }
    const std::size_t count = other.indices.size();
    // Read from the back, 0 1 2 3 4 5 becomes 5 4 3 2 1 0: each triangle is turned round, and
    // their order too.
    for (std::size_t i = 0; i < count; ++i)
        indices.push_back(first + other.indices[mirrored ? count - 1 - i : i]);
    Absorb(first);
}

void Mesh::Clear() { Set({}, {}); }

// Pieces are stretches of neighbouring triangles; the indices are not reordered. A piece either
// faces one way along an axis or is mixed, with axis -1. A cube becomes one mixed piece: its third
// triangle faces another way than the first two, and 2 are fewer than 8, so the piece turns mixed
// and takes all 12.
void Mesh::CutIntoPieces()
{
    pieces.clear();
    MeshPiece* piece = nullptr;
    for (std::size_t first = 0; first < indices.size(); first += 3) {
        const std::array corners{vertices[indices[first]].position, vertices[indices[first + 1]].position,
            vertices[indices[first + 2]].position};
        MeshPiece own{first, 3};
        for (int axis = 0; axis < 3; ++axis) {
            const float normal = Cross(corners[1] - corners[0], corners[2] - corners[0])[axis];
            // The comparison is exact: a triangle that is only nearly flat across an axis does not
            // count. A normal of 0 means that it has no area and faces nowhere.
            if (corners[0][axis] == corners[1][axis] && corners[0][axis] == corners[2][axis] && normal != 0) {
                own.axis = axis;
                own.side = normal > 0 ? 1.f : -1.f;
                // Measured along the facing: a face at x = -0.5 that looks towards -x has side -1
                // and reach 0.5.
                own.reach = own.side * corners[0][axis];
                break;
            }
        }
        const bool sameFacing = piece && piece->axis == own.axis && piece->side == own.side;
        // Must come before the next test, which lets a mixed piece take a triangle of any facing
        // but closes one that faces a single way.
        if (piece && !sameFacing && piece->axis >= 0 && piece->count < leastFacingPiece * 3) {
            piece->axis = -1;
        }
        if (!piece || piece->count >= mostPieceTriangles * 3 || (!sameFacing && piece->axis >= 0)) {
            // The vector may move its elements as it grows, so the pointer is taken anew here.
            piece = &pieces.emplace_back(own);
        } else {
            piece->count += 3;
            // The smallest reach counts: an eye no farther out than that is behind all triangles
            // of a piece that faces one way.
            piece->reach = std::min(piece->reach, own.reach);
        }
        for (const Vec3& corner : corners) {
            piece->extent.Include(corner);
        }
    }
}

Extent Mesh::GetExtent() const
{
    Extent all;
    // Bones without vertices have empty boxes, which change nothing.
    for (const Extent& extent : boneExtents)
        all.Include(extent);
    return all;
}

Extent Mesh::PosedExtent(std::span<const Mat4> bones) const
{
    Extent all;
    for (std::size_t i = 0; i < std::min(bones.size(), boneExtents.size()); ++i) {
        // A pose has 1 in this place; a bone whose matrix holds 0 there is left out of the box.
        if (bones[i][3].w != 0)
            all.Include(boneExtents[i].Moved(bones[i]));
    }
    return all;
}

void Mesh::Absorb(std::size_t firstNewVertex)
{
    // Looks at the new vertices alone, so adding many quads one by one does not go over the whole
    // mesh each time.
    for (const Vertex& vertex : std::span(vertices).subspan(firstNewVertex)) {
        if (vertex.bone >= boneExtents.size())
            boneExtents.resize(vertex.bone + 1);
        boneExtents[vertex.bone].Include(vertex.position);
    }
    pieces.clear();
    // One counter for all meshes, so that two changes never get the same number, even in different
    // meshes or on different threads.
    static std::atomic<std::uint64_t> lastRevision;
    revision = ++lastRevision;
}
