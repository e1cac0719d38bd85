#include "platform/base/parse_value.h"
#include "platform/base/regex.h"
#include "support/eventually.h"
#include "support/journey.h"
#include "support/screen_pixels.h"
#include "support/widget_place.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <thread>

namespace {

class MatchJourney : public Journey {
protected:
    MatchJourney()
    {
        server.Command("set default Level 5");
        Configure("waitRoomsTimes", 0);
        for (const char* map : {"DerarEvezo", "Laboratory"})
            server.Command(std::string("data ") + map + " Modes 5");
    }

    /// How many pixels of the clock, at the top of the screen, are red.
    static int RedPixelsOfClock(Player& player)
    {
        const PngImage screen = TakeShot(player);
        return CountPixels(screen, screen.width / 2, 40, 60, 30, IsStrongRed);
    }

    void Configure(const std::string& key, int value)
    {
        server.Command("config " + key + "Android " + std::to_string(value));
    }

    static void WaitForBattle(Player& player) { player.Do("wait scene Fort\n wait shown Clock"); }

    Player Search(const std::string& profile)
    {
        Player player = LaunchIntoGarage(profile);
        player.Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n run 0.1");
        WaitForBattle(player);
        return player;
    }

    static void LeaveFromPause(Player& player)
    {
        player.Do("tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4\n click Quit");
        player.Do("wait scene GaragePlayer");
    }
};

TEST_F(MatchJourney, ABotMatchPausesEndsPaysAndLeadsBackToTheGarage)
{
    Configure("TimeMatch-3", 4);
    Player ann = LaunchIntoGarage();
    const int coins = ann.Pref("Coins");
    // A player who has never set a name is given one by the garage, the name he will also have online.
    const std::string name = ann.Do("pref myName");
    EXPECT_TRUE(Regex("^No name [0-9]{1,3}$").IsMatch(name)) << name;
    ann.Do("click Play\n run 0.5\n click BotDeathmatch\n run 0.1");
    WaitForBattle(ann);

    ann.Do("run 0.5\n tap Escape\n wait shown Panel_Pause");
    // His own row shows it.
    EXPECT_EQ(ann.Do("pref myName"), name);
    EXPECT_NE(ann.Do("tree Panel_Pause/Items 2").find('"' + name + '"'), std::string::npos);
    const std::string clock = ann.Do("text Clock/Timer");
    ann.Do("run 2");
    EXPECT_EQ(ann.Do("text Clock/Timer"), clock);
    ann.Do("tap Escape\n wait hidden Panel_Pause\n run 0.3");
    EXPECT_FALSE(ann.Sees("Panel_Pause"));

    // A quest done as the match ends slides its message in above the lists and the rewards.
    ann.Do("wait shown PanelPlayerList/Next\n run 0.5");
    ExpectClearOfTheMessageStrip(ann, {"PanelPlayerList/Title/Result", "PanelPlayerList/Blue/Header"});
    ann.Do("click PanelPlayerList/Next\n run 1");
    ExpectClearOfTheMessageStrip(ann, {"PanelFinish/Result", "PanelFinish/Rewards"});
    EXPECT_GT(ann.Pref("Coins"), coins);
    ann.Do("click PanelFinish/Exit\n run 0.5\n click Quit\n wait scene GaragePlayer");
}

TEST_F(MatchJourney, TheFourthPlayerStartsTheClockAndTheTimeLimitEndsInADraw)
{
    Configure("TimeMatch4", 25);
    Configure("ConnectSeconds", 5);
    std::vector<Player> players;
    for (const char* profile : {"ann", "ben", "cat"})
        players.push_back(Search(profile));
    players[0].Do("wait text Waiting/Label Warm-up");
    EXPECT_EQ(players[0].Do("text Clock/Timer"), "--:--");

    // Ann walks out of the camp during the warm-up.
    players[0].Do("walk Respawn");
    players.push_back(Search("dan"));
    // The clock is white, and for its last twenty seconds red and pulsing.
    players[3].Do("wait text Clock/Timer 00:2");

    // Its start has put everyone back on a spawn point of Fort's camps, which lie in a row at z -39 and 39, x -6 to 6
    // every 3, and each on a point of its own.
    std::set<std::pair<int, int>> spots;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::vector<float> at = ParseNumbers(players[i].Do("pose Player" + std::to_string(i + 1)));
        EXPECT_NEAR(std::abs(at[2]), 39, 0.5f) << i;
        EXPECT_NEAR(at[0], 3 * std::round(at[0] / 3), 0.5f) << i;
        EXPECT_LE(std::abs(at[0]), 6.5f) << i;
        spots.insert({static_cast<int>(std::round(at[0])), static_cast<int>(std::round(at[2]))});
    }
    EXPECT_EQ(spots.size(), 4u);
    EXPECT_LT(RedPixelsOfClock(players[3]), 10);
    players[3].Do("wait text Clock/Timer 00:1");
    std::set<int> reds;
    for (int look = 0; look < 4; ++look) {
        const int red = RedPixelsOfClock(players[3]);
        EXPECT_GT(red, 150);
        reds.insert(red);
        players[3].Do("run 0.2");
    }
    EXPECT_GT(reds.size(), 1u);
    players[3].Do("shot /tmp/match_clock_warning.png");
    for (Player& player : players) {
        player.Do("wait shown PanelPlayerList\n wait text PanelPlayerList/Result Draw");
        EXPECT_EQ(player.Pref("profile_id"), 1000);
    }
}

