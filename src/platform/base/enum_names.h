#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The enumerators of one `enum class` with values from -16 to 255, read from the compiler: no table is written by
/// hand. Of two names for one value only the first is known.
class EnumTable {
public:
    struct Entry {
        int value;
        std::string_view name;
    };

    template <class Enum>
    static const EnumTable& Of()
    {
        constexpr bool narrow = sizeof(Enum) == 1, isSigned = std::is_signed_v<std::underlying_type_t<Enum>>;
        constexpr int first = isSigned ? -16 : 0, end = narrow && isSigned ? 128 : 256;
        static const EnumTable table(Spell<Enum, first>(std::make_integer_sequence<int, end - first>{}), first);
        return table;
    }

    /// By rising value.
    const std::vector<Entry>& Entries() const { return entries; }
    /// The number as text when the value has no name.
    std::string Name(int value) const;
    std::optional<int> Find(std::string_view name, bool ignoreCase = false) const;
    /// A name in any case, or a number. Throws std::invalid_argument that lists the names.
    int Parse(std::string_view text) const;

private:
    EnumTable(std::string_view spelling, int firstValue);

    template <auto... values>
    static const char* Signature()
    {
        return __PRETTY_FUNCTION__;
    }

    template <class Enum, int first, int... offsets>
    static const char* Spell(std::integer_sequence<int, offsets...>)
    {
        return Signature<static_cast<Enum>(first + offsets)...>();
    }

    std::vector<Entry> entries;
};

template <class Enum>
std::string EnumName(Enum value)
{
    return EnumTable::Of<Enum>().Name(static_cast<int>(value));
}

template <class Enum>
std::optional<Enum> EnumFromName(std::string_view name, bool ignoreCase = false)
{
    const std::optional<int> value = EnumTable::Of<Enum>().Find(name, ignoreCase);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

template <class Enum>
std::vector<Enum> EnumValues()
{
    std::vector<Enum> values;
    for (const EnumTable::Entry& entry : EnumTable::Of<Enum>().Entries())
        values.push_back(static_cast<Enum>(entry.value));
    return values;
}
