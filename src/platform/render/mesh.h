#pragma once

#include "platform/render/matrix.h"
#include "platform/render/texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Pixel color{}; ///< Multiplies the texture: tint and baked occlusion.
    std::uint8_t layer = 0; ///< The tile, when the texture is Texture::Tiles.
    std::uint8_t bone = 0; ///< Index into MeshRenderer::bones; position and normal are in that bone's space.
    std::uint8_t glow = 0; ///< 255 ignores light and shadow: lamps, screens, lava.
};

/// A stretch of a mesh's indices.
struct IndexRange {
    std::size_t first = 0;
    std::size_t count = 0;
};

/// Consecutive triangles of a mesh that lie within `extent`. When `axis` is not -1 all of them face `side` (1 or -1)
/// along that axis, from planes that lie at least `reach` along it, as the sides of blocks do.
struct MeshPiece {
    std::size_t first = 0; ///< Of the indices.
    std::size_t count = 0;
    Extent extent;
    int axis = -1;
    float side = 0;
    float reach = 0;
};

/// Triangles in memory. The front of a triangle is the side from which its corners run clockwise, so its
/// normal is cross(b - a, c - a). Changes are uploaded when the mesh is next drawn.
class Mesh {
public:
    static constexpr int maxBones = 48;

    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    /// A shared mesh one unit across, centred on the origin: "cube", "sphere", "cylinder" (along y), "tube"
    /// (a cylinder without ends), "quad" (facing -z) or "plane" (facing up). Null for any other name.
    static std::shared_ptr<Mesh> Shape(std::string_view name);

    /// Throws std::invalid_argument for an index or bone out of range or an incomplete triangle.
    void Set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    /// Corners run clockwise as seen from the front; the quad is cut from the first to the third.
    void AddQuad(const std::array<Vertex, 4>& corners);
    /// Each face shows the whole texture. `style` gives the colour, layer, bone and glow.
    void AddBox(const Vec3& center, const Vec3& size, const Vertex& style = {});
    /// Adds the triangles of another mesh, moved by `transform`.
    void Append(const Mesh& other, const Mat4& transform);
    void Clear();

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    /// One more than the highest bone that a vertex names.
    int BoneCount() const { return static_cast<int>(boneExtents.size()); }
    /// Of the vertices as they are stored, bones aside.
    Extent GetExtent() const;
    /// Of the vertices when each is moved by its bone's matrix; bones with a zero matrix do not count.
    Extent PosedExtent(std::span<const Mat4> bones) const;
    /// Cuts the triangles, in their order, into pieces small enough to be culled on their own. Any change forgets
    /// them.
    void CutIntoPieces();
    /// Empty until the mesh has been cut.
    std::span<const MeshPiece> Pieces() const { return pieces; }

    /// Differs after every change, and between meshes of different content.
    std::uint64_t Revision() const { return revision; }

    std::string name;
    /// The picture that the texture coordinates were laid out for, drawn when the material has none.
    std::shared_ptr<Texture> texture;
    gpu::Slot slot;

private:
    void Absorb(std::size_t firstNewVertex);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Extent> boneExtents;
    std::vector<MeshPiece> pieces;
    std::uint64_t revision = 0;
};
