/*
 * Turns a camera's projection into six planes, then uses them to decide which parts of meshes to
 * draw, while a draw list gathers what the renderers offer. Each item carries a box in world
 * space, so it can be tested against those planes without looking at the mesh again. Bones and
 * loose corners go into arrays shared by the whole list, and items point into them by index.
 */
#include "platform/render/draw_list.h"

#include <glm/geometric.hpp>

namespace {

// glm indexes by column first, so a row has to be picked from all four columns.
Vec4 Row(const Mat4& matrix, int row) { return {matrix[0][row], matrix[1][row], matrix[2][row], matrix[3][row]}; }

} // namespace

Frustum::Frustum(const Mat4& viewProjection)
{
    // A visible point has -w <= x <= w, and likewise for y and z, so every plane gives zero or
    // more inside. The planes are not normalised; only the sign counts.
    for (int axis = 0; axis < 3; axis++) {
        planes[axis * 2] = Row(viewProjection, 3) + Row(viewProjection, axis);
        planes[axis * 2 + 1] = Row(viewProjection, 3) - Row(viewProjection, axis);
    }
}

bool Frustum::Touches(const Extent& box) const
{
    for (const Vec4& plane : planes) {
        // This is the corner furthest along the plane's normal. If even that one lies behind, the
        // whole box does.
        const Vec3 innermost{plane.x > 0 ? box.max.x : box.min.x, plane.y > 0 ? box.max.y : box.min.y,
            plane.z > 0 ? box.max.z : box.min.z};
        if (glm::dot(Vec3(plane), innermost) + plane.w < 0) {
            return false;
        }
    }
    return true;
}

void PickRanges(const Mesh& mesh, const Frustum& frustum, const Vec3* eye, std::vector<IndexRange>& ranges)
{
    // How far behind a piece's planes the eye must be, so that rounding never hides a face that shows edge-on.
    constexpr float facingMargin = 0.01f;
    constexpr std::size_t drawnThrough = 24 * 3;
    ranges.clear();
    if (mesh.Pieces().empty()) {
        ranges.push_back({0, mesh.Indices().size()});
        return;
    }
    for (const MeshPiece& piece : mesh.Pieces()) {
        // With side 1 and reach 5, an eye at 4 skips the piece, while one at 4.995 keeps it. A
        // negative axis means no single facing.
        const bool away = eye && piece.axis >= 0 && piece.side * (*eye)[piece.axis] < piece.reach - facingMargin;
        if (away || !frustum.Touches(piece.extent)) {
            continue;
        }
        // After a range of 0 to 30, a piece that starts at 90 leaves a gap of 60, within 72, so
        // the range grows over it.
        if (!ranges.empty() && piece.first - (ranges.back().first + ranges.back().count) <= drawnThrough) {
            ranges.back().count = piece.first + piece.count - ranges.back().first;
        } else {
            ranges.push_back({piece.first, piece.count});
        }
    }
}

void DrawList::Clear()
{
    items.clear();
    corners.clear();
    boneRows.clear();
}

void DrawList::AddMesh(const Renderer& renderer, Mesh& mesh, const Material& material, const Mat4& toWorld)
{
    if (mesh.TriangleCount() > 0) {
        items.push_back({&renderer, &material, &mesh, toWorld, mesh.GetExtent().Moved(toWorld)});
    }
}

void DrawList::AddMesh(const Renderer& renderer, Mesh& mesh, const Material& material, std::span<const Mat4> bones)
{
    const Extent extent = mesh.PosedExtent(bones);
    if (mesh.TriangleCount() == 0 || extent.Empty()) {
        return;
    }
    // Must come before the rows are appended, as the present size of boneRows is the item's first
    // row.
    items.push_back({&renderer, &material, &mesh, Mat4(1), extent, boneRows.size(), bones.size() * 3});
    for (const Mat4& bone : bones) {
        boneRows.insert(boneRows.end(), {Row(bone, 0), Row(bone, 1), Row(bone, 2)});
    }
}

void DrawList::AddQuads(const Renderer& renderer, const Material& material, std::size_t firstCorner)
{
    Extent extent;
    for (std::size_t i = firstCorner; i < corners.size(); i++) {
        extent.Include(corners[i].position);
    }
    if (!extent.Empty()) {
        items.push_back({&renderer, &material, nullptr, Mat4(1), extent, firstCorner, corners.size() - firstCorner});
    }
}
