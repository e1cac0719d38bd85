#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace paint {

/// One shape of one of the game's fonts.
struct Glyph {
    std::uint8_t face = 0;
    std::uint32_t index = 0;
    float advance = 0; ///< In ems.
};

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, bottom = 0; ///< Of the bitmap, from the pen.
    std::vector<std::uint8_t> coverage; ///< Bottom row first.
};

/// A character that no font has gives the text font's empty box.
Glyph FindGlyph(char32_t character);
std::optional<Glyph> FindIconGlyph(std::string_view name);

/// Where the middle of an icon lies above its pen, in ems.
inline constexpr float iconCenterHeight = 0.375f;
/// The same for capitals, digits and Chinese characters.
inline constexpr float textCenterHeight = 0.335f;

/// With `outline` above 0 the shape is grown by that many pixels and smeared downwards into a shadow.
GlyphBitmap Rasterise(const Glyph& glyph, float pixelsPerEm, float outline);

} // namespace paint
