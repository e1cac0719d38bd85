#include "../battle_royale/royale_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>

namespace {

/// Two players on the island, landed, with a first storm circle about as wide as the island and a small second one.
class RoyaleLookJourney : public Journey {
protected:
    RoyaleLookJourney()
    {
        server.Command("set default Level 5");
        for (const auto& [key, value] :
            {std::pair{"waitRoomsTimes", "0"}, {"TimeWaitPlayers", "12"}, {"TimeShowStorm", "3"}})
            server.Command(std::string("config ") + key + "Android " + value);
        server.Command(R"(config ReducionDataAndroid [{"waitTime": 90, "reduceTime": 4, "radius": 0.9, "damage": 1},)"
                       R"( {"waitTime": 60, "reduceTime": 8, "radius": 0.02, "damage": 1}])");
    }

    Player Enter(const std::string& profile, bool low = false)
    {
        Player player = LaunchIntoGarage(profile);
        if (low)
            player.Do(
                "run 1\n click Main/Settings\n click Quality/DropDown\n click Item0\n run 0.3\n tap Escape\n run 0.5");
        OpenRoyaleMenu(player);
        player.Do("click Panel_BattleRoyaleStart/Play\n wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock");
        return player;
    }

    /// How far the view reaches, from a line of "tree" such as "Camera_fps <Camera> far=400 bloom".
    static int Far(const std::string& line)
    {
        const std::size_t at = line.find("far=");
        return at == std::string::npos ? -1 : std::stoi(line.substr(at + 4));
    }

    /// The line of "tree" of a character's view; every camera of a client has its far distance.
    static std::string View(Player& player)
    {
        std::istringstream cameras(player.Do("find Camera_fps"));
        for (std::string path; std::getline(cameras, path);) {
            if (const std::string line = player.Do("tree " + path + " 0"); line.find("far=") != std::string::npos)
                return line;
        }
        return "";
    }

    static std::vector<float> Pose(Player& player, const std::string& path)
    {
        std::istringstream pose(player.Do("pose " + path));
        std::vector<float> numbers(6);
        for (float& number : numbers)
            pose >> number;
        return numbers;
    }
};

TEST_F(RoyaleLookJourney, TheFullMapShowsBothCirclesBothShareTheSkyGrassGrowsAheadAndLowQualityDrawsLess)
{
    // Ben has chosen the lowest quality.
    Player ann = Enter("ann");
    Player ben = Enter("ben", true);
    for (Player* player : {&ann, &ben})
        player->Do("limit 120\n wait shown BattleRoyaleUI/Jump\n tap Space");
    for (Player* player : {&ann, &ben})
        player->Do("wait shown Inventory\n limit 60");

    // The sun stands alike on both screens.
    // A light shines along its forward axis, which the pitch and yaw give; near a pitch of 90 the yaw and roll of
    // one turn can be written in many ways, so the angles themselves are not compared.
    const auto shining = [](const std::vector<float>& pose) {
        const float pitch = pose[3] * std::numbers::pi_v<float> / 180, yaw = pose[4] * std::numbers::pi_v<float> / 180;
        return std::array{std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
    };
    const auto annSun = shining(Pose(ann, "Sun")), benSun = shining(Pose(ben, "Sun"));
    const float cosine = annSun[0] * benSun[0] + annSun[1] * benSun[1] + annSun[2] * benSun[2];
    EXPECT_GT(cosine, std::cos(3 * std::numbers::pi_v<float> / 180)) << "the sun's way on the two screens";

    // Ben's picture has no shadows and no bloom, and ends nearer.
    const std::string annSunLine = ann.Do("tree Sun 0"), benSunLine = ben.Do("tree Sun 0");
    const std::string annView = View(ann), benView = View(ben);
    EXPECT_NE(annSunLine.find("shadows"), std::string::npos) << annSunLine;
    EXPECT_EQ(benSunLine.find("shadows"), std::string::npos) << benSunLine;
    EXPECT_EQ(benView.find("bloom"), std::string::npos) << benView;
    EXPECT_GT(Far(benView), 0) << benView;
    EXPECT_LT(Far(benView), Far(annView)) << annView << " / " << benView;
    ben.Do("shot /tmp/royale_low.png");
    ann.Do("shot /tmp/royale_usual.png");

    ann.Do("limit 120\n wait shown Minimap/Circle\n limit 60\n run 0.5");
    ann.Do("tap M\n run 0.5\n shot /tmp/royale_full_map.png");
    EXPECT_TRUE(ann.Sees("Minimap/Center/Map"));
    const std::string found = ann.Do("find Minimap/Circle");
    EXPECT_EQ(found.empty() ? 0 : std::ranges::count(found, '\n') + 1, 2) << "the circle of now and the next";
    ann.Do("tap M\n run 0.5");
    EXPECT_FALSE(ann.Sees("Minimap/Center/Map"));

    // Grass grows ahead of a runner.
    ann.Do("press W\n run 3\n release W");
    ann.Do("shot /tmp/royale_grass.png");
    EXPECT_TRUE(ann.Sees("Tuft1"));
}

} // namespace
