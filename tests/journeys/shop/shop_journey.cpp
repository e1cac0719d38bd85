#include "support/journey.h"

#include <fstream>

namespace {

class ShopJourney : public Journey {
protected:
    static int Number(Player& player, const std::string& label) { return std::stoi(player.Do("text " + label)); }

    /// Selects the item on the open page and pays what the button asks. Gives that price.
    static int Buy(Player& player, const std::string& item)
    {
        player.Do("click Goods/" + item + "\n run 0.1");
        const int price = Number(player, "Details/Buy/Label");
        player.Do("click Details/Buy\n run 0.6");
        return price;
    }
};

TEST_F(ShopJourney, WhatIsBoughtAndUpgradedSurvivesAReinstall)
{
    server.Command("set default Level 5");
    server.Command("set default Coins 5000");
    Player ann = LaunchIntoGarage();
    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5");
    int spent = Buy(ann, "Weapon_2");

    ann.Do("click Details/Upgrade\n wait shown Panel_Upgrade\n run 0.5");
    spent += Number(ann, "Panel_Upgrade/Pay/Label");
    ann.Do("click Panel_Upgrade/Pay\n click Panel_Upgrade/Pay\n click Panel_Upgrade/Close\n wait hidden Panel_Upgrade");

    ann.Do("click Categories/Armor\n run 0.1");
    spent += Buy(ann, "Head_Guardian");
    ann.Do("click Categories/Consumable\n run 0.1");
    spent += Buy(ann, "Consumable_5");
    EXPECT_EQ(ann.Pref("Coins"), 5000 - spent);
    ann.Quit();

    DeletePreferences();
    Player again = Launch();
    again.Do(
        "wait shown Recover\n click Recover\n wait scene GaragePlayer\n run 1\n click Shop\n wait shown ShopPlayer\n run 0.5");
    EXPECT_EQ(again.Pref("Coins"), 5000 - spent);
    EXPECT_EQ(again.Do("text Weapon_2/State"), "Equipped");
    EXPECT_TRUE(again.Do("pref Weapon_2Up").starts_with("2_"));
    EXPECT_EQ(again.Do("click Categories/Armor\n run 0.1\n text Head_Guardian/State"), "Equipped");
    EXPECT_EQ(again.Do("click Categories/Consumable\n run 0.1\n text Consumable_5/State"), "Equipped");
}

TEST_F(ShopJourney, TheShopAlsoSellsDuringABattle)
{
    server.Command("set default Level 5");
    server.Command("set default Coins 5000");
    Player ann = LaunchIntoGarage();
    ann.Do("click Play\n run 0.5\n click BotDeathmatch\n wait shown PlayerPanel\n run 2");
    ann.Do("tap J\n wait shown BuyEmotion\n run 0.4\n click BuyEmotion\n wait shown ShopPlayer\n run 0.5");
    Buy(ann, "Emotion1");
    EXPECT_EQ(ann.Do("text Goods/Emotion1/State"), "Owned");

    ann.Do("click Categories/Guns\n run 0.1");
    Buy(ann, "Weapon_2");
    ann.Do("click Goods/Weapon_23\n run 0.1\n click Details/Equip\n run 0.1");
    EXPECT_EQ(ann.Do("text Goods/Weapon_23/State"), "Equipped");
    EXPECT_EQ(ann.Do("pref WeaponData").find("Weapon_23"), std::string::npos) << "it waits for the next life";
    ann.Do("click ShopPlayer/Back\n wait hidden ShopPlayer\n run 0.5");
}

TEST_F(ShopJourney, AGunThatCostsMoreThanThePlayerHasTakesNothingAndOpensTheCoinsInTheBank)
{
    server.Command("set default Level 5");
    server.Command("set default Coins 100");
    Player ann = LaunchIntoGarage();
    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5\n click Goods/Weapon_2\n run 0.1\n click Details/Buy");
    ann.Do("wait text GlobalMessage/Text Not enough coins\n wait shown Panel_Bank/coins_1");
    EXPECT_EQ(ann.Pref("Coins"), 100);
    ann.Do("click Panel_Bank/Back\n wait hidden Panel_Bank\n run 0.3");
    EXPECT_EQ(ann.Do("text Goods/Weapon_2/State"), "230") << "still for sale";
}

TEST_F(ShopJourney, AShortPlayerIsLedToTheBankAndOpensAChest)
{
    Player ann = LaunchIntoGarage();
    const int keys =
        std::stoi(ann.Do("click Chests\n wait shown Panel_Chests\n run 0.5\n text Panel_Chests/Keys/Label"));
    ann.Do("click Golden/Open\n wait shown Panel_Bank/keys_1\n run 0.5");
    ann.Do(
        "click keys_1/Buy\n wait shown Decline\n run 0.5\n click Decline\n wait hidden Panel_Bank/Waiting\n run 0.5");
    ann.Do("click keys_1/Buy\n wait shown Accept\n run 0.5\n click Accept\n wait shown Panel_GetPrize\n run 0.6");
    EXPECT_EQ(ann.Do("text Panel_GetPrize/Title"), "3 Keys");
    ann.Do("click Collect\n wait hidden Panel_GetPrize\n click Panel_Bank/Back\n wait hidden Panel_Bank");

    ann.Do(
        "click Wooden/Open\n click Wooden/Open\n wait shown Panel_GetPrize\n run 0.6\n click Collect\n wait hidden Panel_GetPrize");
    EXPECT_EQ(Number(ann, "Panel_Chests/Keys/Label"), keys + 3 - 1);
}

TEST_F(ShopJourney, APaymentIsGrantedOnceWheneverTheGameIsKilled)
{
    const auto gemsAfterStart = [this] {
        Player player = Launch();
        player.Do("wait scene GaragePlayer\n run 1");
        return player.Pref("Energy");
    };
    Player ann = LaunchIntoGarage();
    ann.Do(
        "click Bank\n wait shown Panel_Bank\n run 0.5\n click Tabs/Energy\n run 0.1\n click gems_1/Buy\n wait shown Accept\n run 0.5");
    ann.Do("click Accept\n wait pref Energy 30\n run 0.2");
    ann.Kill();
    // As if the game had died before the new balance reached the server...
    server.Command("set last Energy 0");
    EXPECT_EQ(gemsAfterStart(), 30);

    // ...and between a payment and its consumption.
    std::ofstream(folder.Path() + "/profiles/ann/publisher.json")
        << R"({"unconsumed":[{"order":"1","product":"gems_1"}]})";
    EXPECT_EQ(gemsAfterStart(), 60);
    EXPECT_EQ(gemsAfterStart(), 60);
}

} // namespace
