#pragma once

#include "platform/render/gpu/surface_pass.h"
#include "platform/scene/ref.h"

#include <array>
#include <cstdint>
#include <span>

namespace gpu {

/// The shadow map of the first light. Scenery is drawn into it only when the view has moved far or the scenery
/// or the light has changed; each frame just mends the patches that moving things left and draws those again.
/// A large scenery is drawn anew over a few frames into a second map while the first is still shown, so that
/// turning round costs no frame much more than the others. Another light's map, such as the last scene's, is
/// never shown meanwhile.
class ShadowPass {
public:
    /// Brings the map of `light` up to date, binds it to texture unit 1 and switches shadows on in `view`.
    /// `side` is the map's size in pixels and `reach` the metres that it covers each way from its middle.
    void Draw(View& view, const DrawList& list, SurfacePass& surfaces, const Tracked& light, int side, float reach);

private:
    /// The projection that the map should have now.
    Mat4 Aim(const View& view, int side, float reach);
    void Mend(const PixelRect& patch) const;
    PixelRect PatchOf(const Extent& extent) const;
    /// Starts drawing the scenery anew when it differs from what is shown or being drawn.
    void StartScenery(const Mat4& wanted, std::span<const DrawItem* const> still, AnyRef light, int side);
    /// Draws the next share of the scenery that is being drawn, and shows it once it is whole.
    void BuildScenery(const DrawList& list, SurfacePass& surfaces, int side);

    std::array<Target, 2> sceneries{Target(Target::Holds::ShadowDepth), Target(Target::Holds::ShadowDepth)};
    int shown = 0; ///< The scenery that `map` is mended from; the other is being drawn.
    Target map{Target::Holds::ShadowDepth};
    Vec3 middle{1e30f};
    Mat4 viewProjection{1}; ///< Of what is shown.
    Mat4 nextViewProjection{1}; ///< Of the scenery being drawn.
    AnyRef shownLight;
    AnyRef nextLight;
    std::uint64_t sceneryDigest = 0; ///< Of the scenery being drawn or, when none is, of the one shown.
    int step = 0;
    int steps = 0; ///< The frames over which the scenery is being drawn; 0 when it is not.
    std::vector<PixelRect> patches;
};

} // namespace gpu
