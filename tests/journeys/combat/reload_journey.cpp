#include "journeys/character/pose.h"
#include "platform/base/text.h"
#include "support/eventually.h"
#include "support/team_battle_journey.h"

#include <gmock/gmock.h>

#include <cstdio>

namespace {

using ReloadJourney = TeamBattleJourney;

/// Ben's body and his gun as Ann's game shows them: the body's animation states, layer by layer, then the gun's clip.
std::string BensArms(Player& ann)
{
    return ann.Do("tree Player2/Default 0") + "\n" + ann.Do("tree Player2/Weapon_Point_Right 2");
}

TEST_F(ReloadJourney, AnotherPlayerSeesAndHearsMyReload)
{
    Player ann = JoinWithoutAutoFire("ann");
    Player ben = JoinWithoutAutoFire("ben");
    ann.Do("wait shown Player2/Weapon_Point_Right/Weapon_23\n run 1");

    // Shots alone are no reload.
    ben.Do("tap Mouse0 0.3\n run 0.5");
    EXPECT_THAT(BensArms(ann), testing::Not(testing::HasSubstr("Reload_")));
    EXPECT_THAT(BensArms(ann), testing::Not(testing::HasSubstr("clip=reload")));

    ben.Do("tap R 0.1");
    std::string seen;
    EXPECT_TRUE(Eventually([&] {
        seen = BensArms(ann);
        return seen.find("Reload_") != std::string::npos && seen.find("clip=reload") != std::string::npos;
    })) << seen;
    // Its sound starts where he stands.
    const std::vector<float> bensPlace = Pose(ann, "Player2");
    int heard = 0;
    for (const std::string& sound : SplitNonEmpty(ann.Do("heard 10"), '\n')) {
        std::vector<float> at(3);
        if (sound.starts_with("reload ")
            && std::sscanf(sound.c_str(), "%*s gain=%*f at=%f,%f,%f", &at[0], &at[1], &at[2]) == 3)
            heard += Distance(at, bensPlace) < 1;
    }
    EXPECT_EQ(heard, 1) << ann.Do("heard 10");

    // And he is done after the clip's length.
    EXPECT_TRUE(Eventually([&] {
        seen = BensArms(ann);
        return seen.find("Reload_") == std::string::npos && seen.find("clip=reload") == std::string::npos;
    })) << seen;
}

} // namespace
