#include "platform/base/math.h"
#include "royale_menu.h"
#include "support/widget_place.h"

#include <fmt/format.h>

#include <optional>
#include <sstream>
#include <utility>

namespace {

/// Two players of the battle royale on touch screens, one in Chinese, one in English.
class TouchJourney : public Journey {
protected:
    TouchJourney()
    {
        server.Command("set default Level 5");
        server.Command("config waitRoomsTimesAndroid 0");
        server.Command("config TimeWaitPlayersAndroid 12");
        server.Command("config TimeShowStormAndroid 900");
    }

    /// Players who land side by side would knife each other by auto-fire and end the match.
    Player Ready(const std::string& profile, const std::string& language)
    {
        Player player = LaunchIntoGarage(profile, {"--platform", "android", "--language", language});
        player.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
        return player;
    }

    static void Start(Player& player)
    {
        OpenRoyaleMenu(player);
        player.Do("click Panel_BattleRoyaleStart/Play\n wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock");
    }

    static Vec2 Where(Player& player, const std::string& path)
    {
        std::istringstream pose(player.Do("pose " + path));
        float x = 0, y = 0, z = 0;
        pose >> x >> y >> z;
        return {x, z};
    }

    /// The buttons of the touch controls, which do nothing in the air.
    static constexpr const char* actions[] = {
        "PlayerPanel/Right/Fire", "PlayerPanel/Right/Reload", "PlayerPanel/Right/Jump"};

    /// Whether each of them shows, or none does.
    static void ExpectActions(Player& player, bool shown, const char* when)
    {
        for (const char* action : actions)
            EXPECT_EQ(player.Sees(action), shown) << action << " " << when;
    }

    static constexpr const char* shapes[] = {"1024 768", "1280 720", "2560 1080"};

    /// Takes a picture at each shape, named after the state and the player.
    static void Shots(Player& player, const std::string& name)
    {
        for (std::string shape : shapes) {
            player.Do("size " + shape + "\n run 0.3");
            shape[shape.find(' ')] = 'x';
            player.Do(fmt::format("shot /tmp/touch_{}_{}.png", name, shape));
        }
        player.Do("size 1280 720\n run 0.2");
    }

    /// Pictures of a state, in Chinese on ann's screen and in English on ben's.
    static void Shots(Player& ann, Player& ben, const std::string& state)
    {
        Shots(ann, state + "_zh");
        Shots(ben, state + "_en");
    }

    /// The places that the lines of `tree` give, by object name, of the lines that hold `component` (all if empty).
    static std::vector<std::pair<std::string, ScreenBox>> Places(const std::string& tree, const std::string& component)
    {
        std::vector<std::pair<std::string, ScreenBox>> places;
        std::istringstream lines(tree);
        for (std::string line; std::getline(lines, line);)
            if (const std::optional<ScreenBox> box = LineBox(line); box && line.find(component) != std::string::npos)
                places.emplace_back(line.substr(0, line.find(" <")), *box);
        return places;
    }

