/*
 * Draws textured triangles into a Canvas on the CPU, with a depth buffer. Outdoors, DrawStill
 * first fills a Rasteriser seen from the sun, and only then paints the view, asking the first one
 * for each pixel whether something stands in the light. Opaque pieces come before blended ones,
 * and the shading callback decides whether a pixel enters the depth buffer. FitCamera sets up a
 * parallel view around the pieces, both for portraits and for the sun. Distances along the view
 * grow away from the camera.
 */
#include "platform/render/content/still.h"

#include <algorithm>
#include <cmath>

namespace {

// Triangles are cut here because ToScreen divides by the depth in perspective.
constexpr float nearPlane = 0.05f;
constexpr Pixel zenith{52, 132, 245}, haze{189, 227, 255};

/// A point of a triangle as shares of its three corners, with its distance ahead of the camera.
struct Fragment {
    int x, y;
    Vec3 shares;
    float depth;
};

/// A camera with a depth buffer.
class Rasteriser {
public:
    // `zoom` is the number of pixels to a metre, in perspective at a distance of one metre: 200
    // rows and a field of view of 90 degrees give 200 / (2 * 1) = 100. The depths start at
    // infinity, so the first fragment on a pixel is always nearer.
    Rasteriser(const StillCamera& camera, glm::ivec2 size)
        : size(size),
          toView(glm::inverse(PoseMatrix(camera.position, camera.rotation))),
          perspective(camera.fieldOfView > 0),
          zoom(static_cast<float>(size.y)
              / (perspective ? 2 * std::tan(Radians(camera.fieldOfView / 2)) : camera.height)),
          depths(static_cast<std::size_t>(size.x * size.y), infinity)
    {
    }

    /// Calls `shade(corners, fragment)` for each nearer pixel of a front face; it returns whether the pixel is now
    /// covered.
    void Draw(const Geometry& geometry, auto shade)
    {
        for (std::size_t first = 0; first < geometry.indices.size(); first += 3) {
            std::array<const Vertex*, 3> vertices;
            std::array<Corner, 3> corners;
            for (int i = 0; i < 3; ++i) {
                vertices[i] = &geometry.vertices[geometry.indices[first + i]];
                // Each corner starts as wholly itself. Clipping mixes these shares along with the
                // positions, so a fragment of a cut triangle still refers to the three original
                // vertices.
                corners[i] = {toView * Vec4(vertices[i]->position, 1), Vec3(i == 0, i == 1, i == 2)};
            }
            std::array<Corner, 4> kept;
            const int count = ClipToNearPlane(corners, kept);
            // Fans out from the first corner: four corners make the triangles 0 1 2 and 0 2 3, and
            // fewer than three draw nothing.
            for (int i = 2; i < count; ++i)
                Fill({kept[0], kept[i - 1], kept[i]},
                    [&](const Fragment& fragment) { return shade(vertices, fragment); });
        }
    }

    bool Hides(Vec3 worldPoint) const
    {
        const Vec3 view = toView * Vec4(worldPoint, 1);
        // A point outside the picture is taken to the nearest edge pixel, whose depth is still
        // infinity and so hides nothing.
        const glm::ivec2 pixel = glm::clamp(ToScreen(view), Vec2(0), Vec2(size - 1)); // The margin is empty.
        return depths[pixel.y * size.x + pixel.x] < view.z;
    }

    // A parallel view has the same scale everywhere and ignores `depth`.
    float MetresPerPixel(float depth) const { return (perspective ? depth : 1) / zoom; }

private:
    struct Corner {
        Vec3 view, shares;
    };

    // y is negated because rows count downwards.
    Vec2 ToScreen(Vec3 view) const { return Vec2(size) / 2.f + Vec2(view.x, -view.y) / MetresPerPixel(view.z); }

    static int ClipToNearPlane(const std::array<Corner, 3>& corners, std::array<Corner, 4>& kept)
    {
        // Walks round the edges and keeps the corners in order, so the facing test in Fill still
        // holds. One corner behind the plane leaves four, two leave three.
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            const Corner &a = corners[i], &b = corners[(i + 1) % 3];
            if (a.view.z >= nearPlane)
                kept[count++] = a;
            if ((a.view.z >= nearPlane) != (b.view.z >= nearPlane)) {
                // How far along the edge the plane lies: from -0.95 to 1.05 it is 1 / 2, the
                // middle.
                const float share = (nearPlane - a.view.z) / (b.view.z - a.view.z);
                kept[count++] = {glm::mix(a.view, b.view, share), glm::mix(a.shares, b.shares, share)};
            }
        }
        return count;
    }

