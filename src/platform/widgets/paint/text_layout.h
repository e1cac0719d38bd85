#pragma once

#include "platform/render/texture.h"
#include "platform/widgets/paint/font.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace paint {

/// More than any screen shows; the rest of a longer text is dropped, so that no text can stall a frame.
constexpr std::size_t maxLetters = 12000;

struct Letter {
    char32_t character = 0;
    Glyph glyph;
    std::optional<Pixel> color; ///< From mark-up.
};

/// Malformed UTF-8 becomes replacement characters; brackets that are not mark-up stay as they are.
std::vector<Letter> ReadLetters(std::string_view text, bool markup);

struct TextLine {
    std::size_t begin = 0, end = 0; ///< Into the letters, without trailing blanks.
    float width = 0; ///< In ems.
};

struct WrappedText {
    std::vector<TextLine> lines;
    bool complete = true; ///< Every letter found a place.
    bool splitWord = false; ///< A word was wider than a line.

    float Width() const;
};

/// Breaks at blanks, after hyphens and between Chinese characters; the last line of a paragraph takes a second word
/// from the line before rather than stand alone, where that fits. `width` is in ems.
WrappedText Wrap(std::span<const Letter> letters, float width, std::size_t maxLines);

/// Ends the last line of an incomplete text with an ellipsis, dropping the letters after it.
void AddEllipsis(std::vector<Letter>& letters, WrappedText& text, float width);

} // namespace paint