    /// The buttons that show on the battle's overlay.
    static std::vector<std::pair<std::string, ScreenBox>> Buttons(Player& player)
    {
        std::vector<std::pair<std::string, ScreenBox>> buttons;
        for (const char* root : {"PlayerPanel", "MainPanel", "BattleRoyaleUI"})
            for (auto& button : Places(player.Do(std::string("tree ") + root + " 8"), "<Button>"))
                buttons.push_back(std::move(button));
        return buttons;
    }
};

TEST_F(TouchJourney, InTheAirOnlyTheFlierButtonShowsOnLandingTheButtonsComeBackAndTheCostCoversNone)
{
    std::pair<Player, Player> players{Ready("ann", "Chinese"), Ready("ben", "English")};
    auto& [ann, ben] = players;
    Start(ann);
    Start(ben);
    Shots(ann, "warmup_zh");

    // The craft tutorial starts with the match and lies over nothing of the overlay; a tap on its arrow goes on.
    ben.Do("wait shown CinematicEyes/Story/Message");
    for (const char* shape : shapes) {
        ben.Do(std::string("size ") + shape + "\n run 0.3\n wait shown CinematicEyes/Story/Message");
        const ScreenBox message = WidgetBox(ben, "CinematicEyes/Story/Message");
        auto covered = Buttons(ben);
        for (const char* path : {"BattleRoyaleUI/Clock", "BattleRoyaleUI/Storm", "BattleRoyaleUI/Alive",
                 "BattleRoyaleUI/Kills", "BattleRoyaleUI/MinimapFrame"})
            covered.emplace_back(path, WidgetBox(ben, path));
        for (const auto& [what, place] : covered)
            EXPECT_FALSE(Overlap(message, place)) << "the tutorial lies over " << what << " at " << shape;
    }
    for (int message = 0; message < 3 && ben.Sees("CinematicEyes/Story/Message"); ++message)
        ben.Do("click CinematicEyes/Story/Message/Next\n wait hidden CinematicEyes/Story/Message\n run 0.8");
    EXPECT_FALSE(ben.Sees("CinematicEyes/Story/Message")) << "three messages, each put away";
    ben.Do("size 1280 720\n run 0.2");
    // Both jump once the transport is well over the island, not over the warm-up islet beside the sea.
    ann.Do("limit 90\n wait shown BattleRoyaleUI/Jump\n limit 60");
    Shots(ann, ben, "transport");
    // On a loaded machine the shots above can take long enough for the transport to have passed the middle already:
    // then the nearest it comes is now. A slow frame may leave it where it was.
    float last = 1e9f, away = Length(Where(ann, "Ufo"));
    for (int step = 0; step < 600 && away > 120 && away <= last; ++step) {
        ann.Do("run 0.1");
        std::tie(last, away) = std::pair{away, Length(Where(ann, "Ufo"))};
    }
    for (Player* player : {&ann, &ben})
        player->Do("wait shown BattleRoyaleUI/Jump\n click BattleRoyaleUI/Jump");

    // Free fall: the joystick steers and the jump button opens the flier; nothing else of the touch controls shows.
    for (Player* player : {&ann, &ben}) {
        player->Do("wait shown BattleRoyaleUI/Jump/Flier\n wait shown PlayerPanel");
        ExpectActions(*player, false, "in free fall");
    }
    Shots(ann, ben, "free_fall");
    // Under the flier.
    for (Player* player : {&ann, &ben}) {
        if (!player->Sees("BattleRoyaleUI/Jump/Flier"))
            continue; // The ground came near, which opens the flier by itself.
        player->Do("click BattleRoyaleUI/Jump\n run 0.3");
        if (!player->Sees("Inventory"))
            ExpectActions(*player, false, "under the flier");
    }
    Shots(ann, ben, "flier");

    // On the ground the buttons are back.
    for (Player* player : {&ann, &ben}) {
        player->Do("limit 90\n wait shown Inventory\n limit 60\n wait shown PlayerPanel/Right/Fire\n run 1");
        ExpectActions(*player, true, "after landing");
    }
    Shots(ann, ben, "ground");

    // A wall in hand shows what it costs in the popup of gained resources, which covers no button.
    for (Player* player : {&ann, &ben}) {
        player->Do("click BuildButton\n wait shown BattleRoyaleUI/Gained/Info");
        for (const char* shape : shapes) {
            player->Do(std::string("size ") + shape + "\n run 0.3\n wait shown BattleRoyaleUI/Gained/Info");
            const auto popup = Places(player->Do("tree BattleRoyaleUI/Gained 3"), "");
            EXPECT_GE(popup.size(), 3u) << "the popup, its message and the wall's cost at " << shape;
            const auto buttons = Buttons(*player);
            EXPECT_GE(buttons.size(), 6u) << "at " << shape;
            for (const auto& [part, box] : popup)
                for (const auto& [button, place] : buttons)
                    EXPECT_FALSE(Overlap(box, place)) << part << " lies over " << button << " at " << shape;
        }
    }
    Shots(ann, ben, "cost");
    EXPECT_EQ(ann.Do("errors"), "");
    EXPECT_EQ(ben.Do("errors"), "");
}

} // namespace
