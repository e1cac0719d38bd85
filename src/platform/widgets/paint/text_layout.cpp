/*
 * Turns a string into letters with glyphs and colours, then cuts them into lines measured in ems.
 * `ReadLetters` comes first and takes out mark-up and word joiners; `Wrap` finds the permitted
 * breaks for the whole text, fills lines greedily and then evens out paragraph ends. When it runs
 * out of lines, `AddEllipsis` refills the last one and shortens the letters to match. Lines are
 * index ranges into the letters, so changing the letters after wrapping leaves the lines pointing
 * at the wrong text.
 */
#include "platform/widgets/paint/text_layout.h"

#include "platform/base/text.h"
#include "platform/storage/texts.h"

#include <algorithm>
#include <memory>
#include <set>

namespace paint {
namespace {

constexpr std::size_t maxBytes = maxLetters * 4;
constexpr char32_t wordJoiner = 0x2060;
constexpr float tolerance = 0.002f; // Ems: a box made from a measured width must hold that width.

int HexDigit(char32_t c)
{
    if (c >= U'0' && c <= U'9') {
        return static_cast<int>(c - U'0');
    }
    const char32_t lower = c | 0x20;
    return lower >= U'a' && lower <= U'f' ? static_cast<int>(lower - U'a') + 10 : -1;
}

std::optional<Pixel> ReadColor(std::u32string_view digits)
{
    if ((digits.size() != 6 && digits.size() != 8)
        || std::any_of(digits.begin(), digits.end(), [](char32_t c) { return HexDigit(c) < 0; })) {
        return std::nullopt;
    }
    const auto channel = [&](std::size_t at) {
        // Six digits leave `at` = 6 past the end, which gives an opaque alpha: ff8000 becomes 255,
        // 128, 0, 255.
        return static_cast<std::uint8_t>(
            at < digits.size() ? HexDigit(digits[at]) * 16 + HexDigit(digits[at + 1]) : 255);
    };
    return Pixel{channel(0), channel(2), channel(4), channel(6)};
}

/// Applies the tag at the start of `text` and returns its length, or 0 when there is none.
std::size_t ApplyTag(std::u32string_view text, std::vector<Pixel>& colors)
{
    if (text.starts_with(U"[-]")) {
        if (!colors.empty()) {
            colors.pop_back();
        }
        return 3;
    }
    // Ten characters hold the longest tag: two brackets around eight digits. The caller has seen
    // the opening bracket, so `close` is at least 1, and a return of 0 makes the bracket an
    // ordinary letter.
    const std::size_t close = text.substr(0, 10).find(U']');
    if (close == text.npos) {
        return 0;
    }
    const std::optional<Pixel> color = ReadColor(text.substr(1, close - 1));
    if (!color) {
        return 0;
    }
    colors.push_back(*color);
    return close + 1;
}

bool IsIdeograph(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool MayBreakBetween(char32_t before, char32_t after)
{
    constexpr std::u32string_view neverFirst = U" ，。、！？：；）》」』】”’…,.!?:;)%";
    constexpr std::u32string_view neverLast = U"（《「『【“‘(";
    // In a run of blanks the break falls after the last one, so they stay at the end of the upper
    // line, where `Trimmed` drops them.
    if (before == U' ') {
        return after != U' ';
    }
    // Digits sort no higher than '9', so "3-4" stays whole while "well-known" may part before the
    // k.
    if (before == U'-' && after > U'9') {
        return true;
    }
    // The ideograph ranges take in Chinese punctuation as well, so the two lists have to veto
    // breaks that the ranges alone would allow.
    return (IsIdeograph(before) || IsIdeograph(after)) && neverFirst.find(after) == neverFirst.npos
        && neverLast.find(before) == neverLast.npos;
}

bool IsHanCharacter(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

/// Chinese writes no blanks between words, so the names that the texts give things ("楼梯", "木楼梯": short texts of
/// Chinese characters alone) stand for the words that a line must not part.
struct ChineseWords {
    std::set<std::u32string, std::less<>> words;
    std::size_t longest = 0;
};

constexpr std::size_t longestWord = 4;

const ChineseWords& KeptWords()
{
    // Keeping `source` alive means that a new list cannot reuse its address, so comparing pointers
    // is enough to notice a change. The words are then rebuilt from nothing; otherwise calls share
    // the same set.
    static std::shared_ptr<const std::vector<std::string>> source;
    static ChineseWords kept;
    std::shared_ptr<const std::vector<std::string>> texts = Texts::ChineseTexts();
    if (texts != source) {
        kept = {};
        for (const std::string& text : *texts) {
            const std::u32string word = DecodeUtf8(text);
            if (word.size() >= 2 && word.size() <= longestWord && std::ranges::all_of(word, IsHanCharacter)) {
                kept.longest = std::max(kept.longest, word.size());
                kept.words.insert(word);
            }
        }
        source = std::move(texts);
    }
    return kept;
}

/// Where a line may begin: `[i]` is true when a break may fall just before letter i.
std::vector<bool> BreakPoints(std::span<const Letter> letters)
{
    std::vector<bool> breaks(letters.size(), false);
    for (std::size_t i = 1; i < letters.size(); ++i)
        breaks[i] = !letters[i - 1].joined && MayBreakBetween(letters[i - 1].character, letters[i].character);
    // The longest known word from each place on, read from the start, as a reader of the line would.
    const ChineseWords& kept = KeptWords();
    std::u32string candidate;
    for (std::size_t i = 0; i < letters.size();) {
        std::size_t length = 1;
        if (IsHanCharacter(letters[i].character)) {
            // With 楼梯 and 木楼梯 known, 木楼梯上 matches at length 3 first, which clears the breaks
            // before letters 1 and 2 and resumes at letter 3. An empty word list makes `longest` 0
            // and skips the loop.
            for (std::size_t size = std::min(kept.longest, letters.size() - i); size >= 2; --size) {
                candidate.clear();
                for (std::size_t k = i; k < i + size; ++k)
                    candidate += letters[k].character;
                if (kept.words.contains(candidate)) {
                    length = size;
                    break;
                }
            }
        }
        for (std::size_t k = i + 1; k < i + length; ++k)
            breaks[k] = false;
        i += length;
    }
    return breaks;
}

TextLine Trimmed(std::span<const Letter> letters, std::size_t begin, std::size_t end)
{
    while (end > begin && letters[end - 1].character == U' ') {
        --end;
    }
    TextLine line{begin, end, 0};
    for (std::size_t i = begin; i < end; ++i) {
        line.width += letters[i].glyph.advance;
    }
    return line;
}

/// Adds the line that starts at `begin` and returns where the next one starts.
std::size_t TakeLine(
    std::span<const Letter> letters, const std::vector<bool>& breaks, std::size_t begin, float width, WrappedText& text)
{
    std::size_t lastBreak = begin;
    float pen = 0;
    for (std::size_t i = begin; i < letters.size(); ++i) {
        const char32_t character = letters[i].character;
        // The newline is consumed but belongs to no line, so one at the very end of the text adds
        // no empty line after it.
        if (character == U'\n') {
            text.lines.push_back(Trimmed(letters, begin, i));
            return i + 1;
        }
        // This comes before the width test, so when the letter that overflows starts a word, the
        // line ends just before it and keeps the previous word.
        if (i > begin && breaks[i]) {
            lastBreak = i;
        }
        pen += letters[i].glyph.advance;
        // The first letter is accepted whatever its width, so every call moves forward and the
        // loop in `Wrap` ends. Blanks may hang over the edge because they are trimmed.
        if (pen > width + tolerance && i > begin && character != U' ') {
            text.splitWord |= lastBreak == begin;
            const std::size_t end = lastBreak == begin ? i : lastBreak;
            text.lines.push_back(Trimmed(letters, begin, end));
            return end;
        }
    }
    text.lines.push_back(Trimmed(letters, begin, letters.size()));
    return letters.size();
}

/// Where the line may break, from its second letter on.
std::vector<std::size_t> BreaksWithin(const std::vector<bool>& breakPoints, const TextLine& line)
{
    std::vector<std::size_t> breaks;
    for (std::size_t i = line.begin + 1; i < line.end; ++i) {
        if (breakPoints[i]) {
            breaks.push_back(i);
        }
    }
    return breaks;
}

/// A word (or a Chinese character with its punctuation) alone on the last line of a paragraph reads as left behind:
/// the last word of the line before joins it, when that line keeps two and the pair fits.
void KeepCompany(std::span<const Letter> letters, const std::vector<bool>& breakPoints, float width, TextLine& before,
    TextLine& last)
{
    if (!BreaksWithin(breakPoints, last).empty()) {
        return;
    }
    const std::vector<std::size_t> breaks = BreaksWithin(breakPoints, before);
    // Two breaks mean three words: "one two three" above "four" becomes "one two" above "three
    // four". With fewer breaks, the line before would itself be left with one word.
    if (breaks.size() < 2) {
        return;
    }
    const TextLine joined = Trimmed(letters, breaks.back(), last.end);
    if (joined.width > width + tolerance) {
        return;
    }
    before = Trimmed(letters, before.begin, breaks.back());
    last = joined;
}

} // namespace

std::vector<Letter> ReadLetters(std::string_view text, bool markup)
{
    const std::u32string characters = DecodeUtf8(text.substr(0, maxBytes));
    std::vector<Letter> letters;
    std::vector<Pixel> colors;
    for (std::size_t i = 0; i < characters.size() && letters.size() < maxLetters;) {
        char32_t character = characters[i];
        if (markup && character == U'[') {
            if (const std::size_t length = ApplyTag(std::u32string_view(characters).substr(i), colors)) {
                i += length;
                continue;
            }
        }
        ++i;
        if (character == wordJoiner) {
            if (!letters.empty()) {
                letters.back().joined = true;
            }
            continue;
        }
        if (character == U'\t') {
            character = U' ';
        }
        // Other control characters vanish. A newline is kept for `TakeLine` and borrows the
        // blank's glyph.
        if (character >= U' ' || character == U'\n') {
            letters.push_back({character, FindGlyph(std::max(character, U' ')),
                colors.empty() ? std::nullopt : std::optional(colors.back())});
        }
    }
    return letters;
}

float WrappedText::Width() const
{
    float width = 0;
    for (const TextLine& line : lines) {
        width = std::max(width, line.width);
    }
    return width;
}

WrappedText Wrap(std::span<const Letter> letters, float width, std::size_t maxLines)
{
    WrappedText text;
    const std::vector<bool> breaks = BreakPoints(letters);
    std::vector<bool> endsParagraph;
    std::size_t next = 0;
    while (next < letters.size() && text.lines.size() < maxLines) {
        next = TakeLine(letters, breaks, next, width, text);
        // `endsParagraph` runs parallel to `text.lines`. `TakeLine` has moved forward by at least
        // one letter, so `next - 1` is a valid index.
        endsParagraph.push_back(next >= letters.size() || letters[next - 1].character == U'\n');
    }
    text.complete = next >= letters.size();
    if (text.complete) {
        for (std::size_t line = 1; line < text.lines.size(); ++line) {
            if (endsParagraph[line] && !endsParagraph[line - 1]) {
                KeepCompany(letters, breaks, width, text.lines[line - 1], text.lines[line]);
            }
        }
    }
    return text;
}

void AddEllipsis(std::vector<Letter>& letters, WrappedText& text, float width)
{
    if (text.complete || text.lines.empty()) {
        return;
    }
    const Glyph ellipsis = FindGlyph(U'…');
    TextLine& last = text.lines.back();
    // Filling restarts from the line's beginning and ignores break points, so part of a word may
    // stand before the ellipsis. The ellipsis is counted first: at width 5, with advances of 1,
    // four letters fit beside it.
    std::size_t end = last.begin;
    float pen = ellipsis.advance;
    while (end < letters.size() && letters[end].character != U'\n' && pen + letters[end].glyph.advance <= width) {
        pen += letters[end++].glyph.advance;
    }
    // This trim removes a blank that would stand before the ellipsis; the one below takes the
    // ellipsis into the line's range and width.
    last = Trimmed(letters, last.begin, end);
    letters.resize(last.end);
    letters.push_back({U'…', ellipsis, letters.empty() ? std::nullopt : letters.back().color});
    last = Trimmed(letters, last.begin, letters.size());
}

} // namespace paint
