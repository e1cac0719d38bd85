/*
 * Exercises the blueprint store from a new player's starting items to the record kept on the
 * server. The tests share one controller and write levels and prints straight into its items, then
 * ask it for a draw, a compensation or an answer about completeness. Saved progress passes through
 * Preferences and is read back on a reload. In the server tests the order counts: a record has to
 * be downloaded before local changes are sent.
 */
#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/equip/battle_royale_equip_data.h"
#include "game/battle_royale/gun_sets/gun_set_manager.h"
#include "game/player_data/transfer_controller.h"
#include "platform/base/record.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"
#include "support/online_game_test.h"

#include <algorithm>

namespace {

using namespace BattleRoyale;

BlueprintController& Blueprints() { return BlueprintController::Instance(); }

// Hands out the controller's own item pointers, not copies, so writing through a result changes
// the shared item. Some tests fill or unlock a whole group that way.
std::vector<ItemPtr> Items(const std::function<bool(const Item&)>& wanted)
{
    std::vector<ItemPtr> found;
    for (const ItemPtr& item : Blueprints().MyItemsData()) {
        if (wanted(*item))
            found.push_back(item);
    }
    return found;
}

/// Every item locked, apart from those named.
void LockAllBut(const std::vector<std::string>& names)
{
    for (const ItemPtr& item : Blueprints().MyItemsData()) {
        const bool kept = std::ranges::count(names, item->name) > 0;
        // Both groups are overwritten: a named item ends at level 1 with 1 print, any other at 0
        // and 0. An empty list therefore locks the whole catalogue.
        item->level = kept ? 1 : 0;
        item->prints = kept ? 1 : 0;
    }
}

using Blueprint = GameTest;
using OnlineBlueprint = OnlineGameTest;

TEST_F(Blueprint, ANewPlayerHoldsTheWholeCatalogueWithTheNineFirstItemsUnlocked)
{
    const auto& items = Blueprints().MyItemsData();
    EXPECT_EQ(items.size(), GameData::Keys("BR_Guns").size() + GameData::Keys("BR_Armor").size());
    EXPECT_EQ(items.front()->type, PrizeType::ARMOR) << "armour comes first";
    const auto unlocked = Items([](const Item& item) { return item.level > 0; });
    ASSERT_EQ(unlocked.size(), 9u);
    for (const ItemPtr& item : unlocked) {
        EXPECT_EQ(item->rank, 0) << item->name;
        EXPECT_EQ(item->prints, 1) << item->name;
    }
    // Closes the other direction: the nine unlocked items are of rank 0, and nothing above rank 0
    // may start with a level or even a stray print.
    EXPECT_TRUE(Items([](const Item& item) { return item.rank > 0 && (item.level > 0 || item.prints > 0); }).empty());
    const ItemPtr start = Blueprints().FindItem("BR_Weapon_82");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->slot, 1);
    EXPECT_EQ(start->rank, 0);
    EXPECT_EQ(Blueprints().GetItem(PrizeType::GUN, 1, 0), start);
    EXPECT_FALSE(Blueprints().HaveAllWeapon());
}

TEST_F(Blueprint, SavedProgressIsAppliedAndEntriesOfVanishedItemsAreSkipped)
{
    // Type 0 is read back as a gun and type 1 as armour. The slot 9, rank 9 entry matches no item
    // and must not spoil the two before it.
    Preferences::SetString(BlueprintController::PREFS,
        R"([{"slot":2,"rank":3,"level":2,"prints":5,"type":0},{"slot":1,"rank":4,"level":3,"prints":1,"type":1},)"
        R"({"slot":9,"rank":9,"level":4,"prints":4,"type":0}])");
    const ItemPtr gun = Blueprints().GetItem(PrizeType::GUN, 2, 3);
    const ItemPtr vest = Blueprints().GetItem(PrizeType::ARMOR, 1, 4);
    ASSERT_TRUE(gun && vest);
    EXPECT_EQ(std::pair(gun->level, gun->prints), std::pair(2, 5));
    EXPECT_EQ(std::pair(vest->level, vest->prints), std::pair(3, 1));

    // Unreadable progress has to clear the level 2 applied above, not leave it standing.
    Preferences::SetString(BlueprintController::PREFS, "not a list");
    Blueprints().ReloadData();
    EXPECT_EQ(Blueprints().GetItem(PrizeType::GUN, 2, 3)->level, 0);
}

