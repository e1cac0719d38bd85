/*
 * Paints a picture recipe by carrying out its steps in order, each on top of what the earlier ones
 * left on the canvas. PaintPicture makes the canvas, and PaintSteps gives each step one Brush for
 * each area it covers, or recurses for a <Layer>. Brush::Paint finds the step's method in a table,
 * and most methods write through Put, which clips and blends. Copy leads back to PaintPicture one
 * level deeper, where the depth is checked.
 */
#include "platform/render/content/picture_painter.h"

#include "platform/render/content/portraits.h"
#include "platform/render/content/skin_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Also the default width of Fill and Ellipse, where it is large enough to leave no hole.
constexpr int largestSide = 2048;

/// The skin faces that a word such as "head", "arms.sides" or "body.front" stands for.
void AddSkinFaces(const Recipe& step, const std::string& word, std::vector<PixelRect>& areas)
{
    const std::size_t dot = word.find('.');
    const std::string part = word.substr(0, dot);
    const std::string side = dot == std::string::npos ? "" : word.substr(dot + 1);
    const std::size_t before = areas.size();
    for (const SkinPart& candidate : skinParts) {
        // "arms" and "legs" are cut to "arm" and "leg", which match the start of the names of both
        // limbs.
        const bool inPair = (part == "arms" || part == "legs") && candidate.name.starts_with(part.substr(0, 3));
        if (part != "all" && part != candidate.name && !inPair)
            continue;
        // "sides" takes the faces numbered before TopFace, so it depends on the order of the face
        // numbers.
        for (int face = 0; face < FaceCount; ++face)
            if (side.empty() || side == boxFaces[face].name || (side == "sides" && face < TopFace))
                areas.push_back(candidate.Face(face));
    }
    // Compared with the earlier count, because `areas` may already hold the faces of previous
    // words.
    if (areas.size() == before)
        step.Fail("unknown skin area \"" + word + "\"");
}

/// One step of a recipe, painting one area. Coordinates count from the area's top left corner.
class Brush {
public:
    Brush(Canvas& canvas, const Recipe& step, const Palette& palette, PixelRect clip, int stepNumber, int depth)
        : canvas(canvas), step(step), palette(palette), area(clip), clip(clip), depth(depth)
    {
        if (step.Has("rect")) {
            const std::vector<float> rect = step.Numbers("rect", 4);
            const glm::ivec4 whole(rect[0], rect[1], rect[2], rect[3]);
            if (std::min(whole.z, whole.w) < 1 || std::max(whole.z, whole.w) > largestSide)
                step.Fail("rect needs a width and a height of 1 to 2048");
            // Only the area moves; `clip` stays, so a rect that reaches past a skin face cannot
            // paint on its neighbour.
            area = {clip.x + whole.x, clip.y + whole.y, whole.z, whole.w};
        }
        // The choice is cast to Mode, so these words must keep the order of the enum.
        mode = static_cast<Mode>(step.Choice("mode", "over erase inside under multiply replace"));
        opacity = std::clamp(step.Number("opacity", 1), 0.f, 1.f);
        // The position is mixed in so that one step gets different grain on each skin face. Step 3
        // on a face at (8, 8) has the seed 3 + 248 + 7816 = 8067.
        seed = step.Whole("seed", stepNumber, 0, 1000000) + clip.x * 31 + clip.y * 977;
    }

    void Paint()
    {
        struct Kind {
            std::string_view name, attributes;
            void (Brush::*paint)();
        };
        static constexpr Kind kinds[] = {
            {"Fill", "color radius", &Brush::Fill},
            {"Frame", "color radius width", &Brush::Fill},
            {"Ellipse", "color width", &Brush::Ellipse},
            {"Line", "color points width", &Brush::Line},
            {"Polygon", "color points", &Brush::Polygon},
            {"Gradient", "colors direction", &Brush::Gradient},
            {"Noise", "amount cell", &Brush::Noise},
            {"Speckle", "color density cell", &Brush::Speckle},
            {"Bricks", "color mortar size shift vary bevel", &Brush::Bricks},
            {"Cells", "color mortar count vary", &Brush::Cells},
            {"Bevel", "amount", &Brush::Bevel},
            {"Pixels", "at scale", &Brush::Pixels},
            {"Copy", "picture palette flip", &Brush::Copy},
            {"Recolor", "from to", &Brush::Recolor},
            {"Outline", "color width", &Brush::Outline},
            {"Model", "name template skin palette view angles margin outline", &Brush::Model},
            {"Map", "name from to fov", &Brush::Map},
            {"Minimap", "name center span", &Brush::Minimap},
        };
        for (const Kind& kind : kinds) {
            if (kind.name == step.Kind()) {
                // The constructor reads the shared attributes, except "on", which PaintSteps has
                // used to choose the areas.
                step.Allow(kind.attributes, "rect on mode opacity seed");
                return (this->*kind.paint)();
            }
        }
        step.Fail("unknown picture step <" + step.Kind() + ">");
    }

private:
    enum class Mode { Over, Erase, Inside, Under, Multiply, Replace };

