/*
 * Works through the garage's menus, settings, key bindings and names, by clicking and typing as a
 * player would and then reading back labels and stored values. Each test launches its own game,
 * after making the server settings it needs. Try stands where a click is expected to be refused,
 * while Do carries the steps that must succeed. What has to outlast the game is checked by ending
 * the first player and launching another.
 */
#include "support/journey.h"

#include <csignal>
#include <sstream>

namespace {

using GarageJourney = Journey;

TEST_F(GarageJourney, EscapeClosesOneMenuAtATimeAndThenAsksToQuit)
{
    Player ann = LaunchIntoGarage();
    ann.Do("click Main/Play\n wait shown Panel_Quick_Battle\n click Missions\n wait shown SelectMissionPanel");
    // The battle panel is still open beneath the missions, but its buttons must not take clicks
    // through them.
    EXPECT_FALSE(ann.Try("click Panel_Quick_Battle/Arena"));

    ann.Do("tap Escape\n wait hidden SelectMissionPanel");
    EXPECT_TRUE(ann.Sees("Panel_Quick_Battle"));
    // The half second gives a quit window that opens on the same Escape time to show itself; it
    // may come only with the next one.
    ann.Do("tap Escape\n wait hidden Panel_Quick_Battle\n run 0.5");
    EXPECT_FALSE(ann.Sees("QuitMenu/Window"));
    ann.Do("tap Escape\n run 0.5");
    EXPECT_TRUE(ann.Sees("QuitMenu/Window"));
    // A further Escape takes the question back instead of confirming it.
    ann.Do("tap Escape\n run 0.5");
    EXPECT_FALSE(ann.Sees("QuitMenu/Window"));
}

TEST_F(GarageJourney, SettingsOutlastARestart)
{
    Player ann = LaunchIntoGarage();
    // The values expected after the restart come from these clicks: the slider lands near its
    // middle, the music is switched off and Item2 is the entry "40 %".
    ann.Do(
        "run 1\n click Main/Settings\n click Sound/Slider\n click Music/Switch\n click Resolution/DropDown\n click Item2");
    ann.Quit();

    Player again = Launch();
    again.Do("wait scene GaragePlayer\n run 1\n click Main/Settings");
    // The click need not hit the exact middle, so anything from about 0.45 to 0.55 will do.
    EXPECT_NEAR(std::stof(again.Do("pref SoundsF")), 0.5f, 0.05f);
    EXPECT_TRUE(again.Sees("Music/Switch/Off"));
    EXPECT_EQ(again.Do("text Resolution/DropDown/Label"), "40 %");
}

TEST_F(GarageJourney, AKeyTakenForAnotherCommandLeavesTheFirstUnbound)
{
    Player ann = LaunchIntoGarage();
    ann.Do("run 1\n click Main/Settings\n click EditKeys\n wait shown Keys\n run 0.3");
    EXPECT_EQ(ann.Do("text Up/Key/Label"), "W");
    // W belongs to Up at this point, as checked above. The short run after the click lets the
    // button begin to listen before the key is tapped.
    ann.Do("click Jump/Key\n run 0.1\n tap W\n run 0.2");
    EXPECT_EQ(ann.Do("text Jump/Key/Label"), "W");
    EXPECT_EQ(ann.Do("text Up/Key/Label"), "");
}

TEST_F(GarageJourney, TheKeysWindowRebindsEveryCommandButSendingAndTheMenu)
{
    Player ann = LaunchIntoGarage();
    ann.Do("run 1\n click Main/Settings\n click EditKeys\n wait shown Keys\n run 0.3");
    // A rebinding stores the whole table, every command with its key.
    ann.Do("click Jump/Key\n run 0.1\n tap K\n run 0.2");
    std::istringstream table(ann.Do("pref KeyBindings"));
    int shown = 0;
    // The table is read as pairs of words, a command and then its key, until no full pair is left.
    // A command stored without a key would shift all pairs after it, so this relies on every
    // command being bound.
    for (std::string command, key; table >> command >> key;) {
        if (command == "Send" || command == "Menu") {
            EXPECT_EQ(ann.Do("find Keys/Commands/" + command), "") << "Enter and Tab stay as they are";
            continue;
        }
        // Mouse buttons are stored under one name and shown under another, Mouse0 as LMB and
        // Mouse1 as RMB; other keys show the stored name.
        const std::string caption = key == "Mouse0" ? "LMB" : key == "Mouse1" ? "RMB" : key;
        EXPECT_EQ(ann.Do("text Keys/Commands/" + command + "/Key/Label"), caption) << command;
        ++shown;
    }
    // Without the count, an empty or shortened table would pass, since the loop would simply check
    // less.
    EXPECT_EQ(shown, 18);
}

TEST_F(GarageJourney, EscapeDoesNotInterruptTheSearchForARoom)
{
    server.Command("set default Level 5");
    server.Command("config waitRoomsTimesAndroid 60");
    Player ann = LaunchIntoGarage();
    ann.Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n run 0.1");
    // The offer may or may not come up, so it is dismissed only if it is there; left open, it
    // would stand before the search.
    if (ann.Sees("AdvPropositionPanel"))
        ann.Do("run 0.5\n click AdvPropositionPanel/Skip");
    ann.Do("wait shown InOneScene\n run 1");
    ann.Do("tap Escape\n run 0.5");
    EXPECT_TRUE(ann.Sees("InOneScene"));
    EXPECT_TRUE(ann.Sees("Panel_Mode_Select"));
    EXPECT_FALSE(ann.Sees("QuitMenu/Window"));
}

TEST_F(GarageJourney, TheFirstRenamingIsFreeAndTheSecondCostsTenGems)
{
    server.Command("set default Energy 25");
    Player ann = LaunchIntoGarage();
    // Stops at the click on Rename, because what follows differs: an accepted name brings up a
    // question to confirm, a refused one only a message.
    const auto rename = [&](const std::string& name) {
        ann.Do("click NameField\n press LeftControl\n tap Backspace\n release LeftControl\n type " + name
            + "\n click Rename");
    };
    ann.Do("click Main/Settings");

    rename("Ann");
    ann.Do("click Panel_Question/Yes\n wait pref myName Ann");
    EXPECT_EQ(ann.Pref("Energy"), 25);
    rename("Mo[b]ron");
    ann.Do("wait text GlobalMessage/Text not allowed");
    rename("Annie");
    ann.Do("click Panel_Question/Yes\n wait pref myName Annie\n tap Escape");
    // Energy holds the gems: 25 after the free renaming, still 25 after the refused name, and 15
    // after the second accepted one.
    EXPECT_EQ(ann.Pref("Energy"), 15);

    ann.Do("click Main/Stats\n wait text Stats_Name/Value Annie");
    EXPECT_EQ(ann.Do("text Profile/Nickname"), "Annie");
}

TEST_F(GarageJourney, AnAccountWithoutANameIsShownTheOneItPlaysUnderAndKeepsItAfterTheGameIsStopped)
{
    Player ann = LaunchIntoGarage();
    const std::string name = ann.Do("text Main/Profile/Nickname");
    EXPECT_TRUE(name.starts_with("No name ")) << name;
    // The statistics, from their tile as from the profile, name him as the garage does.
    const auto expectStatsName = [&name](Player& player) {
        // Each way opens the same panel, so it is closed and seen to be gone before the next is
        // tried; otherwise the second check could read the panel left from the first.
        for (const char* way : {"Main/Stats", "Main/Profile"}) {
            player.Do(std::string("click ") + way + "\n wait shown Panel_Stats\n run 0.5");
            EXPECT_EQ(player.Do("text Stats_Name/Value"), name) << way;
            player.Do("tap Escape\n wait hidden Panel_Stats\n run 0.5");
        }
    };
    expectStatsName(ann);
    // Entering a battle is part of the case: the name made up for the account must be the stored
    // one by the time the game is stopped.
    ann.Do("click Main/Play\n wait shown Panel_Quick_Battle\n run 0.5\n click Panel_Quick_Battle/Arena\n"
           " wait shown Inventory\n run 1");
    EXPECT_EQ(ann.Do("pref myName"), name);
    // Stopped as a system stops a program, with no chance to say goodbye to the server.
    ::kill(ann.Id(), SIGTERM);
    ann.Kill();

    Player again = Relaunch();
    EXPECT_EQ(again.Do("text Main/Profile/Nickname"), name);
    // Compares with the name read in the first run, so a newly made-up name would fail here even
    // if the garage and the statistics agreed on it.
    expectStatsName(again);
}

} // namespace
