/*
 * Plays through everything that costs or grants currency: goods, upgrades, VIP levels, chests,
 * keys and payments. The usual pattern is to set the defaults on the server, launch an account,
 * read each price from its button before paying, and compare the balance with the sum of those
 * prices. Restarts, a deleted profile and a killed game then show what has reached the server.
 * Where money moves, the server's currency log and the quests are checked too, by polling where
 * they may lag behind the game.
 */
#include "support/team_battle_journey.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

class ShopJourney : public Journey {
protected:
    /// An account of that level and balance, in the shop.
    Player InTheShop(int level, int coins = 5000)
    {
        // Both defaults have to be set before the launch, because the account takes its level and
        // balance from them when it is created.
        server.Command(fmt::format("set default Level {}", level));
        server.Command(fmt::format("set default Coins {}", coins));
        Player player = LaunchIntoGarage();
        player.Do("click Shop\n wait shown ShopPlayer\n run 0.5");
        return player;
    }

    // The label must begin with a number, as std::stoi throws when it finds none.
    static int Number(Player& player, const std::string& label) { return std::stoi(player.Do("text " + label)); }

    /// Selects the item on the open page and pays what the button asks. Gives that price.
    static int Buy(Player& player, const std::string& item)
    {
        player.Do("click Goods/" + item + "\n run 0.1");
        // Read before the press, so the result is the price that was asked. Callers add it up and
        // compare the sum with the balance.
        const int price = Number(player, "Details/Buy/Label");
        player.Do("click Details/Buy\n run 0.6");
        return price;
    }

    /// Two presses of a button one frame apart, as a hasty finger makes them.
    static void DoubleClick(Player& player, const std::string& path)
    {
        const std::string tree = player.Do("tree " + path + " 0");
        int x = 0, y = 0, width = 0, height = 0;
        // Takes the place and size from the tree's text: "at=100,40 size=80x20" gives a click at
        // 140,50, the middle of the button. The assertion needs a function that returns void, and
        // it leaves only this helper, not the test.
        ASSERT_EQ(std::sscanf(tree.c_str() + tree.find("at="), "at=%d,%d size=%dx%d", &x, &y, &width, &height), 4);
        player.Do(fmt::format("point {} {}\n press Mouse0\n release Mouse0\n press Mouse0\n release Mouse0\n run 0.6",
            x + width / 2, y + height / 2));
    }

    static void TakeVip3(Player& player)
    {
        // Needs at least 120 VIP points on the account. The prize window has to be collected
        // before the bank can be left.
        player.Do("click Bank\n wait shown Panel_Bank\n run 0.5\n click Tabs/Vip\n run 0.5\n click Vip3/Take");
        player.Do("wait shown Panel_GetPrize\n run 0.5\n click Panel_GetPrize/Collect\n wait hidden Panel_GetPrize");
        player.Do("click Panel_Bank/Back\n wait hidden Panel_Bank\n run 0.5");
    }

    static void OpenTheQuests(Player& player)
    {
        player.Do("click Main/Quests\n wait shown Panel_Task\n run 0.5\n click TasksTab\n run 0.5");
    }

    /// The card of the main quest with that title.
    static std::string Quest(Player& player, const std::string& title)
    {
        // Cards are numbered from 1 without gaps, so the first number that has no header ends the
        // search.
        for (int card = 1; player.Try(fmt::format("text Tasks{}/Header", card)); ++card) {
            if (player.Do(fmt::format("text Tasks{}/Header", card)) == title)
                return fmt::format("Tasks{}", card);
        }
        // A missing quest is recorded as a failure but does not stop the test. The name returned
        // belongs to no card, since the numbering starts at 1.
        ADD_FAILURE() << "no quest " << title << " in " << player.Do("tree Tasks 2");
        return "Tasks0";
    }
};

