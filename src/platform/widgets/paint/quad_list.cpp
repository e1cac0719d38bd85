/*
 * Builds a widget's picture as textured quads in the widget's own units. Sprites, icons and text
 * are sized in pixels, fetched as patches from the atlas, converted back to units and passed to
 * Add, which appends four vertices in order round the edge. KeepSide and KeepInside cut finished
 * lists of such quads and rely on that order. The vertices hold atlas coordinates, so they are
 * void once the atlas is cleared.
 */
#include "platform/widgets/paint/quad_list.h"

#include "platform/widgets/paint/atlas.h"
#include "platform/widgets/paint/recipe.h"

#include <algorithm>
#include <array>

using namespace paint;

namespace {

/// Pictures up to this many pixels are painted at their exact size; larger ones in steps, so that one that keeps
/// changing its size does not flood the atlas.
constexpr int exactPixels = 128, sizeStep = 32, largestPixels = 512;

// 100 stays 100, 129 becomes 160 and 700 becomes 512. The result is at least 1, so callers may
// divide by it.
int PaintedSize(float pixels)
{
    const int whole = Clamp(RoundToInt(pixels), 1, largestPixels);
    return whole <= exactPixels ? whole : (whole + sizeStep - 1) / sizeStep * sizeStep;
}

FlatVertex Between(const FlatVertex& a, const FlatVertex& b, float t)
{
    // The colour is not blended, which suits quads of a single tint such as those Add makes.
    return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), a.color};
}

} // namespace

void paint::KeepSide(std::vector<FlatVertex>& quads, Vec2 normal, float limit)
{
    const auto beyond = [&](const FlatVertex& vertex) { return Dot(Vec2(vertex.position), normal) - limit; };
    // Usually nothing is cut, and the list then stays as it is without a copy.
    if (std::none_of(quads.begin(), quads.end(), [&](const FlatVertex& vertex) { return beyond(vertex) > 0; }))
        return;

    std::vector<FlatVertex> kept;
    kept.reserve(quads.size());
    for (std::size_t first = 0; first < quads.size(); first += 4) {
        // Each of the four edges adds at most two points, so 8 is enough.
        std::array<FlatVertex, 8> polygon;
        std::size_t count = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const FlatVertex &from = quads[first + i], &to = quads[first + (i + 1) % 4];
            const float a = beyond(from), b = beyond(to);
            if (a <= 0)
                polygon[count++] = from;
            // A corner exactly on the limit is kept above and makes no crossing here, so it is not
            // added twice. With a = -1 and b = 3 the cut lies at t = 0.25.
            if ((a < 0 && b > 0) || (a > 0 && b < 0))
                polygon[count++] = Between(from, to, a / (a - b));
        }
        // Splits the polygon into quads that fan out from point 0. Five points give 0 1 2 3 and 0
        // 3 4 4, a triangle gives 0 1 2 2: the last point is doubled to keep four vertices per
        // quad. Fewer than three points give nothing.
        for (std::size_t i = 1; i + 1 < count; i += 2)
            kept.insert(kept.end(), {polygon[0], polygon[i], polygon[i + 1], polygon[std::min(i + 2, count - 1)]});
    }
    quads = std::move(kept);
}

void paint::KeepInside(std::vector<FlatVertex>& quads, const Rect& area)
{
    // A lower bound is an upper bound on the negated axis: y >= area.y becomes -y <= -area.y.
    KeepSide(quads, {0, 1}, area.Max().y);
    KeepSide(quads, {0, -1}, -area.y);
    KeepSide(quads, {1, 0}, area.Max().x);
    KeepSide(quads, {-1, 0}, -area.x);
}

std::optional<Glyph> paint::GlyphOfSprite(std::string_view name)
{
    constexpr std::string_view prefix = "glyph:";
    // The prefix asks for the icon font even if a recipe has the same name; without it the recipe
    // wins.
    if (name.starts_with(prefix))
        return FindIconGlyph(name.substr(prefix.size()));
    return name.empty() || FindRecipe(name) ? std::nullopt : FindIconGlyph(name);
}

QuadList::QuadList(float pixelsPerUnit) : pixelsPerUnit(pixelsPerUnit), texture(&Atlas::Picture()) {}

