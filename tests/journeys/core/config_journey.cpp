/*
 * Sets values on the server by command, launches games afterwards and reads on their screens what
 * has come of them. Each launch takes the state the server is in at that moment, so the order of
 * commands and launches carries the first test. The second goes the other way: a game sends values
 * to the server, and a restart must show them again.
 */
#include "support/eventually.h"
#include "support/journey.h"

namespace {

using ConfigJourney = Journey;

TEST_F(ConfigJourney, TheServersHealthAndMinimumLevelTakeHoldAtTheNextStart)
{
    server.Command("config StartXPAndroid 80");
    server.Command("config StartXPSorvani 120");
    server.Command("config MinimumLevel6Android 8");
    server.Command("config waitRoomsTimesAndroid 0");
    server.Command("config ConnectSecondsAndroid 0");
    server.Command("data Vip0 RoomCreator 1");
    const std::string rooms = "click Online\n run 0.5\n click Panel_Mode_Select/AnyMode\n run 0.2\n click Rooms\n"
                              "wait shown Panel_SelectRoom\n run 1";

    // Ben and Cat launch under level 10 and Ann under 5, so that the minimum of 8 lies between
    // them.
    server.Command("set default Level 10");
    Player ben = LaunchIntoGarage("ben"), cat = LaunchIntoGarage("cat");
    ben.Do("click Online\n run 0.5\n click Panel_Mode_Select/CapturePoint\n run 0.2\n click Rooms\n"
           "wait shown Panel_SelectRoom/Empty\n run 1\n click Panel_SelectRoom/Create\n run 0.5\n"
           "click Panel_CreateRoom/Create\n wait shown Clock\n run 1");
    // The two settings differ, 80 and 120, so the reading tells which one counts.
    EXPECT_EQ(ben.Do("text HPBarBack/Amount"), "120");

    cat.Do(rooms);
    // Cat seeing the row proves that the room is listed, so its absence for Ann is due to her
    // level.
    ASSERT_TRUE(Eventually([&] { return cat.Do("click Refresh\n run 0.2\n shown RoomRow") == "true"; }));

    server.Command("set default Level 5");
    Player ann = LaunchIntoGarage("ann");
    ann.Do(rooms);
    // A row could come late, so one look would prove little.
    for (int refresh = 0; refresh < 5; ++refresh)
        EXPECT_EQ(ann.Do("click Refresh\n run 0.5\n shown RoomRow"), "false") << "capture point opens at level 8";
}

TEST_F(ConfigJourney, TheDeveloperConsoleOfADebugLaunchSendsCoinsAndLevelThatOutlastARestart)
{
    Player debug = LaunchIntoGarage("ann", {"--debug"});
    debug.Do("click Main/DevConsole\n wait scene DevConsole\n run 0.5");
    for (const auto& [value, number] : {std::pair{"Coins", "777"}, std::pair{"Level", "9"}})
        debug.Do(std::string("click General/") + value
            + "/Input\n press LeftControl\n tap Backspace\n release LeftControl\n"
              "type "
            + number + "\n click General/" + value + "/Set\n run 0.2");
    debug.Do("click Send\n wait scene GaragePlayer\n run 1");
    debug.Quit();

    Player player = Launch();
    player.Do("wait scene GaragePlayer\n run 1");
    EXPECT_FALSE(player.Sees("Main/DevConsole")) << "only a debug launch has the console";
    EXPECT_EQ(player.Pref("Coins"), 777);
    EXPECT_EQ(player.Pref("Level"), 9);
    EXPECT_EQ(server.Await("get last Coins", "777"), "777");
}

} // namespace
