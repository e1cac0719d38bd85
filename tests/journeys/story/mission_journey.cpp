#include "support/journey.h"

namespace {

using MissionJourney = Journey;

TEST_F(MissionJourney, RushingThroughTheTownWithoutAShotLosesEverybodyAndThenTheFight)
{
    server.Command("data ZuridivAttack_0 BossHamAtt 900");
    server.Command("data ZuridivAttack_0 BossHamRapid 2");
    Player player = LaunchIntoGarage();
    const int coins = player.Pref("Coins");
    player.Do(R"(click Play
        wait shown Missions
        click Missions
        wait shown SelectMissionPanel
        click SelectMissionPanel/Start
        wait scene Mission1
        wait shown Portraits/soldier
        wait shown PlayerPanel
        walk Warning0
        wait shown Portraits/soldier
        walk Entrance1
        wait text ZuridivInvasionPanel/Kidnapped/Label 3
        walk Entrance2
        walk Entrance3
        press W
        wait shown BossBar
        run 2
        release W
        limit 90
        wait shown StoryModeFinish)");
    EXPECT_EQ(player.Do("text StoryModeFinish/Kidnapped/Value"), "9");
    EXPECT_EQ(player.Pref("Coins"), coins);
    player.Do("click StoryModeFinish/Quit\n wait scene GaragePlayer");
}

} // namespace
