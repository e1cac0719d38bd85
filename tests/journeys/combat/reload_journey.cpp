#include "support/eventually.h"
#include "support/team_battle_journey.h"

#include <gmock/gmock.h>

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
    EXPECT_THAT(ann.Do("heard 10"), testing::HasSubstr("reload"));

    // And he is done after the clip's length.
    EXPECT_TRUE(Eventually([&] {
        seen = BensArms(ann);
        return seen.find("Reload_") == std::string::npos && seen.find("clip=reload") == std::string::npos;
    })) << seen;
}

} // namespace
