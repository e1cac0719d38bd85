/*
 * Drives real game clients through the royale's shop and workshop, against a server whose default
 * account is seeded first. Both tests start from the fixture's level, energy and pistol record, so
 * the expected prices and levels hold only from there. The first buys and upgrades on one client,
 * wipes its preferences and recovers the account, to tell what the account keeps from what the
 * device keeps. The second puts two clients in one match, so that one can look for what the other
 * bought.
 */
#include "royale_menu.h"

namespace {

class RoyaleItemsJourney : public Journey {
protected:
    RoyaleItemsJourney()
    {
        server.Command("set default Level 8");
        server.Command("set default Energy 1000");
        // The rank-0 pistol has the two prints that its first upgrade takes.
        server.Command(
            R"(set-record default GetBR {"data":"{\"chance\":1,\"items\":[{\"slot\":0,\"rank\":0,\"level\":1,\"prints\":2,\"type\":0}],\"equipItems\":null,\"gunSets\":null}"})");
    }

    /// On the shop's royale page that holds it.
    static void BuyInShop(Player& player, const std::string& page, const std::string& item)
    {
        // The shop must already be open. It stays open on the item's page, so calls can follow one
        // another and the item's state can be read straight after.
        player.Do("click Categories/BattleRoyal\n run 0.4\n click " + page + "\n run 0.4\n click Goods/" + item
            + "\n run 0.2");
        player.Do("click Details/Buy\n run 0.6");
    }
};

TEST_F(RoyaleItemsJourney, PrintsUpgradesFliersAndGunSetsAreBoughtAndSurviveAReinstall)
{
    Player ann = LaunchIntoGarage();
    OpenRoyaleMenu(ann);
    ann.Do("click Panel_BattleRoyaleStart/Mode/Shop\n wait shown Panel_Bank/PrintPacks\n run 0.5");
    ann.Do("click Pack1/Buy\n wait shown Panel_OfferPack/Collect\n run 0.8");
    EXPECT_EQ(ann.Do("text Panel_OfferPack/Title"), "You got");
    EXPECT_EQ(ann.Pref("Energy"), 1000 - 60);
    ann.Do("click Collect\n wait hidden Panel_OfferPack\n click Panel_Bank/Back\n wait hidden Panel_Bank\n run 0.3");

    ann.Do("click Panel_BattleRoyaleStart/Mode/Workshop\n wait shown Panel_BattleRoyaleCraft\n run 0.6");
    ann.Do("click Cell0_0\n run 0.3");
    EXPECT_EQ(ann.Do("text Details/PrintsCount"), "Prints: 2/2");
    ann.Do("click Details/HavePrints/Upgrade\n run 0.6");
    EXPECT_EQ(ann.Do("text Cell0_0/Level"), "Lv. 2");
    ann.Do(
        "click Panel_BattleRoyaleCraft/Back\n wait hidden Panel_BattleRoyaleCraft\n click Panel_BattleRoyaleStart/Back");
    ann.Do("wait hidden Panel_BattleRoyaleStart\n click Panel_Quick_Battle/Back\n wait hidden Panel_Quick_Battle");

    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5");
    BuyInShop(ann, "PageFliers", "Flier_Canopy");
    EXPECT_EQ(ann.Do("text Goods/Flier_Canopy/State"), "Equipped");
    BuyInShop(ann, "Page2", "BR_GunSet_Blaze");
    EXPECT_EQ(ann.Do("text Goods/BR_GunSet_Blaze/State"), "Equipped");
    // The pack, the flier and the gun set leave 730. The upgrade adds no term: it is expected to
    // take prints but no energy.
    EXPECT_EQ(ann.Pref("Energy"), 1000 - 60 - 120 - 90);
    // One entry for each of five slots, -1 where no set is worn: the set just bought shows as 1 at
    // index 2.
    EXPECT_EQ(ann.Do("pref BR_EquippedGunSets"), "[-1,-1,1,-1,-1]");
    ann.Quit();

    // Ann's client has quit by now, so the next launch starts without local state, and what it
    // shows after Recover cannot come from the old preferences.
    DeletePreferences();
    Player again = Launch();
    again.Do("wait shown Recover\n click Recover\n wait scene GaragePlayer\n run 2");
    // The panel does not have to appear, so it is closed only when seen.
    if (again.Sees("Panel_Task"))
        again.Do("click Panel_Task/Back\n run 0.5");
    again.Do(
        "click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/BattleRoyal\n run 0.4\n click PageFliers\n run 0.3");
    EXPECT_EQ(again.Do("text Goods/Flier_Canopy/State"), "Owned") << "what is worn stays on the device";
    EXPECT_EQ(again.Do("click Page2\n run 0.3\n text Goods/BR_GunSet_Blaze/State"), "Owned");
    again.Do("click ShopPlayer/Back\n wait hidden ShopPlayer\n run 0.3");
    OpenRoyaleMenu(again);
    again.Do("click Panel_BattleRoyaleStart/Mode/Workshop\n wait shown Panel_BattleRoyaleCraft\n run 0.6");
    EXPECT_EQ(again.Do("text Cell0_0/Level"), "Lv. 2");
}

TEST_F(RoyaleItemsJourney, TheOtherPlayerSeesTheFlierAndTheGunSet)
{
    // Each key gets the suffix here, so the first command reads "config waitRoomsTimesAndroid 0".
    for (const auto& [key, value] : {std::pair{"waitRoomsTimes", "0"}, {"TimeWaitPlayers", "12"}})
        server.Command(std::string("config ") + key + "Android " + value);
    Player ann = LaunchIntoGarage("ann");
    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5");
    BuyInShop(ann, "PageFliers", "Flier_Canopy");
    BuyInShop(ann, "Page1", "BR_GunSet_Frost");
    ann.Do("click ShopPlayer/Back\n wait hidden ShopPlayer\n run 0.3");
    Player ben = LaunchIntoGarage("ben");
    for (Player* player : {&ann, &ben}) {
        OpenRoyaleMenu(*player);
        player->Do("click Panel_BattleRoyaleStart/Play\n wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock");
    }

    ann.Do(
        "limit 90\n wait shown BattleRoyaleUI/Jump\n limit 60\n tap Space\n wait shown BattleRoyaleUI/Jump/Flier\n run 0.5");
    // This press opens the flier, and the button changes from Flier to Dive. Ben has to look
    // before the next press, which changes it back.
    ann.Do("tap Space\n wait shown BattleRoyaleUI/Jump/Dive");
    EXPECT_TRUE(ben.Try("wait shown Flier_Canopy")) << "ben sees ann's flier";
    ann.Do("tap Space\n wait shown BattleRoyaleUI/Jump/Flier");
    ann.Do("limit 90\n wait hidden BattleRoyaleUI/Jump\n limit 60\n run 1");
    EXPECT_TRUE(ann.Try("wait shown BR_Weapon_82/0_1")) << "the landing gives the knife, which wears the set";
    EXPECT_TRUE(ben.Try("wait shown BR_Weapon_82/0_1")) << "and ben sees it";
    EXPECT_EQ(ann.Do("errors"), "");
    EXPECT_EQ(ben.Do("errors"), "");
}

} // namespace
