/*
 * Finds glyphs for characters and icon names through FreeType and turns them into coverage
 * bitmaps. Finding yields a small value of face, index and advance, from which Rasterise later
 * loads the shape at the size asked for. Both go through one shared object that owns the library,
 * the stroker and the faces, which are opened when first needed. Size and loaded glyph are state
 * of the shared face, so Rasterise sets both before it reads an outline.
 */
#include "platform/widgets/paint/font.h"

#include "font_files.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace paint {
namespace {

// The values index `paths` and `faces` in Fonts::Open, so their order must match the list of files
// there.
enum Face : std::uint8_t { Latin, Chinese, Icons };

constexpr float thickening = 0.028f; // Ems. The Chinese font has no bold weight.
constexpr float shadowPerOutline = 0.75f;

// FreeType counts in 64ths of a pixel: 1.5 becomes 96.
FT_Pos ToFixed(float pixels) { return std::lround(pixels * 64); }

class Fonts {
public:
    Fonts()
    {
        if (FT_Init_FreeType(&library) != 0 || FT_Stroker_New(library, &stroker) != 0) {
            throw std::runtime_error("Cannot start FreeType");
        }
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts()
    {
        // The stroker goes before the library it was made from. Ending the library also closes its
        // faces.
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }

    FT_Face Open(std::uint8_t face)
    {
        static constexpr std::array paths{textFontFile, chineseFontFile, iconFontFile};
        if (!faces[face] && FT_New_Face(library, paths[face], 0, &faces[face]) != 0) {
            throw std::runtime_error(std::string("Cannot read the font ") + paths[face]);
        }
        return faces[face];
    }

    FT_Stroker stroker = nullptr;
    std::unordered_map<char32_t, Glyph> known;

private:
    FT_Library library = nullptr;
    std::array<FT_Face, 3> faces{};
};

Fonts& TheFonts()
{
    static Fonts fonts;
    return fonts;
}

Glyph Measured(Face face, FT_UInt index)
{
    const FT_Face font = TheFonts().Open(face);
    FT_Fixed advance = 0;
    FT_Get_Advance(font, index, FT_LOAD_NO_SCALE, &advance);
    // The unscaled advance is in font units: 500 of 1000 per em gives 0.5. Chinese glyphs advance
    // further by as much as Rasterise thickens them.
    return {face, index, static_cast<float>(advance) / font->units_per_EM + (face == Chinese ? thickening : 0)};
}

Glyph Search(char32_t character)
{
    // A character that both fonts have is taken from Latin. Index 0 means that the font lacks it.
    for (const Face face : {Latin, Chinese}) {
        if (const FT_UInt index = FT_Get_Char_Index(TheFonts().Open(face), character)) {
            return Measured(face, index);
        }
    }
    return Measured(Latin, 0);
}

/// Copies the rows bottom first, each also laid over the `shadow` rows below it.
GlyphBitmap Copy(const FT_BitmapGlyphRec& source, int shadow)
{
    const int rows = static_cast<int>(source.bitmap.rows);
    // With top 10, 12 rows and a shadow of 3, the bottom lies at -5.
    GlyphBitmap result{
        static_cast<int>(source.bitmap.width), rows + shadow, source.left, source.top - rows - shadow, {}};
    result.coverage.resize(static_cast<std::size_t>(result.width) * result.height);
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* from = source.bitmap.buffer + (rows - 1 - y) * source.bitmap.pitch;
        // Output row y + shadow is the row's true place; the rows under it are its shadow. Taking
        // the maximum keeps overlapping rows from adding up.
        for (int drop = 0; drop <= shadow; ++drop) {
            std::uint8_t* to = result.coverage.data() + (y + drop) * result.width;
            for (int x = 0; x < result.width; ++x) {
                to[x] = std::max(to[x], from[x]);
            }
        }
    }
    return result;
}

} // namespace

Glyph FindGlyph(char32_t character)
{
    auto& known = TheFonts().known;
    auto found = known.find(character);
    if (found == known.end()) {
        found = known.emplace(character, Search(character)).first;
    }
    return found->second;
}

std::optional<Glyph> FindIconGlyph(std::string_view name)
{
    const FT_UInt index = FT_Get_Name_Index(TheFonts().Open(Icons), std::string(name).c_str());
    return index != 0 ? std::optional(Measured(Icons, index)) : std::nullopt;
}

GlyphBitmap Rasterise(const Glyph& glyph, float pixelsPerEm, float outline)
{
    Fonts& fonts = TheFonts();
    const FT_Face face = fonts.Open(glyph.face);
    const FT_Int32 hinting = glyph.face == Latin ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
    // At 72 dpi a point is one pixel. Embedded bitmaps are refused because thickening and stroking
    // need an outline.
    if (FT_Set_Char_Size(face, 0, ToFixed(pixelsPerEm), 72, 72) != 0
        || FT_Load_Glyph(face, glyph.index, hinting | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    if (glyph.face == Chinese) {
        FT_Outline_Embolden(&face->glyph->outline, ToFixed(pixelsPerEm * thickening));
    }

    FT_Glyph shape = nullptr;
    if (FT_Get_Glyph(face->glyph, &shape) != 0) {
        return {};
    }
    if (outline > 0) {
        FT_Stroker_Set(fonts.stroker, ToFixed(outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Replaces `shape` with its outer border, which covers the inside too, and frees the old
        // one.
        FT_Glyph_StrokeBorder(&shape, fonts.stroker, false, true);
    }
    GlyphBitmap result;
    // On success `shape` becomes the bitmap and on failure it stays as it was, so the one
    // FT_Done_Glyph below serves both cases.
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        result =
            Copy(*reinterpret_cast<FT_BitmapGlyph>(shape), static_cast<int>(std::lround(outline * shadowPerOutline)));
    }
    FT_Done_Glyph(shape);
    return result;
}

} // namespace paint