    Pixel ColorOf(std::string_view attribute) const { return palette.ColorOf(step.Text(attribute), step); }
    Vec2 Size() const { return {area.width, area.height}; }
    glm::ivec2 Cell(std::string_view attribute, Vec2 fallback) const
    {
        // At least 1 each way, since the results are used as divisors.
        return glm::max(step.Pair(attribute, fallback), 1.f);
    }

    Pixel* Target(int x, int y)
    {
        x += area.x;
        y += area.y;
        // `clip` keeps the step on its own area, and Contains keeps it on the canvas when the clip
        // itself reaches outside.
        const bool visible = x >= clip.x && y >= clip.y && x < clip.x + clip.width && y < clip.y + clip.height;
        return visible && canvas.Contains(x, y) ? &canvas.At(x, y) : nullptr;
    }

    void Put(int x, int y, Pixel color)
    {
        Pixel* target = Target(x, y);
        if (!target)
            return;
        // Opacity acts through alpha in all modes: an opaque colour at 0.5 has an alpha of 127.
        color.a = static_cast<std::uint8_t>(color.a * opacity);
        const std::uint8_t alpha = target->a;
        switch (mode) {
        case Mode::Over: *target = Over(color, *target); break;
        case Mode::Under: *target = Over(*target, color); break;
        case Mode::Replace: *target = color; break;
        // The colour's alpha is the strength of the eraser: 127 on a target of 200 leaves 200 *
        // 128 / 255 = 100.
        case Mode::Erase: target->a = static_cast<std::uint8_t>(alpha * (255 - color.a) / 255); break;
        // Both modes change only the colour. The old alpha is put back, so the outline of what is
        // already painted stays as it was.
        case Mode::Inside:
        case Mode::Multiply:
            *target = Mixed(*target, mode == Mode::Inside ? color : Multiplied(color, *target), color.a / 255.f);
            target->a = alpha;
            break;
        }
    }

    // Changes the pixel directly and not through Put, so mode and opacity have no part in it.
    void Shade(int x, int y, float factor)
    {
        if (Pixel* target = Target(x, y))
            *target = Shaded(*target, factor);
    }

    void Put(const Canvas& source)
    {
        Each([&](int x, int y) { Put(x, y, source.At(x, y)); });
    }

    void Each(auto visit)
    {
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                visit(x, y);
    }

    /// Paints `color` on the pixels whose centre passes the test.
    void Cover(auto inside)
    {
        // Looked up once before the loop, so a bad colour is reported even if no pixel passes the
        // test.
        const Pixel color = ColorOf("color");
        Each([&](int x, int y) {
            if (inside(Vec2(x, y) + 0.5f))
                Put(x, y, color);
        });
    }

    std::vector<Vec2> Points() const
    {
        const std::vector<float> numbers = step.Numbers("points");
        if (numbers.size() < 4 || numbers.size() % 2)
            step.Fail("points needs at least two pairs of numbers");
        std::vector<Vec2> points;
        for (std::size_t i = 0; i < numbers.size(); i += 2)
            points.emplace_back(numbers[i], numbers[i + 1]);
        return points;
    }

