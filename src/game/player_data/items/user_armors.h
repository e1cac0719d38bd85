#pragma once

#include "game/player_data/db_catalog.h"
#include "game/player_data/items/equipment.h"

#include <memory>

class UserArmor final : public UserEquipment {
public:
    explicit UserArmor(SynchronizationDb::Armor armor) : armor(std::move(armor)) {}

    /// Through `UserArmors::SetArmor`, so it also resets the battle count and sends the store.
    void SaveToPrefs() override;
    void SendToDb() const override;
    Json GetJson() const { return ToJsonAs(armor); }

    int GetPower() const;

    const SynchronizationDb::Armor armor;
};

/// The armour that the player owns. A piece that the catalogue lacks is skipped. Every save reverses the list.
class UserArmors final : public DataTransfer::IDataSaver {
public:
    static constexpr char FIELD_NAME[] = "Armors";
    static constexpr char CAP_HAVE[] = "have";
    /// What `SaveToPrefs` writes (see stored_form.h).
    static constexpr char STORED_FORM[] = R"({"have!":[{"Id!":0, "Level":0, "Chance":0, "EquipBattleCnt":0}]})";

    /// Loaded at first use, and again after any store of this class was saved.
    static UserArmors& Instance();
    static bool IsUserHaveArmor(int armorId);

    const std::vector<std::shared_ptr<UserArmor>>& Have() const { return _have; }
    std::vector<std::string> ArmorsArray() const;
    /// Null when it is not owned.
    std::shared_ptr<UserArmor> GetArmorByName(std::string_view key) const;

    /// Appends the piece, saves and sends. `level` is on the game data's scale.
    void AddArmor(int id, int level, int chance, int equipBattleCnt);
    /// Replaces the piece by one without battles, saves and sends.
    void SetArmor(int id, int level, int chance);

    /// The sum over the best piece for each part of the body.
    int GetPower() const;
    /// Some piece opens at that player level or later.
    bool HaveArmorOfLevel(int level) const;
    bool HaveArmorLegendary() const;
    bool HaveAnyFullSet() const;
    bool HaveArmorSetOfLevel(int level, bool legendary) const;
    /// Pieces whose stored upgrade level (0 to 8, so 8 is the last step) is at least `levelUpgrade` - 1; 1 gives all.
    int CountUserArmorOfLevelUpgrade(int levelUpgrade) const;

    Json GetJson() const override;
    void SetFromJson(const Json& node) override;
    void SetFromJsonText(std::string_view text) override;
    void LoadFromPrefs() override;
    void SaveToPrefs() override;

private:
    bool Append(int id, int level, int chance, int equipBattleCnt);

    std::vector<std::shared_ptr<UserArmor>> _have;
};
