#include "journeys/character/pose.h"
#include "support/journey.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using BotJourney = Journey;

TEST_F(BotJourney, TheArenasBotsFindAndKillAPlayerWhoStandsStill)
{
    server.Command("set default Level 12");
    Player ann = LaunchIntoGarage();
    ann.Do("click Play\n run 0.5\n click Panel_Quick_Battle/Arena\n wait shown ArenaUI");
    ann.Do("limit 300\n wait shown ArenaUI/GiveUp\n run 0.5\n click ArenaUI/GiveUp\n wait shown PanelFinishArena");
}

TEST_F(BotJourney, AMeleeBotComesCloseBeforeItStrikes)
{
    // Only the brawler of the first band fights.
    for (const char* gunner : {"Rookie", "Cadet", "Plinker", "Scout"})
        server.Command(std::string("data Bot_") + gunner + " DM 9");
    Player ann = LaunchIntoGarage();
    ann.Do("click Main/Play\n click BotDeathmatch\n wait shown StartMessage\n run 1");
    // The player stands still until the first blow; the bot that struck it stands within reach.
    for (int wait = 0; wait < 1200 && ann.Do("text HPBarBack/Amount") == "100"; ++wait)
        ann.Do("run 0.1");
    ASSERT_NE(ann.Do("text HPBarBack/Amount"), "100");
    const std::vector<float> me = Pose(ann, "Player0");
    float nearest = 1000;
    std::istringstream figures(ann.Do("find Figure"));
    for (std::string figure; std::getline(figures, figure);) {
        const std::vector<float> bot = Pose(ann, figure.substr(0, figure.rfind('/')));
        nearest = std::min(nearest, Distance(bot, me));
    }
    EXPECT_LT(nearest, 1.8f);
}

TEST_F(BotJourney, AfterADeathInADeathMatchTheShieldHoldsForThreeSeconds)
{
    for (const char* gunner : {"Rookie", "Cadet", "Plinker", "Scout"})
        server.Command(std::string("data Bot_") + gunner + " DM 9");
    server.Command("data Bot_Brawler Power 100");
    Player ann = LaunchIntoGarage();
    ann.Do("click Main/Play\n click BotDeathmatch\n wait shown StartMessage\n limit 200\n wait shown Camera_Killer");
    ann.Do("wait hidden Camera_Killer\n wait shown Player0/PlayerShield");
    int tenths = 0;
    for (; tenths < 100 && ann.Sees("Player0/PlayerShield"); ++tenths)
        ann.Do("run 0.1");
    EXPECT_NEAR(tenths, 30, 2);
}

} // namespace