    void Fill()
    {
        const float radius = step.Number("radius", 0);
        const float width = step.Kind() == "Frame" ? step.Number("width", 1) : largestSide;
        Cover([&](Vec2 point) {
            // Signed distance to a rounded rectangle, negative inside. In a 16 x 16 area with
            // radius 4, the corner pixel's centre gives 3.5 both ways, a length of 4.95 and a
            // distance of 0.95, so it stays unpainted. For a Frame of width 1 without radius, the
            // outermost pixels are at -0.5 and painted, while the next ones at -1.5 are not.
            const Vec2 beyond = glm::abs(point - Size() / 2.f) - Size() / 2.f + radius;
            const float distance =
                glm::length(glm::max(beyond, 0.f)) + std::min(std::max(beyond.x, beyond.y), 0.f) - radius;
            return distance <= 0 && distance > -width;
        });
    }

    void Ellipse()
    {
        const Vec2 outer = Size() / 2.f;
        const Vec2 inner = outer - step.Number("width", largestSide);
        Cover([&](Vec2 point) {
            // A width of half the area or more makes `inner` zero or negative. That means no hole,
            // and the tests come first so that the division is not reached.
            const bool inHole = inner.x > 0 && inner.y > 0 && glm::length((point - outer) / inner) < 1;
            return glm::length((point - outer) / outer) <= 1 && !inHole;
        });
    }

    void Line()
    {
        const std::vector<Vec2> points = Points();
        const float reach = step.Number("width", 1) / 2 + 0.01f;
        Cover([&](Vec2 point) {
            // Taking off the half pixel makes whole coordinates mean pixel centres. With width 1,
            // a line from (2, 3) to (6, 3) paints pixels 2 to 6 of row 3; row 4 is 1 away, beyond
            // the reach of 0.51.
            for (std::size_t i = 1; i < points.size(); ++i)
                if (DistanceToSegment(point - 0.5f, points[i - 1], points[i]) <= reach)
                    return true;
            return false;
        });
    }

