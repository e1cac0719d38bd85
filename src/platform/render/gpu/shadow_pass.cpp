#include "platform/render/gpu/shadow_pass.h"

#include "platform/render/material.h"
#include "platform/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace gpu {
namespace {

constexpr float depthReach = 200; ///< Metres towards and away from the light.
constexpr std::size_t mostPatches = 48;
/// The scenery's triangles that one frame draws while its shadows are drawn anew, and the most frames that it takes.
/// The software rasteriser turns a triangle into depth in a fixed time, so this bounds what a turn adds to a frame.
constexpr int trianglesPerFrame = 15000;
constexpr int mostSteps = 8;

template <class T>
std::uint64_t Digest(const T& value)
{
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(&value), sizeof value});
}

bool CastsShadow(const DrawItem& item)
{
    return item.mesh && item.renderer->castShadows && !item.material->IsTransparent();
}

bool IsScenery(const DrawItem& item) { return item.renderer->scenery && item.count == 0; }

/// The scenery that casts shadows within `viewProjection`, in an order that stays from frame to frame.
std::vector<const DrawItem*> SceneryIn(const DrawList& list, const Mat4& viewProjection)
{
    const Frustum frustum(viewProjection);
    std::vector<const DrawItem*> still;
    for (const DrawItem& item : list.items) {
        if (CastsShadow(item) && IsScenery(item) && frustum.Touches(item.extent)) {
            still.push_back(&item);
        }
    }
    std::ranges::stable_sort(still, std::less<>(), [](const DrawItem* item) { return item->mesh; });
    return still;
}

} // namespace

Mat4 ShadowPass::Aim(const View& view, int side, float reach)
{
    const Vec3 wanted = view.eye + view.forward * (reach * 0.45f);
    if (!(glm::distance(wanted, middle) < reach * 0.3f)) {
        middle = wanted;
    }
    const Vec3 shine = -view.lights[0].toward;
    const Mat4 turn = glm::lookAtLH(Vec3(0), shine, std::abs(shine.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));

    // Moving by whole texels keeps the edges of shadows still.
    const float texel = 2 * reach / static_cast<float>(side);
    const Vec3 centre = glm::round(Vec3(turn * Vec4(middle, 1)) / texel) * texel;
    return glm::orthoLH_NO(centre.x - reach, centre.x + reach, centre.y - reach, centre.y + reach,
               centre.z - depthReach, centre.z + depthReach)
        * turn;
}

PixelRect ShadowPass::PatchOf(const Extent& extent) const
{
    const int side = map.GetSurface().width;
    const Extent seen = extent.Moved(viewProjection);
    const auto toPixels = [&](const Vec3& point) {
        return glm::ivec2((glm::clamp(Vec2(point), -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(side));
    };
    const glm::ivec2 low = toPixels(seen.min) - 1;
    const glm::ivec2 size = toPixels(seen.max) + 2 - low;
    return Intersection({low.x, low.y, size.x, size.y}, {0, 0, side, side});
}

void ShadowPass::Mend(const PixelRect& patch) const
{
    const int right = patch.x + patch.width;
    const int top = patch.y + patch.height;
    glBlitFramebuffer(patch.x, patch.y, right, top, patch.x, patch.y, right, top, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void ShadowPass::StartScenery(const Mat4& wanted, std::span<const DrawItem* const> still, AnyRef light, int side)
{
    std::uint64_t digest = Digest(wanted) + side;
    int triangles = 0;
    for (const DrawItem* item : still) {
        digest += Digest(Digest(item->toWorld) ^ item->mesh->Revision());
        triangles += item->mesh->TriangleCount();
    }
    // A scenery being drawn is finished first, unless its light has gone.
    if (steps > 0 ? nextLight == light : sceneryDigest == digest) {
        return;
    }
    sceneryDigest = digest;
    nextViewProjection = wanted;
    nextLight = light;
    step = 0;
    // Until a map of this light and size is shown, there is nothing to show in the meantime. Both maps take the new
    // size at once, so that what they hold does not depend on which of them was drawn last.
    if (shownLight == light && sceneries[shown].GetSurface().width == side) {
        steps = std::clamp((triangles + trianglesPerFrame - 1) / trianglesPerFrame, 1, mostSteps);
    } else {
        steps = 1;
        sceneries[shown].Resize(side, side);
    }
}

void ShadowPass::BuildScenery(const DrawList& list, SurfacePass& surfaces, int side)
{
    sceneries[1 - shown].Resize(side, side).Bind();
    if (step == 0) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Each item goes to the frame in whose share of the triangles it begins.
    const std::vector<const DrawItem*> still = SceneryIn(list, nextViewProjection);
    std::int64_t total = 0;
    for (const DrawItem* item : still) {
        total += item->mesh->TriangleCount();
    }
    std::vector<const DrawItem*> share;
    std::int64_t before = 0;
    for (const DrawItem* item : still) {
        if (before * steps / std::max<std::int64_t>(total, 1) == step) {
            share.push_back(item);
        }
        before += item->mesh->TriangleCount();
    }
    surfaces.DrawDepth(nextViewProjection, list, share);

    if (++step == steps) {
        steps = 0;
        shown = 1 - shown;
        viewProjection = nextViewProjection;
        shownLight = nextLight;
        patches = {{0, 0, side, side}};
    }
}

void ShadowPass::Draw(
    View& view, const DrawList& list, SurfacePass& surfaces, const Tracked& light, int side, float reach)
{
    const Mat4 wanted = Aim(view, side, reach);
    StartScenery(wanted, SceneryIn(list, wanted), &light, side);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthRangef(0, 1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 4);
    if (steps > 0) {
        BuildScenery(list, surfaces, side);
    }
    if (patches.size() > mostPatches) {
        patches = {{0, 0, side, side}};
    }

    map.Resize(side, side).Bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneries[shown].GetSurface().framebuffer);
    for (const PixelRect& patch : patches) {
        Mend(patch);
    }
    patches.clear();
    const Frustum frustum(viewProjection);
    std::vector<const DrawItem*> moving;
    for (const DrawItem& item : list.items) {
        if (CastsShadow(item) && !IsScenery(item) && frustum.Touches(item.extent)) {
            moving.push_back(&item);
            patches.push_back(PatchOf(item.extent));
        }
    }
    surfaces.DrawDepth(viewProjection, list, moving);
    glDisable(GL_POLYGON_OFFSET_FILL);

    map.BindDepth(1);
    view.shadows = true;
    view.toShadowMap = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f)) * viewProjection;
    view.shadowTexel = 2 * reach / static_cast<float>(side);
}

} // namespace gpu
