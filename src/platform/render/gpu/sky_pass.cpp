/*
 * Draws clouds, a dome of colour and additive lights around the camera with one program, whose
 * `layer` uniform picks a branch of the vertex shader. Colours are worked out at the corners and
 * merely interpolated between them. Draw expects the solid world to be in the depth buffer
 * already, within 0 to worldDepthRange; the clouds go behind that range and the dome and lights at
 * depth 1, however near they are in units. The clouds are rebuilt when the cover changes, while
 * the other meshes are made once. Uniforms and GL state carry over between the draws, so their
 * order matters.
 */
#include "platform/render/gpu/sky_pass.h"

#include "platform/render/material.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace gpu {
namespace {

constexpr int cloudCells = 44; ///< Each way; the field repeats after that. One cell is one unit.
constexpr float cloudHeight = 3.6f;
constexpr float cloudThickness = 0.42f;
constexpr float cloudSpeed = 0.035f; ///< Cells a second.

enum class Layer { Dome, Clouds, Lights };

// A thicker atmosphere lowers the exponent and lets the horizon's colour climb: at thickness 1, a
// height of 0.5 is 1 - 0.5^1.5, about 0.65, of the way to the zenith. The corners of a cloud's
// face share one `cell`, so a face wraps whole instead of stretching across the sky. The haze is
// full at 20.5 of the field's 22 units, which hides the jump where cells wrap.
constexpr const char* vertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 cell;
layout(location = 2) in vec4 color;

uniform mat4 viewProjection;
uniform mat4 turn;
uniform int layer;
uniform vec3 zenith;
uniform vec3 horizon;
uniform float thickness;
uniform vec3 towardSun;
uniform vec3 sunColor;
uniform vec3 tint;
uniform vec2 driftAndPeriod;
out vec3 shade;

vec3 Sky(vec3 direction)
{
    float height = max(direction.y - 0.02, 0.0);
    vec3 sky = mix(horizon, zenith, 1.0 - pow(1.0 - height, 1.5 / thickness));
    float nearSun = pow(max(dot(direction, towardSun), 0.0), 6.0) * min(height * 6.0, 1.0);
    return mix(sky, sunColor, 0.3 * nearSun);
}

void main()
{
    vec3 point = (turn * vec4(position, 1.0)).xyz;
    if (layer == 0) {
        shade = Sky(normalize(point));
    } else if (layer == 1) {
        float radius = driftAndPeriod.y / 2.0;
        point.xz += vec2(mod(cell.x + driftAndPeriod.x, driftAndPeriod.y), cell.y) - radius;
        float haze = smoothstep(0.2 * radius, radius - 1.5, length(point.xz));
        shade = mix(color.rgb * tint, Sky(normalize(point)), 0.08 + 0.92 * haze);
    } else {
        shade = color.rgb * tint * clamp(normalize(point).y * 10.0, 0.0, 1.0);
    }
    gl_Position = viewProjection * vec4(point, 1.0);
}
)";

constexpr const char* fragmentShader = R"(
in vec3 shade;
out vec4 result;

void main()
{
    result = vec4(shade, 1.0);
}
)";

/// A fixed random number from 0 to 1 for each pair.
float Hash(int x, int y)
{
    // Unsigned overflow wraps by definition, so a pair gives the same value on each run. The
    // result can be exactly 1, which code that makes an index of it must allow for.
    std::uint32_t bits = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    bits = (bits ^ (bits >> 13)) * 1274126177u;
    return static_cast<float>((bits ^ (bits >> 16)) & 0xffff) / 65535.0f;
}

Vec3 OnSphere(float turn, float elevation)
{
    return {std::cos(elevation) * std::sin(turn), std::sin(elevation), std::cos(elevation) * std::cos(turn)};
}

Mesh MakeDome()
{
    constexpr int segments = 24;
    // Rings crowd near the horizon, where the colour changes fastest. One band will do from
    // straight down to 1 degree up, since the shader's height stays 0 there: the sine of 1 degree
    // is 0.017, less than the 0.02 taken off.
    constexpr std::array rings{-90.0f, 1.0f, 4.0f, 8.0f, 13.0f, 19.0f, 26.0f, 35.0f, 46.0f, 59.0f, 74.0f, 90.0f};
    const auto at = [&](int segment, std::size_t ring) {
        const float turn = glm::two_pi<float>() * static_cast<float>(segment % segments) / segments;
        return Vertex{.position = OnSphere(turn, glm::radians(rings[ring])) * 10.0f};
    };
    Mesh dome;
    for (std::size_t ring = 0; ring + 1 < rings.size(); ring++) {
        for (int i = 0; i < segments; i++) {
            dome.AddQuad({at(i, ring), at(i, ring + 1), at(i + 1, ring + 1), at(i + 1, ring)});
        }
    }
    return dome;
}

