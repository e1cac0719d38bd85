#include "support/journey.h"

namespace {

class SessionJourney : public Journey {
protected:
    /// The garage connects its session socket a moment after it opens.
    void WaitOnline(Player& player)
    {
        for (int turn = 0; turn < 80 && server.Command("users").find("online") == std::string::npos; ++turn)
            player.Do("run 0.25");
        ASSERT_NE(server.Command("users").find("online"), std::string::npos);
    }
};

TEST_F(SessionJourney, TheServerWritesRefreshesAndKicksAndAQuickReturnKeepsTheSession)
{
    Player ann = LaunchIntoGarage();
    WaitOnline(ann);
    const std::string session = server.Command("session last");

    server.Command(R"(message last Hello there, "friend")");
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

} // namespace
