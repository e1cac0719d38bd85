#pragma once

#include <map>
#include <string>

/// The local player's bullets by weapon, in the clip and in the pocket. They are never stored.
namespace Ammo {

/// The pockets and the clips, by weapon. They go with the world.
std::map<std::string, int>& Pockets();
std::map<std::string, int>& Clips();

/// In the garage, for "None", and without a character. Nothing changes the counts of an invalid weapon.
bool InvalidWeapon(const std::string& weaponName);

// From the game data, at the weapon's upgrade level.
int Upgrade(const std::string& weaponName);
int AmmoAtStart(const std::string& weaponName);
int ClipSize(const std::string& weaponName);
int AmmoMax(const std::string& weaponName);

int CurrentInPocket(const std::string& weaponName);
int CurrentInClip(const std::string& weaponName);
/// Always so for a melee weapon.
bool HaveAmmo(const std::string& weaponName);
/// Some gun of the loadout has room in its pocket.
bool NeedAmmoPack();

/// Fills the clip first. 0 stands for one start pack.
void AddAmmo(const std::string& weaponName, int addCount = 0);
/// These two put one start pack into the pocket.
void AddStartAmmoPack(const std::string& weaponName);
void AddAmmoByPickup(const std::string& weaponName);
/// Replaces the counts with those that a match begins with.
void AddHalfAmmo(const std::string& weaponName);

void UpdateAmmoDisplay();

} // namespace Ammo