TEST_F(ShopJourney, WhatIsBoughtAndUpgradedSurvivesAReinstall)
{
    Player ann = InTheShop(5);
    int spent = Buy(ann, "Weapon_2");

    ann.Do("click Details/Upgrade\n wait shown Panel_Upgrade\n run 0.5");
    spent += Number(ann, "Panel_Upgrade/Pay/Label");
    // Pay is pressed twice but its price was added once, so the balance below would be too low if
    // the second press were charged as well.
    ann.Do("click Panel_Upgrade/Pay\n click Panel_Upgrade/Pay\n click Panel_Upgrade/Close\n wait hidden Panel_Upgrade");

    ann.Do("click Categories/Armor\n run 0.1");
    spent += Buy(ann, "Head_Guardian");
    ann.Do("click Categories/Consumable\n run 0.1");
    spent += Buy(ann, "Consumable_5");
    EXPECT_EQ(ann.Pref("Coins"), 5000 - spent);
    ann.Quit();

    // Deleting the preferences stands for the reinstall: whatever the second launch shows must
    // have come back from the server through Recover.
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
    // The shop shows the new choice at once, but the stored WeaponData must not name it while this
    // life lasts.
    EXPECT_EQ(ann.Do("text Goods/Weapon_23/State"), "Equipped");
    EXPECT_EQ(ann.Do("pref WeaponData").find("Weapon_23"), std::string::npos) << "it waits for the next life";
    ann.Do("click ShopPlayer/Back\n wait hidden ShopPlayer\n run 0.5");
}

TEST_F(ShopJourney, AGunThatCostsMoreThanThePlayerHasTakesNothingAndOpensTheCoinsInTheBank)
{
    Player ann = InTheShop(5, 100);
    // Clicks by hand instead of calling Buy, because this press should lead to the bank. The gun
    // costs 230 and the balance is 100.
    ann.Do("click Goods/Weapon_2\n run 0.1\n click Details/Buy");
    ann.Do("wait text GlobalMessage/Text Not enough coins\n wait shown Panel_Bank/coins_1");
    EXPECT_EQ(ann.Pref("Coins"), 100);
    ann.Do("click Panel_Bank/Back\n wait hidden Panel_Bank\n run 0.3");
    // The state of an item that is not owned is its price, so reading 230 means that nothing was
    // handed over.
    EXPECT_EQ(ann.Do("text Goods/Weapon_2/State"), "230") << "still for sale";
}

TEST_F(ShopJourney, BuyingOnceForADoubleClickAndUpgradingFinishTheirQuestsAndReachTheCurrencyLog)
{
    Player ann = InTheShop(3);
    ann.Do("click Goods/Weapon_2\n run 0.1");
    DoubleClick(ann, "Details/Buy");
    // One purchase leaves 4770 coins. If both presses were charged, 4540 would remain.
    EXPECT_EQ(ann.Pref("Coins"), 5000 - 230);
    ann.Do("click Categories/Armor\n run 0.1");
    const int armour = Buy(ann, "Head_Guardian");
    ann.Do("click Details/Upgrade\n wait shown Panel_Upgrade\n run 0.5");
    const int upgrade = Number(ann, "Panel_Upgrade/Pay/Label");
    ann.Do("click Panel_Upgrade/Pay\n run 0.5\n click Panel_Upgrade/Close\n wait hidden Panel_Upgrade");
    ann.Do("click ShopPlayer/Back\n wait hidden ShopPlayer\n run 0.5");
    EXPECT_EQ(ann.Pref("Coins"), 5000 - 230 - armour - upgrade);

    OpenTheQuests(ann);
    EXPECT_TRUE(ann.Sees(Quest(ann, "Buy a weapon") + "/Get"));
    EXPECT_TRUE(ann.Sees(Quest(ann, "Buy a piece of armour") + "/Get"));
    // Categories: 6 is a purchase, 7 an upgrade; type 0 is coins.
    const std::string spent = fmt::format("{{\"amount\":-230,\"category\":6,\"type\":0,\"userId\":1}}\n"
                                          "{{\"amount\":-{},\"category\":6,\"type\":0,\"userId\":1}}\n"
                                          "{{\"amount\":-{},\"category\":7,\"type\":0,\"userId\":1}}",
        armour, upgrade);
    // The whole log is compared, not parts of it, so the order counts and a second charge from the
    // double click would fail as a fourth line.
    std::string log;
    // The assignment keeps the latest reading, so after a timeout the check below prints what the
    // log really held.
    Eventually([&] { return (log = server.Command("log last Currency")) == spent; });
    EXPECT_EQ(log, spent);
}