TEST_F(MatchJourney, AVipsLockedRoomIsJoinedFromTheListAndWonWhenTheGuestQuits)
{
    Configure("ConnectSeconds", 0);
    server.Command("data Vip0 RoomCreator 1");
    const std::string openRooms = "click Online\n run 0.5\n click Rooms\n wait shown Panel_SelectRoom/Empty\n run 1";
    Player ann = LaunchIntoGarage("ann"), ben = LaunchIntoGarage("ben");
    ben.Do(openRooms);
    ann.Do(openRooms);
    ann.Do("click Panel_SelectRoom/Create\n run 0.5\n click RoomPassword\n type sesame");
    ann.Do("click Panel_CreateRoom/Items/Text\n drag LimitBar -400 0\n click Panel_CreateRoom/Create");
    WaitForBattle(ann);

    ASSERT_TRUE(Eventually([&] { return ben.Do("click Refresh\n run 0.2\n shown RoomRow") == "true"; }));
    EXPECT_EQ(ben.Do("text RoomRow/Players"), "1/2");
    EXPECT_TRUE(ben.Sees("RoomRow/Lock"));
    ben.Do("click RoomRow\n run 0.5\n type sesame\n click Apply");
    WaitForBattle(ben);
    ann.Do("wait text Clock/Timer 0\n run 3");
    LeaveFromPause(ben);
    ann.Do("wait shown PanelPlayerList\n wait text PanelPlayerList/Result Victory");
    EXPECT_EQ(ann.Pref("profile_id"), 1012);
    EXPECT_EQ(ben.Pref("profile_id"), 996);

    ann.Do("wait shown PanelPlayerList/Next\n run 0.5\n click PanelPlayerList/Next\n run 1\n click Restart");
    ann.Do("wait shown Waiting");
}

TEST_F(MatchJourney, TheRoomListSaysWhenTheRoomsCannotBeReachedAndListsThemAgainOnceTheyCan)
{
    Player ann = LaunchIntoGarage("ann");
    ann.Do("size 1280 720\n click Online\n wait shown Panel_Mode_Select\n run 0.5");
    // Frozen for longer than the link's silence limit, the service cannot be reached.
    server.Freeze(true);
    const std::unique_ptr<ServerProcess, void (*)(ServerProcess*)> thaw(
        &server, [](ServerProcess* frozen) { frozen->Freeze(false); });
    ann.Do("click Rooms\n wait shown InOneScene");
    const std::string unreachable =
        ann.Do("limit 60\n wait shown Panel_SelectRoom/Empty\n text Panel_SelectRoom/Empty");
    server.Freeze(false);
    EXPECT_EQ(unreachable, "The rooms could not be reached.\nCheck your connection and refresh the list.");
    EXPECT_FALSE(ann.Sees("InOneScene"));
    ann.Do("shot /tmp/rooms_unreachable.png");
    ann.Do("click Refresh\n limit 60\n wait text Panel_SelectRoom/Empty No open rooms right now.");
    EXPECT_FALSE(ann.Sees("InOneScene"));
}

/// Ann and Ben meet in a battle. Then Ann hangs until Ben's game lets her go, longer than the room link waits for an
/// answer, and comes back to the reconnect overlay.
class ReconnectJourney : public MatchJourney {
protected:
    void SetUp() override
    {
        ann.emplace(Search("ann"));
        ben.emplace(Search("ben"));
        ben->Do("wait shown Player1");
        ann->Freeze(true);
        ben->Do("limit 45\n wait hidden Player1");
        ann->Freeze(false);
        ann->Do("limit 40\n wait shown Reconnect");
    }

    std::optional<Player> ann, ben;
};

TEST_F(ReconnectJourney, ALinkThatIsCutMidMatchIsReconnectedIntoTheSameRoom)
{
    ann->Do("wait log Rejoined\n wait scene Fort\n wait shown PlayerPanel");
    // Back as the room's third arrival.
    ben->Do("limit 20\n wait shown Player3");
}

TEST_F(ReconnectJourney, CancellingLeadsToTheGarageWithALossAndTheNextSearchWorks)
{
    ann->Do("click Reconnect/Cancel\n wait scene GaragePlayer\n run 1");
    EXPECT_LT(ann->Pref("profile_id"), 1000);
    ann->Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n run 0.1");
    WaitForBattle(*ann);
}

TEST_F(MatchJourney, APlayerWhoStandsStillForTwoMinutesIsDisconnectedAndRejoins)
{
    Player ann = Search("ann"), ben = Search("ben");
    ben.Do("wait shown Player1");
    // Ben keeps turning, while Ann leaves her keys and mouse alone.
    std::atomic<bool> still = true;
    std::thread turning([&] {
        try {
            while (still)
                ben.Do("look 30 0\n run 1");
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
        }
    });
    const auto start = std::chrono::steady_clock::now();
    ann.Do("limit 200\n wait log The connection to the room has ended");
    const double idle = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(idle, 115);
    EXPECT_LT(idle, 135);
    ann.Do("limit 40\n wait log Rejoined\n wait scene Fort\n wait shown PlayerPanel");
    still = false;
    turning.join();
    ben.Do("limit 20\n wait shown Player3");
}

} // namespace