    void Polygon()
    {
        const std::vector<Vec2> points = Points();
        Cover([&](Vec2 point) {
            bool inside = false;
            // Starting from the last point closes the outline without repeating the first.
            Vec2 a = points.back();
            for (const Vec2& b : points) {
                // Counts the edges to the right of the point; an odd number means inside. An edge
                // counts only if its ends lie on different sides of the point's height, which also
                // rules out level edges and so a division by zero. Coordinates are pixel corners
                // here, unlike in Line: a square from 0 to 4 covers pixels 0 to 3.
                if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x))
                    inside = !inside;
                a = b;
            }
            return inside;
        });
    }

    void Gradient()
    {
        std::vector<Pixel> colors;
        for (const std::string& word : step.Words("colors"))
            colors.push_back(palette.ColorOf(word, step));
        if (colors.size() < 2)
            step.Fail("a gradient needs at least two colors");
        const int direction = step.Choice("direction", "down right radial");
        Each([&](int x, int y) {
            const Vec2 place = (Vec2(x, y) + 0.5f) / Size();
            // In the order of the direction words. The radial share reaches 1 at the middle of
            // each side and stays there out to the corners.
            const float shares[] = {place.y, place.x, std::min(glm::length(place - 0.5f) * 2, 1.f)};
            const float position = shares[direction] * static_cast<float>(colors.size() - 1);
            // Three colours at a share of 0.75 give position 1.5, which is halfway between colours
            // 1 and 2. The limit lets a share of exactly 1 use the last pair instead of reading
            // past the end.
            const std::size_t stop = std::min(static_cast<std::size_t>(position), colors.size() - 2);
            Put(x, y, Mixed(colors[stop], colors[stop + 1], position - static_cast<float>(stop)));
        });
    }

    /// Grain in patches of `cell` pixels, staggered so that no grid shows, wrapping at the area's edges.
    float Patch(int x, int y, glm::ivec2 cell) const
    {
        // Bands run along the longer side of a cell, and each is shifted by an amount of its own.
        // The -1 keeps these shifts apart from the grain of the patches, whose coordinates start
        // at 0.
        if (cell.x >= cell.y)
            x = (x + static_cast<int>(Grain(y / cell.y, -1, seed) * static_cast<float>(cell.x))) % area.width;
        else
            y = (y + static_cast<int>(Grain(x / cell.x, -1, seed) * static_cast<float>(cell.y))) % area.height;
        return Grain(x / cell.x, y / cell.y, seed);
    }

    void Noise()
    {
        const float amount = step.Number("amount", 0.05f);
        const glm::ivec2 cell = Cell("cell", Vec2(1));
        // Grain 0.5 leaves the pixel as it is; grain 0.75 with an amount of 0.05 gives a factor of
        // 1.025.
        Each([&](int x, int y) { Shade(x, y, 1 + (Patch(x, y, cell) * 2 - 1) * amount); });
    }

    void Speckle()
    {
        const float density = step.Number("density", 0.1f);
        const glm::ivec2 cell = Cell("cell", Vec2(1));
        Cover([&](Vec2 point) { return Patch(static_cast<int>(point.x), static_cast<int>(point.y), cell) < density; });
    }

    void Bricks()
    {
        const Pixel color = ColorOf("color"), mortar = ColorOf("mortar");
        // The size includes the joint: a brick of 8 x 4 shows 7 x 3 pixels of stone, with mortar
        // in its last column and row.
        const glm::ivec2 size = Cell("size", {8, 4});
        const int shift = step.Whole("shift", size.x / 2, 0, largestSide);
        const float vary = step.Number("vary", 0.04f), bevel = step.Number("bevel", 0.1f);
        Each([&](int x, int y) {
            const int row = y / size.y;
            // A brick cut off at the right edge goes on at the left. With width 16 and shift 4, x
            // = 14 in row 1 becomes 18 % 16 = 2, the third column of brick 0.
            const int along = (x + row * shift) % area.width;
            const glm::ivec2 within(along % size.x, y % size.y);
            if (within.x == size.x - 1 || within.y == size.y - 1)
                return Put(x, y, mortar);
            const float light = within.x == 0 || within.y == 0 ? bevel : 0;
            // The grain depends on the brick and its row, so one brick has one tint.
            Put(x, y, Shaded(color, 1 + light + (Grain(along / size.x, row, seed) * 2 - 1) * vary));
        });
    }

    /// Irregular stones, `count` across, that wrap at the edges.
    void Cells()
    {
        const Pixel color = ColorOf("color"), mortar = ColorOf("mortar");
        const int count = step.Whole("count", 3, 1, 32);
        const float vary = step.Number("vary", 0.1f);
        const auto nearest = [&](int x, int y) {
            int best = 0;
            float bestDistance = std::numeric_limits<float>::max();
            for (int i = 0; i < count * count; ++i) {
                const Vec2 jitter(Grain(i, 0, seed), Grain(i, 1, seed));
                // One centre for each square of a count x count grid, moved by its own jitter so
                // that the stones look irregular.
                const Vec2 centre = (Vec2(i % count, i / count) + jitter * 0.8f) / static_cast<float>(count);
                // Measures the shorter way round the edges: 0.95 and 0.05 differ by 0.9, which
                // becomes fract(1.4) - 0.5 = -0.1. This also makes the neighbours asked for below
                // valid outside the area.
                const float distance = glm::length(glm::fract(Vec2(x, y) / Size() - centre + 0.5f) - 0.5f);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            return best;
        };
        Each([&](int x, int y) {
            const int stone = nearest(x, y);
            // Only the right and lower neighbours are compared, so a joint is one pixel wide and
            // not two.
            if (nearest(x + 1, y) != stone || nearest(x, y + 1) != stone)
                return Put(x, y, mortar);
            const float light = nearest(x, y - 1) != stone ? 0.1f : 0;
            Put(x, y, Shaded(color, 1 + light + (Grain(stone, 2, seed) * 2 - 1) * vary));
        });
    }

    void Bevel()
    {
        const float amount = step.Number("amount", 0.15f);
        Each([&](int x, int y) {
            // Tested before the light edges, so the top right and bottom left corners are dark.
            if (x == area.width - 1 || y == area.height - 1)
                Shade(x, y, 1 - amount);
            else if (x == 0 || y == 0)
                Shade(x, y, 1 + amount);
        });
    }

    void Pixels()
    {
        const glm::ivec2 at = step.Pair("at", Vec2(0));
        const int scale = step.Whole("scale", 1, 1, 64);
        const std::vector<std::string> rows = step.Rows();
        for (int y = 0; y < std::ssize(rows); ++y) {
            for (int x = 0; x < std::ssize(rows[y]); ++x) {
                if (rows[y][x] == '.')
                    continue;
                // Each character is itself a colour name for the palette, and '.' leaves the pixel
                // alone.
                const Pixel color = palette.ColorOf(rows[y].substr(x, 1), step);
                // Fills a square for each character: at scale 3, column 2 of row 1 covers x 6 to 8
                // and y 3 to 5, counted from `at`.
                for (int i = 0; i < scale * scale; ++i)
                    Put(at.x + x * scale + i % scale, at.y + y * scale + i / scale, color);
            }
        }
    }

    void Copy()
    {
        const Canvas source =
            PaintPicture(pictureRecipes.Get(step.Text("picture"), &step), palette.Overridden(step), depth + 1)
                .Stretched(area.width, area.height);
        // The index serves as two bits, 1 for x and 2 for y, so "xy" must stay fourth.
        const int flip = step.Choice("flip", "none x y xy");
        Each([&](int x, int y) {
            Put(x, y, source.At(flip & 1 ? area.width - 1 - x : x, flip & 2 ? area.height - 1 - y : y));
        });
    }

    void Recolor()
    {
        const Pixel from = ColorOf("from"), to = ColorOf("to");
        Each([&](int x, int y) {
            // Needs an exact match, and writes the new colour without mode or opacity.
            if (Pixel* target = Target(x, y); target && *target == from)
                *target = to;
        });
    }

    // Works on the whole canvas, not just on this brush's area.
    void Outline() { canvas.Outline(ColorOf("color"), std::clamp(step.Number("width", 1), 0.f, 32.f)); }
    void Model() { Put(PaintModelPortrait(step, palette, {area.width, area.height}, depth + 1)); }
    void Map() { Put(PaintMapPortrait(step, {area.width, area.height})); }
    void Minimap() { Put(PaintMinimap(step, {area.width, area.height})); }

    Canvas& canvas;
    const Recipe& step;
    const Palette& palette;
    PixelRect area, clip;
    int depth;
    Mode mode = Mode::Over;
    float opacity = 1;
    int seed = 0;
};

