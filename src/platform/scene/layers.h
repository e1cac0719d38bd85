#pragma once

#include <cstdint>
#include <string_view>

/// The 32 layers that decide what a camera sees and what collides.
namespace Layers {

inline constexpr int count = 32;

/// -1 for an unknown name.
int Find(std::string_view name);
/// Empty for an unnamed layer.
std::string_view Name(int layer);
/// A name or a number. Throws std::invalid_argument for anything else.
int Parse(std::string_view text);

} // namespace Layers

/// A set of layers.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }

    /// Of layer numbers and names.
    template <class... Layer>
    static constexpr LayerMask Of(Layer... layers)
    {
        return {(0u | ... | Bit(layers))};
    }

    constexpr bool Has(int layer) const { return bits & Bit(layer); }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    bool operator==(const LayerMask&) const = default;

private:
    static constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < Layers::count ? 1u << layer : 0; }
    static std::uint32_t Bit(std::string_view name) { return 1u << Layers::Parse(name); }
};

/// Names or numbers separated by blanks; "all" and "none"; "-Name" takes a layer out: "all -UI -18".
void ParseValue(std::string_view text, LayerMask& mask);
