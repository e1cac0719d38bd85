#pragma once

#include "platform/render/content/blocks.h"

/// A map's triangles. Vertex::layer counts in BlockCatalog::tiles.
struct MapGeometry {
    enum Surface { Opaque, Cutout, Blended, SurfaceCount };
    /// A column of the map, small enough to be culled on its own.
    using Chunk = std::array<Geometry, SurfaceCount>;

    std::vector<Chunk> chunks;
    Chunk horizon;
    std::vector<Vec3> collisionVertices;
    std::vector<std::uint32_t> collisionIndices;
};

/// Merges equal neighbouring faces and bakes occlusion into their corners, on several threads.
MapGeometry MeshBlockGrid(const BlockGrid& grid);
