/*
 * Turns text from content into typed values and throws std::invalid_argument, quoting the text at
 * fault, when it does not fit. Vectors, angles, rectangles and colours without '#' are split by
 * ParseNumbers, and their count is checked before an element is used. EnumTable is filled from a
 * spelled-out list of enumerators and then maps names to values and back. Number readers trim
 * blanks, while bool, '#' colours and enumerator names must match as they stand.
 */
#include "platform/base/parse_value.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {

constexpr std::string_view blanks = " \t\r\n";

[[noreturn]] void Reject(std::string_view text, std::string_view expected)
{
    throw std::invalid_argument(fmt::format("expected {}, not \"{}\"", expected, text));
}

std::string_view WithoutBlanks(std::string_view text)
{
    // For " ab " first is 1 and the last non-blank is at 2, so two characters are kept. The result
    // is a view into the caller's text.
    const std::size_t first = text.find_first_not_of(blanks);
    return first == text.npos ? std::string_view{} : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <class Number, class... Base>
bool ReadWhole(std::string_view text, Number& value, Base... base)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base...);
    // from_chars stops at the first character it cannot use, so success alone is not enough: "12x"
    // reads 12 but leaves the pointer short of the end. A leading '+' or blank fails as well.
    return result.ec == std::errc{} && result.ptr == end;
}

template <class Number>
void ParseNumber(std::string_view text, Number& value)
{
    // The target type sets the range: for std::uint8_t both "256" and "-1" are refused.
    if (!ReadWhole(WithoutBlanks(text), value))
        Reject(text, std::is_integral_v<Number> ? "a whole number in range" : "a number");
}

bool SameLetters(std::string_view a, std::string_view b)
{
    // Folds A to Z and no other letters, whatever the locale; bytes of non-ASCII letters must be
    // equal.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

} // namespace

void ParseValue(std::string_view text, std::string& value) { value = text; }
void ParseValue(std::string_view text, std::uint8_t& value) { ParseNumber(text, value); }
void ParseValue(std::string_view text, std::int16_t& value) { ParseNumber(text, value); }
void ParseValue(std::string_view text, int& value) { ParseNumber(text, value); }
void ParseValue(std::string_view text, std::int64_t& value) { ParseNumber(text, value); }
void ParseValue(std::string_view text, float& value) { ParseNumber(text, value); }
void ParseValue(std::string_view text, double& value) { ParseNumber(text, value); }

void ParseValue(std::string_view text, bool& value)
{
    if (text != "true" && text != "false")
        Reject(text, "true or false");
    value = text == "true";
}

void ParseValue(std::string_view text, Vec2& value)
{
    const std::vector<float> n = ParseNumbers(text);
    if (n.size() != 1 && n.size() != 2)
        Reject(text, "one or two numbers");
    // With one number, front and back are the same element, so "3" gives {3, 3}.
    value = {n.front(), n.back()};
}

void ParseValue(std::string_view text, Vec3& value)
{
    const std::vector<float> n = ParseNumbers(text);
    if (n.size() != 1 && n.size() != 3)
        Reject(text, "one or three numbers");
    value = n.size() == 1 ? Vec3(n[0]) : Vec3(n[0], n[1], n[2]);
}

void ParseValue(std::string_view text, Quat& value)
{
    const std::vector<float> n = ParseNumbers(text);
    if (n.size() != 3)
        Reject(text, "three angles");
    value = Quat::Euler(n[0], n[1], n[2]);
}

void ParseValue(std::string_view text, Rect& value)
{
    const std::vector<float> n = ParseNumbers(text);
    if (n.size() != 4)
        Reject(text, "x, y, width and height");
    value = {n[0], n[1], n[2], n[3]};
}

void ParseValue(std::string_view text, Color& value)
{
    if (text.starts_with('#')) {
        std::uint32_t bits = 0;
        // The sizes count the '#'. Reading into an unsigned type refuses a minus sign among the
        // digits.
        if ((text.size() != 7 && text.size() != 9) || !ReadWhole(text.substr(1), bits, 16))
            Reject(text, "#RRGGBB or #RRGGBBAA");
        // With eight digits the alpha is the lowest byte: "#FF000080" gives the colour FF0000 and
        // an alpha of 128 / 255, about 0.5.
        value = text.size() == 7 ? Color::Hex(bits) : Color::Hex(bits >> 8, (bits & 255) / 255.f);
        return;
    }
    const std::vector<float> n = ParseNumbers(text);
    if (n.size() != 3 && n.size() != 4)
        Reject(text, "a colour");
    value = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1};
}

std::vector<float> ParseNumbers(std::string_view text)
{
    std::vector<float> numbers;
    for (text = WithoutBlanks(text); !text.empty(); text = WithoutBlanks(text)) {
        const std::string_view word = text.substr(0, text.find_first_of(blanks));
        // The new slot is filled in place. An error quotes this one word, not the whole text.
        ParseNumber(word, numbers.emplace_back());
        text.remove_prefix(word.size());
    }
    return numbers;
}

std::vector<std::string_view> ParseList(std::string_view text, char separator)
{
    std::vector<std::string_view> items;
    if (WithoutBlanks(text).empty())
        return items;
    // The bound includes text.size() so that a separator at the end yields a last empty item: "a,"
    // gives "a" and "". For the last item, min turns npos into the end of the text.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        items.push_back(WithoutBlanks(text.substr(start, end - start)));
        start = end + 1;
    }
    return items;
}

/// The spelling ends in "<(Mode)-1, Mode::Off, (Mode)1>]": a value without a name is written as a cast.
EnumTable::EnumTable(std::string_view spelling, int firstValue)
{
    spelling.remove_prefix(spelling.find("= <") + 3);
    spelling.remove_suffix(2);
    int value = firstValue;
    for (std::string_view item : ParseList(spelling)) {
        // Keeps what follows the last ':' or ')': "Mode::Off" gives "Off" and "(Mode)-1" gives
        // "-1". Without either character npos + 1 is 0, which keeps the whole item.
        const std::string_view name = item.substr(item.find_last_of(":)") + 1);
        if (name[0] != '-' && name[0] != '\'' && (name[0] < '0' || name[0] > '9'))
            entries.push_back({value, name});
        // Counts unnamed items too, since a value follows from its position: with firstValue -1,
        // the list "(Mode)-1, Mode::Off, (Mode)1" stores just Off, as 0.
        ++value;
    }
}

std::string EnumTable::Name(int value) const
{
    // If two entries share a value, the first wins. A value without a name becomes its number,
    // which Parse accepts again.
    const auto found = std::ranges::find(entries, value, &Entry::value);
    return found != entries.end() ? std::string(found->name) : std::to_string(value);
}

std::optional<int> EnumTable::Find(std::string_view name, bool ignoreCase) const
{
    for (const Entry& entry : entries)
        if (ignoreCase ? SameLetters(entry.name, name) : entry.name == name)
            return entry.value;
    return std::nullopt;
}

int EnumTable::Parse(std::string_view text) const
{
    // The exact pass goes first, so names that differ only in case can still be told apart.
    for (bool ignoreCase : {false, true})
        if (const std::optional<int> value = Find(text, ignoreCase))
            return *value;
    // A number need not belong to an entry; it is returned unchecked.
    if (int number = 0; ReadWhole(text, number))
        return number;

    std::string names = "one of";
    for (const Entry& entry : entries)
        names += fmt::format(" {}", entry.name);
    Reject(text, names);
}
