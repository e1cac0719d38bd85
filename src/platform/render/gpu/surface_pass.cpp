/*
 * Orders the items of a view and draws them, each with a shader variant that holds just the
 * features it needs. Sort puts solids before see-through items; Draw keeps the order it is given,
 * and Apply picks the variant and sets the state of an item before its draw call. For a view with
 * a sight, Learn first draws triangle numbers to find what shows, and Upload keeps the resulting
 * index lists for later frames. DrawDepth goes through the same Apply for depth alone. `call` and
 * `ranges` are scratch state shared by these methods, so they cannot be interleaved.
 */
#include "platform/render/gpu/surface_pass.h"

#include "platform/render/material.h"
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace gpu {
namespace {

// A software rasteriser pays for every operation and every interpolated value of every pixel. So light is worked
// out at the corners, and each combination of features gets a shader that holds nothing else.
enum Feature : unsigned {
    Picture = 1 << 0,
    Tiles = 1 << 1,
    Bones = 1 << 2,
    Cutout = 1 << 3,
    Transparent = 1 << 4,
    Shadowed = 1 << 5,
    DepthOnly = 1 << 6,
    /// In place of the colour, which triangle gives the pixel.
    Ids = 1 << 7,
};

// Source pairs bit n of the features with name n, so this order must follow Feature.
constexpr std::array featureNames{
    "PICTURE", "TILES", "BONES", "CUTOUT", "TRANSPARENT", "SHADOWED", "DEPTH_ONLY", "IDS"};

// Both shaders get this block, with VARYING as `out` in one and `in` in the other, so the
// declarations cannot drift apart. A `flat` value comes from a triangle's last corner, which is
// how `lastCorner` names the triangle.
constexpr const char* interpolated = R"(
#if defined(PICTURE) || defined(TILES)
VARYING vec2 uv;
#endif
#ifdef TILES
flat VARYING float layer;
#endif
#ifdef IDS
flat VARYING highp uint lastCorner;
#endif
#ifndef DEPTH_ONLY
VARYING vec4 lightAndFog;
#endif
#ifdef TRANSPARENT
VARYING float opacity;
#endif
#ifdef SHADOWED
VARYING vec3 sunlight;
VARYING vec3 shadowPoint;
#endif
)";

// `rows` holds the top three rows of each matrix, so bone 5 uses rows 15 to 17, and a row vector
// times the mat3x4 is a dot product with each. A w of 0 keeps translation out of the normal.
// `sunlight` carries the share of the sun that a shadow may take: a strength of 0.7 leaves 0.3 of
// it in full shadow. The shadow point is moved 1.5 shadow texels along the normal, so that a
// surface does not shade itself.
constexpr const char* vertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 corner;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 normal;
layout(location = 4) in vec4 layerBoneGlow;

uniform mat4 viewProjection;
uniform vec4 uvTransform;
uniform vec4 materialColor;
uniform float unlit;
uniform vec4 fogPlane;
uniform vec3 ambient;
uniform vec3 towardSun;
uniform vec3 sunColor;
uniform vec3 towardFill;
uniform vec3 fillColor;
uniform mat4 toShadowMap;
uniform float shadowTexel;
uniform float shadowStrength;
uniform vec4 rows[ROWS];

void main()
{
#ifdef BONES
    int first = int(layerBoneGlow.y) * 3;
#else
    const int first = 0;
#endif
    mat3x4 toWorld = mat3x4(rows[first], rows[first + 1], rows[first + 2]);
    vec4 point = vec4(vec4(position, 1.0) * toWorld, 1.0);
    gl_Position = viewProjection * point;
#if defined(PICTURE) || defined(TILES)
    uv = corner * uvTransform.xy + uvTransform.zw;
#endif
#ifdef TILES
    layer = layerBoneGlow.x;
#endif
#ifdef IDS
    lastCorner = uint(gl_VertexID);
#endif

#ifndef DEPTH_ONLY
    vec3 n = vec4(normal, 0.0) * toWorld;
    n *= inversesqrt(max(dot(n, n), 1e-20));
    vec4 base = color * materialColor;
    float glow = max(unlit, layerBoneGlow.z / 255.0);

    // The sky lights tops most, and the ground throws a little warmth back. The two wall directions differ, so
    // that the edges of blocks show in the shade too.
    vec3 sky = ambient * (mix(vec3(0.80, 0.72, 0.62), vec3(1.06), n.y * 0.5 + 0.5) + 0.07 * (n.z * n.z - n.x * n.x));
    vec3 shade = sky + fillColor * max(dot(n, towardFill), 0.0);
    float facing = dot(n, towardSun);
    vec3 sun = sunColor * (sqrt(max(facing, 0.0)) * 0.6 + max(facing, 0.0) * 0.4);
    // Strong lights saturate instead of bleaching the textures.
    sun = min(sun, max(vec3(1.25) - shade, 0.0)) * (1.0 - glow) * base.rgb;
    shade = mix(shade, vec3(1.0), glow) * base.rgb;
#ifdef SHADOWED
    sunlight = sun * shadowStrength;
    sun -= sunlight;
    shadowPoint = (toShadowMap * vec4(point.xyz + n * shadowTexel * 1.5, 1.0)).xyz;
#endif
    lightAndFog = vec4(shade + sun, dot(fogPlane, point));
#ifdef TRANSPARENT
    opacity = base.a;
#endif
#endif
}
)";

