/*
 * Draws the finished world picture onto the screen with full-surface triangles. When bloom or
 * depth of field is on, the picture is first shrunk to a quarter of its width and height and
 * blurred across, then down; the result ends in `small`, which the compose shader mixes with the
 * sharp picture. Programs are compiled at first use and kept. Depth testing, culling and blending
 * are left off afterwards.
 */
#include "platform/render/gpu/post_pass.h"

#include "platform/render/camera.h"

#include <algorithm>

namespace gpu {
namespace {

// Vertices 0, 1 and 2 get uv (0,0), (2,0) and (0,2), so the triangle reaches from -1 to 3 and uv
// runs from 0 to 1 across the visible part.
constexpr const char* vertexShader = R"(
out vec2 uv;

void main()
{
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// `picture` is never set, so it keeps the GLSL default of unit 0, where callers must bind their
// source.
constexpr const char* common = R"(
uniform highp sampler2D picture;
in vec2 uv;
out vec4 result;
)";

// Alpha carries how much a pixel blooms.
constexpr const char* shrinkShader = R"(
uniform vec2 stride;
uniform float threshold;

void main()
{
    vec3 color = (texture(picture, uv + stride).rgb + texture(picture, uv - stride).rgb) * 0.5;
    float brightness = dot(color, vec3(0.45, 0.45, 0.1));
    result = vec4(color, clamp((brightness - threshold) / (1.001 - threshold), 0.0, 1.0));
}
)";

// The weights add up to 1, so repeated passes keep the brightness; alpha is spread along with the
// colour.
constexpr const char* blurShader = R"(
uniform vec2 stride;

void main()
{
    result = texture(picture, uv) * 0.34 + (texture(picture, uv + stride) + texture(picture, uv - stride)) * 0.33;
}
)";

constexpr const char* composeShader = R"(
uniform highp sampler2D blurred;
uniform highp sampler2D depth;
uniform float bloom;
uniform vec2 defocus;

void main()
{
    vec3 color = texture(picture, uv).rgb;
#if defined(BLOOM) || defined(DEPTH_OF_FIELD)
    vec4 soft = texture(blurred, uv);
#endif
#ifdef DEPTH_OF_FIELD
    color = mix(color, soft.rgb, clamp(abs(texture(depth, uv).r * defocus.x + defocus.y) - 0.25, 0.0, 1.0));
#endif
#ifdef BLOOM
    color += soft.rgb * (soft.a * bloom) * (1.0 - 0.6 * color);
#endif
    result = vec4(color, 1.0);
}
)";

// `defines` and `body` count only while the slot is empty, so a slot must get the same ones on
// every call.
Program& Use(std::optional<Program>& program, const std::string& defines, const char* body)
{
    if (!program) {
        program.emplace(vertexShader, defines + common + body);
    }
    program->Use();
    return *program;
}

/// A lens blurs in proportion to |1 / focus - 1 / distance|, and stored depth is linear in 1 / distance: so the blur
/// is |depth * x + y|.
Vec2 Defocus(const View& view, const PostEffects& effects)
{
    const float lens = std::max(effects.focalLength, 0.0f) / 50;
    const float strength = 0.55f * lens * lens;
    // Depth 0 gives 1 / nearClip and worldDepthRange gives 1 / farClip. With focal length 50 and
    // focus at 10, a pixel at distance 1 gets 0.55 * (1 - 0.1) = 0.495, which the shader turns
    // into a blend of 0.245.
    const float slope = (1 / view.farClip - 1 / view.nearClip) / worldDepthRange;
    return Vec2(slope, 1 / view.nearClip - 1 / std::max(effects.focusDistance, view.nearClip)) * strength;
}

} // namespace

void PostPass::Blur(const Target& world, float bloomThreshold)
{
    const Surface& source = world.GetSurface();
    const int width = std::max(source.width / 4, 1);
    const int height = std::max(source.height / 4, 1);
    halfBlurred.Resize(width, height);
    small.Resize(width, height).Bind();
    Program& shrinking = Use(shrink, "", shrinkShader);
    shrinking.Set("stride", 1.0f / Vec2(source.width, source.height));
    shrinking.Set("threshold", std::clamp(bloomThreshold, 0.0f, 1.0f));
    world.BindColor(0, GL_LINEAR);
    DrawScreenTriangle();

    Program& blurring = Use(blur, "", blurShader);
    const auto pass = [&](const Target& from, const Target& to, const Vec2& direction) {
        to.GetSurface().Bind();
        from.BindColor(0, GL_LINEAR);
        blurring.Set("stride", direction * 1.4f / Vec2(width, height));
        DrawScreenTriangle();
    };
    // A texture can't be read while it is drawn into, hence two targets.
    pass(small, halfBlurred, {1, 0});
    pass(halfBlurred, small, {0, 1});
}

void PostPass::Draw(const Target& world, const View& view, const PostEffects* effects, const Surface& screen)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(Blend::Off);
    const bool bloom = effects && effects->bloom;
    const bool depthOfField = effects && effects->depthOfField;
    if (bloom || depthOfField) {
        Blur(world, effects->bloomThreshold);
    }

    const std::string defines =
        std::string(bloom ? "#define BLOOM\n" : "") + (depthOfField ? "#define DEPTH_OF_FIELD\n" : "");
    // Bloom alone is 1, depth of field alone 2, both 3; 0 is a plain copy.
    Program& program = Use(compose[bloom + 2 * depthOfField], defines, composeShader);
    if (bloom || depthOfField) {
        program.Set("blurred", 2);
        program.Set("depth", 3);
        program.Set("bloom", effects->bloomIntensity);
        program.Set("defocus", Defocus(view, *effects));
        small.BindColor(2, GL_LINEAR);
        world.BindDepth(3);
    }
    // Blur leaves its own target bound, so the screen must be bound after it.
    screen.Bind();
    world.BindColor(0, world.GetSurface().width == screen.width ? GL_NEAREST : GL_LINEAR);
    DrawScreenTriangle();
}

} // namespace gpu
