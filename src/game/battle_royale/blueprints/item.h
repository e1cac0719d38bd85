#pragma once

#include "game/rewards/prize.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BattleRoyale {

/// One battle-royale gun or armour piece of the player. Locked until its first print; prints then buy its upgrades.
/// In a match it must also be made (from resources, a pickup or the landing) before it is in the character's hands.
class Item {
public:
    /// One resource that making an item takes.
    struct Cost {
        int kind = 0; ///< A `BattleRoyaleResources::ResType`.
        int amount = 0;
        int field = 0; ///< The number of its cost field, from 1.
    };
    static constexpr int costFieldCount = 8;

    /// The resource kind of each cost field "res1" to "res8": steel, glass, rubber, plastic, meteor, electric, steam
    /// and spring. Wood is for building and never a cost.
    static constexpr int costKinds[costFieldCount] = {0, 1, 2, 8, 4, 3, 6, 7};

    /// The cost fields of the item's record that are above 0, in field order.
    static std::vector<Cost> CreationCost(std::string_view itemName);

    /// Made in this match while a battle runs, or has a print, or a level.
    bool isUnlocked() const;
    /// The lines of the record's "Damage" (a gun) or "AP" (armour); 1 without the field.
    int UpgradeLevelCount() const;
    bool isFullyUpgraded() const { return level >= UpgradeLevelCount(); }
    /// The prints that the next upgrade costs ("BR_UpgradePrints" + level); a locked item costs as if it had level 1.
    int NextUpgradePrintsCount() const;
    /// At least 0.
    int NeedPrintsForNextUpgrade() const;
    /// The prints that all the remaining upgrades can use.
    int MaxPrints() const;
    bool HaveMaxPrints() const { return prints >= MaxPrints(); }
    /// In a battle, an item of this slot with a higher rank is made already.
    bool isDeprecated() const;
    /// It can be made now: the rank below is made, nothing above it is, and the resources cover every cost (an item
    /// without costs never can).
    bool HaveAllResources() const;
    bool ReadyForCreate() const { return !created && (prints > 0 || level > 0) && HaveAllResources(); }
    /// Marks it made; with `consumeResources` its costs are taken and the craft tutorial may end.
    void SetCreated(bool consumeResources);
    /// Makes it and puts it on or in the hands of the local character.
    void GiveToPlayer(bool consumeResources);
    /// A single print: unlocks a locked item, and saves.
    void GetOnePrint();
    /// The upgrade bought with prints. False, with nothing changed, when the prints do not cover it.
    bool Upgrade();

    int slot = 0; ///< Gun slot 0 to 4, or an `ArmorSlot`.
    int rank = 0; ///< 0 is the lowest.
    std::string name; ///< The game-data key.
    int level = 0; ///< 0 while locked.
    int prints = 0; ///< Not yet spent.
    bool created = false; ///< In the player's hands in the current match; never saved.
    PrizeType type = PrizeType::GUN; ///< GUN or ARMOR.
};

using ItemPtr = std::shared_ptr<Item>;

/// Prints of one rank, as a print pack holds them.
struct Blueprint {
    int rank = 0;
    int count = 0;

    /// "BattleRoyalRes/PrintPackIcons/weapon_box_" and the rank from 1.
    std::string PicturePath() const;
    std::string Title() const;
};

} // namespace BattleRoyale
