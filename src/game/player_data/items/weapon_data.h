#pragma once

#include "game/player_data/data_saver.h"

#include <array>

/// The loadout: the weapon in each slot. Battle royale and the training scene begin with an empty one that is never
/// stored, so there loading and saving do nothing.
class WeaponData : public DataTransfer::IDataSaver {
public:
    static constexpr int SLOT_COUNT = 5;
    static constexpr char FIELD_NAME[] = "WeaponData";
    static constexpr char none[] = "None"; ///< An empty slot.
    /// What `SaveToPrefs` writes (see stored_form.h).
    static constexpr char STORED_FORM[] = R"({"lastSlot":0, "lastBuy":"", "lastBuySlot":0, "currentWeapons!":[""]})";
    static constexpr std::array<const char*, SLOT_COUNT> DEFAULT_GUNS{"Weapon_23", "Weapon_14", "Weapon_1", none, none};
    static constexpr char VALUE_DEFAULT[] =
        R"({"lastSlot":0,"lastBuy":"None","lastBuySlot":0,"currentWeapons":["Weapon_23","Weapon_14","Weapon_1","None","None"]})";

    /// The loadout has been saved since the game started.
    static inline bool IsWaitUpdate = false;

    /// Read anew, or emptied, whenever a scene loads.
    static WeaponData& Instance();
    static bool UseDefaultWeapons();

    /// Puts the weapon into the slot that its game data names.
    static void Equip(const std::string& key);
    /// Notes the purchase and grants the weapon; paying is the shop's business.
    static void Buy(const std::string& key);
    /// Does nothing unless forced. True when the slot was emptied.
    static bool UnEquip(int slot, bool forceUnEquiping);
    /// Also true for a slot that does not exist.
    static bool IsSlotEmpty(int slot);

    WeaponData();

    void ToDefault();
    void ClearAllWeapons() { currentWeapons.fill(none); }
    void ClearWeapon(int slot);
    /// Some slot holds what it holds for a new player, which may be nothing.
    bool HaveDefaultEquipedGun() const;
    /// When that weapon has no ammunition left, selects the slot to fall back to.
    void CheckAutoChangeWeapon(const std::string& key) const;
    /// The equipped and the rented guns, without grenades.
    std::vector<std::string> GetAllActiveWeapons() const;

    Json GetJson() const override;
    void SetFromJson(const Json& node) override;
    void LoadFromPrefs() override;
    void SaveToPrefs() override;

    std::array<std::string, SLOT_COUNT> currentWeapons; ///< By the weapon's "Slot" minus 1.
    int lastSlot = 0;
    std::string lastBuy = none;
    int lastBuySlot = 0;

protected:
    /// These two work in every mode and scene.
    void ReadStored();
    void Store() const;
};