// `beyondMap` is 0 up to 0.4375 from the map's middle and 1 at its edge (0.5 * 16 - 7), so shadows
// fade out near the border and everything outside is lit. With IDS a pixel holds the item's number
// above the corner's, split into four bytes that a target of 8 bits a channel keeps exactly; Learn
// joins them again. The cutout test comes first, so holes stay open there too.
constexpr const char* fragmentShader = R"(
#ifdef TILES
uniform highp sampler2DArray picture;
#else
uniform highp sampler2D picture;
#endif
uniform highp sampler2DShadow shadowMap;
uniform vec3 emission;
uniform vec3 fogColor;
uniform vec3 fogCurve;
uniform highp int item;
#ifndef DEPTH_ONLY
out vec4 result;
#endif

void main()
{
#if defined(TILES)
    vec4 texel = texture(picture, vec3(uv, layer));
#elif defined(PICTURE)
    vec4 texel = texture(picture, uv);
#else
    vec4 texel = vec4(1.0);
#endif
#ifdef CUTOUT
    if (texel.a < 0.5) discard;
#endif

#if defined(IDS)
    highp uint id = uint(item) << CORNER_BITS | (lastCorner & ((1u << CORNER_BITS) - 1u));
    result = vec4(uvec4(id, id >> 8, id >> 16, id >> 24) & 255u) / 255.0;
#elif !defined(DEPTH_ONLY)
    vec3 light = lightAndFog.rgb;
#ifdef SHADOWED
    vec2 fromMiddle = abs(shadowPoint.xy - 0.5);
    float beyondMap = clamp(max(fromMiddle.x, fromMiddle.y) * 16.0 - 7.0, 0.0, 1.0);
    light += sunlight * max(texture(shadowMap, shadowPoint), beyondMap);
#endif
    float t = clamp(lightAndFog.a, 0.0, 1.0);
    vec3 color = mix(texel.rgb * light + emission, fogColor, t * (fogCurve.x + t * (fogCurve.y + t * fogCurve.z)));
#ifdef TRANSPARENT
    result = vec4(color, texel.a * opacity);
#else
    result = vec4(color, 1.0);
#endif
#endif
}
)";

std::string Source(unsigned features, const char* direction, const char* body)
{
    std::string source = std::string("#define VARYING ") + direction + "\n";
    source += "#define ROWS " + std::to_string(features & Bones ? Mesh::maxBones * 3 : 3) + "\n";
    source += "#define CORNER_BITS " + std::to_string(HiddenPieces::cornerBits) + "u\n";
    for (std::size_t bit = 0; bit < featureNames.size(); bit++) {
        if (features & (1u << bit)) {
            source += std::string("#define ") + featureNames[bit] + "\n";
        }
    }
    return source + interpolated + body;
}

Texture* TextureOf(const DrawItem& item)
{
    return item.material->texture || !item.mesh ? item.material->texture.get() : item.mesh->texture.get();
}

bool IsLit(const Material& material)
{
    return material.lit && material.shader != Shader::Unlit && material.shader != Shader::Additive;
}