/// Which cells hold cloud: overlapping slabs, dropped until they cover their share.
std::vector<bool> CloudCells(float cover)
{
    std::vector<bool> filled(cloudCells * cloudCells);
    // A cover of 0.5 asks for 774.4 of the 1936 cells, so slabs fall until at least 775 are
    // filled. The cap leaves over a quarter of the field open, which spares the loop a long hunt
    // for the last free cells.
    const float wanted = std::clamp(cover, 0.0f, 0.9f) * 0.8f * cloudCells * cloudCells;
    int count = 0;
    for (int slab = 0; static_cast<float>(count) < wanted; slab++) {
        const auto pick = [&](int cloud, int what, int range) { return static_cast<int>(Hash(cloud, what) * range); };
        // Three slabs in a row start from the same corner with small shifts of their own, so they
        // overlap into one ragged cloud.
        const int left = pick(slab / 3, 1, cloudCells) + pick(slab, 2, 3);
        const int front = pick(slab / 3, 3, cloudCells) + pick(slab, 4, 3);
        for (int z = front; z <= front + pick(slab, 5, 2); z++) {
            for (int x = left; x <= left + 1 + pick(slab, 6, 2); x++) {
                // Slabs can run past the edge, and a hash of 1 picks cell 44 itself; the remainder
                // brings both round to the other side.
                const int cell = z % cloudCells * cloudCells + x % cloudCells;
                count += !filled[cell];
                filled[cell] = true;
            }
        }
    }
    return filled;
}

/// Corners are relative to their cell, which the texture coordinate names, so that the shader can wrap whole cells.
Mesh MakeClouds(float cover)
{
    const std::vector<bool> filled = CloudCells(cover);
    const auto isCloud = [&](int x, int z) {
        return filled[(z + cloudCells) % cloudCells * cloudCells + (x + cloudCells) % cloudCells];
    };
    Mesh cube;
    cube.AddBox({0, cloudHeight, 0}, {1, cloudThickness, 1});

    Mesh clouds;
    for (int cell = 0; cell < cloudCells * cloudCells; cell++) {
        const int x = cell % cloudCells;
        const int z = cell / cloudCells;
        for (std::size_t first = 0; filled[cell] && first < cube.Vertices().size(); first += 4) {
            const glm::ivec3 normal(cube.Vertices()[first].normal);
            // The sky's eye stays below the clouds, so tops cannot be seen, nor can sides between
            // two filled cells.
            if (normal.y > 0 || (normal.y == 0 && isCloud(x + normal.x, z + normal.z))) {
                continue;
            }
            std::array<Vertex, 4> face;
            std::copy_n(&cube.Vertices()[first], 4, face.begin());
            for (Vertex& corner : face) {
                corner.uv = Vec2(x, z);
                corner.color = normal.y < 0 ? Pixel{226, 236, 252} : normal.x ? Pixel{244, 248, 255} : Pixel{};
            }
            clouds.AddQuad(face);
        }
    }
    return clouds;
}

// With the eye at the origin lookAtLH is a pure rotation that takes `direction` to +z, so its
// transpose takes +z to `direction`. The other `up` near the vertical keeps the cross product from
// vanishing.
Mat4 Facing(const Vec3& direction)
{
    const Vec3 up = std::abs(direction.y) > 0.999f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    return glm::transpose(glm::lookAtLH(Vec3(0), direction, up));
}

/// A square ten units ahead.
Mesh Square(float radius, const Pixel& color)
{
    const auto at = [&](float x, float y) { return Vertex{.position = {x * radius, y * radius, 10}, .color = color}; };
    Mesh square;
    square.AddQuad({at(-1, -1), at(-1, 1), at(1, 1), at(1, -1)});
    return square;
}

Mesh MakeStars()
{
    Mesh stars;
    for (int i = 0; i < 420; i++) {
        const float brightness = 0.35f + 0.65f * Hash(i, 13) * Hash(i, 14);
        const Mesh star = Square(0.008f + 0.02f * brightness, ToPixel(Color{brightness, brightness, brightness, 1}));
        // The arcsine of an even number spreads the stars evenly over the upper half of the
        // sphere; an even elevation would crowd them at the zenith.
        stars.Append(star, Facing(OnSphere(Hash(i, 11) * glm::two_pi<float>(), std::asin(Hash(i, 12)))));
    }
    return stars;
}

