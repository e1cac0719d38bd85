#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A 128-bit identifier; all zero by default.
struct Guid {
    /// A random one (version 4).
    static Guid New();
    /// Takes 32 hexadecimal digits, bare or in the groups 8-4-4-4-12.
    static std::optional<Guid> TryParse(std::string_view text);
    /// Throws FormatError.
    static Guid Parse(std::string_view text);

    /// Lower case, in the groups 8-4-4-4-12.
    std::string ToString() const;
    bool IsEmpty() const { return *this == Guid(); }
    auto operator<=>(const Guid&) const = default;

    std::array<uint8_t, 16> bytes{};
};
