#include "platform/base/math.h"
#include "royale_menu.h"

#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <future>
#include <sstream>
#include <utility>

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

    /// From the garage to the mode's Play button.
    Player Prepare(const std::string& profile, std::vector<std::string> options = {})
    {
        Player player = LaunchIntoGarage(profile, std::move(options));
        // Players who land side by side would knife each other by auto-fire and end the match.
        player.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
        OpenRoyaleMenu(player);
        return player;
    }

    static void Play(Player& player)
    {
        player.Do("click Panel_BattleRoyaleStart/Play");
        player.Do("wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock");
    }

    /// From the garage into the warm-up.
    Player Enter(const std::string& profile, std::vector<std::string> options = {})
    {
        Player player = Prepare(profile, std::move(options));
        Play(player);
        return player;
    }

    /// Seconds on the clock.
    static int Clock(Player& player)
    {
        const std::string text = player.Do("text BattleRoyaleUI/Clock/Timer");
        return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
    }

    /// The screen areas of the active lines of a `tree` that hold the text, from the bottom left.
    static std::vector<Rect> Areas(const std::string& tree, const std::string& text)
    {
        std::vector<Rect> areas;
        std::istringstream lines(tree);
        for (std::string line; std::getline(lines, line);) {
            Rect area;
            const std::size_t at = line.find(" at=");
            if (line.find(text) != std::string::npos && at != std::string::npos
                && std::sscanf(line.c_str() + at, " at=%f,%f size=%fx%f", &area.x, &area.y, &area.width, &area.height)
                    == 4)
                areas.push_back(area);
        }
        return areas;
    }

    static Rect Area(const std::string& tree, const std::string& text)
    {
        const std::vector<Rect> areas = Areas(tree, text);
        return areas.empty() ? Rect{} : areas.front();
    }

    /// With a pixel to spare for rounding.
    static bool Inside(const Rect& inner, const Rect& outer)
    {
        return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.width <= outer.x + outer.width + 1
            && inner.y + inner.height <= outer.y + outer.height + 1;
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

TEST_F(RoyaleJourney, TwoWhoFindNoRoomAtTheSameMomentMeetInOneAndFly)
{
    // With no waits, each search that finds no room opens one at once.
    Player ann = Prepare("ann");
    Player ben = Prepare("ben");
    std::future<void> annPlays = std::async(std::launch::async, [&] { Play(ann); });
    Play(ben);
    annPlays.get();
    for (Player* player : {&ann, &ben})
        player->Do("limit 20\n wait text BattleRoyaleUI/Alive/Label 2\n limit 60");
    for (Player* player : {&ann, &ben})
        player->Do("wait shown Ufo");
}

TEST_F(RoyaleJourney, WhileTheSearchWaitsForRoomsTheBusySignSaysSoAndThenOpensOne)
{
    // Six waits less up to three: at least three cycles of one to five seconds each.
    Configure("waitRoomsTimes", "6");
    Player ann = Prepare("ann");
    ann.Do(
        "click Panel_BattleRoyaleStart/Play\n wait text LoadingsController/InOneScene/Caption Looking for other players");
    ann.Do("shot /tmp/royale_searching.png\n wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock");
}

TEST_F(RoyaleJourney, ALoneStarterWhoNobodyJoinsIsToldSoAndGoesBackToTheGarageWithNoResult)
{
    Player ann = Enter("ann");
    // Standing still in an empty room, she is taken out of it by the idle kick, a little over two minutes later.
    ann.Do(
        "limit 180\n wait text GlobalMessage/Text Nobody else came\n limit 60\n run 1\n shot /tmp/royale_nobody_came.png");
    EXPECT_FALSE(ann.Sees("PanelFinishBattleRoyale")) << "no place and no game over";
    ann.Do("wait scene GaragePlayer\n wait shown Main/Play\n shot /tmp/royale_nobody_came_garage.png");
    EXPECT_FALSE(ann.Sees("PanelFinishBattleRoyale"));
}

TEST_F(RoyaleJourney, TwoWhoStayOnBoardToTheEndAreDroppedApart)
{
    Player ann = Enter("ann");
    Player ben = Enter("ben");
    for (Player* player : {&ann, &ben})
        player->Do("wait shown BattleRoyaleUI/Jump");
    // Neither jumps: the transport drops both at the same moment at the end of the map.
    for (Player* player : {&ann, &ben})
        player->Do("limit 120\n wait hidden Ufo\n limit 60");
    ann.Do("run 3");
    const auto where = [&](const std::string& name) {
        std::istringstream pose(ann.Do("pose " + name));
        float x = 0, y = 0, z = 0;
        pose >> x >> y >> z;
        return Vec2{x, z};
    };
    EXPECT_GT(Distance(where("Player1"), where("Player2")), 4.f)
        << "side by side, with room between their fliers of 3.3 across";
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
    // The first circle is small, so that few land in it. The storm closes on it slowly from a circle wider than the
    // island, whose edge crosses the corners of the island's picture for a minute.
    Configure("TimeShowStorm", "5");
    Configure("ReducionData", R"([{"waitTime": 20, "reduceTime": 200, "radius": 0.04, "damage": 1}])");
    Player ann = Enter("ann");
    Player ben = Enter("ben");
    ann.Do("wait shown BattleRoyaleUI/Jump\n tap Space");
    ben.Do("wait shown BattleRoyaleUI/Jump\n tap Space\n wait shown Inventory");
    ann.Do("limit 150\n wait shown Inventory\n wait shown BattleRoyaleUI/Storm/Reduce\n limit 60\n run 1");
    // Who came down inside the little circle walks out of it.
    for (int walk = 0; walk < 4 && !ann.Sees("Minimap/Way"); ++walk)
        ann.Do("look 400 0\n tap W 10\n run 1");
    ann.Do("wait shown Minimap/Way\n run 20");
    EXPECT_TRUE(ann.Sees("Minimap/Circle")) << "the rings";

    for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}, {2560, 1080}}) {
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        ann.Do(fmt::format("size {} {}\n tap M\n run 1\n shot /tmp/royale_full_map_{}.png", width, height, shape));
        EXPECT_TRUE(ann.Sees("Minimap/Way")) << shape << ": the arrow stays on the full map";
        const std::string tree = ann.Do("tree Minimap 8");
        EXPECT_EQ(Area(tree, "Map <Panel>"), (Rect{0, 0, float(width), float(height)})) << shape << ": over the screen";
        EXPECT_FALSE(ann.Sees("Minimap/Side")) << shape << ": no empty frame in the corner";
        // The circle before the first overhangs the island's picture: the rings show only on the picture.
        const Rect picture = Area(tree, "Picture <TextureWidget>");
        EXPECT_EQ(Area(tree, "Rings <Panel>"), picture) << shape << ": " << tree;
        const std::vector<Rect> rings = Areas(tree, "Circle(Clone)");
        ASSERT_EQ(rings.size(), 2u) << shape << ": the closing circle and the next one: " << tree;
        EXPECT_GT(rings[0].width, rings[1].width) << shape << ": the storm closes on the next circle";
        EXPECT_GT(rings[1].width, 10) << shape << ": the next circle is seen";
        // The plan keeps a circle's middle half its radius inside the map's edge, so it may overhang by a quarter of
        // its width.
        const Rect& next = rings[1];
        const Rect core{next.x + next.width / 4, next.y + next.height / 4, next.width / 2, next.height / 2};
        EXPECT_TRUE(Inside(core, picture))
            << shape << ": the next circle lies on the island, but for what the plan lets "
            << "overhang: " << tree;
        EXPECT_TRUE(Inside(Area(tree, "Line <Sprite>"), picture)) << shape << ": the arrow runs on the picture";
        ann.Do("tap M\n run 0.5");
        EXPECT_TRUE(ann.Sees("Minimap/Side")) << shape << ": the corner map is back";
    }
    EXPECT_EQ(ann.Do("errors"), "");
}

} // namespace
