#pragma once

#include "platform/render/flat.h"
#include "platform/render/gpu/objects.h"

namespace gpu {

/// Draws batches of 2D triangles.
class FlatPass {
public:
    FlatPass();

    /// `pixelScale` is the surface's pixels for each pixel that the batches speak of.
    void Draw(std::span<const FlatBatch> batches, const Mat4& viewProjection, const Surface& surface, Vec2 pixelScale);

private:
    Program textured;
    Program plain;
    QuadStream stream;
    std::vector<FlatVertex> corners;
};

} // namespace gpu