unsigned FeaturesOf(const DrawItem& item, const View& view, bool depthOnly)
{
    const Material& material = *item.material;
    const bool cutout = material.shader == Shader::Cutout;
    // `count` is a number of bone rows when there is a mesh and of corners when there is none, so
    // it means bones only together with `mesh`.
    unsigned features = item.mesh && item.count > 0 ? Bones : 0u;
    // Depth alone needs a picture just for its holes, so other materials skip it there. A cutout
    // without a texture has nothing to cut and is drawn whole.
    if (const Texture* texture = TextureOf(item); texture && (cutout || !depthOnly)) {
        features |= (texture->Layers() > 0 ? Tiles : Picture) | (cutout ? Cutout : 0u);
    }
    if (depthOnly) {
        return features | DepthOnly;
    }
    if (material.IsTransparent()) {
        features |= Transparent;
    }
    if (view.shadows && item.mesh && item.renderer->receiveShadows && IsLit(material)) {
        features |= Shadowed;
    }
    return features;
}

void SetColors(Program& program, const Material& material, const View& view)
{
    Vec4 color = Rgba(material.color);
    Vec3 emission = Rgb(material.emission);
    if (material.shader == Shader::Glow) {
        emission *= material.vfxValue * (0.8f + 0.2f * std::sin(view.seconds * 9));
    }
    if (material.tint && material.IsTransparent()) {
        // Doubling makes 0.5 the neutral tint, so a tint can brighten as well as darken, and
        // opacity follows. The solid case keeps at least 0.4 of the colour instead, so even a
        // black tint leaves the picture visible.
        color *= Rgba(*material.tint) * 2.0f;
    } else if (material.tint) {
        color *= Vec4(0.4f + 0.6f * Rgb(*material.tint), 1);
        emission += 0.2f * Rgb(*material.tint);
    }
    program.Set("materialColor", color);
    program.Set("emission", emission);
    program.Set("unlit", IsLit(material) ? 0.0f : 1.0f);

    const Vec4 depthPlane{view.forward, -glm::dot(view.forward, view.eye)};
    // The dot product with a point is its depth ahead of the eye times fogRamp.x, plus fogRamp.y.
    // It is linear over a triangle, so corners are enough to work it out. A zero plane means no
    // fog.
    const Vec4 fogPlane = depthPlane * view.fogRamp.x + Vec4(0, 0, 0, view.fogRamp.y);
    program.Set("fogPlane", view.fog && material.fog ? fogPlane : Vec4(0));
    // Additive light fades to black in fog; adding the fog's colour would brighten what lies
    // behind it.
    program.Set("fogColor", material.shader == Shader::Additive ? Vec3(0) : view.fogColor);
}

void SetPlacement(Program& program, const DrawItem& item, const DrawList& list)
{
    if (item.mesh && item.count > 0) {
        program.Set("rows", std::span(list.boneRows).subspan(item.first, item.count));
    } else {
        // GLM stores columns, so the first three columns of the transpose are the rows that the
        // shader wants.
        const Mat4 rows = glm::transpose(item.toWorld);
        const std::array<Vec4, 3> firstRows{rows[0], rows[1], rows[2]};
        program.Set("rows", std::span<const Vec4>(firstRows));
    }
    // A mirroring transform has a negative determinant and reverses the winding of the triangles.
    // Without the switch, culling would remove their fronts and show their backs.
    const bool mirrored = glm::determinant(glm::mat3(item.toWorld)) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

/// Additive light needs no order, so it comes last, where equal materials can share a draw call.
int Stage(const DrawItem& item)
{
    // Solid meshes are 0, solid loose corners 1, Blended 2 and other see-through items 3. Sort
    // relies on the solid stages being below 2.
    if (item.material->IsTransparent()) {
        return item.material->shader == Shader::Blended ? 2 : 3;
    }
    return item.mesh ? 0 : 1;
}

template <class T>
void Mix(std::uint64_t& digest, const T& value)
{
    // Raw bytes are mixed, so T must have no padding, whose contents are not fixed, and a pointer
    // counts by its address.
    for (const std::byte byte : std::as_bytes(std::span(&value, 1))) {
        digest = (digest ^ static_cast<std::uint64_t>(byte)) * 0x100000001b3u;
    }
}

Vec4 UvTransform(const Material& material, const View& view)
{
    // Dropping whole turns keeps the offset small however long the scene runs, which counts on a
    // picture that repeats: a scroll of 0.25 after 10 seconds adds 0.5, not 2.5.
    return {material.textureScale, material.textureOffset + glm::fract(material.scroll * view.seconds)};
}

/// Tells apart where a view looks from: its projection, its eye and its surface's size.
std::uint64_t PlaceDigest(const View& view, const Surface& surface)
{
    std::uint64_t digest = 0xcbf29ce484222325u;
    Mix(digest, view.viewProjection);
    Mix(digest, view.eye);
    Mix(digest, glm::ivec2(surface.width, surface.height));
    return digest;
}

/// Tells apart what the depth of the scenery depends on: the view's place (`digest`), each item's mesh, place and
/// shader, and where holes are cut, the picture and how it is laid.
std::uint64_t SightDigest(std::uint64_t digest, const View& view, std::span<const DrawItem> items)
{
    for (const DrawItem& item : items) {
        if (HiddenPieces::Takes(item)) {
            Mix(digest, item.mesh);
            Mix(digest, item.mesh->Revision());
            Mix(digest, item.toWorld);
            const unsigned features = FeaturesOf(item, view, false);
            Mix(digest, features);
            Mix(digest, item.material->twoSided);
            if (const Texture* texture = TextureOf(item); texture && (features & Cutout)) {
                Mix(digest, texture);
                Mix(digest, texture->Revision());
                Mix(digest, texture->filter);
                Mix(digest, texture->wrap);
                Mix(digest, texture->mipmaps);
                // Holes move with a scrolling picture, so its digest changes as time goes on.
                Mix(digest, UvTransform(*item.material, view));
            }
        }
    }
    return digest;
}

} // namespace

