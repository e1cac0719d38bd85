#pragma once

#include <string>

/// Grants currencies and items. Writing the currency log is the caller's business. All but `AddEnergy` and the two for
/// a battle do nothing without a network, and then give false.
namespace AddToPlayer {

/// A negative amount takes away; one that the balance does not cover is refused.
bool AddCoins(int coins, bool sound = true);
bool AddEnergy(int energy, bool sound = true);
bool AddBuildModules(int modules);
bool AddScore(int score);

/// These two also equip it.
bool AddWeapon(const std::string& key, bool fromChest = false);
bool AddArmor(const std::string& name, bool fromChest = false);

/// Puts the gun into its slot for this match. `ammo` 0 stands for the weapon's start ammunition.
void GiveGunInBattle(const std::string& weapon, int ammo = 0);
/// Wears the piece at once; the armour that is already lost stays lost.
void GiveArmorInBattle(const std::string& armorKey);

} // namespace AddToPlayer
