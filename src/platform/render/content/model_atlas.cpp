/*
 * Paints each distinct face of a model's boxes on a small canvas and packs these canvases into one
 * picture. Add paints at once and returns an index into `faces`, so IsGlass and HasHoles can be
 * asked before packing. Pack gives each face its place and sets the size of the atlas. Uv relies
 * on both, so its results hold only after Pack, and only until another face is added.
 */
#include "platform/render/content/model_atlas.h"

#include "platform/render/content/picture_painter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace {

constexpr float largestFace = 192; ///< Pixels a side; larger faces get coarser pixels.
constexpr float tileDensity = 16; ///< Pixels a metre, as on the blocks of a map.

/// Mottles a flat colour, and lights its upper edge and darkens its lower, so that boxes of one colour stay apart.
void AddWear(Canvas& face)
{
    const bool hasEdges = face.width >= 3 && face.height >= 3;
    for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) {
            float light = 1 + (Grain(x / 2, y / 2, face.width * 64 + face.height) - 0.5f) * 0.07f;
            light += 0.04f - 0.08f * static_cast<float>(y) / static_cast<float>(face.height);
            Pixel& pixel = face.At(x, y);
            // The bottom row is tested first and the top row second, so the corners follow their
            // row and not the side columns.
            if (hasEdges && y == face.height - 1)
                light -= 0.17f;
            else if (hasEdges && y == 0)
                pixel = Mixed(pixel, {255, 255, 255, pixel.a}, 0.18f);
            else if (hasEdges && (x == 0 || x == face.width - 1))
                light -= 0.07f;
            pixel = Shaded(pixel, light);
        }
    }
}

Canvas Tiled(const Canvas& tile, glm::ivec2 size, Vec2 metres)
{
    Canvas face(size.x, size.y);
    // Tile pixels for each face pixel. A face 24 m wide wants 384 pixels but gets 192, so the step
    // is 24 * 16 / 192 = 2 and every second tile pixel is taken.
    const Vec2 step = metres * tileDensity / Vec2(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const glm::ivec2 source = (Vec2(x, y) + 0.5f) * step;
            face.At(x, y) = tile.At(source.x % tile.width, source.y % tile.height);
        }
    }
    return face;
}

} // namespace

const Canvas& ModelAtlas::Source(const std::string& name, const Recipe& blamed)
{
    // The right side is evaluated first, so a recipe that throws leaves no empty entry behind.
    if (!sources.contains(name))
        sources[name] = PaintPicture(pictureRecipes.Get(name, &blamed), {}, depth + 1);
    return sources[name];
}

int ModelAtlas::Add(const Paint& paint, Vec2 metres, float density, const Recipe& blamed)
{
    const bool isTile = paint.text.starts_with("tile:"), isPicture = paint.text.starts_with("picture:");
    // A picture keeps its own size, so the wanted size is 0 and faces of different sizes share one
    // entry.
    const glm::ivec2 wanted =
        isPicture ? Vec2(0) : glm::max(glm::round(metres * (isTile ? tileDensity : density)), 1.f);
    const auto [entry, isNew] =
        known.try_emplace({paint.text, paint.plain, wanted.x, wanted.y}, static_cast<int>(faces.size()));
    if (!isNew)
        return entry->second;

    // One factor for both sides keeps the proportions: 384 x 96 becomes 192 x 48.
    const float coarsening = std::max(1.f, static_cast<float>(std::max(wanted.x, wanted.y)) / largestFace);
    const glm::ivec2 pixels = glm::max(Vec2(wanted) / coarsening, 1.f);
    const std::string name = paint.text.substr(paint.text.find(':') + 1);
    Face face;
    if (isPicture) {
        face.pixels = Source(name, blamed);
    } else if (isTile) {
        face.pixels = Tiled(Source("blocks/" + name, blamed), pixels, metres);
    } else {
        face.pixels = Canvas(pixels.x, pixels.y);
        std::ranges::fill(face.pixels.pixels, Palette().ColorOf(paint.text, blamed));
        if (!paint.plain)
            AddWear(face.pixels);
    }
    face.glass =
        !isPicture && std::ranges::any_of(face.pixels.pixels, [](Pixel pixel) { return pixel.a > 0 && pixel.a < 255; });
    faces.push_back(std::move(face));
    return entry->second;
}

bool ModelAtlas::IsGlass(int face) const { return faces[face].glass; }

bool ModelAtlas::HasHoles() const
{
    return std::ranges::any_of(faces, [](const Face& face) {
        return !face.glass && std::ranges::any_of(face.pixels.pixels, [](Pixel pixel) { return pixel.a < 128; });
    });
}

Canvas ModelAtlas::Pack()
{
    std::vector<int> tallestFirst(faces.size());
    std::iota(tallestFirst.begin(), tallestFirst.end(), 0);
    std::ranges::stable_sort(tallestFirst, {}, [&](int face) { return -faces[face].pixels.height; });

    int area = 0, widest = 1;
    for (const Face& face : faces) {
        area += face.pixels.width * face.pixels.height;
        widest = std::max(widest, face.pixels.width);
    }
    // A power of two no narrower than the widest face, so each face fits on an empty row. An area
    // of 5000 gives a root of 70 and a width of 128. Without faces the atlas is 1 x 1.
    size = {std::bit_ceil(static_cast<unsigned>(std::max(widest, static_cast<int>(std::sqrt(area))))), 1};

    glm::ivec2 cursor{0};
    for (const int index : tallestFirst) {
        Face& face = faces[index];
        // The new row starts below the tallest face so far, which sorting by height has put first
        // in its row.
        if (cursor.x + face.pixels.width > size.x)
            cursor = {0, size.y};
        face.place = cursor;
        cursor.x += face.pixels.width;
        size.y = std::max(size.y, cursor.y + face.pixels.height);
    }

    Canvas atlas(size.x, size.y);
    for (const Face& face : faces)
        atlas.Draw(face.pixels, face.place.x, face.place.y);
    return atlas;
}

Vec2 ModelAtlas::Uv(int index, Vec2 point) const
{
    constexpr float inset = 0.03f; // Of a pixel: keeps the neighbour's colour off the edges.
    const Face& face = faces[index];
    const Vec2 span = Vec2(face.pixels.width, face.pixels.height) - 2 * inset;
    // Points count upwards but canvas rows count downwards, so y is flipped here and again for the
    // result.
    const Vec2 pixel = Vec2(face.place) + inset + Vec2(point.x, 1 - point.y) * span;
    return {pixel.x / static_cast<float>(size.x), 1 - pixel.y / static_cast<float>(size.y)};
}
