#pragma once

#include "game/combat/perks/perk.h"

// The armour perks that others read with `ArmorPerk::Product`.
namespace ItemPerks {

class VulkanEdge final : public ArmorPerk {
public:
    VulkanEdge() : ArmorPerk(Type::VulkanEdge) {}
    /// Of the damage from burning.
    float GetCoef() const { return 1 - GetValue() / 100; }
};

class Healer final : public ArmorPerk {
public:
    Healer() : ArmorPerk(Type::Healer) {}
    /// Of what a pack restores.
    float GetHealCoef() const { return 1 + GetValue() / 100; }
};

class DareDevil final : public ArmorPerk {
public:
    DareDevil() : ArmorPerk(Type::DareDevil) {}
    float GetMeleeCoef() const { return 1 + GetValue() / 100; }
};

class FastEye final : public ArmorPerk {
public:
    FastEye() : ArmorPerk(Type::FastEye) {}
    /// Of the sniper's gauge.
    float GetSpeedCoef() const { return 1 + GetValue() / 100; }
};

class Grenader final : public ArmorPerk {
public:
    Grenader() : ArmorPerk(Type::Grenader) {}
    float GetGrenadeDamageCoef() const { return 1 + GetValue() / 100; }
};

/// One of each, for `PerkList`.
std::vector<std::shared_ptr<Perk>> MakeArmorPerks();

} // namespace ItemPerks