    void Fill(const std::array<Corner, 3>& corners, auto shade)
    {
        const glm::dvec2 a = ToScreen(corners[0].view), b = ToScreen(corners[1].view), c = ToScreen(corners[2].view);
        const auto edge = [](glm::dvec2 from, glm::dvec2 to, glm::dvec2 point) {
            return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
        };
        // Drops triangles that face away or have no area, and by the negation those with NaN in
        // them.
        if (!(edge(a, b, c) > 0))
            return;
        // Clamped while still floating point, as a corner close to the camera can land too far out
        // for an int. The 1 added to `high` makes up for the loops stopping short of it.
        const glm::ivec2 low = glm::clamp(glm::min(a, glm::min(b, c)), glm::dvec2(0), glm::dvec2(size));
        const glm::ivec2 high = glm::clamp(glm::max(a, glm::max(b, c)) + 1.0, glm::dvec2(0), glm::dvec2(size));
        const Vec3 cornerDepths(corners[0].view.z, corners[1].view.z, corners[2].view.z);
        const glm::mat3 cornerShares(corners[0].shares, corners[1].shares, corners[2].shares);
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) {
                // A little off centre, so that no sample lies exactly on an edge that two triangles share.
                const glm::dvec2 point(x + 0.5013, y + 0.4971);
                // Each value belongs to the corner opposite its edge and grows towards it; a
                // negative one means the point lies outside.
                Vec3 weights(edge(b, c, point), edge(c, a, point), edge(a, b, point));
                if (weights.x < 0 || weights.y < 0 || weights.z < 0)
                    continue;
                // Equal steps on the screen are not equal steps on a slanted surface. Halfway
                // between corners at depths 1 and 3, the weights become 0.75 and 0.25 and the
                // depth 1.5, not 2.
                if (perspective)
                    weights /= cornerDepths;
                weights /= weights.x + weights.y + weights.z;
                const float depth = glm::dot(weights, cornerDepths);
                float& nearest = depths[y * size.x + x];
                // When `shade` declines, the depth stays as it was, so that what lies behind can
                // still be drawn here.
                if (depth < nearest && shade(Fragment{x, y, cornerShares * weights, depth}))
                    nearest = depth;
            }
        }
    }

    glm::ivec2 size;
    Mat4 toView;
    // Must stay declared before `zoom`, whose initialiser reads it.
    bool perspective;
    float zoom;
    std::vector<float> depths;
};

using Corners = std::array<const Vertex*, 3>;

template <class Value>
Value Between(const Corners& corners, Vec3 shares, Value Vertex::* member)
{
    return corners[0]->*member * shares.x + corners[1]->*member * shares.y + corners[2]->*member * shares.z;
}

Pixel Sample(const Canvas& picture, Vec2 uv)
{
    const glm::ivec2 size(picture.width, picture.height);
    // fract repeats the picture beyond 0..1. The minimum is needed because a tiny negative
    // coordinate can round up to 1, one pixel past the end.
    const glm::ivec2 pixel = glm::min(glm::ivec2(glm::fract(uv) * Vec2(size)), size - 1);
    // v counts upwards and rows downwards, so v = 0 reads the last row.
    return picture.At(pixel.x, size.y - 1 - pixel.y);
}

Pixel Lit(Pixel color, const Corners& corners, Vec3 shares, float sunshine)
{
    Vec3 tint{0};
    for (int i = 0; i < 3; ++i)
        tint += Vec3(corners[i]->color.r, corners[i]->color.g, corners[i]->color.b) * (shares[i] / 255);
    // Normal and glow come from the first corner alone, so they are flat across a triangle, while
    // the vertex colours blend.
    const Vec3 skyLight = Vec3(0.63f, 0.66f, 0.74f) * (1 + 0.04f * corners[0]->normal.y);
    // Full glow replaces the light by 1, which neither sun nor shadow changes.
    const Vec3 light = glm::mix(skyLight + Vec3(0.5f, 0.44f, 0.3f) * sunshine, Vec3(1), corners[0]->glow / 255.f);
    // The cap is needed as light can exceed 1: red on a sunlit top gets 0.63 * 1.04 + 0.5, about
    // 1.16.
    const glm::ivec3 lit = glm::min(Vec3(color.r, color.g, color.b) * tint * light, 255.f);
    return {
        static_cast<std::uint8_t>(lit.x), static_cast<std::uint8_t>(lit.y), static_cast<std::uint8_t>(lit.z), color.a};
}

void PaintSky(Canvas& canvas, const StillCamera& camera)
{
    for (int y = 0; y < canvas.height; ++y) {
        const float up = (1 - 2 * static_cast<float>(y) / static_cast<float>(canvas.height))
            * std::tan(Radians(camera.fieldOfView / 2));
        // The height of a unit direction: 0 at the horizon gives haze, and 0.5, which is 30
        // degrees up, already gives the full zenith colour. It is worked out for the middle column
        // and used for the whole row.
        const float elevation = (camera.rotation * Normalized(Vec3(0, up, 1))).y;
        std::fill_n(&canvas.At(0, y), canvas.width, Mixed(haze, zenith, Clamp01(elevation * 2)));
    }
}

