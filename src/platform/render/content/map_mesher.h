#pragma once

#include "platform/render/content/blocks.h"

/// A map's triangles. Vertex::layer counts in BlockCatalog::tiles.
struct MapGeometry {
    enum Surface { Opaque, Cutout, Blended, SurfaceCount };
    /// A column of the map, small enough to be culled on its own.
    using Chunk = std::array<Geometry, SurfaceCount>;

    std::vector<Chunk> chunks;
    /// The same columns with fewer triangles, for far away: level l has cubes of 2^(l + 1) blocks in place of single
    /// blocks, and walls on its columns' sides that hide any seam with a neighbour of another level. Empty for a map
    /// that is not large.
    std::vector<std::vector<Chunk>> farChunks;
    Chunk horizon;
    std::vector<Vec3> collisionVertices;
    std::vector<std::uint32_t> collisionIndices;
};

/// Merges equal neighbouring faces and bakes occlusion into their corners, on several threads. A large map gets
/// `farLevels` levels of far detail.
MapGeometry MeshBlockGrid(const BlockGrid& grid, int farLevels = 0);

/// What a still picture of the whole map needs: the columns and the horizon, without far detail or collision. With a
/// `factor` above 1 the columns come from a grid coarsened by it, as far detail does.
MapGeometry MeshForPicture(const BlockGrid& grid, int factor);

/// A grid with a cube of `factor` blocks in place of each block: solid, of its highest solid block's type, when any of
/// its blocks is, else liquid when any is. So it never lies below the original. Thin blocks and plants are left out.
BlockGrid CoarsenBlockGrid(const BlockGrid& grid, int factor);