TEST_F(ShopJourney, SpendingCoinsAndGemsAdvancesTheirQuests)
{
    server.Command("set default Energy 1000");
    Player ann = InTheShop(4);
    int coins = Buy(ann, "Weapon_2");
    ann.Do("click Categories/Armor\n run 0.1");
    coins += Buy(ann, "Head_Guardian");
    ann.Do("click Categories/Hero\n run 0.3\n click Page2\n run 0.3");
    const int gems = Buy(ann, "Suits1");
    EXPECT_EQ(ann.Pref("Energy"), 1000 - gems);
    ann.Do("click ShopPlayer/Back\n wait hidden ShopPlayer\n run 0.5");

    OpenTheQuests(ann);
    // The quest must add up amounts, not purchases: 230 for the gun and, say, 300 for the armour
    // would read 530/700.
    EXPECT_EQ(ann.Do("text " + Quest(ann, "Spend 700 coins") + "/Progress/Label"), fmt::format("{}/700", coins));
    EXPECT_EQ(ann.Do("text " + Quest(ann, "Spend 300 gems") + "/Progress/Label"), fmt::format("{}/300", gems));
    // Paying in gems is logged as type 1, where coins are type 0. The category stays 6, as this is
    // a purchase too.
    const std::string paid = fmt::format("\"amount\":-{},\"category\":6,\"type\":1", gems);
    const std::string log = server.Await("log last Currency", paid);
    EXPECT_NE(log.find(paid), std::string::npos) << log;
}

TEST_F(ShopJourney, BalancesStayBetweenNoughtAndTheLargestNumber)
{
    // Only 7 below the largest 32-bit number, so the prize collected below has to stop at
    // 2147483647 instead of wrapping round to a negative balance. The negative gems must likewise
    // show as 0.
    server.Command("set default Coins 2147483640");
    server.Command("set default Energy -20");
    Player ann = LaunchIntoGarage();
    EXPECT_EQ(ann.Do("text Gems/Label"), "0");
    ann.Do(
        "click Main/Quests\n wait shown Panel_Task\n run 0.5\n click Marathon1/Get\n wait shown Panel_GetPrize\n run 1");
    ann.Do("tap Escape\n wait hidden Panel_GetPrize\n click Panel_Task/Back\n wait hidden Panel_Task");
    EXPECT_EQ(ann.Pref("Coins"), 2147483647);
    EXPECT_EQ(ann.Do("text Coins/Label"), "2147483647");
    EXPECT_EQ(server.Await("get last Coins", "2147483647"), "2147483647");
    ann.Quit();
}

