#pragma once

#include "platform/base/numbers.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Text is UTF-8. Lengths and positions here count characters, not bytes.

/// Every bad sequence reads as the replacement character.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
/// Makes any bytes valid UTF-8 by putting the replacement character for every bad sequence.
std::string RepairUtf8(std::string_view bytes);

int CharacterCount(std::string_view text);
/// At most `count` characters from `start` on; a range that reaches outside the text is cut to it.
std::string Substring(std::string_view text, int start, int count = INT32_MAX);

/// For every alphabet that has letter case.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Includes the no-break and the ideographic space.
bool IsWhiteSpace(char32_t character);
/// Empty, or white space only.
bool IsBlank(std::string_view text);
std::string Trim(std::string_view text);
std::string PadLeft(std::string_view text, size_t width, char filler = ' ');

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

/// Replaces every occurrence. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Keeps empty pieces, so the empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
/// Leaves out empty pieces.
std::vector<std::string> SplitNonEmpty(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

/// One value for FormatText: a text, a number, a bool, or an enumeration (written as its number).
struct FormatArgument {
    template <class T>
    FormatArgument(const T& value)
    {
        if constexpr (std::is_enum_v<T>) {
            number = static_cast<double>(value);
            text = ToText(static_cast<int64_t>(value));
        } else if constexpr (std::is_arithmetic_v<T>) {
            number = static_cast<double>(value);
            text = ToText(value);
        } else {
            text = value;
        }
    }

    std::string text;
    std::optional<double> number;
};

std::string FormatTextFrom(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Fills numbered places: FormatText("{0} {1:00}", "Day", 7) is "Day 07". What follows the colon is a digit pattern
/// (see ToText); "{{" and "}}" are braces. Patterns may be downloaded, so a place that cannot be filled stays as it is.
template <class... Values>
std::string FormatText(std::string_view pattern, const Values&... values)
{
    return FormatTextFrom(pattern, {FormatArgument(values)...});
}
