#pragma once

#include "game/player_data/items/weapon_data.h"

/// The stored loadout as the server has it: catalogue ids, with the empty slots left out. It reads and writes the
/// preferences in every mode, so a send from a battle royale does not upload an empty loadout.
class AdvancedWeaponData final : public WeaponData {
public:
    /// The number of no last bought weapon.
    static constexpr int DEFAULT_LAST_BUY = 99;

    Json GetJson() const override;
    /// Each weapon goes to the slot that its game data names, whatever its place in the list.
    void SetFromJson(const Json& node) override;
    void LoadFromPrefs() override;
    void SaveToPrefs() override { Store(); }

    /// The ids of the equipped weapons in slot order. Writes "None" into each empty slot on the way.
    std::vector<int> GetNumericWeapons();
    /// The loadout of `numericLastWeapons`: each weapon in the slot that its game data names. The list ends at the
    /// first -1.
    std::array<std::string, SLOT_COUNT> GetStringWeapons() const;

    /// The ids of the loadout as last read from the preference or the server. A server list that is empty keeps them.
    std::vector<int> numericLastWeapons = std::vector<int>(SLOT_COUNT, -1);
    int numericLastBuy = DEFAULT_LAST_BUY;
};
