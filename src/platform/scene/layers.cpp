/*
 * Translates between layer names and numbers and reads sets of layers from text. Parse tries the
 * name table through Find before it reads a number; the mask's parser applies its words from left
 * to right.
 */
#include "platform/scene/layers.h"

#include <fmt/core.h>

#include <array>
#include <charconv>
#include <stdexcept>

namespace {

constexpr std::array<std::string_view, Layers::count> names = [] {
    std::array<std::string_view, Layers::count> table{};
    table[0] = "Default";
    table[1] = "Effects";
    table[2] = "NoRays";
    table[5] = "UI";
    table[8] = "Preview";
    table[9] = "Terrain";
    table[10] = "Bot";
    table[11] = "Projectile";
    table[12] = "Debris";
    table[13] = "Tutorial";
    table[14] = "BuildProbe";
    table[17] = "Player";
    table[18] = "Weapon";
    table[21] = "SelfCollideOnly";
    table[22] = "IgnoreDetailGenerator";
    table[24] = "LocalPlayer";
    return table;
}();

} // namespace

int Layers::Find(std::string_view name)
{
    // The empty name must not match, since unnamed layers have an empty entry in the table.
    for (int layer = 0; layer < count && !name.empty(); ++layer)
        if (names[layer] == name)
            return layer;
    return -1;
}

std::string_view Layers::Name(int layer) { return layer >= 0 && layer < count ? names[layer] : ""; }

int Layers::Parse(std::string_view text)
{
    int layer = Find(text);
    const char* end = text.data() + text.size();
    // The number must use up the text: "18x" stops at the x and gives -1. An empty text or a
    // number too large for an int leaves the -1 from Find.
    if (layer < 0 && std::from_chars(text.data(), end, layer).ptr != end)
        layer = -1;
    if (layer < 0 || layer >= count)
        throw std::invalid_argument(fmt::format("there is no layer \"{}\"", text));
    return layer;
}

// "all -UI -18" goes from 0xFFFFFFFF over 0xFFFFFFDF to 0xFFFBFFDF, whereas "-UI all" ends with
// all 32 layers.
void ParseValue(std::string_view text, LayerMask& mask)
{
    mask = {};
    while (!text.empty()) {
        const std::string_view word = text.substr(0, text.find(' '));
        text.remove_prefix(std::min(word.size() + 1, text.size()));
        if (word == "all")
            mask = LayerMask::All();
        else if (word.starts_with('-'))
            mask = mask & ~LayerMask::Of(word.substr(1));
        else if (!word.empty() && word != "none")
            mask = mask | LayerMask::Of(word);
    }
}
