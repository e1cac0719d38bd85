/*
 * Fixes the numeric codes that Pellmark's records and catalogue rows hold in place of names. Every
 * enumerator spells out its value, so lines may be reordered freely, but changing a number changes
 * the meaning of data that already carries it. They are scoped enums, so turning one into a number
 * takes an explicit cast.
 */
#pragma once

#include <cstdint>

// Pellmark's enumerations. They travel as their numbers.

namespace Tessarin::Pellmark {

enum class BloodColor : std::uint8_t { Red = 0, Black = 1, Green = 2 };

enum class League : std::uint8_t { None = 0, Minor = 1, Major = 2 };

enum class ClassCategory : std::uint8_t { None = 0, Firearm = 1, Melee = 2, Expolde = 3, Electro = 4, Pyro = 5 };

// Plain codes, not bit flags, although the first ones double: PowerUp | Stun is 8 | 1 = 9, which
// is Shock. Hold one condition per value and compare with ==.
enum class Conditions : int {
    None = 0,
    Stun = 1,
    Fear = 2,
    Run = 4,
    PowerUp = 8,
    Shock = 9,
    Fragility = 11,
    Dancing = 12,
    Contusion = 13,
    DemonSwotd = 14,
    Healing = 15,
    MinigunPowerUp = 18
};

// The number 4 has no name here, so a count from 0 to 5 meets a value that matches no enumerator.
enum class DoTAdditionalEffect : std::uint8_t { None = 0, Burn = 1, Bleed = 2, Toxin = 3, Heal = 5 };

enum class EndBy : int { Time = 0, HitCount = 1 };

enum class PropertyCall : std::uint8_t { None = 0, Start = 1, Finish = 2 };

enum class RarityLevel : std::uint8_t { Common = 0, Rare = 1, Legendary = 2, Special = 3 };

enum class StackGain : std::uint8_t { HitValue = 0, Hit = 1, Kill = 2, Death = 3, DoTEnd = 4, Ultimate = 5 };

// There is no None: a zero-initialised Target means Enemy.
enum class Target : int {
    Enemy = 0,
    Myself = 1,
    AreaEnemy = 2,
    AreaAlly = 3,
    SphereEnemyExit = 4,
    SphereAllyExit = 5,
    OneTimeSphereAroundMe_Enemy = 6,
    OneTimeSphereAroundMe_Ally = 7
};

enum class TargetZone : int {
    None = 0,
    FireZone = 1,
    SandStorm = 2,
    HealingZone = 3,
    DanceZone = 4,
    FireExplosionDot = 5
};

// Not interchangeable with the similar enums: Stun is 9 here, 1 in Conditions and 10 in
// TemporaryEffectProperty, so map by name and never by cast.
enum class TemporaryEffectIcon : int {
    None = 0,
    Electroshock = 1,
    Fear = 2,
    Fire = 3,
    Fragility = 4,
    Poison = 5,
    PowerUp = 6,
    Run = 7,
    Speed = 8,
    Stun = 9,
    Trauma = 10,
    Vampire = 11,
    Bleeding = 12
};

enum class TemporaryEffectProperty : int {
    None = 0,
    Damage = 1,
    Heal = 2,
    Vampirism = 3,
    Fragility = 4,
    Resistance = 5,
    SpeedUp = 6,
    SpeedDown = 7,
    PowerUp = 8,
    PowerDown = 9,
    Stun = 10,
    AttackSpeedUp = 11,
    AttackSpeedDown = 12,
    DistanceUp = 13,
    DistanceDown = 14,
    DoT = 15,
    Temporary = 16,
    TargetingZoneUp = 17,
    TargetingZoneDown = 18,
    ExplosionRadiusUp = 19,
    ReduceAimTime = 20,
    AutoAim = 21,
    DisablePlayerInput = 22
};

} // namespace Tessarin::Pellmark

namespace Tessarin::Pellmark::Weapons {

enum class Grip : std::uint8_t {
    Empty = 0,
    OnehandFirearms = 1,
    TwohandFirearms = 2,
    Spear = 3,
    HandGrenade = 4,
    Melee = 5,
    GrenadeLauncher = 6
};

} // namespace Tessarin::Pellmark::Weapons