/// Paints the children of a picture or of a <Layer>, which is a canvas of its own, laid over the rest.
void PaintSteps(Canvas& canvas, const Recipe& parent, const Palette& palette, int depth)
{
    // This number is the default seed. Layers count too, so inserting a step changes the grain of
    // those after it unless they name a seed.
    int stepNumber = 0;
    for (const Recipe& step : parent.Children()) {
        ++stepNumber;
        if (step.Kind() == "Layer") {
            step.Allow("at");
            // As large as its parent, so steps inside use the same coordinates; `at` shifts the
            // finished layer as a whole.
            Canvas layer(canvas.width, canvas.height);
            PaintSteps(layer, step, palette, depth);
            const glm::ivec2 at = step.Pair("at", Vec2(0));
            canvas.Draw(layer, at.x, at.y);
            continue;
        }
        std::vector<PixelRect> areas;
        if (!step.Has("on"))
            areas.push_back({0, 0, canvas.width, canvas.height});
        else
            for (const std::string& word : step.Words("on"))
                AddSkinFaces(step, word, areas);
        // Each area gets a brush of its own, so a gradient or a frame starts anew on each skin
        // face.
        for (const PixelRect& area : areas)
            Brush(canvas, step, palette, area, stepNumber, depth).Paint();
    }
}

} // namespace

// MakeTexture also calls this to size a texture before its pixels exist, so it must agree with the
// canvas that PaintPicture returns.
glm::ivec2 PictureSize(const Recipe& picture)
{
    const glm::ivec2 size = picture.Pair("size", Vec2(16));
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > largestSide)
        picture.Fail("a picture's sides are 1 to 2048 pixels");
    return size;
}

Canvas PaintPicture(const Recipe& picture, const Palette& palette, int depth)
{
    picture.Allow("name size palette smooth");
    // Checked before any painting, so that pictures that copy each other come to an end.
    picture.CheckDepth(depth);
    const glm::ivec2 size = PictureSize(picture);
    Canvas canvas(size.x, size.y);
    PaintSteps(canvas, picture, palette.WithDefaults(picture), depth);
    return canvas;
}
