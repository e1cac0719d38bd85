/*
 * Plays through the quest panel as a user would, with its marathon, quests and daily tabs, and
 * checks prizes, stored progress, layout and adverts. Most tests prepare the server, launch into
 * the garage, run openQuests, and then compare widget texts or stored amounts with values read
 * earlier. Settings that a launch must pick up are sent before it, and a player quits before a
 * second launch takes over.
 */
#include "support/journey.h"
#include "support/widget_place.h"

#include <fmt/core.h>

namespace {

using QuestsJourney = Journey;

// A script for Do, one command to a line. It expects the garage to be on screen with no panel over
// it, and the closing half second lets the panel settle before the next click.
constexpr char openQuests[] = "click Main/Quests\n wait shown Panel_Task\n run 0.5";
// Run right after the click that earns a prize. Escape closes the prize panel here, so the Collect
// button is not needed.
constexpr char takePrize[] = "wait shown Panel_GetPrize\n run 1\n tap Escape\n run 0.5";

TEST_F(QuestsJourney, TheMarathonPaysOnceADay)
{
    Player ann = LaunchIntoGarage();
    const int coins = ann.Pref("Coins");
    ann.Do(openQuests);
    ann.Do("click Marathon1/Get");
    ann.Do(takePrize);
    EXPECT_EQ(ann.Pref("Coins"), coins + 50);
    // Taking the first day's prize must not open the second day; only the clock does that below.
    EXPECT_TRUE(ann.Sees("Marathon2/Lock"));
    // Each day keeps its button, greyed but for today's before it is taken.
    for (const char* day : {"Marathon1", "Marathon2"})
        EXPECT_NE(ann.Do(fmt::format("tree {}/Get 0", day)).find("disabled"), std::string::npos) << day;
    ann.Quit();

    // 86400 seconds are one full day, which moves the marathon from its first day to its second.
    server.Command("clock 86400");
    Player again = Launch();
    again.Do("wait scene GaragePlayer\n wait shown Marathon2/Get\n run 0.5");
    EXPECT_EQ(again.Do("tree Marathon2/Get 0").find("disabled"), std::string::npos);
}

TEST_F(QuestsJourney, AnOfferDayWearsTheSaleBadgeAndASkinDayShowsTheSkinOnACharacter)
{
    // The pieces join into one command. Ids 0, 1 and 2 become the cards Marathon1, Marathon2 and
    // Marathon3: an offer, a skin and 50 coins, so each kind of card is checked against the other
    // two.
    server.Command(R"(config NewMarathonPrizesAndroid [)"
                   R"({"id":0,"type":34,"progressWin":1,"prizeType":1,"rewardCount":1,"prizeId":"Weapon_64"},)"
                   R"({"id":1,"type":34,"progressWin":1,"prizeType":6,"rewardCount":1,"prizeId":"skin5"},)"
                   R"({"id":2,"type":34,"progressWin":1,"prizeType":3,"rewardCount":50,"prizeId":""}])");
    Player ann = LaunchIntoGarage();
    ann.Do(openQuests);
    EXPECT_TRUE(ann.Sees("Marathon1/Sale"));
    EXPECT_EQ(ann.Do("text Marathon1/Sale/Label"), "00:05");
    EXPECT_TRUE(ann.Sees("Marathon1/Prize"));
    EXPECT_FALSE(ann.Sees("Marathon1/SkinDummy"));
    // A prize without a count takes a tenth more of its card.
    EXPECT_NE(ann.Do("tree Marathon1/Prize 0").find("size=176x176"), std::string::npos);
    // This prize has a count of 50 and keeps the plain 160; the offer's 176 above is 160 plus a
    // tenth.
    EXPECT_NE(ann.Do("tree Marathon3/Prize 0").find("size=160x160"), std::string::npos);

    EXPECT_TRUE(ann.Sees("Marathon2/SkinDummy"));
    EXPECT_FALSE(ann.Sees("Marathon2/Prize"));
    EXPECT_FALSE(ann.Sees("Marathon2/Sale"));
    EXPECT_NE(ann.Do("tree Marathon2/SkinDummy").find("material=skin5"), std::string::npos);

    EXPECT_TRUE(ann.Sees("Marathon3/Prize"));
    EXPECT_FALSE(ann.Sees("Marathon3/SkinDummy") || ann.Sees("Marathon3/Sale"));
}

TEST_F(QuestsJourney, AReinstallAndARecoveryBringBackTheQuestsTheirProgressAndTheMarathonDay)
{
    server.Command("set default Level 4");
    server.Command("set default Coins 5000");
    Player ann = LaunchIntoGarage();
    ann.Do(openQuests);
    ann.Do("click Marathon1/Get");
    ann.Do(takePrize);
    ann.Do("click Panel_Task/Back\n wait hidden Panel_Task\n click Shop\n wait shown ShopPlayer\n run 0.5");
    ann.Do(
        "click Goods/Weapon_2\n run 0.1\n click Details/Buy\n run 0.6\n click ShopPlayer/Back\n wait hidden ShopPlayer");
    ann.Do(openQuests);
    // Gathers what the three tabs show into one string, so that two launches can be compared at
    // once. The marathon cards are read first, before any tab is clicked, so the panel must have
    // just been opened; it is left on the daily tab.
    const auto quests = [](Player& player) {
        std::string seen;
        for (const char* card : {"Marathon1/Get", "Marathon2/Lock"})
            seen += player.Do(std::string("shown ") + card) + " ";
        player.Do("click TasksTab\n run 0.5");
        for (const char* line : {"Tasks1/Header", "Tasks1/Progress/Label", "Tasks2/Header"})
            seen += player.Do(std::string("text ") + line) + " | ";
        player.Do("click DailyTab\n run 0.5");
        for (const char* line : {"Daily1/Header", "Daily2/Header", "Daily3/Header"})
            seen += player.Do(std::string("text ") + line) + " | ";
        return seen;
    };
    const std::string before = quests(ann);
    // Without this, two equal strings could both show a quest that had never moved. The 230 coins
    // paid for the gun count towards the 700 to be spent.
    EXPECT_NE(before.find("230/700"), std::string::npos) << before;
    ann.Quit();

    Player again = RecoverAfterReinstall();
    again.Do(openQuests);
    EXPECT_EQ(quests(again), before);
}

/// Where a widget lies across the screen, from its line of "tree": "at=X,Y size=WxH" gives "X W".
std::string Across(const std::string& line)
{
    const std::size_t at = line.find("at="), size = line.find("size=");
    // A line that lacks either field comes back whole, so a failed comparison prints what the
    // player answered.
    if (at == std::string::npos || size == std::string::npos)
        return line;
    // The offsets 3 and 5 skip "at=" and "size=". For "at=12,40 size=300x200" the first part runs
    // up to the comma and the second up to the x, which gives "12 300"; the vertical values are
    // dropped.
    return line.substr(at + 3, line.find(',', at) - at - 3) + " "
        + line.substr(size + 5, line.find('x', size) - size - 5);
}

TEST_F(QuestsJourney, TheDailyQuestsStillFillTheViewWhenTheWindowChangesShape)
{
    Player ann = LaunchIntoGarage();
    ann.Do(openQuests);
    ann.Do("click DailyTab\n run 0.5");
    // One shape is much wider and one narrower than 16:9. The panel stays open while the window
    // changes, so the layout has to follow without being opened again.
    for (const char* size : {"2560 1080", "1024 768"}) {
        ann.Do(std::string("size ") + size + "\n run 0.5");
        EXPECT_EQ(Across(ann.Do("tree Panel_Task/View/Regions/Daily 0")), Across(ann.Do("tree Panel_Task/View 0")))
            << size;
        EXPECT_EQ(ann.Do("text Panel_Task/Title"), "Daily");
    }
}

TEST_F(QuestsJourney, TheQuestsTabShowsNoPartOfTheDailyQuestsAndTheTabFollowsTheScroll)
{
    server.Command("set default Level 4");
    Player ann = LaunchIntoGarage();
    ann.Do(openQuests);
    for (const auto [width, height] : {std::pair(1024, 768), std::pair(2560, 1080), std::pair(1280, 720)}) {
        ann.Do(fmt::format("size {} {}\n run 0.5\n click TasksTab\n run 0.5", width, height));
        const ScreenBox view = WidgetBox(ann, "Panel_Task/View");
        EXPECT_FALSE(Overlap(WidgetBox(ann, "Panel_Task/View/Regions/Daily"), view)) << width << " x " << height;
        // The counterpart of the check before it: a view that showed nothing at all would also be
        // free of daily quests.
        EXPECT_TRUE(Overlap(WidgetBox(ann, "Tasks2"), view)) << width << " x " << height;
        EXPECT_EQ(ann.Do("text Panel_Task/Title"), "Quests");
    }
    // The drags run at 1280 x 720, the last size of the loop. The regions lie in the order
    // marathon, quests, daily, so 700 to the left goes one on from the quests, and twice that to
    // the right goes back over both.
    ann.Do("drag Panel_Task/View/Regions -700 0\n run 1");
    EXPECT_EQ(ann.Do("text Panel_Task/Title"), "Daily");
    ann.Do("drag Panel_Task/View/Regions 1400 0\n run 1");
    EXPECT_EQ(ann.Do("text Panel_Task/Title"), "Marathon");
}

TEST_F(QuestsJourney, TwoLevelsPayTheirOwnRewardsAndFinishTheFirstQuest)
{
    // The first launch gives the server a record, which "set last" can then change while the game
    // is closed.
    LaunchIntoGarage().Quit();
    server.Command("set last Score 200");
    Player ann = Launch();
    ann.Do("wait scene GaragePlayer\n wait text NewLevel/Number 2\n run 0.5");
    // Read while the first level's panel is still open, so the 70 coins are the sum of both
    // rewards.
    const int coins = ann.Pref("Coins");
    ann.Do(
        "click NewLevel/Collect\n wait text NewLevel/Number 3\n run 0.5\n click NewLevel/Collect\n wait shown Quests/Balloon\n run 0.5");
    EXPECT_EQ(ann.Pref("Coins"), coins + 70);

    ann.Do(openQuests);
    ann.Do("click TasksTab\n run 0.5\n click Tasks1/Get");
    ann.Do(takePrize);
    // Taking the prize moves the list on, so the header and the Go button below belong to the
    // quests that are there afterwards.
    EXPECT_EQ(ann.Do("text Tasks3/Header"), "Reach level 7");
    ann.Do("click Tasks1/Go\n wait shown Panel_Chests");
}

TEST_F(QuestsJourney, AdvertsSwapAQuestAndPayInTheGarageOnlyWhenWatched)
{
    Player ann = LaunchIntoGarage();
    const int gems = ann.Pref("Energy");
    // Declining closes the advert early, and the gems must stay as they were. The second time the
    // script lets 3.5 seconds pass before Accept, and 3 gems are paid.
    ann.Do("click Main/Advert\n wait shown Decline\n run 0.5\n click Decline\n run 0.5");
    EXPECT_EQ(ann.Pref("Energy"), gems);
    ann.Do("click Main/Advert\n wait shown Accept\n run 3.5\n click Accept");
    ann.Do(takePrize);
    EXPECT_EQ(ann.Pref("Energy"), gems + 3);
    // The label counts down, so only its start is compared: anything from 00:10 to 00:19 will do.
    EXPECT_TRUE(ann.Do("text Main/Advert/Label").starts_with("00:1"));

    ann.Do(openQuests);
    // Do hands back the answer to the text command that ends the script, here the header before
    // the swap.
    const std::string before = ann.Do("click DailyTab\n run 0.5\n text Daily2/Header");
    ann.Do("click Daily2/Change\n wait shown Accept\n run 3.5\n click Accept\n run 0.5");
    EXPECT_NE(ann.Do("text Daily2/Header"), before);
}

TEST_F(QuestsJourney, AProposedAdvertThatIsClosedEarlyStillStartsTheBattle)
{
    server.Command("config BattlesToAdvProposalAndroid 3");
    // The last wait is the check itself: the battle's start message must come although the advert
    // was declined.
    LaunchIntoGarage().Do("click Main/Play\n click BotDeathmatch\n wait shown Watch\n run 0.5\n click Watch\n"
                          "wait shown Decline\n run 0.5\n click Decline\n wait shown StartMessage");
}

} // namespace