Mesh MakeDisc()
{
    Mesh disc = Square(0.5f, Pixel{});
    disc.Append(Square(0.68f, {70, 58, 24}), Mat4(1));
    disc.Append(Square(0.92f, {34, 28, 12}), Mat4(1));
    return disc;
}

/// The sky keeps the camera's turn and lens but is always as far away.
Mat4 SkyViewProjection(const View& view, float aspect)
{
    const bool perspective = view.projection[3][3] == 0;
    // A perspective matrix holds 1 / tan(half the angle) at [1][1], so a 1 there gives back 90
    // degrees. An orthographic one has no angle, hence the fixed 60.
    const float fieldOfView = perspective ? 2 * std::atan(1 / view.projection[1][1]) : glm::radians(60.0f);
    return glm::perspectiveLH_NO(fieldOfView, aspect, 0.5f, 60.0f) * Mat4(glm::mat3(view.view));
}

} // namespace

SkyPass::SkyPass() : program(vertexShader, fragmentShader), dome(MakeDome()), stars(MakeStars()), disc(MakeDisc()) {}

void SkyPass::Draw(const View& view, const SkyStyle& style, const Vec3& starColor, float aspect)
{
    // The cover starts at -1, so the first call with a real cover builds the clouds. A style that
    // changes its cover each frame would rebuild them each frame.
    if (cloudCover != style.cloudCover) {
        cloudCover = style.cloudCover;
        clouds = MakeClouds(cloudCover);
    }
    const DirectLight& sun = view.lights[0];
    // A sun on the horizon, at y = 0, gives about 0.42; from y = 0.25 up it is full day.
    const float day = view.moonlit ? 0 : glm::smoothstep(-0.2f, 0.25f, sun.toward.y);
    const Vec3 dusk = glm::mix(Vec3(0.14f, 0.12f, 0.2f), Vec3(1), day);
    const Vec3 horizon = view.fog ? view.fogColor : Rgb(style.horizon) * dusk;

    program.Use();
    program.Set("viewProjection", SkyViewProjection(view, aspect));
    // The last DrawLights may have left the disc's turn in the program, and the clouds, dome and
    // stars need none.
    program.Set("turn", Mat4(1));
    program.Set("zenith", Rgb(style.zenith) * dusk);
    program.Set("horizon", horizon);
    program.Set("thickness", std::clamp(style.atmosphereThickness, 0.05f, 5.0f));
    // Shortening the vector dims the glow by the sixth power: at a day of 0.5, a sixty-fourth is
    // left.
    program.Set("towardSun", style.sunSize > 0 ? sun.toward * day : Vec3(0));
    program.Set("sunColor", glm::min(sun.color + horizon * 0.6f, 1.0f));
    SetBlend(Blend::Off);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CW);

    if (clouds.TriangleCount() > 0) {
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        // The clouds write depth, which sorts them among themselves and keeps the dome and the
        // lights from covering them.
        glDepthRangef(worldDepthRange, 1);
        program.Set("layer", static_cast<int>(Layer::Clouds));
        program.Set("tint", Rgb(style.cloud) * glm::mix(Vec3(0.17f, 0.2f, 0.32f), Vec3(1), day));
        program.Set("driftAndPeriod", Vec2(view.seconds * cloudSpeed, cloudCells));
        gpu::Draw(clouds);
    }

    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDepthRangef(1, 1);
    program.Set("layer", static_cast<int>(Layer::Dome));
    gpu::Draw(dome);
    DrawLights(view, style, starColor);
    // Only the depth range is put back. Depth writes stay off and blending stays additive, so a
    // later pass has to set both for itself.
    glDepthRangef(0, worldDepthRange);
}

void SkyPass::DrawLights(const View& view, const SkyStyle& style, const Vec3& starColor)
{
    SetBlend(Blend::Add);
    program.Set("layer", static_cast<int>(Layer::Lights));
    if (starColor != Vec3(0)) {
        program.Set("tint", starColor);
        gpu::Draw(stars);
    }
    if (style.sunSize > 0) {
        const float size = style.sunSize * (view.moonlit ? 0.7f : 1);
        // The scale acts before the turn and leaves z alone, so the disc grows in its own plane
        // and stays ten units away.
        program.Set("turn", glm::scale(Facing(view.lights[0].toward), Vec3(size, size, 1)));
        program.Set("tint", view.moonlit ? Vec3(0.6f, 0.72f, 1) : Vec3(1, 0.9f, 0.35f));
        gpu::Draw(disc);
    }
}

} // namespace gpu
