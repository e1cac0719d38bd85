/*
 * Treats text as UTF-8 by decoding it to code points, working on those and encoding the result, so
 * that positions count characters. Bad bytes are replaced on the way in and bad code points on the
 * way out. Splitting, joining and formatting work on the bytes directly and need no decoding.
 * Formatting walks its pattern from the left and copies whatever it cannot fill.
 */
#include "platform/base/text.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <utf8cpp/utf8.h>

namespace {

/// The C library's Unicode tables, whatever the locale of the process is.
locale_t UnicodeTables()
{
    // Made at the first call and kept for the rest of the process. Where C.UTF-8 is not available,
    // the plain C tables still change the ASCII letters.
    static const locale_t tables = [] {
        const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return tables;
}

// Maps one code point to one code point, so a change of case never turns one character into two:
// "ß" cannot become "SS". The number of bytes may still change.
std::string ChangeCase(std::string_view text, wint_t (*change)(wint_t, locale_t))
{
    std::u32string characters = DecodeUtf8(text);
    for (char32_t& character : characters)
        character = change(character, UnicodeTables());
    return EncodeUtf8(characters);
}

// False for every byte of a multi-byte character, whether char is signed or not: such a byte is
// either negative or above '~'. The blank is left out too.
bool IsVisibleAscii(char byte) { return byte > ' ' && byte <= '~'; }

/// The text for "0" or "0:00", or nothing when there is no such argument.
std::optional<std::string> FillPlace(std::string_view place, std::initializer_list<FormatArgument> arguments)
{
    const size_t colon = place.find(':');
    // Without a colon, substr(0, npos) takes the whole place. What is not a number becomes -1,
    // which the range check below refuses.
    const int index = TryParseInt(place.substr(0, colon)).value_or(-1);
    if (index < 0 || index >= std::ssize(arguments))
        return std::nullopt;
    const FormatArgument& argument = arguments.begin()[index];
    // A text argument ignores the digit pattern: "{0:00}" filled with "Day" gives "Day".
    if (colon == std::string_view::npos || !argument.number)
        return argument.text;
    return ToText(*argument.number, place.substr(colon + 1));
}

} // namespace

std::string RepairUtf8(std::string_view bytes)
{
    // The closing blank keeps a sequence that is cut off at the end from being taken for a short read.
    const std::string closed = std::string(bytes) + ' ';
    std::string text;
    text.reserve(closed.size());
    utf8::replace_invalid(closed.begin(), closed.end(), std::back_inserter(text));
    // The added blank is a character of its own, so it comes through the repair as the last byte.
    text.pop_back();
    return text;
}

std::u32string DecodeUtf8(std::string_view text)
{
    // The unchecked conversion below relies on this test. The recursion goes one level deep,
    // because repaired text is valid.
    if (!utf8::is_valid(text.begin(), text.end()))
        return DecodeUtf8(RepairUtf8(text));
    std::u32string characters;
    characters.reserve(text.size());
    utf8::unchecked::utf8to32(text.begin(), text.end(), std::back_inserter(characters));
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters)
{
    std::string text;
    text.reserve(characters.size());
    for (const char32_t character : characters) {
        // Surrogates and values above 0x10FFFF have no UTF-8 form, and the unchecked append does
        // not test for them.
        const bool isValid = character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
        utf8::unchecked::append(isValid ? character : U'\uFFFD', std::back_inserter(text));
    }
    return text;
}

int CharacterCount(std::string_view text) { return static_cast<int>(DecodeUtf8(text).size()); }

std::string Substring(std::string_view text, int start, int count)
{
    const std::u32string characters = DecodeUtf8(text);
    // A negative start becomes 0 without shortening the count: start -2 and count 3 on "hello"
    // give "hel". A start past the end becomes the length, since substr would throw beyond it.
    const size_t first = std::min(static_cast<size_t>(std::max(start, 0)), characters.size());
    return EncodeUtf8(characters.substr(first, static_cast<size_t>(std::max(count, 0))));
}

std::string ToLower(std::string_view text) { return ChangeCase(text, towlower_l); }
std::string ToUpper(std::string_view text) { return ChangeCase(text, towupper_l); }
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

bool IsWhiteSpace(char32_t character)
{
    constexpr std::u32string_view others = U" \u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    // The first range runs from tab to carriage return, the second covers the spaces of various
    // widths at 0x2000. The zero-width space 0x200B is not counted.
    return (character >= '\t' && character <= '\r') || (character >= 0x2000 && character <= 0x200A)
        || others.find(character) != std::u32string_view::npos;
}

bool IsBlank(std::string_view text)
{
    // One visible ASCII byte settles the answer without decoding. An empty text passes both tests.
    return std::ranges::none_of(text, IsVisibleAscii) && std::ranges::all_of(DecodeUtf8(text), IsWhiteSpace);
}

std::string Trim(std::string_view text)
{
    // With visible ASCII at both ends there is nothing to strip. Such a text comes back byte for
    // byte, so bad sequences in its middle are not repaired here.
    if (text.empty() || (IsVisibleAscii(text.front()) && IsVisibleAscii(text.back())))
        return std::string(text);
    const std::u32string characters = DecodeUtf8(text);
    std::u32string_view kept = characters;
    while (!kept.empty() && IsWhiteSpace(kept.front()))
        kept.remove_prefix(1);
    while (!kept.empty() && IsWhiteSpace(kept.back()))
        kept.remove_suffix(1);
    return EncodeUtf8(kept);
}

std::string PadLeft(std::string_view text, size_t width, char filler)
{
    const size_t length = DecodeUtf8(text).size();
    // The comparison keeps the unsigned subtraction from wrapping; a text that is already wide
    // enough is returned uncut. "7" at width 3 with filler '0' gives "007".
    return std::string(width > length ? width - length : 0, filler).append(text);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to)
{
    // Inserted text is not searched again, so `to` may contain `from`.
    return Join(Split(text, from), to);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    size_t end = 0;
    // An empty separator would be found at position 0 forever, so it ends the loop before any
    // search.
    while (!separator.empty() && (end = text.find(separator)) != std::string_view::npos) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    // What follows the last separator is a piece even when empty: "a,b," gives "a", "b" and "".
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> SplitNonEmpty(std::string_view text, char separator)
{
    std::vector<std::string> pieces = Split(text, separator);
    std::erase(pieces, "");
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string text;
    for (const std::string& piece : pieces) {
        // Addresses are compared, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front())
            text += separator;
        text += piece;
    }
    return text;
}

std::string FormatTextFrom(std::string_view pattern, std::initializer_list<FormatArgument> arguments)
{
    std::string text;
    while (!pattern.empty()) {
        const size_t close = pattern.front() == '{' ? pattern.find('}') : std::string_view::npos;
        const auto filled =
            close == std::string_view::npos ? std::nullopt : FillPlace(pattern.substr(1, close - 1), arguments);
        if (filled) {
            // The filled text goes to the result and not back into the pattern, so braces inside
            // an argument are never filled in turn.
            text += *filled;
            pattern.remove_prefix(close + 1);
        } else {
            text += pattern.front();
            // A doubled brace is written once and skipped twice: "{{0}}" is first tried as the
            // place "{0", which is no number, then comes out as "{0}".
            pattern.remove_prefix(pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1);
        }
    }
    return text;
}
