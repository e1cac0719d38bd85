#include "platform/base/parse_value.h"
#include "support/journey.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <thread>

namespace {

/// A display of its own, on which xdotool plays the player's hands.
class WindowJourney : public Journey {
protected:
    void SetUp() override
    {
        // The shell ends the display when this process closes the pipe, or dies.
        const std::string numberFile = folder.Path() + "/display";
        display = popen(
            ("Xvfb -displayfd 1 -noreset -screen 0 1280x720x24 >" + numberFile + " 2>/dev/null & read end; kill $!")
                .c_str(),
            "we");
        const std::string number =
            Output("for i in $(seq 1200); do grep . " + numberFile + " 2>/dev/null && break; sleep 0.1; done");
        ASSERT_NE(number, "");
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    void TearDown() override { pclose(display); }

    static std::string Output(const std::string& command)
    {
        char line[64] = "";
        FILE* pipe = popen(command.c_str(), "r");
        std::fscanf(pipe, "%63s", line);
        pclose(pipe);
        return line;
    }

    static void Hands(const std::string& actions) { ASSERT_EQ(std::system(("xdotool " + actions).c_str()), 0); }

    FILE* display = nullptr;
};

TEST_F(WindowJourney, ClicksTextAndKeysOfARealWindowArrive)
{
    Player player = Launch("ann", {"--window", "--scene", "none"});
    player.Do("spawn WidgetSheet\n run 0.5");
    Hands("search --sync --name Gorvash windowfocus --sync");
    Hands("mousemove " + player.Do("pixel Input") + " click 1");
    player.Do("run 0.5");
    Hands("type --delay 50 window");
    player.Do("wait text Input window");
    Hands("key BackSpace type s");
    player.Do("wait text Input windos");
}

TEST_F(WindowJourney, TheCapturedMouseTurnsTheViewAndAHeldKeyWalks)
{
    Player player = LaunchIntoGarage("ann", {"--window", "--size", "640x360"});
    Hands("search --sync --name Gorvash windowfocus --sync");
    player.Do("click Play\n click BotDeathmatch\n wait shown /Player0\n run 1");
    ASSERT_EQ(player.Do("cursor"), "locked");

    // Position x, y, z, then pitch, yaw, roll.
    const auto changes = [&](int first, int second, const std::string& actions) {
        const std::vector<float> before = ParseNumbers(player.Do("pose /Player0"));
        for (int tries = 0; tries < 20; ++tries) {
            Hands(actions);
            const std::vector<float> after = ParseNumbers(player.Do("run 0.2\n pose /Player0"));
            if (std::abs(after[first] - before[first]) + std::abs(after[second] - before[second]) > 1)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(changes(3, 4, "mousemove_relative 40 0"));
    EXPECT_TRUE(changes(0, 2, "keydown w"));
}

TEST_F(WindowJourney, TwoGamesOnOneScreenMeetInOneRoomAndTheOneThatOnlyLostTheKeysPlaysOn)
{
    server.Command("set default Level 5");
    // Ben's game behaves as a phone's.
    Player ann = LaunchIntoGarage("ann", {"--window", "--size", "480x270"});
    Player ben = LaunchIntoGarage("ben", {"--window", "--size", "480x270", "--platform", "android"});

    // A few seconds apart, each presses the team battle's button, and each waits as the server's configuration says.
    for (Player* player : {&ann, &ben}) {
        if (player == &ben)
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        player->Do("limit 120\n click Online\n run 0.5\n click Panel_Mode_Select/Battle");
        std::smatch found;
        const std::string search = player->Do("wait log Searching for a room of mode 4");
        ASSERT_TRUE(std::regex_search(search, found, std::regex("up to ([0-9]+) waits"))) << search;
        EXPECT_GE(std::stoi(found[1]), 3) << "a search waits until its rating window is the widest";
    }
    // Alone in a room of one's own, each would be Player1 there.
    for (Player* player : {&ann, &ben})
        player->Do("wait shown PlayerPanel\n wait shown Player1\n wait shown Player2");

    const std::string annWindow = Output("xdotool search --sync --pid " + std::to_string(ann.Id()));
    const std::string benWindow = Output("xdotool search --sync --pid " + std::to_string(ben.Id()));
    ASSERT_NE(annWindow, "");
    ASSERT_NE(benWindow, "");
    Hands("windowfocus --sync " + benWindow);
    Hands("windowfocus --sync " + annWindow);
    ben.Do("wait log WatchDog started");
    Hands("windowfocus --sync " + benWindow);
    ben.Do("wait log WatchDog stopped");

    // Ann's game lost the keys to Ben's and is still in sight: no watchdog counts down to take her out of the match.
    ann.Do("limit 3");
    EXPECT_FALSE(ann.Try("wait log WatchDog started"));
    ann.Do("limit 60");
    Hands("windowunmap --sync " + annWindow);
    ann.Do("wait log WatchDog started");
    Hands("windowmap --sync " + annWindow);
    ann.Do("wait log WatchDog stopped\n run 1");
    for (Player* player : {&ann, &ben})
        EXPECT_EQ(player->Do("shown Player1\n shown Player2"), "true\ntrue");
}

} // namespace
