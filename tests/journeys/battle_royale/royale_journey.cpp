#include "platform/base/math.h"
#include "royale_menu.h"

#include <cmath>
#include <sstream>

namespace {

/// Players of a battle royale on the island, against a real server.
class RoyaleJourney : public Journey {
protected:
    RoyaleJourney()
    {
        server.Command("set default Level 5");
        Configure("waitRoomsTimes", "0");
        Configure("TimeWaitPlayers", "20");
        Configure("RespawnTimeTutorial_", "3");
    }

    void Configure(const std::string& key, const std::string& value)
    {
        server.Command("config " + key + "Android " + value);
    }

    /// From the garage into the warm-up.
    Player Enter(const std::string& profile, std::vector<std::string> options = {})
    {
        Player player = LaunchIntoGarage(profile, std::move(options));
        // Players who land side by side would knife each other by auto-fire and end the match.
        player.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
        OpenRoyaleMenu(player);
        player.Do("click Panel_BattleRoyaleStart/Play");
        player.Do("wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock");
        return player;
    }

    /// Seconds on the clock.
    static int Clock(Player& player)
    {
        const std::string text = player.Do("text BattleRoyaleUI/Clock/Timer");
        return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
    }

    static Vec2 Where(Player& player, const std::string& path)
    {
        std::istringstream pose(player.Do("pose " + path));
        float x = 0, y = 0, z = 0;
        pose >> x >> y >> z;
        return {x, z};
    }
};

TEST_F(RoyaleJourney, ALoneStarterWaitsLongerASecondOneStartsTheFlightAndBothRideOneLine)
{
    Player ann = Enter("ann");
    ann.Do("wait text BattleRoyaleUI/Clock/Timer 00:14\n run 1.5");
    EXPECT_GT(Clock(ann), 20) << "nobody else came: the warm-up starts again";

    Player ben = Enter("ben");
    ann.Do(
        "wait text BattleRoyaleUI/Clock/Timer 00:14\n limit 2\n wait text BattleRoyaleUI/Clock/Timer 00:03\n limit 60");
    for (Player* player : {&ann, &ben})
        player->Do("wait shown Ufo\n run 1");
    const Vec2 annUfo = Where(ann, "Ufo"), benUfo = Where(ben, "Ufo");
    EXPECT_GT(Length(annUfo), 100) << "far out, over the sea";
    EXPECT_LT(Distance(Normalized(annUfo), Normalized(benUfo)), 0.02f) << "the same line through the centre";
    EXPECT_LT(Distance(annUfo, benUfo), 30) << "at about the same place";
    ann.Do("shot /tmp/royale_flight.png");
}

TEST_F(RoyaleJourney, WhenTheMasterHangsAtTheStartTheNextPlayerPlans)
{
    Player ann = Enter("ann");
    Player ben = Enter("ben");
    ann.Do("wait text BattleRoyaleUI/Clock/Timer 00:03\n run 2");
    ann.Freeze(true);
    ben.Do("limit 15\n run 10");
    EXPECT_FALSE(ben.Sees("Ufo")) << "no plan yet";
    ben.Do("limit 20\n wait shown Ufo\n limit 60");
    ann.Freeze(false);
    ann.Kill();
}

TEST_F(RoyaleJourney, TheStormSparesThoseInsideHurtsThoseOutsideEverySecondAndItsKillsAreTold)
{
    // A first circle far wider than the island, then one that leaves nobody inside.
    Configure("TimeShowStorm", "5");
    Configure("ReducionData",
        R"([{"waitTime": 55, "reduceTime": 4, "radius": 3, "damage": 1},)"
        R"( {"waitTime": 3, "reduceTime": 8, "radius": 0.001, "damage": 10}])");
    Player ann = Enter("ann");
    Player ben = Enter("ben");
    // Both jump once the transport is well over the island: the first land under it may be the warm-up islet, and a
    // jumper who comes down in the sea beside it is hurt by the water.
    ann.Do("wait shown BattleRoyaleUI/Jump");
    for (int step = 0; step < 300 && Length(Where(ann, "Ufo")) > 120; ++step)
        ann.Do("run 0.1");
    for (Player* player : {&ann, &ben})
        player->Do("wait shown BattleRoyaleUI/Jump\n tap Space");
    for (Player* player : {&ann, &ben})
        player->Do("wait shown Inventory");
    // The circle starts to close 55 s after the start, counted by the room: a loaded machine may take longer.
    ann.Do("limit 150\n wait shown BattleRoyaleUI/Storm/Reduce\n limit 60");
    EXPECT_EQ(ann.Do("text Status/Amount"), "100") << "inside the first circle";

    const auto health = [&] { return std::stoi(ann.Do("text Status/Amount")); };
    int hurt = 100;
    for (int second = 0; second < 60 && (hurt = health()) == 100; ++second)
        ann.Do("run 1");
    EXPECT_EQ(hurt % 10, 0) << "ten at a time";
    ann.Do("run 2.5");
    EXPECT_LE(health(), hurt - 10) << "and again a second later";
    const auto told = [](Player& player) {
        return player.Do("tree Chat/Lines").find("was caught by the storm") != std::string::npos;
    };
    for (int second = 0; second < 40 && !told(ben); ++second)
        ben.Do("run 1");
    EXPECT_TRUE(told(ben));
}

TEST_F(RoyaleJourney, OutsideTheNextCircleTheFullMapShowsBothRingsAndAnArrowToIt)
{
    // The first circle is a point, so that nobody lands in it; it waits long enough to be looked at.
    Configure("TimeShowStorm", "5");
    Configure("ReducionData", R"([{"waitTime": 600, "reduceTime": 4, "radius": 0.001, "damage": 1}])");
    Player ann = Enter("ann");
    Player ben = Enter("ben");
    ann.Do("wait shown BattleRoyaleUI/Jump\n tap Space");
    ben.Do("wait shown BattleRoyaleUI/Jump\n tap Space\n wait shown Inventory");
    ann.Do(
        "limit 90\n wait shown Inventory\n wait shown BattleRoyaleUI/Storm/Wait\n limit 60\n wait shown Minimap/Way\n run 0.5");
    EXPECT_TRUE(ann.Sees("Minimap/Circle")) << "the rings";

    ann.Do("tap M\n run 1\n shot /tmp/royale_full_map.png");
    EXPECT_TRUE(ann.Sees("Minimap/Way")) << "the arrow stays on the full map";
    std::istringstream tree(ann.Do("tree Minimap 8"));
    int rings = 0;
    for (std::string line; std::getline(tree, line);)
        rings += line.find("Circle") != std::string::npos && line.find("(inactive)") == std::string::npos;
    EXPECT_EQ(rings, 2) << "the closing circle and the next one: " << tree.str();
    EXPECT_EQ(ann.Do("errors"), "");
}

} // namespace
