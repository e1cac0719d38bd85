#include "platform/render/gpu/shadow_pass.h"

#include "platform/render/material.h"
#include "platform/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>

namespace gpu {
namespace {

constexpr float depthReach = 200; ///< Metres towards and away from the light.
constexpr std::size_t mostPatches = 48;

template <class T>
std::uint64_t Digest(const T& value)
{
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(&value), sizeof value});
}

bool CastsShadow(const DrawItem& item)
{
    return item.mesh && item.renderer->castShadows && !item.material->IsTransparent();
}

} // namespace

void ShadowPass::Aim(const View& view, int side, float reach)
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
    viewProjection = glm::orthoLH_NO(centre.x - reach, centre.x + reach, centre.y - reach, centre.y + reach,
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

void ShadowPass::Draw(View& view, const DrawList& list, SurfacePass& surfaces, int side, float reach)
{
    Aim(view, side, reach);
    const Frustum frustum(viewProjection);
    std::vector<const DrawItem*> still;
    std::vector<const DrawItem*> moving;
    std::uint64_t digest = Digest(viewProjection) + side;
    for (const DrawItem& item : list.items) {
        if (!CastsShadow(item) || !frustum.Touches(item.extent)) {
            continue;
        }
        const bool isScenery = item.renderer->scenery && item.count == 0;
        (isScenery ? still : moving).push_back(&item);
        if (isScenery) {
            digest += Digest(Digest(item.toWorld) ^ item.mesh->Revision());
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthRangef(0, 1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 4);
    const bool sceneryChanged = std::exchange(sceneryDigest, digest) != digest;
    if (sceneryChanged) {
        scenery.Resize(side, side).Bind();
        glClear(GL_DEPTH_BUFFER_BIT);
        surfaces.DrawDepth(viewProjection, list, still);
    }
    if (sceneryChanged || patches.size() > mostPatches) {
        patches = {{0, 0, side, side}};
    }

    map.Resize(side, side).Bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scenery.GetSurface().framebuffer);
    for (const PixelRect& patch : patches) {
        Mend(patch);
    }
    patches.clear();
    for (const DrawItem* item : moving) {
        patches.push_back(PatchOf(item->extent));
    }
    surfaces.DrawDepth(viewProjection, list, moving);
    glDisable(GL_POLYGON_OFFSET_FILL);

    map.BindDepth(1);
    view.shadows = true;
    view.toShadowMap = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f)) * viewProjection;
    view.shadowTexel = 2 * reach / static_cast<float>(side);
}

} // namespace gpu
