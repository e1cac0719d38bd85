#include "platform/scene/time.h"
#include "support/team_battle_journey.h"

#include <cmath>
#include <sstream>

namespace {

/// One player in the warm-up of a team battle in the Laboratory, which has a door, fans and teleports.
class MapObjectsJourney : public TeamBattleJourney {
protected:
    MapObjectsJourney()
    {
        server.Command("data Fort Modes 5");
        server.Command("data Laboratory Modes 4");
    }

    struct Place {
        float x, y, z;
    };

    static Place Where(Player& player, const std::string& path)
    {
        Place place{};
        std::istringstream(player.Do("pose " + path)) >> place.x >> place.y >> place.z;
        return place;
    }
};

TEST_F(MapObjectsJourney, ADoorOpensAFanHoldsThePlayerUpAndATeleportMovesHer)
{
    Player ann = JoinTeamBattle("ann");
    ann.Do("wait scene Laboratory\n run 1\n tap Alpha2\n limit 60");

    // The door parts as she comes near.
    const Place closed = Where(ann, "EastDoor/Leaf");
    ann.Do("walk EastDoor 2.5\n run 1.5");
    const Place open = Where(ann, "EastDoor/Leaf");
    EXPECT_GT(std::abs(open.x - closed.x) + std::abs(open.z - closed.z), 0.5f);

    // Over the fan she floats between 7 and 15 above it. The fan turns her only once it finds her past a bound, and
    // she moves a whole frame at a time, so she may pass it by one frame at her speed there, at most 1 a second; at the
    // top gravity (20) must then also stop that rise of 1 a second.
    constexpr float lastFrame = Time::maxDelta * 1, stopping = 1.f / (2 * 20);
    ann.Do("walk RedFan 0.4\n run 3");
    for (int look = 0; look < 6; ++look) {
        const float height = Where(ann, "Player1").y - Where(ann, "RedFan").y;
        EXPECT_GE(height, 7 - lastFrame);
        EXPECT_LE(height, 15 + lastFrame + stopping);
        ann.Do("run 0.5");
    }
    ann.Do("shot /tmp/map_objects_fan.png");

    // The teleport beside the red hangar leads to the roof of a wing.
    const Place exit = Where(ann, "RedTeleport/Exit");
    const auto away = [&] {
        const Place at = Where(ann, "Player1");
        return std::hypot(at.x - exit.x, at.z - exit.z);
    };
    ann.Do("walk RedTeleport 1.5\n aim RedTeleport\n press W");
    for (int step = 0; step < 40 && away() > 2; ++step)
        ann.Do("run 0.1");
    ann.Do("release W\n run 0.5");
    const Place arrived = Where(ann, "Player1");
    EXPECT_NEAR(arrived.x, exit.x, 1.5);
    EXPECT_NEAR(arrived.z, exit.z, 1.5);
    EXPECT_NEAR(arrived.y, exit.y, 1);
}

TEST_F(MapObjectsJourney, APlatformCarriesThePlayerAcrossTheHall)
{
    Player ann = JoinTeamBattle("ann");
    ann.Do("wait scene Laboratory\n run 1\n tap Alpha2\n limit 90");

    // She waits on the south gallery until the platform, going to and fro between the galleries, comes to rest beside
    // her, and steps onto it.
    ann.Do("go 0 5 -14.5 0.6");
    for (int step = 0; step < 200 && Where(ann, "Platform").z > -11.3f; ++step)
        ann.Do("run 0.1");
    const auto onBoard = [&] {
        const Place at = Where(ann, "Player1"), platform = Where(ann, "Platform");
        return std::abs(at.x - platform.x) < 1.2f && std::abs(at.z - platform.z) < 0.8f && at.y > platform.y - 0.3f;
    };
    ann.Do("aim Platform\n press W");
    for (int step = 0; step < 40 && !onBoard(); ++step)
        ann.Do("run 0.05");
    ann.Do("release W\n run 0.2");
    ASSERT_TRUE(onBoard());

    // It takes her to the north gallery, 23 away, and she stays on it all the way.
    for (int step = 0; step < 200 && Where(ann, "Platform").z < 11; ++step) {
        ann.Do("run 0.1");
        ASSERT_TRUE(onBoard()) << step;
    }
    EXPECT_GT(Where(ann, "Player1").z, 10);
    EXPECT_NEAR(Where(ann, "Player1").y, 5, 0.3);
    ann.Do("shot /tmp/map_objects_platform.png");
}

} // namespace
