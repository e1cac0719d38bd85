/*
 * Draws flat batches in the order given, one draw call for each. The corners of all batches are
 * first joined into one upload, and each batch then draws its own stretch of it. Both loops must
 * therefore count corners in the same way.
 */
#include "platform/render/gpu/flat_pass.h"

#include <glm/gtc/matrix_transform.hpp>

namespace gpu {
namespace {

constexpr const char* vertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 corner;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 uv;
out vec4 tint;

void main()
{
    uv = corner;
    tint = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

constexpr const char* texturedShader = R"(
uniform highp sampler2D picture;
in vec2 uv;
in vec4 tint;
out vec4 result;

void main()
{
    result = texture(picture, uv) * tint;
}
)";

constexpr const char* plainShader = R"(
in vec4 tint;
out vec4 result;

void main()
{
    result = tint;
}
)";

void SetClip(const std::optional<PixelRect>& clip, Vec2 scale)
{
    SetEnabled(GL_SCISSOR_TEST, clip.has_value());
    if (clip) {
        // A clip of 10, 20, 100, 50 at a scale of 0.5 becomes 5, 10, 50, 25. Negative sizes are
        // raised to 0, as OpenGL rejects them.
        const glm::ivec4 box(glm::round(Vec4(clip->x, clip->y, clip->width, clip->height) * Vec4(scale, scale)));
        glScissor(box.x, box.y, std::max(box.z, 0), std::max(box.w, 0));
    }
}

} // namespace

FlatPass::FlatPass() : textured(vertexShader, texturedShader), plain(vertexShader, plainShader) {}

void FlatPass::Draw(
    std::span<const FlatBatch> batches, const Mat4& viewProjection, const Surface& surface, Vec2 pixelScale)
{
    corners.clear();
    for (const FlatBatch& batch : batches) {
        corners.insert(corners.end(), batch.quads.begin(), batch.quads.end());
        // Cuts off an incomplete quad, so 7 corners become 4 and the next batch starts on a whole
        // quad.
        corners.resize(corners.size() / 4 * 4);
    }
    if (corners.empty()) {
        return;
    }
    stream.Upload(corners);

    const Vec2 size = Vec2(surface.width, surface.height) / pixelScale;
    // Maps 0 to size onto -1 to 1: at a width of 800, x = 400 lands on 0. Scaling z by 0 drops it.
    const Mat4 fromPixels = glm::scale(glm::translate(Mat4(1), Vec3(-1, -1, 0)), Vec3(2.0f / size, 0));
    glDisable(GL_CULL_FACE);
    // Flats never hide each other by depth; their order alone decides.
    glDepthMask(GL_FALSE);
    std::size_t drawn = 0;
    for (const FlatBatch& batch : batches) {
        Program& program = batch.texture ? textured : plain;
        program.Use();
        program.Set("viewProjection", batch.space == FlatBatch::Space::World ? viewProjection : fromPixels);
        if (batch.texture) {
            Bind(*batch.texture);
        }
        SetBlend(batch.opaque ? Blend::Off : Blend::Alpha);
        SetEnabled(GL_DEPTH_TEST, batch.depthTest);
        SetClip(batch.clip, pixelScale);
        // Rounds down just as the upload did, or `drawn` would drift away from the corners.
        const std::size_t count = batch.quads.size() / 4 * 4;
        stream.Draw(drawn, count);
        drawn += count;
    }
    glDisable(GL_SCISSOR_TEST);
}

} // namespace gpu