SurfacePass::Variant::Variant(unsigned features)
    : program(Source(features, "out", vertexShader), Source(features, "in", fragmentShader))
{
    // ShadowPass binds its map to unit 1, while `picture` keeps the default unit 0. Samplers of
    // different types may not share a unit.
    program.Use();
    program.Set("shadowMap", 1);
}

std::size_t SurfacePass::Sort(std::span<DrawItem> items, const Vec3& eye)
{
    for (DrawItem& item : items) {
        // Clamping the eye into the box gives the box's nearest point, at distance 0 when the eye
        // is inside.
        const Vec3 nearest = glm::clamp(eye, item.extent.min, item.extent.max);
        const float distance = glm::distance(eye, item.material->IsTransparent() ? item.extent.Center() : nearest);
        // Small things stand on and in front of the large ones that are as near.
        const float bulk = item.material->IsTransparent() ? 0 : std::min(glm::length(item.extent.Size()), 40.0f) / 4;
        // An eye standing on a floor 40 or more across gives the floor 0 + 10, while a crate 2
        // across and 6 away gets 6.5 and is drawn first, hiding its part of the floor. A NaN would
        // break the strict order that the sort needs, so it becomes 0.
        item.distance = std::isfinite(distance + bulk) ? distance + bulk : 0;
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const int stage = Stage(a);
        if (stage != Stage(b)) {
            return stage < Stage(b);
        }
        // Solids go front to back, so that the depth test can spare hidden pixels, and blended
        // items back to front, as blending needs. The other two stages group equal materials, and
        // std::less gives even unrelated pointers an order.
        if (stage == 0 || stage == 2) {
            return stage == 0 ? a.distance < b.distance : a.distance > b.distance;
        }
        return std::less<>()(a.material, b.material);
    });
    return std::count_if(items.begin(), items.end(), [](const DrawItem& item) { return Stage(item) < 2; });
}

Program& SurfacePass::Use(unsigned features, const View& view)
{
    Variant& variant = variants.try_emplace(features, features).first->second;
    Program& program = variant.program;
    program.Use();
    // Values that depend on the view alone are sent to a variant once per call. So `call` must be
    // raised before the first Apply, and the view may not change until the next one.
    if (std::exchange(variant.preparedFor, call) != call) {
        program.Set("viewProjection", view.viewProjection);
        program.Set("ambient", view.ambient);
        program.Set("towardSun", view.lights[0].toward);
        program.Set("sunColor", view.lights[0].color);
        program.Set("towardFill", view.lights[1].toward);
        program.Set("fillColor", view.lights[1].color);
        program.Set("fogCurve", view.fogCurve);
        program.Set("toShadowMap", view.toShadowMap);
        program.Set("shadowTexel", view.shadowTexel);
        program.Set("shadowStrength", view.shadowStrength);
    }
    return program;
}