TEST_F(Blueprint, UpgradePrintsFollowTheConfiguration)
{
    // BR_UpgradePrints 2, 4, 6, 10; five levels.
    Item item = *Blueprints().GetItem(PrizeType::GUN, 0, 2);
    EXPECT_EQ(item.UpgradeLevelCount(), 5);
    EXPECT_EQ(item.NextUpgradePrintsCount(), 2) << "a locked item costs as level 1";
    // From the bottom all four steps are still to pay: 2 + 4 + 6 + 10 = 22. At level 3 only 6 + 10
    // = 16 remain.
    EXPECT_EQ(item.MaxPrints(), 22);
    item.level = 3;
    item.prints = 5;
    EXPECT_EQ(item.NextUpgradePrintsCount(), 6);
    EXPECT_EQ(item.NeedPrintsForNextUpgrade(), 1);
    EXPECT_EQ(item.MaxPrints(), 16);
    // Five prints do not cover the price of 6, so nothing happens. With 7 the upgrade takes 6,
    // leaving level 4 and 1 print.
    EXPECT_FALSE(item.Upgrade());
    item.prints = 7;
    EXPECT_TRUE(item.Upgrade());
    EXPECT_EQ(std::pair(item.level, item.prints), std::pair(4, 1));

    // Without a record there is one level and no price, so the limit is 0 and an item with 0
    // prints already counts as full.
    Item single;
    single.name = "no such record";
    EXPECT_EQ(single.UpgradeLevelCount(), 1);
    EXPECT_EQ(single.MaxPrints(), 0);
    EXPECT_TRUE(single.HaveMaxPrints()) << "a reward never goes to it";
    single.level = 1;
    EXPECT_TRUE(single.isFullyUpgraded());
}

TEST_F(Blueprint, ARewardGoesToALockedItemOfAnyRankWhileThereIsOne)
{
    LockAllBut({});
    for (const ItemPtr& item : Blueprints().MyItemsData()) {
        if (item->name != "BR_Weapon_84" && item->name != "Head_Ranger")
            item->level = 1;
    }
    // The draw is random, so it is repeated. Putting level and prints back to 0 keeps both
    // candidates locked for the next round.
    for (int draw = 0; draw < 20; ++draw) {
        const ItemPtr drawn = Blueprints().GetRewardBlueprint(false, -1);
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(drawn->name == "BR_Weapon_84" || drawn->name == "Head_Ranger") << drawn->name;
        drawn->level = 0;
        drawn->prints = 0;
    }
    // Passing true makes the draw count: the item goes to level 1 with 1 print and is saved at
    // once. All other prints are 0 here, so the text searched for can only come from this item.
    const ItemPtr drawn = Blueprints().GetRewardBlueprint(true, -1);
    EXPECT_EQ(drawn->level, 1);
    EXPECT_EQ(drawn->prints, 1);
    EXPECT_NE(Preferences::GetString(BlueprintController::PREFS).find(R"("prints":1)"), std::string::npos);
}

TEST_F(Blueprint, ARankWhoseItemsAreFullGivesNothingButItsCompensation)
{
    for (const ItemPtr& item : Items([](const Item& item) { return item.rank == 3; }))
        item->prints = item->MaxPrints();
    EXPECT_FALSE(Blueprints().GetRewardBlueprint(false, 3));
    EXPECT_EQ(Blueprints().GetCompensation(3), 80);
    EXPECT_EQ(Blueprints().GetCompensation(7), 0);
    // A full rank 3 must not block its neighbours, so rank 2 still yields an item.
    const ItemPtr drawn = Blueprints().GetRewardBlueprint(false, 2);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->rank, 2);
}

TEST_F(Blueprint, GunsAndArmourAreCompleteIndependently)
{
    LockAllBut({});
    for (const ItemPtr& item : Items([](const Item& item) { return item.type == PrizeType::ARMOR; }))
        item->level = 1;
    EXPECT_TRUE(Blueprints().HaveAllArmor());
    EXPECT_FALSE(Blueprints().HaveAllWeapon());
    // The guns are still at level 0, so holding a single print is enough to count as owned.
    for (const ItemPtr& item : Blueprints().MyItemsData())
        item->prints = 1;
    EXPECT_TRUE(Blueprints().HaveAllWeapon());
}

