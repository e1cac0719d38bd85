#pragma once

#include "game/battle_royale/blueprints/item.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

#include <optional>
#include <string_view>
#include <vector>

class RecordFields;

namespace BattleRoyale {

/// The player's blueprint items: built from the game data, with the saved levels and prints, and the battle-royale
/// record that also carries the owned fliers, trails and gun sets to the server.
class BlueprintController final : public System {
public:
    static constexpr const char* PREFS = "BattleRoyale";
    static constexpr const char* PREFS_CHANCE = "BattleRoyaleChance";
    static constexpr const char* PREFS_EQUIP = "BattleRoyaleEquip";
    static constexpr const char* PREFS_GUN_SETS = "BattleRoyaleGunSets";
    /// Set once this install has had an answer to "GetBR". Until then nothing is sent, so that a clean install
    /// cannot replace the server's record with starting values.
    static constexpr const char* PREFS_DOWNLOADED = "BattleRoyaleDownloaded";
    static constexpr const char* CONFIG_COMPENSATION = "BattleRoyalePrintCompensation";

    struct ItemForSave {
        int slot = 0, rank = 0, level = 0, prints = 0;
        int type = 0; ///< 0 a gun, 1 armour.

        void Describe(RecordFields& fields);
    };

    /// The record on the server.
    struct ResponseForSave {
        float chance = 1;
        std::vector<ItemForSave> items;
        std::optional<std::vector<int>> equipItems, gunSets; ///< Null when the preference is empty.

        void Describe(RecordFields& fields);
    };

    static BlueprintController& Instance() { return World::Use<BlueprintController>(); }

    /// Built when there is none.
    const std::vector<ItemPtr>& MyItemsData();
    /// Drops the list, so that the next read builds it anew (and `created` starts false).
    void ReloadData() { _myItemsData.reset(); }
    ItemPtr GetItem(PrizeType type, int slot, int rank);
    /// Null for a name that is no blueprint item.
    ItemPtr FindItem(std::string_view itemName);
    /// 0 for a name that is no blueprint item.
    int GetUpgradeLevel(std::string_view itemName);
    /// Armour picked up in a match counts as made.
    void PickupItem(std::string_view pickedName);
    /// Adds one print to a drawn item: a locked one when there is one and no rank is asked for, else one of the asked
    /// (or a drawn) rank that can still use prints. Null when none can.
    ItemPtr GetRewardBlueprint(bool saveResult, int neededRank);
    /// The royale tags paid for a print of that rank that no item can use.
    int GetCompensation(int itemRank) const;
    bool HaveAllWeapon();
    bool HaveAllArmor();
    /// Stores the record, and sends it once this install has downloaded it (else the download is tried again).
    void SaveData();
    /// Fetches the record from the server into the preferences. A failure leaves them as they were.
    static Routine DownloadDataFromDb();
    /// Reads a "GetBR" answer. False, with nothing changed, when it is no answer at all.
    bool ReceiveDownload(std::string_view answer);

    /// Percent chances of ranks 0 to 4 for a drawn print; reordered by every draw.
    std::vector<int> rewardChances{30, 25, 20, 15, 10};

private:
    std::vector<ItemPtr> GetNewItemsData() const;
    void LoadData(std::vector<ItemPtr>& items) const;

    std::optional<std::vector<ItemPtr>> _myItemsData;
    RoutineHandle _download;
};

} // namespace BattleRoyale
