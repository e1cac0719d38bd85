#pragma once

#include "platform/render/gpu/surface_pass.h"

#include <cstdint>

namespace gpu {

/// The shadow map of the first light. Scenery is drawn into it only when the view has moved far or the scenery
/// or the light has changed; each frame just mends the patches that moving things left and draws those again.
class ShadowPass {
public:
    /// Brings the map up to date, binds it to texture unit 1 and switches shadows on in `view`.
    /// `side` is the map's size in pixels and `reach` the metres that it covers each way from its middle.
    void Draw(View& view, const DrawList& list, SurfacePass& surfaces, int side, float reach);

private:
    void Aim(const View& view, int side, float reach);
    void Mend(const PixelRect& patch) const;
    PixelRect PatchOf(const Extent& extent) const;

    Target scenery{Target::Holds::ShadowDepth};
    Target map{Target::Holds::ShadowDepth};
    Vec3 middle{1e30f};
    Mat4 viewProjection{1};
    std::uint64_t sceneryDigest = 0;
    std::vector<PixelRect> patches;
};

} // namespace gpu
