#pragma once

#include <string>

/// The local player's ammunition, by weapon.
// TODO(combat): everything.
namespace Ammo {

inline bool HaveAmmo(const std::string& weaponName) { return false; }

} // namespace Ammo
