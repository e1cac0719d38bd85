#pragma once

#include "game/player_data/db_catalog.h"
#include "game/player_data/items/equipment.h"

#include <memory>

class UserWeapon final : public UserEquipment {
public:
    explicit UserWeapon(SynchronizationDb::Weapon weapon) : weapon(std::move(weapon)) {}

    void SaveToPrefs() override;
    void SendToDb() const override;
    Json GetJson() const { return ToJsonAs(weapon); }

    int GetPower() const;
    /// `rapidSpecial` scales the time between shots. 0 for a weapon without a rate of fire.
    static int GetDamagePerSecondForShop(std::string_view key, int currentMod, float rapidSpecial);

    const SynchronizationDb::Weapon weapon;
};

/// The weapons that the player owns. One that the catalogue lacks is skipped.
class UserWeapons final : public UpgradeItem {
public:
    static constexpr char FIELD_NAME[] = "Weapons";
    /// The owned guns' keys, a space between two.
    static constexpr char PREFS_KEY[] = "myGuns";

    /// Loaded at first use, and again after `AddWeaponToPrefs`.
    static UserWeapons& Instance();

    /// The stored keys, separated by blanks.
    static std::string WeaponsLineFromPrefs();
    static std::vector<std::string> WeaponsArrayFromPrefs();
    /// Whether what is stored cannot be read as it was written: a list that is no text, is empty or names a gun that
    /// the catalogue lacks, or a listed gun's upgrade or battle count that is no number.
    static bool IsStoredDamaged();
    /// Makes the weapon owned, without sending anything.
    static void AddWeaponToPrefs(std::string_view key);
    /// Stores a weapon's state; `level` is on the game data's scale.
    static void SetWeapon(const std::string& key, int level, int chance, int equipBattleCnt);

    std::string WeaponsLine() const;
    std::vector<std::string> WeaponsArray() const;
    /// Null when it is not owned.
    std::shared_ptr<UserWeapon> GetWeaponByName(std::string_view key) const;
    /// Some weapon opens at that player level or later.
    bool HaveWeaponOfLevel(int level) const;
    bool HaveWeaponLegendary() const;
    /// That of the best weapon.
    int GetPower() const;

    /// In memory only; `level` is on the stored scale.
    void AddWeapon(std::string_view key, int level, int chance, int equipBattleCnt);
    void AddWeapon(int id, int level, int chance, int equipBattleCnt);

    Json GetJson() const override;
    void SetFromJson(const Json& node) override;
    /// The list comes out in the reverse of the stored order.
    void LoadFromPrefs() override;
    void SaveToPrefs() override;

    std::vector<std::shared_ptr<UserWeapon>> MyWeapons;
};

/// Single numbers that rate equipment, by which the story mission scales its enemies.
namespace UserPower {

/// Of the player's loadout, rented guns, health and worn armour.
int GetCurrentPower();
/// Of an unarmoured player of that level who has that weapon, not upgraded.
int GetPowerAbstract(int level, std::string_view bestWeapon);

} // namespace UserPower
