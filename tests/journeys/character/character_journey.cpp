/*
 * Checks what one player's game shows of another player, and how far a player's own view can tilt.
 * The first two tests put two running games into one team battle, act in one and read the result
 * in the other, so the waits between them matter. The last needs a single player in a death match.
 * Pitch turns a pose into a signed angle for both the head and the camera.
 */
#include "support/team_battle_journey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace {

using CharacterJourney = TeamBattleJourney;

float Pitch(Player& player, const std::string& path);

TEST_F(CharacterJourney, TwoPlayersSeeEachOtherAndOneFallsAndIsReborn)
{
    server.Command("set default Emotions [1,2]");
    Player ann = JoinTeamBattle("ann");
    ann.Do("run 0.5\n tap Alpha3");
    Player ben = JoinTeamBattle("ben");
    // Ann drew this weapon before Ben joined, so he must be told of it on arrival.
    ben.Do("wait shown Player1/Weapon_Point_Right/Weapon_1");

    ben.Do("tap J\n run 0.3\n click Emotion2");
    ann.Do(
        "wait shown Player2/Emotion2\n wait hidden Player2/Emotion2\n wait shown Player2/Weapon_Point_Right/Weapon_23");

    KillInTheOpen(ann, ben);
    ben.Do("wait hidden Camera_Killer\n wait shown PlayerPanel");
    ann.Do("wait shown Player2/PlayerShield");
}

TEST_F(CharacterJourney, AnotherPlayerWalksSmoothlyAndTurnsHisHeadWhereHeLooks)
{
    Player ann = JoinTeamBattle("ann");
    Player ben = JoinTeamBattle("ben");
    ann.Do("wait shown Player2\n run 1");
    ben.Do("wait shown Player1\n run 1");

    // Twenty looks a second at Ben while he walks for two seconds.
    std::string looks;
    for (int look = 0; look < 40; ++look)
        looks += "pose Player2\n run 0.05\n";
    // W stays down while Ann's batch of looks runs, and is released once her answer is back.
    ben.Do("aim Player1 1\n press W");
    std::istringstream poses(ann.Do(looks));
    ben.Do("release W");
    std::vector<std::array<float, 3>> places;
    for (std::string line; std::getline(poses, line);) {
        std::istringstream pose(line);
        std::array<float, 3>& place = places.emplace_back();
        pose >> place[0] >> place[1] >> place[2];
    }
    ASSERT_EQ(places.size(), 40u);
    int still = 0;
    float longest = 0, walked = 0;
    for (std::size_t i = 1; i < places.size(); ++i) {
        // Height is left out, so a slope does not count as walking.
        const float step = std::hypot(places[i][0] - places[i - 1][0], places[i][2] - places[i - 1][2]);
        still += step < 0.01f;
        longest = std::max(longest, step);
        walked += step;
    }
    EXPECT_GT(walked, 2) << "he walked";
    EXPECT_LT(longest, 0.6f) << "without a jump";
    // Of the 39 steps between looks, fewer than 12 may be nearly still.
    EXPECT_LT(still, 12) << "and without standing still between updates";

    const float level = Pitch(ann, "Player2/Head_Rotate");
    ben.Do("look 0 -600\n run 0.5");
    ann.Do("run 0.5");
    EXPECT_GT(std::abs(Pitch(ann, "Player2/Head_Rotate") - level), 10) << "he looks up";
}

/// The turn about the sideways axis, from -180 to 180, out of "pose": a position and then angles.
float Pitch(Player& player, const std::string& path)
{
    std::istringstream pose(player.Do("pose " + path));
    float x, y, z, pitch;
    pose >> x >> y >> z >> pitch;
    // An angle of 350 becomes -10, so looking up and looking down differ in sign.
    return pitch > 180 ? pitch - 360 : pitch;
}

using ViewJourney = Journey;

TEST_F(ViewJourney, TheViewStopsEightyDegreesUpAndDown)
{
    Player ann = LaunchIntoGarage();
    ann.Do("click Main/Play\n click BotDeathmatch\n wait shown StartMessage\n run 1");
    ann.Do("look 0 -20000\n run 0.3");
    EXPECT_NEAR(std::abs(Pitch(ann, "Camera_fps")), 80, 0.5f);
    const float up = Pitch(ann, "Camera_fps");
    // Twice the first movement, so that it crosses the whole range and meets the opposite stop.
    ann.Do("look 0 40000\n run 0.3");
    EXPECT_NEAR(Pitch(ann, "Camera_fps"), -up, 0.5f);
}

} // namespace