/// Each picture as one colour, which is how it looks from afar.
std::vector<Pixel> DistantColors(const StillPiece& piece)
{
    std::vector<Pixel> colors;
    for (const Canvas& picture : piece.pictures)
        colors.push_back(picture.Shrunk(std::min(picture.width, picture.height)).At(0, 0));
    return colors;
}

} // namespace

StillCamera FitCamera(const std::vector<StillPiece>& pieces, Quat rotation, glm::ivec2 size, float margin)
{
    Vec3 low{infinity}, high{-infinity};
    for (const StillPiece& piece : pieces) {
        if (piece.backdrop)
            continue;
        for (const Vertex& vertex : piece.geometry.vertices) {
            // Measured along the camera's own axes, so that the box fits the picture however the
            // camera is turned.
            const Vec3 point = rotation.Inverse() * vertex.position;
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    // No vertex was seen, so there is nothing to fit.
    if (low.x > high.x)
        return {};
    // The lower limits keep flat pieces and oversized margins from giving zero or negative scales.
    // A model of 1.6 by 2 metres in 100 by 100 pixels with margin 10 needs 0.02 and 0.025; the
    // larger wins and the height is 2.5.
    const Vec2 metresPerPixel = glm::max(Vec2(high - low), 0.001f) / glm::max(Vec2(size) - 2 * margin, 1.f);
    // Backs off by the depth of the pieces plus a metre, which keeps them all beyond the near
    // plane.
    return {.position = rotation * Vec3(Vec2(low + high) / 2.f, low.z - 1 - (high.z - low.z)),
        .rotation = rotation,
        .height = std::max(metresPerPixel.x, metresPerPixel.y) * static_cast<float>(size.y)};
}

Canvas DrawStill(
    const std::vector<StillPiece>& pieces, const StillCamera& camera, const StillLight& light, glm::ivec2 size)
{
    const Vec3 toSun = Normalized(light.toSun);
    const glm::ivec2 shadowSize(light.outdoors ? 1536 : 1);
    // Looks along the sunlight. The margin of 1 is the empty rim that Hides relies on.
    Rasteriser shadows(
        light.outdoors ? FitCamera(pieces, Quat::Look(-toSun), shadowSize, 1) : StillCamera{}, shadowSize);
    for (const StillPiece& piece : pieces)
        if (light.outdoors && !piece.blended && !piece.backdrop)
            shadows.Draw(piece.geometry, [](const Corners& corners, const Fragment&) { return true; });

    Canvas canvas(size.x, size.y);
    // A parallel view, such as a map from above, gets shadows but neither sky nor haze.
    const bool hazy = light.outdoors && camera.fieldOfView > 0;
    // From a height of 50 this is 500 metres: haze sets in at about 115 and is complete at 500.
    const float hazeDistance = 300 + 4 * std::abs(camera.position.y);
    if (hazy)
        PaintSky(canvas, camera);
    Rasteriser view(camera, size);
    for (const bool blended : {false, true}) {
        for (const StillPiece& piece : pieces) {
            if (piece.blended != blended)
                continue;
            const std::vector<Pixel> distant = DistantColors(piece);
            view.Draw(piece.geometry, [&](const Corners& corners, const Fragment& fragment) {
                const Vertex& first = *corners[0];
                Pixel color = distant.empty()
                    ? Pixel{}
                    : Sample(piece.pictures[first.layer], Between(corners, fragment.shares, &Vertex::uv));
                // An opaque piece has no half-transparent pixels: below 128 there is a hole,
                // through which later triangles show.
                if (!blended && color.a < 128)
                    return false;
                float sunshine = std::max(Dot(first.normal, toSun), 0.f);
                if (light.outdoors) {
                    // Swaps the texture for its distant colour as its detail gets too fine to
                    // draw, from 0.05 metres a pixel up to about 0.22.
                    color = Mixed(color, distant[first.layer], Clamp01(view.MetresPerPixel(fragment.depth) * 6 - 0.3f));
                    // Asks a little off the surface, by about a shadow pixel, or rounding in the
                    // shadow depths would make surfaces shade themselves.
                    const Vec3 lift = (first.normal + toSun) * shadows.MetresPerPixel(0) * 1.2f;
                    sunshine *= !shadows.Hides(Between(corners, fragment.shares, &Vertex::position) + lift);
                }
                color = Lit(color, corners, fragment.shares, sunshine);
                // Kept aside because mixing in the haze changes the alpha too.
                const std::uint8_t alpha = blended ? color.a : 255;
                if (hazy)
                    color = Mixed(color, haze, Clamp01(fragment.depth / hazeDistance * 1.3f - 0.3f));
                color.a = alpha;
                canvas.At(fragment.x, fragment.y) = Over(color, canvas.At(fragment.x, fragment.y));
                // Blended pixels stay out of the depth buffer, so they do not hide each other and
                // are laid over in the order of the pieces.
                return !blended;
            });
        }
    }
    return canvas;
}
