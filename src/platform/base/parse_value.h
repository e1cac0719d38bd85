#pragma once

#include "platform/base/enum_names.h"
#include "platform/base/math.h"

#include <string>
#include <string_view>

// How content spells values. Each overload throws an exception that says what it expected. A type becomes usable as an
// XML attribute and as a component's field by declaring one beside itself, for example
// `void ParseValue(std::string_view name, std::shared_ptr<Texture>& texture)`.

void ParseValue(std::string_view text, std::string& value);
void ParseValue(std::string_view text, bool& value); ///< "true" or "false".
void ParseValue(std::string_view text, std::uint8_t& value);
void ParseValue(std::string_view text, std::int16_t& value);
void ParseValue(std::string_view text, int& value);
void ParseValue(std::string_view text, std::int64_t& value);
void ParseValue(std::string_view text, float& value);
void ParseValue(std::string_view text, double& value);
void ParseValue(std::string_view text, Vec2& value); ///< "x y", or one number for both.
void ParseValue(std::string_view text, Vec3& value); ///< "x y z", or one number for all.
void ParseValue(std::string_view text, Quat& value); ///< Euler angles.
void ParseValue(std::string_view text, Rect& value); ///< "x y width height".
void ParseValue(std::string_view text, Color& value); ///< "#RRGGBB", "#RRGGBBAA" or "r g b [a]" in 0..1.

template <class Enum>
    requires std::is_enum_v<Enum>
void ParseValue(std::string_view text, Enum& value)
{
    value = static_cast<Enum>(EnumTable::Of<Enum>().Parse(text));
}

/// Numbers separated by blanks.
std::vector<float> ParseNumbers(std::string_view text);
/// The trimmed items of a list; none for a blank text.
std::vector<std::string_view> ParseList(std::string_view text, char separator = ',');
