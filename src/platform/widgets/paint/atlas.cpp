/*
 * Keeps glyphs and sprites as pictures in one shared texture, each drawn when it is first asked
 * for and then found again by its key. On a miss, `StoreGlyph` or `StoreSprite` reserves an area,
 * writes its pixels and returns where it lies as fractions of the texture's side. Single areas are
 * not given back: when the room runs out, `Overflowed` stays true until `Clear` empties
 * everything. Patches from before a `Clear` no longer hold, which a change of `Generation` shows.
 */
#include "platform/widgets/paint/atlas.h"

#include "platform/widgets/paint/recipe.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace paint {
namespace {

constexpr int firstSide = 1024;
constexpr int largestSide = 4096;

// A strip across the texture, filled from the left; `used` is where the next area starts.
struct Shelf {
    int y, height, used;
};

struct Store {
    std::shared_ptr<Texture> texture;
    int side = firstSide;
    std::vector<Shelf> shelves;
    std::map<std::tuple<std::uint32_t, int, int>, Patch> glyphs;
    // The key holds the recipe's address, so a recipe must stay in place and unchanged while its
    // entries live.
    std::map<std::tuple<const Recipe*, int, int, int>, Patch> sprites;
    bool overflowed = false;
    unsigned generation = 1;
};

Store& TheStore()
{
    static Store store;
    return store;
}

// Takes the first shelf that is high enough but not wastefully high. A height of 20 is rounded up
// to 24, so shelves from 20 to 30 will do.
std::optional<PixelRect> Reserve(int width, int height)
{
    Store& store = TheStore();
    const int shelfHeight = (height + 7) / 8 * 8;
    auto shelf = std::find_if(store.shelves.begin(), store.shelves.end(), [&](const Shelf& candidate) {
        return candidate.height >= height && candidate.height <= shelfHeight * 5 / 4
            && candidate.used + width <= store.side;
    });
    if (shelf == store.shelves.end()) {
        const int top = store.shelves.empty() ? 0 : store.shelves.back().y + store.shelves.back().height;
        if (top + shelfHeight > store.side || width > store.side) {
            store.overflowed = true;
            return std::nullopt;
        }
        // The search ended at the end, so this appends. The last shelf is therefore the topmost,
        // which the computation of `top` relies on.
        shelf = store.shelves.insert(shelf, {top, shelfHeight, 0});
    }
    shelf->used += width;
    return PixelRect{shelf->used - width, shelf->y, width, height};
}

/// Leaves out the area's outermost pixels, which are there for the filter to read.
Patch Inner(const PixelRect& area)
{
    const auto side = static_cast<float>(TheStore().side);
    const Vec2 low(area.x + 1, area.y + 1);
    const Vec2 size(area.width - 2, area.height - 2);
    return {low / side, (low + size) / side, Vec2(0), size};
}

// Of the two pixels of padding, `Inner` leaves out the outer one and the patch shows the other.
// That is why the offset moves by 1 to the left and down. A glyph without pixels, such as a blank,
// takes no room and does not count as an overflow.
Patch StoreGlyph(const GlyphBitmap& bitmap)
{
    // One clear pixel is drawn round the glyph, so that its edge stays smooth when it is scaled or turned.
    constexpr int padding = 2;
    const auto area =
        bitmap.width > 0 ? Reserve(bitmap.width + 2 * padding, bitmap.height + 2 * padding) : std::nullopt;
    if (!area) {
        return {};
    }
    // White even where it is clear, so that filtering at the edge does not mix in a dark colour.
    std::vector<Pixel> pixels(static_cast<std::size_t>(area->width) * area->height, Pixel{255, 255, 255, 0});
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            pixels[(y + padding) * area->width + x + padding].a = bitmap.coverage[y * bitmap.width + x];
        }
    }
    Atlas::Picture().SetPixels(*area, pixels);
    Patch patch = Inner(*area);
    patch.offset = Vec2(bitmap.left - 1, bitmap.bottom - 1);
    return patch;
}

// Paints `margin` pixels round the sprite and one more for the filter. With a recipe 64 wide, a
// width of 32 and a margin of 3, a step is 2 units, the area is 40 pixels wide and painting starts
// at -8; the patch shows 38 of them. Width and height must be above 0, as the step divides by
// them.
Patch StoreSprite(const Recipe& recipe, int width, int height, int margin)
{
    const int around = margin + 1;
    const auto area = Reserve(width + 2 * around, height + 2 * around);
    if (!area) {
        return {};
    }
    const Vec2 step = recipe.size / Vec2(width, height);
    Atlas::Picture().SetPixels(
        *area, PaintRecipe(recipe, area->width, area->height, -step * static_cast<float>(around), step));
    return Inner(*area);
}

} // namespace

// Made on first use, and anew after a `Clear` that enlarges, so don't keep the reference across
// one.
Texture& Atlas::Picture()
{
    Store& store = TheStore();
    if (!store.texture) {
        store.texture = std::make_shared<Texture>(store.side, store.side);
        store.texture->name = "interface atlas";
        store.texture->filter = Texture::Filter::Linear;
        store.texture->wrap = Texture::Wrap::Clamp;
    }
    return *store.texture;
}

Patch Atlas::GlyphPatch(const Glyph& glyph, float pixelsPerEm, float outline)
{
    // Sizes are rounded to half pixels and outlines to quarters, so that near values share a
    // picture: 14.3 is drawn at 14.5. The size is at least 1.
    const int halfPixels = std::max(2, static_cast<int>(std::lround(pixelsPerEm * 2)));
    const int outlineQuarters = static_cast<int>(std::lround(outline * 4));
    // The face takes the lowest two bits, so it must stay below 4 to keep the keys apart.
    const std::uint32_t shape = glyph.index << 2 | glyph.face;
    const auto [entry, isNew] = TheStore().glyphs.try_emplace({shape, halfPixels, outlineQuarters});
    // An empty patch is kept as well, so a glyph that found no room is not tried again before
    // `Clear`.
    if (isNew) {
        entry->second =
            StoreGlyph(Rasterise(glyph, static_cast<float>(halfPixels) / 2, static_cast<float>(outlineQuarters) / 4));
    }
    return entry->second;
}

Patch Atlas::SpritePatch(const Recipe& recipe, int width, int height, int margin)
{
    const auto [entry, isNew] = TheStore().sprites.try_emplace({&recipe, width, height, margin});
    if (isNew) {
        entry->second = StoreSprite(recipe, width, height, margin);
    }
    return entry->second;
}

bool Atlas::Overflowed() { return TheStore().overflowed; }

// The side doubles from 1024 up to 4096; at that size `enlarge` only empties the atlas. Without
// enlarging, the texture stays and new pictures overwrite the old pixels.
void Atlas::Clear(bool enlarge)
{
    Store& store = TheStore();
    if (enlarge && store.side < largestSide) {
        store.side *= 2;
        store.texture.reset();
    }
    store.shelves.clear();
    store.glyphs.clear();
    store.sprites.clear();
    store.overflowed = false;
    ++store.generation;
}

unsigned Atlas::Generation() { return TheStore().generation; }

} // namespace paint
