#pragma once

#include "platform/render/matrix.h"
#include "platform/render/mesh.h"

#include <array>
#include <span>
#include <vector>

class Renderer;
struct Material;

/// The six sides of what a projection shows.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// May answer true for a box just outside a corner.
    bool Touches(const Extent& box) const;

private:
    std::array<Vec4, 6> planes;
};

/// The ranges of a mesh's indices to draw, in their order, leaving out those of its pieces (Mesh::CutIntoPieces) that
/// lie outside `frustum` and, given an `eye`, those that face away from it; both in the mesh's own space. Short gaps
/// are drawn through, as a draw call costs more than a few hidden triangles. The whole mesh when it has no pieces.
void PickRanges(const Mesh& mesh, const Frustum& frustum, const Vec3* eye, std::vector<IndexRange>& ranges);

/// One mesh or one run of loose quads, with all that drawing it takes.
struct DrawItem {
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    Mesh* mesh = nullptr; ///< Null for loose quads.
    Mat4 toWorld{1};
    Extent extent; ///< In the world.
    std::size_t first = 0; ///< With `count`: a range of DrawList::boneRows, or of DrawList::corners for loose quads.
    std::size_t count = 0;
    float distance = 0; ///< From the camera; the sort key.
};

/// What the renderers offer one camera in one frame.
struct DrawList {
    void Clear();
    void AddMesh(const Renderer& renderer, Mesh& mesh, const Material& material, const Mat4& toWorld);
    /// `bones` holds the world matrix of every bone of the mesh; a zero matrix hides its vertices.
    void AddMesh(const Renderer& renderer, Mesh& mesh, const Material& material, std::span<const Mat4> bones);
    /// Takes what was appended to `corners` from `firstCorner` on: four to a quad, in world space. Quads of one
    /// material share a draw call. They cast no shadows.
    void AddQuads(const Renderer& renderer, const Material& material, std::size_t firstCorner);

    /// The camera, for things that turn towards it.
    Vec3 eye{0};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};

    std::vector<DrawItem> items;
    std::vector<Vertex> corners;
    std::vector<Vec4> boneRows; ///< Three rows of a world matrix for each bone.
};
