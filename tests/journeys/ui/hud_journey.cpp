/*
 * Drives the battle screen through its menus, its button layout and its minimap. Two tests share
 * the commands that start a bot match from the garage; the third puts up to three players into one
 * online room. Each test starts from its own launch, and the layout test launches twice to show
 * what outlives the game.
 */
#include "support/journey.h"

namespace {

using HudJourney = Journey;

constexpr char startBotMatch[] = "click Main/Play\n click BotDeathmatch\n wait shown StartMessage";

TEST_F(HudJourney, MenusFreezeAnOfflineBattleAndFreeTheCursor)
{
    Player ann = LaunchIntoGarage();
    ann.Do(startBotMatch);
    EXPECT_EQ(ann.Do("text StartMessage/Text"), "Everyone is your enemy!");
    ann.Do("run 0.5");
    EXPECT_EQ(ann.Do("cursor"), "locked");

    ann.Do(
        "tap Escape\n wait shown Panel_Pause\n click Panel_Pause/Options\n wait shown Panel_Options/Options\n run 5");
    EXPECT_EQ(ann.Do("cursor"), "free");
    EXPECT_TRUE(ann.Sees("StartMessage")) << "game time stands still";
    EXPECT_FALSE(ann.Try("click NameField"));

    // One Escape closes the options and the next the pause menu. The message can then run out,
    // which shows that time moves again.
    ann.Do("tap Escape\n wait hidden Panel_Options/Options\n tap Escape\n wait hidden StartMessage");
    EXPECT_EQ(ann.Do("cursor"), "locked");
}

TEST_F(HudJourney, TheHudTakesTheSavedLayoutAlsoAfterARestart)
{
    Player ann = LaunchIntoGarage();
    ann.Do("click Main/Settings\n click EditLayout");
    const std::string usual = ann.Do("pose Editor/Jump");
    ann.Do("drag Editor/Jump -300 200\n click Editor/Jump\n click Editor/Save");
    EXPECT_NE(ann.Do("pose Editor/Jump"), usual);
    const std::string saved = ann.Do("pref ButtonsPosition");
    // Reset moves the button in the editor but leaves the stored layout alone until Save, so the
    // restart below still finds the dragged place.
    ann.Do("click Editor/Reset");
    EXPECT_EQ(ann.Do("pose Editor/Jump"), usual);
    EXPECT_EQ(ann.Do("pref ButtonsPosition"), saved);
    ann.Quit();

    Player again = Launch();
    again.Do("wait scene GaragePlayer");
    again.Do(startBotMatch);
    again.Do("tap Escape\n wait shown Panel_Pause\n click Panel_Pause/Options\n click EditLayout");
    EXPECT_EQ(again.Do("pose PlayerPanel/Jump"), again.Do("pose Editor/Jump"));
    again.Do("click Editor/Reset");
    // Resetting without saving parts the editor from the battle screen. That shows the match above
    // was between two moved buttons, not two at their usual place.
    EXPECT_NE(again.Do("pose PlayerPanel/Jump"), again.Do("pose Editor/Jump"));
}

TEST_F(HudJourney, AnEnemyShowsOnTheMinimapForThreeSecondsAfterAShot)
{
    server.Command("set default Level 5");
    server.Command("config waitRoomsTimesAndroid 0");
    for (const std::string map : {"DerarEvezo", "Laboratory"})
        server.Command("data " + map + " Modes 5");
    // The order of joining matters: the markers go by player number, so ben, second in, is Player2
    // and cat is Player3.
    const auto join = [&](const std::string& profile) {
        Player player = LaunchIntoGarage(profile);
        player.Do("click Main/Online\n run 0.3\n click Panel_Mode_Select/Battle");
        player.Do("wait scene Fort\n wait shown Clock");
        return player;
    };
    Player ann = join("ann"), ben = join("ben");
    ann.Do("wait shown Minimap/Me\n run 1");
    EXPECT_FALSE(ann.Sees("Player2Marker"));

    ben.Do("press Mouse0");
    ann.Do("wait shown Player2Marker");
    ben.Do("release Mouse0");
    ann.Do("wait hidden Player2Marker");

    Player cat = join("cat");
    // Four seconds outlast the three that a shot reveals an enemy, so a marker still there does
    // not come from a shot.
    ann.Do("wait shown Player3Marker\n run 4");
    EXPECT_TRUE(ann.Sees("Player3Marker")) << "a team mate";
    const std::string mate = ann.Do("tree Player3Marker 1"), enemy = ann.Do("tree Player2Marker 1");
    EXPECT_NE(mate.find("color=#2e9bff"), std::string::npos) << "in the team's colour: " << mate;
    EXPECT_NE(enemy.find("color=#ff3b30"), std::string::npos) << "in the enemy's: " << enemy;
}

} // namespace