Program& SurfacePass::Apply(
    const DrawItem& item, const DrawList& list, const View& view, bool depthOnly, unsigned extraFeatures)
{
    const Material& material = *item.material;
    const unsigned features = FeaturesOf(item, view, depthOnly) | extraFeatures;
    Program& program = Use(features, view);
    if (features & (Picture | Tiles)) {
        Bind(*TextureOf(item));
        program.Set("uvTransform", UvTransform(material, view));
    }
    SetPlacement(program, item, list);
    SetEnabled(GL_CULL_FACE, !material.twoSided && item.mesh);
    // Depth draws leave blending and the depth mask as they were.
    if (depthOnly) {
        return program;
    }
    SetColors(program, material, view);
    SetBlend(!material.IsTransparent() ? Blend::Off : material.shader == Shader::Additive ? Blend::Add : Blend::Alpha);
    glDepthMask(!material.IsTransparent());
    return program;
}

// Fills the shared `ranges`, which the next pick overwrites. Eye and frustum are brought into the
// mesh's space, so the mesh itself need not be transformed. No eye is passed for a two-sided
// material, whose backs show, or for an orthographic view, whose rays do not meet in a point.
void SurfacePass::PickDrawn(const DrawItem& item, const View& view)
{
    // What faces away is culled anyway, but only after its corners have been worked out.
    const Vec3 eye = glm::inverse(item.toWorld) * Vec4(view.eye, 1);
    const bool culled = !item.material->twoSided && !view.orthographic;
    PickRanges(*item.mesh, Frustum(view.viewProjection * item.toWorld), culled ? &eye : nullptr, ranges);
}

void SurfacePass::Learn(const View& view, const DrawList& list, std::span<const DrawItem> items, const Surface& surface,
    HiddenPieces::Sight& sight)
{
    // The same shader as the frame's, but for what its pixels hold, gives the same fragments: at each pixel the last
    // one at the nearest depth, which is the frame's there, tells its triangle.
    const Surface& drawn = ids.emplace(Target::Holds::ColorAndDepth).Resize(surface.width, surface.height);
    drawn.Bind();
    // glClear leaves the depth alone while the mask is off.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::uint32_t taken = 0;
    for (const DrawItem& item : items) {
        // What the digest leaves out must not be drawn here: it could move without changing the
        // sight and bare triangles that were marked as hidden.
        if (!HiddenPieces::Takes(item)) {
            continue;
        }
        // Numbers start at 1, as 0 is the cleared background. An item past the limits is drawn as
        // 0, so it still hides others, and is counted as wholly seen below.
        const bool told = ++taken <= HiddenPieces::maxItems && item.mesh->Vertices().size() <= HiddenPieces::maxCorners;
        Apply(item, list, view, false, Ids).Set("item", told ? static_cast<int>(taken) : 0);
        PickDrawn(item, view);
        gpu::Draw(*item.mesh, ranges);
    }

    std::vector<std::vector<bool>> seen;
    seen.reserve(taken);
    for (const DrawItem& item : items) {
        if (HiddenPieces::Takes(item)) {
            // Entries follow the order of `items`. These loops, `sight.shown` and the counter in
            // Draw must apply the same test in the same order, or lists would go to the wrong
            // meshes.
            seen.emplace_back(item.mesh->Vertices().size(), seen.size() >= HiddenPieces::maxItems);
        }
    }
    for (const Pixel& pixel : drawn.Read()) {
        // Corner 17 of the third item taken has the id 3 << cornerBits | 17 and marks seen[2][17].
        // Alpha is widened first, since 255 << 24 does not fit an int.
        const std::uint32_t id = pixel.r | pixel.g << 8 | pixel.b << 16 | static_cast<std::uint32_t>(pixel.a) << 24;
        if (const std::uint32_t item = id >> HiddenPieces::cornerBits; item > 0) {
            std::vector<bool>& corners = seen[item - 1];
            corners[std::min<std::size_t>(id & (HiddenPieces::maxCorners - 1), corners.size() - 1)] = true;
        }
    }
    sight.shown.clear();
    std::size_t next = 0;
    for (const DrawItem& item : items) {
        if (HiddenPieces::Takes(item)) {
            std::vector<bool>& corners = seen[next++];
            if (item.mesh->Vertices().size() > HiddenPieces::maxCorners) {
                corners.assign(corners.size(), true);
            }
            // `ranges` still holds another item's pick from the drawing loop, so it is worked out
            // again.
            PickDrawn(item, view);
            sight.shown.push_back(HiddenPieces::Shown(*item.mesh, ranges, corners));
        }
    }
    sight.learnt = true;
    ids.reset();
    surface.Bind();
}