TEST_F(ShopJourney, AVipLevelOpensRoomCreationAndEndsOnTheServersClock)
{
    server.Command("set default Level 5");
    server.Command("set default VipPoints 200");
    // Kept as one string because all three launches take the same way to the room list, where the
    // create button depends on the VIP level.
    const std::string openRooms = "click Online\n run 0.5\n click Rooms\n wait shown Panel_SelectRoom/Empty\n run 1";
    Player ann = LaunchIntoGarage();
    ann.Do(openRooms);
    EXPECT_FALSE(ann.Sees("Panel_SelectRoom/Create"));
    ann.Do("click CreateLocked\n wait shown VipPage\n run 0.5");
    EXPECT_EQ(ann.Do("text Vip3/Take/Label"), "120");
    // Taken before the click, so the measured wait can only be too long, never too short.
    const auto taken = std::chrono::steady_clock::now();
    ann.Do("click Vip3/Take\n run 0.5");
    // The level costs 120 of the 200 points.
    EXPECT_EQ(ann.Pref("VipPoints"), 80);
    ann.Do("click Panel_GetPrize/Collect\n wait hidden Panel_GetPrize");
    // In the room service's lobby the game keeps to the wall clock, so the three days have begun to run out. The
    // game's clock moves on in steps of a second and the label drops the fraction, so it may lag the wall time since
    // the click by two seconds.
    const std::string status = ann.Do("text VipPage/Status");
    // Rounded up for the same reason: 3.2 seconds count as 4, which makes the lowest time accepted
    // 259200 - 4 - 2 = 259194 seconds.
    const int waited =
        static_cast<int>(std::ceil(std::chrono::duration<double>(std::chrono::steady_clock::now() - taken).count()));
    int hours = 0, minutes = 0, seconds = 0;
    ASSERT_EQ(std::sscanf(status.c_str(), "You are VIP 3 for another %d:%d:%d", &hours, &minutes, &seconds), 3)
        << status;
    // A status of 71:59:57 gives 259197 seconds, just under the 259200 of three full days.
    const int left = hours * 3600 + minutes * 60 + seconds;
    EXPECT_LE(left, 72 * 3600) << status;
    EXPECT_GE(left, 72 * 3600 - waited - 2) << status;
    ann.Do("click Panel_Bank/Back\n wait hidden Panel_Bank\n run 0.5");
    EXPECT_TRUE(ann.Sees("Panel_SelectRoom/Create"));
    ann.Quit();

    // 255600 seconds are 71 hours, which leaves one of the 72.
    server.Command("clock 255600");
    Player later = Launch();
    later.Do("wait scene GaragePlayer\n run 2\n" + openRooms);
    EXPECT_TRUE(later.Sees("Panel_SelectRoom/Create")) << "an hour is left";
    later.Quit();

    // These 61 minutes come on top of the 71 hours, so the level has been over for about a minute.
    server.Command("clock 3660");
    Player after = Launch();
    after.Do("wait scene GaragePlayer\n run 2\n" + openRooms);
    EXPECT_FALSE(after.Sees("Panel_SelectRoom/Create"));
    EXPECT_TRUE(after.Sees("CreateLocked"));
}

TEST_F(ShopJourney, AVipRespawnsSooner)
{
    server.Command("set default Level 5");
    server.Command("set default VipPoints 200");
    // The player does nothing in these battles and depends on a bot to kill it, so the bots are
    // made strong and accurate.
    for (const char* bot : {"Rookie", "Cadet", "Plinker", "Scout", "Brawler"}) {
        server.Command(std::string("data Bot_") + bot + " Power 20");
        server.Command(std::string("data Bot_") + bot + " Spread 0");
    }
    const auto respawnTime = [](Player& player) {
        player.Do("click Play\n run 0.5\n click BotDeathmatch\n wait shown Clock");
        // The kill can take a while, so the wait gets a limit of 120.
        player.Do("limit 120\n wait shown Countdown");
        // Dropping the first three characters leaves the seconds, so "00:04" gives 4. This holds
        // for delays under a minute.
        const int seconds = std::stoi(player.Do("text Countdown").substr(3)); // "00:04"
        // The battle is left only after the respawn, when the countdown is gone and the pause
        // panel can be opened.
        player.Do("wait hidden Countdown\n tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave");
        player.Do("run 0.4\n click Quit\n wait scene GaragePlayer\n run 1");
        return seconds;
    };
    Player ann = LaunchIntoGarage();
    // The countdown may have moved on before it was read, so a delay of four seconds may already
    // show 3. With the VIP level it may show 1 at most.
    EXPECT_GE(respawnTime(ann), 3);
    TakeVip3(ann);
    EXPECT_LE(respawnTime(ann), 1);
}

TEST_F(ShopJourney, AVipWinEarnsTheRewardsOfItsLevel)
{
    server.Command("config ConnectSecondsAndroid 0");
    server.Command("config waitRoomsTimesAndroid 0");
    server.Command("config BattlesToAdvProposalAndroid 1000");
    server.Command("data Vip0 RoomCreator 1");
    Player ben = LaunchIntoGarage("ben");
    // Set after Ben's account exists and before Ann's, so the points are meant for her alone.
    server.Command("set default VipPoints 200");
    Player ann = LaunchIntoGarage("ann");
    TakeVip3(ann);
    // Read once the VIP level is taken and before the match, so that only the win lies between the
    // two balances.
    const int coins = ann.Pref("Coins");
    WinInARoomForTwo(ann, ben);
    ann.Do("click PanelPlayerList/Next\n wait shown PanelFinish\n run 3");
    // The panel lists a reward per block. The amount in Block3 must be the one that reaches the
    // balance, and it must beat the one in Block0.
    const int paid = Number(ann, "Block3/Amounts/Coins");
    EXPECT_EQ(ann.Pref("Coins"), coins + paid);
    EXPECT_GT(paid, Number(ann, "Block0/Amounts/Coins"));
}

