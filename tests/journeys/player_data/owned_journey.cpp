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
    buy(ann, "Suits2");
    ann.Do("click Page3\n run 0.3");
    buy(ann, "Emotion1");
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

TEST_F(OwnedJourney, AThrownGrenadeIsStillGoneAfterARelaunch)
{
    server.Command(R"(set default Consumables [{"Id":1,"Amount":3,"Level":0,"Chance":0}])");
    server.Command(R"(set default ConsumableData {"used":[1]})");
    const std::string arena = "click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1\n";
    Player ann = LaunchIntoGarage();
    ann.Do(arena
        + "wait text GrenadeButton/Count 3\n press G\n run 1\n release G\n wait text GrenadeButton/Count 2\n run 1");
    ann.Quit();

    Player again = Launch();
    again.Do("wait scene GaragePlayer\n run 2");
    if (again.Sees("Panel_Task"))
        again.Do("run 0.5\n click Panel_Task/Back\n run 0.5");
    again.Do(arena + "wait text GrenadeButton/Count 2");
    EXPECT_NE(server.Command("get last Consumables").find(R"("Amount":2)"), std::string::npos);
}

} // namespace
