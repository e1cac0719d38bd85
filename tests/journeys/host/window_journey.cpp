#include "support/journey.h"

#include <cstdio>
#include <cstdlib>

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

} // namespace
