#pragma once

#include "game/core/util/smart_float.h"
#include "platform/scene/world.h"

/// The name of a value is the id of its multiplier.
enum class SpeedMods {
    ARMOR,
    MELEE,
    RARUDUZE, ///< The configuration's "CharacterSpeedCoeff".
    WALK,
    FREEZE,
    DRONE_PARASHUTE,
    SCOPE,
    GUN_PERK_SPRINTER,
    GUN_PERK_BERSERK,
    ARMOR_PERK_FAST_OR_DEAD,
    DAMAGE_EFFECT_POISON,
};

/// The local player's speed: a base times named multipliers. It lives as long as the world, and reads the
/// configuration's coefficient at its first use.
class PlayerSpeedController final : public System {
public:
    static constexpr float SPEED_DEFAULT = 6;

    static PlayerSpeedController& Instance() { return World::Use<PlayerSpeedController>(); }

    PlayerSpeedController();

    /// Units a second.
    static float GetPlayerSpeed();
    static void SetMod(SpeedMods type, float amount);
    static void SetMod(std::string_view uid, float amount);
    static void RemoveMod(SpeedMods type);
    static void RemoveMod(std::string_view uid);
    static void RemoveModsContains(std::string_view keyPart);
    /// Reports nothing in this edition.
    static void DebugAllCurrentMods() {}

    void OnWeaponChanged();
    void OnGameEnds();

private:
    Quellbrook::SmartFloat _valueContainer{SPEED_DEFAULT};
};
