#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellbrook {

/// A number that several sources change and restore independently: (base + summators) x multipliers.
class SmartFloat {
public:
    struct Mod {
        enum class Type : std::uint8_t { Summator = 1, Multiplier = 2 };

        std::string id;
        float value = 0;
        Type type = Type::Summator;
    };

    explicit SmartFloat(float base = 0) : baseValue(base) {}

    float Value() const;
    float GetDifference() const { return Value() - baseValue; }

    void SetSummator(std::string_view id, float value) { SetMod(Mod::Type::Summator, id, value); }
    void SetMultiplier(std::string_view id, float value) { SetMod(Mod::Type::Multiplier, id, value); }
    /// An existing modifier of that id takes the value and keeps its kind.
    void SetMod(Mod::Type type, std::string_view id, float value);

    void RemoveMod(std::string_view id);
    void RemoveModsContains(std::string_view part);
    void RemoveAllMods() { _mods.clear(); }
    const std::vector<Mod>& Mods() const { return _mods; }

    float baseValue;

private:
    std::vector<Mod> _mods; ///< Summators first.
};

} // namespace Quellbrook
