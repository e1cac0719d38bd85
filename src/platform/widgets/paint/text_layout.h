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
    bool joined = false; ///< No line breaks between it and the next letter: a word joiner (U+2060) stood between them.
};

/// Malformed UTF-8 becomes replacement characters; brackets that are not mark-up stay as they are. A word joiner
/// (U+2060), with which a text marks a Chinese word that the texts do not name, joins the letters around it.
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

/// Breaks at blanks, after hyphens and between Chinese characters, but never inside a Chinese word that the texts
/// name or a text marks, before closing punctuation or after opening punctuation; the last line of a paragraph takes a
/// second word from the line before rather than stand alone, where that fits. `width` is in ems.
WrappedText Wrap(std::span<const Letter> letters, float width, std::size_t maxLines);

/// Ends the last line of an incomplete text with an ellipsis, dropping the letters after it.
void AddEllipsis(std::vector<Letter>& letters, WrappedText& text, float width);

} // namespace paint