// Keeps the index lists of recent sights, newest first: a hit moves to the front, and a full list
// drops its back, the one unused for longest. The digest is the key, so a sight must be learnt
// before it comes here. The lists are joined in one buffer; 300, 0 and 90 indices get the places
// {0, 300}, {300, 0} and {300, 90}.
const SurfacePass::Uploaded& SurfacePass::Upload(const HiddenPieces::Sight& sight)
{
    const auto found = std::ranges::find(uploaded, sight.digest, &Uploaded::digest);
    if (found != uploaded.end()) {
        uploaded.splice(uploaded.begin(), uploaded, found);
        return uploaded.front();
    }
    if (uploaded.size() >= HiddenPieces::keptSights) {
        uploaded.pop_back();
    }
    Uploaded& copy = uploaded.emplace_front();
    copy.digest = sight.digest;
    std::vector<std::uint32_t> all;
    for (const std::vector<std::uint32_t>& shown : sight.shown) {
        copy.places.push_back({all.size(), shown.size()});
        all.insert(all.end(), shown.begin(), shown.end());
    }
    copy.indices.Upload(all);
    return copy;
}

void SurfacePass::Draw(
    const View& view, const DrawList& list, std::span<const DrawItem> items, const Surface* cleared, const void* viewer)
{
    call++;
    // Loose corners go up together in item order, so that `drawn` finds each run by counting.
    corners.clear();
    for (const DrawItem& item : items) {
        if (!item.mesh) {
            const auto own = std::span(list.corners).subspan(item.first, item.count);
            corners.insert(corners.end(), own.begin(), own.end());
        }
    }
    if (!corners.empty()) {
        stream.Upload(corners);
    }

    glEnable(GL_DEPTH_TEST);
    HiddenPieces::Sight* sight = nullptr;
    // Without `cleared` no sight is looked up, and meshes with pieces are picked by frustum and
    // facing alone.
    if (cleared) {
        const std::uint64_t place = PlaceDigest(view, *cleared);
        sight = hidden.Find(viewer, place, SightDigest(place, view, items));
    }
    if (sight && !sight->learnt) {
        Learn(view, list, items, *cleared, *sight);
    }
    const Uploaded* shown = sight ? &Upload(*sight) : nullptr;
    std::size_t drawn = 0;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < items.size(); i++) {
        const DrawItem& item = items[i];
        Apply(item, list, view, false);
        if (shown && HiddenPieces::Takes(item)) {
            // `taken` moves on even when nothing of the item shows, or the items after it would
            // get the wrong places.
            if (const IndexRange& place = shown->places[taken++]; place.count > 0) {
                shown->indices.Draw(*item.mesh, place);
            }
            continue;
        }
        if (item.mesh && !item.mesh->Pieces().empty() && item.count == 0) {
            PickDrawn(item, view);
            gpu::Draw(*item.mesh, ranges);
            continue;
        }
        if (item.mesh) {
            gpu::Draw(*item.mesh);
            continue;
        }
        // Neighbours without a mesh that share a material become one draw: counts of 6, 6 and 12
        // give one of 24. Their features depend on the material and the view alone, so the first
        // item's settings serve the run. That includes its toWorld, so the corners must be in the
        // same space.
        std::size_t count = item.count;
        while (i + 1 < items.size() && !items[i + 1].mesh && items[i + 1].material == item.material) {
            count += items[++i].count;
        }
        stream.Draw(drawn, count);
        drawn += count;
    }
}

// The items must have meshes. Raising `call` makes the variants take this projection in place of
// an earlier one. The depth test and depth writes are for the caller to switch on, as neither is
// set here.
void SurfacePass::DrawDepth(const Mat4& viewProjection, const DrawList& list, std::span<const DrawItem* const> items)
{
    call++;
    View view;
    view.viewProjection = viewProjection;
    for (const DrawItem* item : items) {
        Apply(*item, list, view, true);
        // A mesh on bones has its pieces' boxes in its bones' spaces.
        if (item->count == 0) {
            PickRanges(*item->mesh, Frustum(viewProjection * item->toWorld), nullptr, ranges);
            gpu::Draw(*item->mesh, ranges);
        } else {
            gpu::Draw(*item->mesh);
        }
    }
}

} // namespace gpu
