#pragma once

#include <string_view>

enum class AttackMods {
    GUN_PERK_RISE_RELOAD,
    ARMOR_PERK_FOR_THE_ARMOR,
    GUN_PERK_TASTE_VICTORY,
    GUN_PERK_SURVIVOR,
    GUN_PERK_MARKSMAN,
    GUN_PERK_LAST_BULLET,
    GUN_PERK_BERSERK,
    GUN_PERK_CAMPER,
    GUN_PERK_RAGE,
};

/// The named multipliers of the local player's damage. Those of gun perks end when a slot is selected, and those of all
/// perks with the player's death or the match.
namespace PlayerAttackController {

void SetMod(AttackMods type, float amount);
void SetMod(std::string_view uid, float amount);
void RemoveMod(AttackMods type);
void RemoveMod(std::string_view uid);
void RemoveModsContains(std::string_view keyPart);
/// Their product.
float GetAttackCoef();

} // namespace PlayerAttackController
