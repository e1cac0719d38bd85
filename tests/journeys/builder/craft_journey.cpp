/*
 * Drives the crafting screen as a player would, through text commands to the game, and checks what
 * it shows against balances worked out by hand. Server settings go in before the launch that has
 * to see them. OpenWorkshop then leads from the garage to the panel, and Modules reads the balance
 * after each spending. The purchases share one balance, so their order matters, and a second
 * launch checks that balance, blocks and choice were kept.
 */
#include "support/journey.h"

namespace {

class CraftJourney : public Journey {
protected:
    /// Opens the workshop from the garage.
    static void OpenWorkshop(Player& player)
    {
        player.Do(
            "click Play\n wait shown Panel_Quick_Battle\n run 0.5\n click Building\n wait shown Building/Cards\n run 0.5");
        player.Do("click Workshop\n wait shown Panel_Craft\n run 0.5");
    }

    // The label has to begin with a number: std::stoi throws on other text, which fails the test.
    static int Modules(Player& player) { return std::stoi(player.Do("text Panel_Craft/Balance/Label")); }
};

TEST_F(CraftJourney, ASetAtASaleBlocksAndAChosenSlotSurviveARestart)
{
    server.Command("set default Level 3");
    // A battle element turned into a counted block, so that blocks can be bought in threes.
    server.Command("data BuildElement_924 Category 1");
    server.Command("data BuildElement_924 Price 40");
    Player first = LaunchIntoGarage();
    first.Quit();
    server.Command(R"(set-record last NeoCraftInfoGet {"Modules":2000})");

    Player ann = Launch();
    ann.Do("wait scene GaragePlayer\n run 2");
    OpenWorkshop(ann);
    EXPECT_EQ(Modules(ann), 2000);
    EXPECT_TRUE(ann.Sees("Items/2/BuildElement_0921/Locked"));
    // Pressing the locked block must not open the purchase panel.
    ann.Do("scroll Items/1/BuildElement_0903 -5\n run 0.3\n click Items/2/BuildElement_0921\n run 0.3");
    EXPECT_FALSE(ann.Sees("Panel_BuyBuildInGameModules"));

    // None of the stone set is owned: a quarter off 4 x 240 + 200.
    ann.Do(
        "scroll Items/2/BuildElement_0921 5\n run 0.3\n click Items/2/BuildElement_0911\n wait shown Panel_BuyBuildInGameModules\n run 0.5");
    EXPECT_EQ(ann.Do("text Pack/Sale/Label"), "-25%");
    EXPECT_EQ(ann.Do("text Pack/Old/Label"), "1080");
    // A quarter of 1080 is 270, which leaves 810 to pay and 2000 - 810 = 1190 modules.
    EXPECT_EQ(ann.Do("text Pack/Buy/Label"), "810");
    ann.Do(
        "click Pack/Buy\n wait shown Panel_Congrats\n run 0.5\n click Panel_Congrats/Done\n wait hidden Panel_Congrats");
    EXPECT_EQ(Modules(ann), 2000 - 810);

    ann.Do("click Items/1/BuildElement_0913\n run 0.3");
    EXPECT_EQ(ann.Pref("SelectedElement_2"), 913);
    EXPECT_TRUE(ann.Sees("Items/1/BuildElement_0913/Chosen"));

    ann.Do("click Tab1\n run 0.5");
    // The first purchase finds the block under Items/2. Once one is owned it stands under Items/1,
    // so later rounds press it there. Three at 40 each cost 120 and leave 1070.
    for (int bought = 0; bought < 3; ++bought) {
        ann.Do(std::string(bought == 0 ? "click Items/2/" : "click Items/1/")
            + "BuildElement_0924\n wait shown Panel_QuestionBuy\n run 0.3");
        ASSERT_EQ(ann.Do("text Panel_QuestionBuy/Count"), "1 x");
        ann.Do("click Panel_QuestionBuy/Buy\n wait hidden Panel_QuestionBuy\n wait shown Panel_GetPrize\n run 0.5");
        ann.Do("click Panel_GetPrize/Collect\n wait hidden Panel_GetPrize\n run 0.3");
    }
    EXPECT_EQ(Modules(ann), 2000 - 810 - 120);
    ann.Quit();

    Player again = Launch();
    again.Do("wait scene GaragePlayer\n run 2");
    OpenWorkshop(again);
    EXPECT_EQ(Modules(again), 2000 - 810 - 120);
    EXPECT_TRUE(again.Sees("Items/1/BuildElement_0912"));
    EXPECT_TRUE(again.Sees("Items/1/BuildElement_0913/Chosen"));
    again.Do("click Tab1\n run 0.5");
    // The three single purchases have added up to one count of 3.
    EXPECT_EQ(again.Do("text Items/1/BuildElement_0924/Count/Label"), "3");
}

} // namespace
