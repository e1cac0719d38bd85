#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Numbers to and from text. The locale never matters: the decimal point is always ".".

/// A text that does not have the form that its reader needs.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Surrounding white space and a sign are allowed. Nothing for any other text or a value out of range.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseLong(std::string_view text);
/// Also takes a fraction and an exponent. Nothing for infinity and not-a-number.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

/// As the Try forms, but throw FormatError.
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);

/// The shortest text that reads back as the same number: "1", "0.25", "1E-07".
std::string ToText(float value);
std::string ToText(double value);

/// Decimal digits; a bool gives "True" or "False".
template <std::integral T>
std::string ToText(T value)
{
    if constexpr (std::same_as<T, bool>)
        return value ? "True" : "False";
    else
        return std::to_string(value);
}

/// Writes by a digit pattern, in which "0" is a digit that is always written and "#" one that is written when
/// needed: 7 with "00" is "07", 1.5 with "0.00" is "1.50" and with "0.##" is "1.5". Halves round away from zero.
std::string ToText(double value, std::string_view pattern);
