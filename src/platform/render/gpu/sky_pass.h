#pragma once

#include "platform/render/gpu/objects.h"
#include "platform/render/gpu/view.h"
#include "platform/render/mesh.h"

struct SkyStyle;

namespace gpu {

/// Fills what the solid world has left with clouds, the sky's gradient, the stars and the sun or moon.
class SkyPass {
public:
    SkyPass();

    /// `starColor` is black for no stars.
    void Draw(const View& view, const SkyStyle& style, const Vec3& starColor, float aspect);

private:
    void DrawLights(const View& view, const SkyStyle& style, const Vec3& starColor);

    Program program;
    Mesh dome;
    Mesh clouds;
    Mesh stars;
    Mesh disc;
    float cloudCover = -1;
};

} // namespace gpu
