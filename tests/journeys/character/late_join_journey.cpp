/*
 * Plays one team battle with three clients and checks what the third, who joins last, shows of the
 * two already there. The server's defaults are changed between joins, so that Ann and Ben come in
 * dressed differently, and both have picked a weapon and moved before Cid arrives. Cid's view is
 * compared with each player's own; then Ben is killed and Cid's name tags are counted again.
 */
#include "journeys/character/pose.h"
#include "support/team_battle_journey.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// The last line counts even without a newline after it: "a\nb" gives 1 + 1 = 2, and empty text
// gives 0.
int Lines(const std::string& text) { return static_cast<int>(std::ranges::count(text, '\n')) + !text.empty(); }

using LateJoinJourney = TeamBattleJourney;

TEST_F(LateJoinJourney, TheLateComerSeesEveryonesPlaceWeaponArmourAndSuitAndOneTagEachAfterADeath)
{
    // Ann wears a breastplate, Ben the robot.
    server.Command(R"(set default Armors {"have":[{"Id":5,"Level":1,"Chance":0}]})");
    server.Command(R"(set default ArmorData {"used":[5]})");
    server.Command("data Weapon_1 Damage 50");
    Player ann = JoinTeamBattle("ann");
    server.Command("set default Armors null");
    server.Command("set default ArmorData null");
    server.Command(R"(set-record default SetSuites {"Suits":[0,1],"Current":1})");
    Player ben = JoinTeamBattle("ben");
    server.Command("set-record default SetSuites null");
    ann.Do("wait shown Player2\n tap Alpha3\n walk Respawn");
    ben.Do("wait shown Player1\n tap Alpha2\n run 1");

    Player cid = JoinTeamBattle("cid");
    // What each of them wears and holds reaches the late comer through the room, a moment after they show.
    cid.Do("wait shown Player1/Weapon_Point_Right/Weapon_1\n wait shown Player2/Weapon_Point_Right/Weapon_14");
    cid.Do("wait shown Player2/Suit/Robot\n wait shown Player1/ARMOR_BODY/Guardian_body");
    std::cout << cid.Do("tree Player1 3") << std::endl;
    std::cout << cid.Do("tree Player2 3") << std::endl;
    // Distance compares x and z only, so a difference in height does not fail this.
    for (const auto& [player, name] : {std::pair{&ann, "Player1"}, std::pair{&ben, "Player2"}}) {
        EXPECT_TRUE(Eventually([&] { return Distance(Pose(cid, name), Pose(*player, name)) < 0.3f; })) << name;
        EXPECT_LT(Distance(Pose(cid, name), Pose(*player, name)), 0.3f) << name;
    }
    EXPECT_TRUE(cid.Sees("Player1/Weapon_Point_Right/Weapon_1"));
    EXPECT_TRUE(cid.Sees("Player2/Weapon_Point_Right/Weapon_14"));
    EXPECT_TRUE(cid.Sees("Player2/Suit/Robot"));
    EXPECT_FALSE(cid.Sees("Player1/Suit/Robot"));
    EXPECT_TRUE(cid.Sees("Player1/ARMOR_BODY/Guardian_body"));
    EXPECT_TRUE(Eventually([&] { return Lines(cid.Do("find PanelNames/Name")) == 2; }));
    EXPECT_EQ(Lines(cid.Do("find PanelNames/Name")), 2);

    // Ben dies and is reborn; the others keep one tag for him.
    ben.Do("walk Player1 4");
    // Stops at the first look that finds Ben dead, and gives up after 40 bursts of half a second.
    for (int look = 0; look < 40 && !ben.Sees("Camera_Killer"); ++look)
        ann.Do("aim Player2 1\n press Mouse0\n run 0.5\n release Mouse0");
    ASSERT_TRUE(ben.Sees("Camera_Killer"));
    // The shield must be seen to come and go, so the tags are counted only after Ben is back in
    // play.
    ben.Do("wait hidden Camera_Killer\n wait shown Player2/PlayerShield\n wait hidden Player2/PlayerShield");
    cid.Do("run 1");
    EXPECT_EQ(Lines(cid.Do("find PanelNames/Name")), 2);
}

} // namespace