TEST_F(OnlineBlueprint, NothingIsSentBeforeTheServersRecordHasCome)
{
    // A clean install of a known account: the download failed at the start.
    const std::string serverRecord = Json::Object(
        {{"data",
            R"({"chance":1,"items":[{"slot":0,"rank":1,"level":3,"prints":2,"type":0}],"equipItems":[0,14,1],"gunSets":[2]})"}})
                                         .ToCompactString();
    Server("set-record last GetBR " + serverRecord);
    ASSERT_FALSE(Preferences::GetBool(BlueprintController::PREFS_DOWNLOADED));
    // This change asks for a save while the server's record is still unknown. Sent now, the fresh
    // local state would replace the stored level 3, so the download has to come first.
    Blueprints().GetItem(PrizeType::GUN, 3, 4)->GetOnePrint();
    WaitUntilSent();
    ASSERT_TRUE(RunUntil([] { return Preferences::GetBool(BlueprintController::PREFS_DOWNLOADED); }));
    EXPECT_EQ(Blueprints().GetItem(PrizeType::GUN, 0, 1)->level, 3) << "the server's record wins";
    EXPECT_TRUE(BattleRoyaleEquipData::Instance().IsUserHaveFlier());
    EXPECT_EQ(Preferences::GetString(BlueprintController::PREFS_GUN_SETS), "[2]");
    EXPECT_TRUE(GunSetManager::Instance().IsPurchased(2));
    WaitUntilSent();
    // Comparing the whole text shows that the early print left no trace on the server.
    EXPECT_EQ(ServerJson("get-record last GetBR").ToCompactString(), serverRecord);
}

TEST_F(OnlineBlueprint, TheRecordSurvivesAReinstall)
{
    Finish(BlueprintController::DownloadDataFromDb());
    WaitUntilSent();
    const Json stored = ServerJson("get-record last GetBR");
    EXPECT_TRUE(stored["data"].IsText()) << "no record: the starting one is sent";

    Blueprints().GetItem(PrizeType::ARMOR, 2, 2)->GetOnePrint();
    BattleRoyaleEquipData::Instance().AddItem(2);
    GunSetManager::Instance().AddGunSet(1);
    GunSetManager::Instance().EquipGunSet(1);
    WaitUntilSent();
    const Json record = Json::Parse(ServerJson("get-record last GetBR")["data"].AsText());
    EXPECT_EQ(record["equipItems"].ToCompactString(), "[0,14,2]");
    EXPECT_EQ(record["gunSets"].ToCompactString(), "[1]");
    EXPECT_EQ(static_cast<size_t>(record["items"].Count()), Blueprints().MyItemsData().size());

    // Clearing the preferences and reloading drops both the stored and the loaded state, so
    // whatever is found afterwards came from the download.
    Preferences::DeleteAll();
    Blueprints().ReloadData();
    Finish(BlueprintController::DownloadDataFromDb());
    EXPECT_EQ(Blueprints().GetItem(PrizeType::ARMOR, 2, 2)->level, 1);
    EXPECT_TRUE(BattleRoyaleEquipData::Instance().IsUserHaveItem(2));
    EXPECT_EQ(BattleRoyaleEquipData::Instance().CurFlierID(), 0) << "what is worn stays on the device";
    EXPECT_TRUE(GunSetManager::Instance().IsPurchased(1));
}

TEST_F(Blueprint, SavingWithoutOwnedFliersSendsNull)
{
    BlueprintController::ResponseForSave record;
    // The values fill slot, rank, level, prints and type in that order, as the expected text
    // shows. A list that was not set is written as null, not as [].
    record.items.push_back({1, 2, 3, 4, 1});
    EXPECT_EQ(ToJson(record),
        R"({"chance":1.0,"items":[{"slot":1,"rank":2,"level":3,"prints":4,"type":1}],"equipItems":null,"gunSets":null})");
}

} // namespace
