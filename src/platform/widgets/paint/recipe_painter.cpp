/*
 * Paints a recipe in software, one pixel at a time. For each layer PaintLayer measures how far a
 * pixel's centre lies from the edge of the shapes, negative inside, turns that distance into
 * coverage and blends the gradient's colour over what is there. Layers go on in list order, so
 * later ones cover earlier ones. Work is done in recipe units with y down and in floating point;
 * PaintRecipe converts to bytes at the end.
 */
#include "platform/widgets/paint/recipe.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace paint {
namespace {

// Starting value for the minima. A layer without shapes keeps it and so paints nothing.
constexpr float far = 1e6f;

float SegmentDistance(Vec2 point, Vec2 from, Vec2 to)
{
    const Vec2 along = to - from;
    // The clamp makes points past an end measure to that end. The tiny divisor lets a segment of
    // no length act as a point.
    const float share = std::clamp(glm::dot(point - from, along) / std::max(glm::dot(along, along), 1e-6f), 0.f, 1.f);
    return glm::length(point - from - along * share);
}

float PolygonDistance(const std::vector<Vec2>& points, Vec2 point)
{
    float nearest = far;
    bool inside = false;
    // Starting from the last point closes the polygon. The list must not be empty.
    Vec2 from = points.back();
    for (const Vec2& to : points) {
        nearest = std::min(nearest, SegmentDistance(point, from, to));
        // Even-odd test: each edge crossed to the right of the point flips `inside`. The uneven
        // comparison counts a corner shared by two edges once and skips level edges, so the
        // division is never by zero.
        if ((from.y > point.y) != (to.y > point.y)
            && point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y)) {
            inside = !inside;
        }
        from = to;
    }
    return inside ? -nearest : nearest;
}

float EdgeDistance(const Shape& shape, Vec2 point)
{
    const Vec2 local = point - shape.center;
    switch (shape.kind) {
    case Shape::Kind::Box: {
        // Measures to a box smaller by the radius, then takes the radius off. With half 10 and
        // radius 4, a point 13 right of the centre gives 7 - 4 = 3, and the centre itself -6 - 4 =
        // -10.
        const Vec2 past = glm::abs(local) - shape.half + shape.radius;
        return glm::length(glm::max(past, 0.f)) + std::min(std::max(past.x, past.y), 0.f) - shape.radius;
    }
    case Shape::Kind::Circle: {
        // Exact for a circle and an estimate for an ellipse: `level` is 1 on the edge and dividing
        // by `slope` turns it into units. Half sizes 10 and 5 with a point at (12, 0) give 1.2 *
        // 0.2 / 0.12 = 2. The slope is 0 at the centre, which is handled apart.
        const float level = glm::length(local / shape.half);
        const float slope = glm::length(local / (shape.half * shape.half));
        return slope > 0 ? level * (level - 1) / slope : -std::min(shape.half.x, shape.half.y);
    }
    case Shape::Kind::Polygon: return PolygonDistance(shape.points, point);
    case Shape::Kind::Line: {
        float nearest = far;
        for (std::size_t i = 1; i < shape.points.size(); ++i) {
            nearest = std::min(nearest, SegmentDistance(point, shape.points[i - 1], shape.points[i]));
        }
        return nearest - shape.radius;
    }
    case Shape::Kind::Rays: {
        // A ray fills the middle half of its sector: 12 rays have sectors of 30 degrees and reach
        // 7.5 to each side of their axis. Nothing here ends a ray outwards; the bounds test in
        // PaintLayer does.
        const float sector = 2 * pi / static_cast<float>(shape.count);
        const float offAxis = std::abs(std::remainder(std::atan2(local.y, local.x), sector));
        return (offAxis - sector / 4) * glm::length(local);
    }
    }
    return far;
}

/// Negative inside.
float LayerDistance(const Layer& layer, Vec2 point)
{
    float nearest = far;
    for (const Shape& shape : layer.shapes) {
        const float edge = EdgeDistance(shape, point) - shape.grow;
        // The minimum joins the shapes. With a stroke of 2, a depth of 1 gives -1, inside the
        // band, and a depth of 5 gives 3, outside it.
        nearest = std::min(nearest, shape.stroke > 0 ? std::max(edge, -edge - shape.stroke) : edge);
    }
    return nearest;
}

