/*
 * Drives a running game and its server against each other over the session socket: server writes
 * and kicks must reach the garage, a lost connection must close the socket, and battle events must
 * be logged under the session's id. Server commands and player scripts alternate, and WaitOnline
 * stands between a launch and the first step that needs the connection.
 */
#include "support/journey.h"

namespace {

class SessionJourney : public Journey {
protected:
    /// The garage connects its session socket a moment after it opens.
    void WaitOnline(Player& player)
    {
        // The poll also ends when Try fails, so a player that no longer answers does not use up
        // the whole wait. The assertion after it tells that end from a real connection.
        ASSERT_TRUE(Eventually(
            [&] { return server.Command("users").find("online") != std::string::npos || !player.Try("run 0.25"); }));
        ASSERT_NE(server.Command("users").find("online"), std::string::npos);
    }
};

TEST_F(SessionJourney, TheServerWritesRefreshesAndKicksAndAQuickReturnKeepsTheSession)
{
    Player ann = LaunchIntoGarage();
    WaitOnline(ann);
    const std::string session = server.Command("session last");

    server.Command(R"(message last Hello there, "friend")");
    // The text is read after 4 seconds and the canvas looked for again after 5.5, so the message
    // has to vanish between the two.
    ann.Do("limit 30\n wait shown GlobalMessage/Canvas\n run 4");
    EXPECT_EQ(ann.Do("text GlobalMessage/Text"), R"(Hello there, "friend")");
    ann.Do("run 1.5");
    EXPECT_FALSE(ann.Sees("GlobalMessage/Canvas"));

    server.Command("set last Coins 4321");
    server.Command("refresh last");
    ann.Do("limit 30\n wait text GlobalMessage/Text Refresh Data\n wait text Coins/Label 4321");
    EXPECT_EQ(ann.Pref("Coins"), 4321);
    ann.Quit();

    Player again = Launch();
    again.Do("wait scene GaragePlayer");
    WaitOnline(again);
    EXPECT_EQ(server.Command("session last"), session);

    server.Command("kick last");
    again.Do("limit 30\n wait scene KickScene");
}

TEST_F(SessionJourney, WithoutAConnectionTheGarageShowsCyclingDotsAndClosesTheSocketUntilItIsBack)
{
    Player ann = LaunchIntoGarage();
    WaitOnline(ann);

    ann.Do("setting connectivityHost=nowhere.invalid\n limit 12\n wait shown NoInternetMenu");
    // The empty text comes last, so the label is seen to start over after three dots.
    for (const char* dots : {".", "..", "...", ""})
        ann.Do(std::string("limit 3\n wait text NoInternetMenu/Label_dot ") + dots);
    // WaitOnline turned round: a failing Try ends this poll too, so the list is read once more
    // below without that way out.
    EXPECT_TRUE(Eventually(
        [&] { return server.Command("users").find("online") == std::string::npos || !ann.Try("run 0.25"); }));
    EXPECT_EQ(server.Command("users").find("online"), std::string::npos) << "the socket is closed";
    ann.Do("run 10");
    EXPECT_TRUE(ann.Sees("NoInternetMenu")) << "it keeps probing";

    ann.Do("setting connectivityHost=localhost\n limit 12\n wait hidden NoInternetMenu");
    WaitOnline(ann);
    ann.Do("click Shop\n wait shown ShopPlayer");
}

TEST_F(SessionJourney, MatchesAndLevelUpsReachTheGameLogWithTheSessionsId)
{
    server.Command("set default Level 1");
    server.Command("set default Score 59");
    server.Command("config TimeMatch-3Android 4");
    for (const char* map : {"DerarEvezo", "Laboratory"})
        server.Command(std::string("data ") + map + " Modes 5");
    Player ann = LaunchIntoGarage();
    WaitOnline(ann);
    // Taken before the battle, since both log entries must carry this same id.
    const std::string session = server.Command("session last");
    // The game reads one session message every five seconds; the first gives it the id.
    ann.Do("run 11");

    ann.Do("click Play\n run 0.5\n click BotDeathmatch\n run 0.1\n wait scene Fort\n wait shown PanelPlayerList/Next");
    ann.Do("run 0.5\n click PanelPlayerList/Next\n run 1\n click PanelFinish/Exit\n run 0.5\n click Quit");
    ann.Do("wait scene GaragePlayer\n limit 20\n wait pref Level 2\n run 3");

    const std::string battles = server.Await("log last BattleAction", session);
    const std::string levels = server.Await("log last LevelAUP", session);
    EXPECT_NE(battles.find(session), std::string::npos) << battles;
    EXPECT_NE(levels.find(session), std::string::npos) << levels;
}

} // namespace
