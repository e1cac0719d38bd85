#pragma once

#include "platform/base/enum_names.h"
#include "platform/base/random.h"

struct RoomInfo;
enum class CurrencyType;
enum class PrizeType : std::uint8_t;

namespace QuellbrookExtensions {

/// The GameMode number of a listed or joined room.
int GetGameMode(const RoomInfo& room);
/// GOLD for a currency that is no prize.
PrizeType GetPrizeType(CurrencyType currency);
std::string RemoveQuotes(std::string_view text);
constexpr int ToInt(bool value) { return value ? 1 : 0; }

int ToEnumValue(const EnumTable& table, std::string_view text);

/// A name in any case or a number, with or without quotes. Anything else is the zero value.
template <class Enum>
Enum ToEnum(std::string_view text)
{
    return static_cast<Enum>(ToEnumValue(EnumTable::Of<Enum>(), text));
}

/// Throws std::out_of_range for an empty list.
template <class T>
const T& GetRandomElement(const std::vector<T>& list)
{
    return Random::Element(list);
}

} // namespace QuellbrookExtensions