Vec2 QuadList::Snapped(Vec2 point) const
{
    // Halves go up on both sides of zero, so steps stay even across it. At 2 pixels per unit, 1.3
    // becomes 1.5.
    return Vec2(std::floor(point.x * pixelsPerUnit + 0.5f), std::floor(point.y * pixelsPerUnit + 0.5f)) / pixelsPerUnit;
}

Rect QuadList::Snapped(const Rect& area) const
{
    // Snaps the corners and not the size, so rectangles that share an edge still meet.
    const Vec2 low = Snapped(area.Min()), high = Snapped(area.Max());
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void QuadList::Add(const Rect& area, Vec2 uvLow, Vec2 uvHigh, Color color)
{
    // Written as a negation so that a NaN size is dropped too.
    if (!(area.width > 0 && area.height > 0))
        return;
    const Vec2 low = area.Min(), high = area.Max();
    const Pixel tint = ToPixel(color);
    vertices.insert(vertices.end(),
        {{{low, 0}, uvLow, tint}, {{low.x, high.y, 0}, {uvLow.x, uvHigh.y}, tint}, {{high, 0}, uvHigh, tint},
            {{high.x, low.y, 0}, {uvHigh.x, uvLow.y}, tint}});
}

void QuadList::AddSprite(std::string_view name, const Rect& area, Color color, const Outline& outline)
{
    if (!(area.width > 0 && area.height > 0))
        return;
    if (const Recipe* recipe = FindRecipe(name)) {
        if (recipe->Sliced())
            AddSliced(*recipe, Snapped(area), color);
        else
            AddWhole(*recipe, Snapped(area), color);
    } else if (const std::optional<Glyph> glyph = GlyphOfSprite(name)) {
        // The area goes in unsnapped because AddGlyph snaps the pen instead.
        AddIcon(*glyph, area, color, outline);
    }
}

void QuadList::AddWhole(const Recipe& recipe, const Rect& area, Color color)
{
    const Vec2 size(area.width, area.height);
    // A soft recipe takes its own size as the pixel count, whatever the area, so its one patch is
    // stretched to fit.
    const Vec2 wanted = recipe.soft ? recipe.size : size * pixelsPerUnit;
    const Vec2 pixels(PaintedSize(wanted.x), PaintedSize(wanted.y));
    // The margin scales with the height: 4 on a recipe 40 high, painted at 100 pixels, becomes 10.
    const int margin = CeilToInt(recipe.margin * pixels.y / recipe.size.y);
    const Patch patch = Atlas::SpritePatch(recipe, RoundToInt(pixels.x), RoundToInt(pixels.y), margin);
    // The margin back in units, for each axis apart. The quad grows by it, so that the sprite
    // proper still fills `area`.
    const Vec2 around = size / pixels * margin;
    if (patch.size.x > 0) {
        Add({area.x - around.x, area.y - around.y, size.x + 2 * around.x, size.y + 2 * around.y}, patch.uvLow,
            patch.uvHigh, color);
    }
}

void QuadList::AddSliced(const Recipe& recipe, const Rect& area, Color color)
{
    // In a rectangle too small for the borders, all corners shrink alike and stay round.
    const Vec4 border = recipe.border;
    // The share of the borders that fits: 30 units for borders of 20 and 20 give 0.75. The lower
    // limit of 1 avoids dividing by zero where an axis has no border.
    const float room = std::min(
        {1.f, area.width / std::max(border[0] + border[2], 1.f), area.height / std::max(border[1] + border[3], 1.f)});
    // Rounds down to 32nds, so that a shrinking widget asks the atlas for few different pictures:
    // 0.76 becomes 24/32.
    const float scale = pixelsPerUnit * std::max(1.f, std::floor(room * 32 + 0.01f)) / 32;
    // Cuts fall on whole pixels of the patch; the 0.01 saves a value such as 11.9999 from losing
    // one.
    const auto pixels = [&](float units) { return std::floor(units * scale + 0.01f); };
    const Vec2 inner(
        std::max(1.f, std::round(recipe.size.x * scale)), std::max(1.f, std::round(recipe.size.y * scale)));
    const float margin = std::ceil(recipe.margin * scale);
    const Patch patch = Atlas::SpritePatch(recipe, RoundToInt(inner.x), RoundToInt(inner.y), RoundToInt(margin));
    if (patch.size.x == 0)
        return;

    // Borders run left, top, right, bottom, while `low` pairs left with bottom and `high` right
    // with top.
    const Vec2 low(pixels(border[0]), pixels(border[3])), high(pixels(border[2]), pixels(border[1]));
    const Vec2 uvPerPixel = (patch.uvHigh - patch.uvLow) / patch.size;
    // Four cut lines per axis: the outer two lie a margin outside the area, the inner two a border
    // inside it. The patch is cut alike below, so with a margin of 4 and a left border of 10 the
    // first inner cut is 14 pixels in.
    const std::array<Vec2, 4> places{area.Min() - margin / pixelsPerUnit, area.Min() + low / pixelsPerUnit,
        area.Max() - high / pixelsPerUnit, area.Max() + margin / pixelsPerUnit};
    const std::array<Vec2, 4> uvs{patch.uvLow, patch.uvLow + (low + margin) * uvPerPixel,
        patch.uvHigh - (high + margin) * uvPerPixel, patch.uvHigh};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (recipe.hollow && row == 1 && column == 1)
                continue;
            const Vec2 from(places[column].x, places[row].y), to(places[column + 1].x, places[row + 1].y);
            Add({from.x, from.y, to.x - from.x, to.y - from.y}, {uvs[column].x, uvs[row].y},
                {uvs[column + 1].x, uvs[row + 1].y}, color);
        }
    }
}

