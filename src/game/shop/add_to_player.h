#pragma once

#include <string>

/// Grants currencies and items.
// TODO(shop): everything.
namespace AddToPlayer {

inline void AddWeapon(const std::string& key) {}

} // namespace AddToPlayer
