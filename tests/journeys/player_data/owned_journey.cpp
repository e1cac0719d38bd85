/*
 * Checks that what a player bought, painted or used up is still so in a later game. Each test
 * seeds the server's defaults before the first launch, acts through the shop, the workshop or the
 * arena, notes the resulting state and quits. The first two then come back through a reinstall,
 * the last through a plain relaunch. Long click paths are kept in strings and joined with further
 * commands, which a line break must separate.
 */
#include "support/journey.h"

namespace {

using OwnedJourney = Journey;

TEST_F(OwnedJourney, BoughtSuitsAndEmotionsAreOwnedAfterAReinstall)
{
    server.Command("set default Level 5");
    server.Command("set default Coins 5000");
    server.Command("set default Energy 1000");
    const std::string hero = "click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Hero\n run 0.3\n";
    const auto buy = [](Player& player, const std::string& item) {
        player.Do("click Goods/" + item + "\n run 0.1\n click Details/Buy\n run 0.6");
    };
    Player ann = LaunchIntoGarage();
    ann.Do(hero + "click Page2\n run 0.3");
    buy(ann, "Suits1");
    // The order matters: the later purchase is the one worn, so Suits2 is expected to be Equipped
    // below and Suits1 merely Owned.
    buy(ann, "Suits2");
    ann.Do("click Page3\n run 0.3");
    buy(ann, "Emotion1");
    // Taken after the last purchase, so that the comparison covers the prices paid and not the
    // 5000 and 1000 given at the start.
    const int coins = ann.Pref("Coins"), gems = ann.Pref("Energy");
    ann.Do("run 2");
    ann.Quit();

    Player again = RecoverAfterReinstall();
    EXPECT_EQ(again.Pref("Coins"), coins);
    EXPECT_EQ(again.Pref("Energy"), gems);
    again.Do(hero + "click Page2\n run 0.3");
    EXPECT_EQ(again.Do("text Goods/Suits1/State"), "Owned");
    EXPECT_EQ(again.Do("text Goods/Suits2/State"), "Equipped");
    again.Do("click Page3\n run 0.3");
    EXPECT_EQ(again.Do("text Goods/Emotion1/State"), "Owned");
}

TEST_F(OwnedJourney, APaintedSkinAndBoughtEditorBlocksAreOwnedAfterAReinstall)
{
    server.Command("set default Level 3");
    server.Command("set default Coins 5000");
    // A battle element sold as a counted block.
    server.Command("data BuildElement_924 Category 1");
    server.Command("data BuildElement_924 Price 40");
    // This launch just creates the account, which the record set below needs to exist. The game
    // that spends the modules is launched after that.
    LaunchIntoGarage().Quit();
    server.Command(R"(set-record last NeoCraftInfoGet {"Modules":2000})");
    const std::string workshop =
        "click Play\n wait shown Panel_Quick_Battle\n run 0.5\n click Building\n"
        " wait shown Building/Cards\n run 0.5\n click Workshop\n wait shown Panel_Craft\n run 0.5";
    const std::string hero = "click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Hero\n run 0.3\n";

    Player ann = Launch();
    ann.Do("wait scene GaragePlayer\n run 2\n " + hero + "click Goods/CustomSkin1");
    // A red head, painted and saved, and worn.
    ann.Do("click Details/Buy\n run 0.6");
    // Read between buying and painting, so that the later inequality proves the painting itself
    // changed the skin.
    const std::string blank = ann.Do("pref CustomSkin1");
    ann.Do("click Details/Paint\n wait shown SkinEditorUI\n run 0.5");
    // The colour here and the head below are hit by screen position, not by name, so a change of
    // layout or window size would make these clicks miss.
    ann.Do("click Colour\n wait shown ColourChoice/Window\n run 0.3\n point 300 324\n press Mouse0\n run 0.1");
    ann.Do("release Mouse0\n wait hidden ColourChoice/Window\n click Fill\n run 0.1\n point 660 530\n press Mouse0");
    ann.Do("run 0.1\n release Mouse0\n run 0.1\n click Exit\n wait shown Panel_Question\n run 0.4");
    ann.Do("click Panel_Question/Yes\n wait hidden SkinEditorUI\n wait shown ShopPlayer\n run 0.3");
    // Waits for the preference as well, so the skin is known to be worn before the shop is closed.
    ann.Do(
        "click Details/Equip\n wait pref CustomSkinApply 1\n click ShopPlayer/Back\n wait hidden ShopPlayer\n run 1");
    const std::string painted = ann.Do("pref CustomSkin1");
    ASSERT_NE(painted, blank);

    // The stone set, and three counted blocks.
    ann.Do(workshop + "\n click Items/2/BuildElement_0911\n wait shown Panel_BuyBuildInGameModules\n run 0.5");
    ann.Do(
        "click Pack/Buy\n wait shown Panel_Congrats\n run 0.5\n click Panel_Congrats/Done\n wait hidden Panel_Congrats");
    ann.Do("click Tab1\n run 0.5");
    // A block not yet owned is listed in group 2 and moves to group 1 once bought. So the first
    // round clicks in Items/2, the second and third in Items/1, and the count ends at 3.
    for (int bought = 0; bought < 3; ++bought) {
        ann.Do(std::string(bought == 0 ? "click Items/2/" : "click Items/1/")
            + "BuildElement_0924\n wait shown Panel_QuestionBuy\n run 0.3");
        ann.Do("click Panel_QuestionBuy/Buy\n wait hidden Panel_QuestionBuy\n wait shown Panel_GetPrize\n run 0.5");
        ann.Do("click Panel_GetPrize/Collect\n wait hidden Panel_GetPrize\n run 0.3");
    }
    // Read while the workshop is still open, after the set and the three blocks have been paid
    // for.
    const std::string modules = ann.Do("text Panel_Craft/Balance/Label");
    ann.Do("run 2");
    ann.Quit();

    Player again = RecoverAfterReinstall();
    EXPECT_EQ(again.Do("pref CustomSkin1"), painted);
    EXPECT_EQ(again.Pref("CustomSkinApply"), 1);
    again.Do(hero + "click Goods/CustomSkin1\n run 0.3");
    EXPECT_EQ(again.Do("text Goods/CustomSkin1/State"), "Equipped");
    again.Do("shot /tmp/owned_painted_skin.png\n click ShopPlayer/Back\n wait hidden ShopPlayer\n run 1\n " + workshop);
    EXPECT_EQ(again.Do("text Panel_Craft/Balance/Label"), modules);
    // This block was never clicked: it came with the set bought through BuildElement_0911.
    EXPECT_TRUE(again.Sees("Items/1/BuildElement_0912"));
    again.Do("click Tab1\n run 0.5");
    EXPECT_EQ(again.Do("text Items/1/BuildElement_0924/Count/Label"), "3");
}

TEST_F(OwnedJourney, AThrownGrenadeIsStillGoneAfterARelaunch)
{
    // Seeds three grenades, so that one throw leaves a count of 2, which neither the default nor
    // an empty inventory would show.
    server.Command(R"(set default Consumables [{"Id":1,"Amount":3,"Level":0,"Chance":0}])");
    server.Command(R"(set default ConsumableData {"used":[1]})");
    const std::string arena = "click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1\n";
    Player ann = LaunchIntoGarage();
    // Seeing 3 first proves that the seeded amount was loaded, and that the 2 after it comes from
    // the throw.
    ann.Do(arena
        + "wait text GrenadeButton/Count 3\n press G\n run 1\n release G\n wait text GrenadeButton/Count 2\n run 1");
    ann.Quit();

    Player again = Launch();
    again.Do("wait scene GaragePlayer\n run 2");
    if (again.Sees("Panel_Task"))
        again.Do("run 0.5\n click Panel_Task/Back\n run 0.5");
    again.Do(arena + "wait text GrenadeButton/Count 2");
    // The relaunched game still has its preferences, so its count of 2 could come from the device
    // alone. The server is therefore asked as well, with time allowed for the change to arrive.
    const std::string consumables = server.Await("get last Consumables", R"("Amount":2)");
    EXPECT_NE(consumables.find(R"("Amount":2)"), std::string::npos) << consumables;
}

} // namespace
