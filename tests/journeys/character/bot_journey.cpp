#include "support/journey.h"

namespace {

using BotJourney = Journey;

TEST_F(BotJourney, TheArenasBotsFindAndKillAPlayerWhoStandsStill)
{
    server.Command("set default Level 12");
    Player ann = LaunchIntoGarage();
    ann.Do("click Play\n run 0.5\n click Panel_Quick_Battle/Arena\n wait shown ArenaUI");
    ann.Do("limit 300\n wait shown ArenaUI/GiveUp\n run 0.5\n click ArenaUI/GiveUp\n wait shown PanelFinishArena");
}

} // namespace
