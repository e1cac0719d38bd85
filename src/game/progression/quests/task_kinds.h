#pragma once

#include "game/progression/quests/soft_task.h"

// The quests whose rule is more than adding up what is reported.
namespace SoftTasks {

/// Only these count while battle royale is played.
struct BattleRoyaleSoftTask : SoftTask {
    std::string GetLocalizedTitle() const override;
};

/// A quest about a level: the player's, an item's or an upgrade's.
struct LevelTask : SoftTask {
    void Describe(RecordFields& fields) override;

    int desiredLvl = 0;
};

/// Reported with the level at which the bought weapon opens.
struct BuyGun final : LevelTask {
    BuyGun() { type = Type::BuyWeapon; }
    void AddProgress(int value, const Extras& extras) override;
    std::string GetLocalizedTitle() const override;
};

struct ChangeWeaponsInAllSlots final : SoftTask {
    ChangeWeaponsInAllSlots() { type = Type::GetAllWeaponsTypes; }
    void AddProgress(int value, const Extras& extras) override;
    /// Counts the slots that no longer hold their first weapon.
    void CheckUserGuns();
};

/// Reported with the mode's number.
struct CompleteEveryMode final : BattleRoyaleSoftTask {
    static constexpr int neededModes[] = {-5, -3, -2, 4, 6, 7};

    CompleteEveryMode();
    void Describe(RecordFields& fields) override;
    void AddProgress(int value, const Extras& extras) override;

    std::vector<int> winnedModes;
};

/// Gains a step with each daily reward, and pays by itself at the last.
struct DailyBlock final : SoftTask {
    DailyBlock();
    void AddProgress(int value, const Extras& extras) override;
};

/// Extras: the armour's key.
struct GetFullArmorSet final : LevelTask {
    GetFullArmorSet() { type = Type::GetFullArmorSet; }
    void Describe(RecordFields& fields) override;
    void AddProgress(int value, const Extras& extras) override;
    std::string GetLocalizedTitle() const override;

    bool needLegendary = false;
};

/// Reported with the mode's number. Extras: the place.
struct GetPlaceInMode final : BattleRoyaleSoftTask {
    GetPlaceInMode() { type = Type::BattleRoyale_GetPlaceinMode; }
    void Describe(RecordFields& fields) override;
    void AddProgress(int value, const Extras& extras) override;
    std::string GetLocalizedTitle() const override;

    int Mode = 0; ///< 0 is any.
    int PlaceForWin = 0;
};

struct GetSpecificItem final : LevelTask {
    enum class ItemType { ALL, GUN, ARMOR, ARMOR_BODY, ARMOR_HEAD, ARMOR_ARMS, ARMOR_LEGS, NONE, BR_FLIER, BR_LINE };

    static ItemType GetArmorItemType(std::string_view itemId);
    /// The extras of a report.
    static Extras Report(const std::string& key, ItemType kind, bool fromChest);

    GetSpecificItem() { type = Type::GetSpecificItem; }
    void Describe(RecordFields& fields) override;
    void AddProgress(int value, const Extras& extras) override;
    QuestPlace GetPadType() const override;
    std::string GetLocalizedTitle() const override;

    ItemType itemType = ItemType::ALL;
    bool legendary = false;
    bool fromChest = false;

private:
    bool IsForRoyale() const { return itemType == ItemType::BR_FLIER || itemType == ItemType::BR_LINE; }
};

/// Extras: the link.
struct GoToWeb final : SoftTask {
    GoToWeb() { type = Type::GoToWeb; }
    void Describe(RecordFields& fields) override;
    void AddProgress(int value, const Extras& extras) override;

    std::string url;
};

struct MarathonTask final : SoftTask {
    MarathonTask();
};

struct ReachLevel final : LevelTask {
    void AddProgress(int value, const Extras& extras) override;
    std::string GetLocalizedTitle() const override { return Fill(Text(), desiredLvl); }
};

struct UpgradeArmor : LevelTask {
    UpgradeArmor() { type = Type::UpgradeArmor; }
    void AddProgress(int value, const Extras& extras) override;
    std::string GetLocalizedTitle() const override;
    int CountUpgradedPieces() const;
};

/// Reported with the blueprint's new level.
struct UpgradeBattleRoyalePrint final : BattleRoyaleSoftTask {
    UpgradeBattleRoyalePrint() { type = Type::BattleRoyale_UpgradeBluePrint; }
    void Describe(RecordFields& fields) override;
    void AddProgress(int value, const Extras& extras) override;
    std::string GetLocalizedTitle() const override;

    std::vector<int> NeededUpgradeData{0};

private:
    int NeededLevel() const { return NeededUpgradeData.empty() ? 0 : NeededUpgradeData.front(); }
};

struct UpgradeGun final : LevelTask {
    UpgradeGun() { type = Type::UpgradeWeapon; }
    void AddProgress(int value, const Extras& extras) override;
    std::string GetLocalizedTitle() const override;
};

/// Extras: the level at which the upgraded piece opens.
struct UpgradeSpecificArmor final : UpgradeArmor {
    void Describe(RecordFields& fields) override;
    void AddProgress(int value, const Extras& extras) override;
    std::string GetLocalizedTitle() const override;

    int ArmorLevel = 0;
};

struct WinArenaWaves final : SoftTask {
    WinArenaWaves() { type = Type::WinArenaWave; }
    void Describe(RecordFields& fields) override;
    void AddProgress(int value, const Extras& extras) override;
    std::string GetLocalizedTitle() const override { return Fill(Text(desiredWave), desiredWave); }

    int desiredWave = 0;
};

struct WinInMode final : SoftTask {
    WinInMode() { type = Type::WinInMode; }
    void Describe(RecordFields& fields) override;
    void AddProgress(int value, const Extras& extras) override;

    int desiredMode = 0;
};

/// Extras: the scene's name and the room's map name.
struct WinOnMap final : SoftTask {
    WinOnMap() { type = Type::WinOnMap; }
    void Describe(RecordFields& fields) override;
    void AddProgress(int value, const Extras& extras) override;
    QuestPlace GetPadType() const override;
    std::string GetLocalizedTitle() const override;

    std::string mapName;
    bool onMyMap = false;
};

} // namespace SoftTasks
