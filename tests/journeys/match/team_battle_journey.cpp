#include "support/team_battle_journey.h"
#include "support/screen_pixels.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

namespace {

/// Four players in one team battle on Fort. Ann came first, so she is on the red side, and Ben on the blue one.
class FourPlayerBattle : public TeamBattleJourney {
protected:
    void Start(const std::string& mode = "")
    {
        // Without the aids, nobody fires but Ann, and only when she means to.
        for (const char* profile : {"ann", "ben", "cat", "dan"}) {
            Player player = LaunchIntoGarage(profile);
            player.Do(
                "run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
            Search(player, mode);
            players.push_back(std::move(player));
        }
        for (Player& player : players)
            player.Do("wait shown Clock\n wait hidden Waiting");
    }

    Player& ann() { return players[0]; }
    Player& ben() { return players[1]; }

    static void LeaveFromPause(Player& player)
    {
        player.Do("tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4\n click Quit");
        player.Do("wait scene GaragePlayer");
    }

    /// Steps off the line of spawn points, which runs to the barriers, so that no team-mate stands in the way.
    static void StepAside(Player& player) { player.Do("tap A 0.25\n run 0.3"); }

    std::vector<Player> players;
};

/// The colour in the middle of the screen, where the view is aimed.
enum class Hue { White, Blue, Red, Other };

Hue HueInTheMiddle(Player& player)
{
    // Beside the cross-hair, which is white.
    const PngImage screen = TakeShot(player);
    const uint8_t* pixel = PixelAt(screen, screen.width / 2 + 12, screen.height / 2 + 12);
    const int red = pixel[0], green = pixel[1], blue = pixel[2];
    if (std::min({red, green, blue}) > 170)
        return Hue::White;
    if (blue > red + 60)
        return Hue::Blue;
    if (red > blue + 60)
        return Hue::Red;
    return Hue::Other;
}

/// How many pixels round the middle of the screen are of a strong red.
int RedPixelsInTheMiddle(Player& player)
{
    const PngImage screen = TakeShot(player);
    return CountPixels(screen, screen.width / 2, screen.height / 2, 40, 40, IsStrongRed);
}

/// Seconds since a moment.
double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// When, in seconds since `start`, the middle of the player's screen turned to the hue: after `before`, when the last
/// look that did not see it began, and by `after`, when the first that did ended. Each look takes a picture, which on a
/// loaded machine is slow, so a time is known only between the two. Both are `limit` if the hue never came.
struct HueChange {
    double before = 0, after = 0;
};

HueChange WhenHueTurns(Player& player, Hue hue, std::chrono::steady_clock::time_point start, double limit)
{
    for (double before = 0; Since(start) < limit; player.Do("run 0.1")) {
        const double looking = Since(start);
        if (HueInTheMiddle(player) == hue)
            return {before, Since(start)};
        before = looking;
    }
    return {limit, limit};
}

/// The level distance from a player to the nearer of Fort's two red barriers, which stand at x -9.5 and 9.5, z -39.
float DistanceToARedBarrier(Player& player, const std::string& character)
{
    float x, y, z;
    std::istringstream(player.Do("pose " + character)) >> x >> y >> z;
    return std::hypot(std::abs(x) - 9.5f, z + 39);
}

TEST_F(FourPlayerBattle, EachSideSeesItsOwnPointsInBlueAndPassesOnlyItsOwnBarrierAndTheLeadEndsIt)
{
    server.Command("config KillsDifferenceForEndMatch_Android 2");
    Start();
    const int annCoins = ann().Pref("Coins"), benCoins = ben().Pref("Coins");

    // Each goes into the barrier of its own side; Ben gets up to the red one, but not into it.
    for (Player* player : {&ann(), &ben()})
        StepAside(*player);
    ann().Do("tap Alpha2\n walk RedBarrier/Field 0.3");
    ben().Do("tap Alpha2\n walk BlueBarrier/Field 0.3\n limit 30");
    EXPECT_FALSE(ben().Try("walk RedBarrier/Field 0.3"));
    EXPECT_LT(DistanceToARedBarrier(ben(), "Player2"), 2.f);
    EXPECT_GT(DistanceToARedBarrier(ben(), "Player2"), 0.4f);

    // Ann shoots Ben through her own barrier: her point is blue on her screen and red on his.
    ann().Do("tap S 0.6\n walk Respawn\n run 0.5");
    ben().Do("walk Player1 3.5");
    ann().Do("tap Alpha3\n aim Player2 1\n press Mouse0");
    ben().Do("wait shown Camera_Killer");
    ann().Do("release Mouse0\n wait text TeamBattleUI/Blue/Label 1");
    EXPECT_EQ(ann().Do("text TeamBattleUI/Red/Label"), "0");
    ben().Do("wait text TeamBattleUI/Red/Label 1");
    EXPECT_EQ(ben().Do("text TeamBattleUI/Blue/Label"), "0");

    // Ben comes back for more, and the second point is the lead that ends the match for everyone.
    ben().Do("wait shown PlayerPanel\n limit 60\n walk Player1 5");
    ann().Do("aim Player2 1\n press Mouse0");
    for (Player& player : players)
        player.Do("wait shown PanelPlayerList");
    ann().Do("release Mouse0");
    int victories = 0;
    for (Player& player : players) {
        player.Do("wait shown PanelPlayerList/Next");
        const std::string result = player.Do("text PanelPlayerList/Title/Result");
        victories += result == "Victory!";
        EXPECT_TRUE(result == "Victory!" || result == "Defeat") << result;
        // Both teams, two players each, in their own columns.
        for (const char* column : {"Blue", "Red"}) {
            std::istringstream rows(
                player.Do(std::string("find PanelPlayerList/") + column + "/Rows/View/Items/FinishRow"));
            EXPECT_EQ(std::count(std::istreambuf_iterator<char>(rows), {}, '\n') + 1, 2) << column;
        }
    }
    EXPECT_EQ(victories, 2);
    EXPECT_EQ(ann().Do("text PanelPlayerList/Title/Result"), "Victory!");
    EXPECT_EQ(ben().Do("text PanelPlayerList/Title/Result"), "Defeat");
    ann().Do("run 1\n shot /tmp/team_battle_list.png");
    EXPECT_EQ(ann().Pref("profile_id"), 1012);
    EXPECT_EQ(ben().Pref("profile_id"), 996);

    // The rewards of each VIP level, of which the winner's own is paid, and once only.
    for (Player* player : {&ann(), &ben()})
        player->Do("run 0.5\n click PanelPlayerList/Next\n wait shown PanelFinish/Rewards/Block5\n run 2");
    ann().Do("shot /tmp/team_battle_finish.png");
    const int annPaid = std::stoi(ann().Do("text PanelFinish/Block0/Amounts/Coins"));
    const int benPaid = std::stoi(ben().Do("text PanelFinish/Block0/Amounts/Coins"));
    EXPECT_GT(annPaid, benPaid);
    EXPECT_EQ(ann().Pref("Coins"), annCoins + annPaid);
    EXPECT_EQ(ben().Pref("Coins"), benCoins + benPaid);

    // Again: a new search, and so a new room, whose warm-up waits for more players.
    ann().Do("click PanelFinish/Restart\n wait scene Fort\n wait shown Waiting");
    EXPECT_EQ(ann().Pref("Coins"), annCoins + annPaid);
}

TEST_F(FourPlayerBattle, APointIsTakenHeldForExperienceFreedByAnEnemyAndWonAfterTheMasterHasGone)
{
    server.Command("config TimeMatch6Android 240");
    Start("CapturePoint");
    // Ben comes in at the door of the keep, from where the point shows white; Ann watches its beam from her side.
    const std::string crystal = "CapturePointTotem/Spinner/Crystal";
    ben().Do("tap Alpha2\n walk CapturePoint 8\n aim " + crystal);
    EXPECT_EQ(HueInTheMiddle(ben()), Hue::White);
    const std::string beam = "walk Respawn\n aim CapturePointTotem/Beam 15";
    ann().Do("tap Alpha2\n " + beam);
    EXPECT_LT(RedPixelsInTheMiddle(ann()), 10);

    // Ben, alone on the point, takes it in about three seconds: blue for him, red for Ann.
    ben().Do("walk CapturePoint 1.5\n aim " + crystal);
    auto start = std::chrono::steady_clock::now();
    const HueChange taken = WhenHueTurns(ben(), Hue::Blue, start, 10);
    EXPECT_GT(taken.after, 2.2);
    EXPECT_LT(taken.before, 4.5);
    const auto held = std::chrono::steady_clock::now();
    EXPECT_GT(RedPixelsInTheMiddle(ann()), 20);

    // The holder earns experience every fifteen seconds.
    ben().Do("wait shown CapturePointUI/Reward");
    start = std::chrono::steady_clock::now();
    ben().Do("wait hidden CapturePointUI/Reward\n wait shown CapturePointUI/Reward");
    EXPECT_NEAR(Since(start), 15, 1.5);
    EXPECT_EQ(ben().Do("text CapturePointUI/Reward"), "+5 XP");

    // Ann comes in by the red side's door and steps onto the point beside him: it is free at once, and stays free
    // for longer than a capture takes while both stand there.
    ann().Do("limit 60\n walk CapturePoint 3");
    start = std::chrono::steady_clock::now();
    const HueChange freed = WhenHueTurns(ben(), Hue::White, start, 5);
    const double heldBefore = Since(held);
    EXPECT_LT(freed.before, 1.5);
    ann().Do("shot /tmp/capture_point_freed.png");
    for (int look = 0; look < 8; ++look) {
        ben().Do("run 0.5");
        EXPECT_EQ(HueInTheMiddle(ben()), Hue::White) << "at " << look * 0.5 << " s";
    }

    // The room's master goes, Ben takes the point again, and it goes on from the progress it had until his side has
    // held it for 80 s in all.
    LeaveFromPause(ann());
    start = std::chrono::steady_clock::now();
    while (HueInTheMiddle(ben()) != Hue::Blue && Since(start) < 15)
        ben().Do("run 0.1");
    const auto retaken = std::chrono::steady_clock::now();
    ben().Do("limit 120\n wait shown PanelPlayerList");
    EXPECT_EQ(ben().Do("text PanelPlayerList/Title/Result"), "Victory!");
    EXPECT_NEAR(heldBefore + Since(retaken), 80, 3);
}

} // namespace
