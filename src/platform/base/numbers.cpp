/*
 * Converts between numbers and text through from_chars and to_chars, which ignore the locale. The
 * throwing parsers wrap the optional ones, so both accept exactly the same texts. Writing has two
 * routes: the shortest form that reads back equal, and a digit pattern worked out on a scaled
 * whole number.
 */
#include "platform/base/numbers.h"

#include "platform/base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/core.h>

namespace {

template <class T>
std::optional<T> TryParse(std::string_view text)
{
    const std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // from_chars rejects a leading plus, so one is dropped. For "+-5" it is kept, so that the text
    // fails instead of reading as -5.
    if (digits.starts_with('+') && !digits.starts_with("+-"))
        digits.remove_prefix(1);

    T value{};
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, value);
    // Stopping early is a failure too: "12a" gives nothing, not 12.
    if (error != std::errc() || end != last)
        return std::nullopt;
    // from_chars accepts words such as "inf" and "nan" for floating types.
    if constexpr (std::floating_point<T>) {
        if (!std::isfinite(value))
            return std::nullopt;
    }
    return value;
}

template <class T>
T Parse(std::string_view text, std::string_view expected)
{
    if (const auto value = TryParse<T>(text))
        return *value;
    throw FormatError(fmt::format("\"{}\" is not {}", text, expected));
}

template <class T>
std::string ShortestText(T value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Zero lies below the plain range and would come out with an exponent, and negative zero with
    // a sign.
    if (value == 0)
        return "0";

    const bool isPlain = std::abs(value) >= T(1e-4) && std::abs(value) < T(1e15);
    char buffer[64];
    char* end = std::to_chars(
        buffer, buffer + sizeof buffer, value, isPlain ? std::chars_format::fixed : std::chars_format::scientific)
                    .ptr;
    std::replace(buffer, end, 'e', 'E');
    return {buffer, end};
}

} // namespace

std::optional<int> TryParseInt(std::string_view text) { return TryParse<int>(text); }
std::optional<int64_t> TryParseLong(std::string_view text) { return TryParse<int64_t>(text); }
std::optional<float> TryParseFloat(std::string_view text) { return TryParse<float>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return TryParse<double>(text); }

int ParseInt(std::string_view text) { return Parse<int>(text, "a 32-bit integer"); }
float ParseFloat(std::string_view text) { return Parse<float>(text, "a number"); }

std::string ToText(float value) { return ShortestText(value); }
std::string ToText(double value) { return ShortestText(value); }

std::string ToText(double value, std::string_view pattern)
{
    if (!std::isfinite(value))
        return ToText(value);

    const size_t point = std::min(pattern.find('.'), pattern.size());
    // Without a point in the pattern, the inner min keeps substr from starting past the end and
    // throwing.
    const std::string_view fractionPattern = pattern.substr(std::min(point + 1, pattern.size()));
    const auto leastWhole = static_cast<size_t>(std::ranges::count(pattern.substr(0, point), '0'));
    const auto leastFraction = static_cast<size_t>(std::ranges::count(fractionPattern, '0'));
    const size_t mostFraction = fractionPattern.size();

    // Shifting the fraction into a whole number rounds just once: 1.5 with "0.##" becomes 150, is
    // split into "1" and "50", and loses the spare zero.
    const double scaled = std::round(std::abs(value) * std::pow(10.0, static_cast<double>(mostFraction)));
    // Padding keeps both parts filled: 0.05 with "0.00" gives 5, then "005", then "0.05".
    const std::string digits = PadLeft(fmt::format("{:.0f}", scaled), mostFraction + leastWhole, '0');
    std::string fraction = digits.substr(digits.size() - mostFraction);
    while (fraction.size() > leastFraction && fraction.back() == '0')
        fraction.pop_back();

    // A value that rounds to zero loses its minus: -0.001 with "0.00" is "0.00".
    std::string text = value < 0 && scaled != 0 ? "-" : "";
    text += digits.substr(0, digits.size() - mostFraction);
    return fraction.empty() ? text : text + "." + fraction;
}