/// `spot` runs from -1 to 1 across the layer.
Vec4 FillAt(const Layer& layer, Vec2 spot)
{
    const float share = layer.gradient == Layer::Gradient::Radial ? glm::length(spot) / layer.reach
        : layer.gradient == Layer::Gradient::Across               ? (spot.x + 1) / 2
                                                                  : (spot.y + 1) / 2;
    // Needs at least one stop. With three, a share of 0.75 gives place 1.5, halfway between the
    // last two; at 1 the next stop is held at the last.
    const float place = std::clamp(share, 0.f, 1.f) * static_cast<float>(layer.fill.size() - 1);
    const auto stop = static_cast<std::size_t>(place);
    return glm::mix(layer.fill[stop], layer.fill[std::min(stop + 1, layer.fill.size() - 1)], place - std::floor(place));
}

/// A clear pixel takes the colour all the same, so that filtering blends no black into an edge.
void LayOver(Vec4& below, Vec4 color, float coverage)
{
    // Colours are not premultiplied, hence the weight alpha / total: half cover over half cover
    // gives alpha 0.75 and two thirds of the new colour.
    const float alpha = color.a * coverage;
    const float total = alpha + below.a * (1 - alpha);
    below = Vec4(total > 0 ? glm::mix(Vec3(below), Vec3(color), alpha / total) : Vec3(color), total);
}

struct Canvas {
    int width, height;
    Vec2 corner, step;
    std::vector<Vec4> pixels;
};

void PaintLayer(const Layer& layer, Canvas& canvas)
{
    // The box round the shapes, without their `grow`, is also the frame that the gradient runs
    // across.
    Vec2 low(far), high(-far);
    float spread = 0;
    for (const Shape& shape : layer.shapes) {
        low = glm::min(low, shape.center - shape.half);
        high = glm::max(high, shape.center + shape.half);
        spread = std::max(spread, shape.grow);
    }
    const Vec2 center = (low + high) / 2.f;
    // Keeps a flat shape from causing a division by zero in the gradient.
    const Vec2 half = glm::max((high - low) / 2.f, 0.01f);
    // Width of the edge's ramp, at least one pixel so that sharp edges are smoothed. Coverage is
    // one half on the edge itself.
    const float softness = std::max(std::max(canvas.step.x, canvas.step.y), layer.blur * 2);
    spread += layer.outline + softness * 2;
    const auto coverage = [&](float distance) {
        const float share = std::clamp(0.5f - distance / softness, 0.f, 1.f);
        return layer.blur > 0 ? share * share * (3 - 2 * share) : share;
    };

    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            // Row 0 is the bottom one while recipes run downwards, hence the flip; 0.5 samples the
            // pixel's centre.
            const Vec2 point = canvas.corner + (Vec2(x, canvas.height - 1 - y) + 0.5f) * canvas.step - layer.offset;
            if (std::abs(point.x - center.x) > half.x + spread || std::abs(point.y - center.y) > half.y + spread) {
                continue;
            }
            const float distance = LayerDistance(layer, point);
            // Coverage already ends at half the softness. The pixels beyond, up to here, are
            // visited only to give them a colour for filtering.
            if (distance > layer.outline + softness * 2) {
                continue;
            }
            Vec4& pixel = canvas.pixels[y * canvas.width + x];
            LayOver(pixel, layer.outlineColor, layer.outline > 0 ? coverage(distance - layer.outline) : 0);
            LayOver(pixel, FillAt(layer, (point - center) / half), coverage(distance));
            // The outline borders these clear pixels, so its colour replaces the fill's that the
            // line above left.
            if (pixel.a == 0 && layer.outline > 0) {
                pixel = Vec4(Vec3(layer.outlineColor), 0);
            }
        }
    }
}

} // namespace

std::vector<Pixel> PaintRecipe(const Recipe& recipe, int width, int height, Vec2 corner, Vec2 unitsPerPixel)
{
    Canvas canvas{
        width, height, corner, unitsPerPixel, std::vector<Vec4>(static_cast<std::size_t>(width) * height, Vec4(0))};
    for (const Layer& layer : recipe.layers) {
        PaintLayer(layer, canvas);
    }
    std::vector<Pixel> pixels;
    pixels.reserve(canvas.pixels.size());
    for (const Vec4& color : canvas.pixels) {
        // The conversion cuts off decimals, so adding 0.5 rounds: 0.5 becomes 128. Channels must
        // lie within 0 to 1.
        const glm::vec<4, std::uint8_t> bytes(color * 255.f + 0.5f);
        pixels.push_back({bytes.r, bytes.g, bytes.b, bytes.a});
    }
    return pixels;
}

} // namespace paint
