#include "support/journey.h"

namespace {

using StartJourney = Journey;

TEST_F(StartJourney, ANewAccountStartsInTheTrainingEachTimeUntilItIsFinished)
{
    for (int run = 0; run < 2; ++run)
        Launch().Do("wait scene Training\n run 2");
    EXPECT_EQ(server.Command("users").find('\n'), std::string::npos) << "one device is one account";
}

TEST_F(StartJourney, AReinstallRecoversTheAccount)
{
    server.Command("set default Level 7");
    LaunchIntoGarage().Quit();
    Launch().Do("wait scene GaragePlayer");

    DeletePreferences();
    Player player = Launch();
    player.Do("wait shown Recover\n click Recover\n wait scene GaragePlayer");
    EXPECT_EQ(player.Pref("Level"), 7);
}

} // namespace
