/*
 * Computes a base value changed by named modifiers, kept in an order that lets Value() apply them
 * in one pass.
 */
#include "game/core/util/smart_float.h"

namespace Quellbrook {

float SmartFloat::Value() const
{
    float value = baseValue;
    // Base 10 with a summator of 5 and a multiplier of 2 gives (10 + 5) x 2 = 30.
    for (const Mod& mod : _mods)
        value = mod.type == Mod::Type::Summator ? value + mod.value : value * mod.value;
    return value;
}

void SmartFloat::SetMod(Mod::Type type, std::string_view id, float value)
{
    for (Mod& mod : _mods) {
        if (mod.id == id) {
            mod.value = value;
            return;
        }
    }
    // Summators enter at the front and multipliers at the back, which keeps the additions ahead of
    // the products.
    _mods.insert(type == Mod::Type::Summator ? _mods.begin() : _mods.end(), {std::string(id), value, type});
}

void SmartFloat::RemoveMod(std::string_view id)
{
    std::erase_if(_mods, [id](const Mod& mod) { return mod.id == id; });
}

void SmartFloat::RemoveModsContains(std::string_view part)
{
    // An empty part is found in every id and so removes all modifiers.
    std::erase_if(_mods, [part](const Mod& mod) { return mod.id.find(part) != std::string::npos; });
}

} // namespace Quellbrook