TEST_F(ShopJourney, AShortPlayerIsLedToTheBankAndOpensAChest)
{
    Player ann = LaunchIntoGarage();
    // The keys that a new account owns are read instead of assumed, as the final count builds on
    // them.
    const int keys =
        std::stoi(ann.Do("click Chests\n wait shown Panel_Chests\n run 0.5\n text Panel_Chests/Keys/Label"));
    // The keys at hand do not pay for the golden chest, so opening it must lead to the keys in the
    // bank.
    ann.Do("click Golden/Open\n wait shown Panel_Bank/keys_1\n run 0.5");
    // The payment is declined first. The bank must then stop waiting, so that the same offer can
    // be bought again.
    ann.Do(
        "click keys_1/Buy\n wait shown Decline\n run 0.5\n click Decline\n wait hidden Panel_Bank/Waiting\n run 0.5");
    ann.Do("click keys_1/Buy\n wait shown Accept\n run 0.5\n click Accept\n wait shown Panel_GetPrize\n run 0.6");
    EXPECT_EQ(ann.Do("text Panel_GetPrize/Title"), "3 Keys");
    ann.Do("click Collect\n wait hidden Panel_GetPrize\n click Panel_Bank/Back\n wait hidden Panel_Bank");

    ann.Do(
        "click Wooden/Open\n click Wooden/Open\n wait shown Panel_GetPrize\n run 0.6\n click Collect\n wait hidden Panel_GetPrize");
    // The second click on the chest must not cost another key: starting with 2, the count is 2 + 3
    // - 1 = 4.
    EXPECT_EQ(Number(ann, "Panel_Chests/Keys/Label"), keys + 3 - 1);

    ann.Do("click Panel_Chests/Back\n wait hidden Panel_Chests\n run 0.5");
    OpenTheQuests(ann);
    EXPECT_TRUE(ann.Sees(Quest(ann, "Open chests: 1") + "/Get"));
    // Type 3 is keys: three bought, one paid for the chest.
    server.Await("log last Currency", R"("amount":3,)");
    // The log grows by whole entries, so this later reading has to hold both the purchase and the
    // payment.
    const std::string log = server.Await("log last Currency", R"("amount":-1,)");
    EXPECT_NE(log.find(R"("amount":3,)"), std::string::npos) << log;
    EXPECT_NE(log.find(R"("amount":-1,)"), std::string::npos) << log;
}

TEST_F(ShopJourney, APaymentIsGrantedOnceWheneverTheGameIsKilled)
{
    // The player is local to the lambda, so its game is over before the next start begins.
    const auto gemsAfterStart = [this] {
        Player player = Launch();
        player.Do("wait scene GaragePlayer\n run 1");
        return player.Pref("Energy");
    };
    Player ann = LaunchIntoGarage();
    ann.Do(
        "click Bank\n wait shown Panel_Bank\n run 0.5\n click Tabs/Energy\n run 0.1\n click gems_1/Buy\n wait shown Accept\n run 0.5");
    // Waits until the gems are stored on the device, because the kill that follows gives the game
    // no chance to save them.
    ann.Do("click Accept\n wait pref Energy 30\n run 0.2");
    ann.Kill();
    // As if the game had died before the new balance reached the server...
    server.Command("set last Energy 0");
    // The device still holds 30 while the server says 0. The start must keep the 30 and not pay
    // the order again.
    EXPECT_EQ(gemsAfterStart(), 30);

    // ...and between a payment and its consumption.
    std::ofstream(folder.Path() + "/profiles/ann/publisher.json")
        << R"({"unconsumed":[{"order":"1","product":"gems_1"}]})";
    // The file is complete by now, since the temporary stream closes at the end of its statement.
    // The open order adds 30 gems to the 30 at hand.
    EXPECT_EQ(gemsAfterStart(), 60);
    // The order was consumed by the start before, so one more start must leave 60 and not reach
    // 90.
    EXPECT_EQ(gemsAfterStart(), 60);
}

} // namespace