void QuadList::AddIcon(const Glyph& glyph, const Rect& area, Color color, const Outline& outline)
{
    const float side = std::min(area.width, area.height);
    // The em is the shorter side. For a side of 40 and an advance of 1 the pen lies 20 left of and
    // 15 below the centre.
    const Vec2 pen = area.Center() - Vec2(glyph.advance / 2, iconCenterHeight) * side;
    // The grown shape goes first, as the plain one must lie on top. A side of 40 gives 2.2 units,
    // one of 20 the minimum of 1.25.
    if (outline.scale > 0)
        AddGlyph(glyph, pen, side, Clamp(side * 0.055f, 1.25f, 4) * outline.scale, outline.color);
    AddGlyph(glyph, pen, side, 0, color);
}

void QuadList::AddText(std::span<const TextRun> runs, float fontSize, Color color, const Outline& outline)
{
    const auto addAll = [&](float thickness, auto colorOf) {
        for (const TextRun& run : runs) {
            Vec2 pen = run.pen;
            for (const Letter& letter : run.letters) {
                AddGlyph(
                    letter.glyph, pen, fontSize, thickness, colorOf(letter.color ? ToColor(*letter.color) : color));
                pen.x += letter.glyph.advance * fontSize;
            }
        }
    };
    // All outlines come before all fills, or a letter's outline would cover the letter before it.
    // The outline's alpha is multiplied by the letter's, so both fade together.
    if (outline.scale > 0) {
        addAll(Clamp(fontSize * 0.075f, 1.25f, 5) * outline.scale,
            [&](Color fill) { return outline.color.WithAlpha(outline.color.a * fill.a); });
    }
    addAll(0, [](Color fill) { return fill; });
}

void QuadList::AddGlyph(const Glyph& glyph, Vec2 pen, float emSize, float outline, Color color)
{
    const float wanted = emSize * pixelsPerUnit;
    // Pixels painted per unit. An em of 50 units at 4 pixels per unit wants 200 pixels and is
    // painted at 224, so the scale is 4.48; dividing the patch by it gives the right size in units
    // again.
    const float scale = wanted <= exactPixels ? pixelsPerUnit : static_cast<float>(PaintedSize(wanted)) / emSize;
    const Patch patch = Atlas::GlyphPatch(glyph, emSize * scale, outline * scale);
    const Vec2 corner = Snapped(pen) + patch.offset / scale;
    Add({corner.x, corner.y, patch.size.x / scale, patch.size.y / scale}, patch.uvLow, patch.uvHigh, color);
}
