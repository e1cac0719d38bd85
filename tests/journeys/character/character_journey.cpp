#include "support/team_battle_journey.h"

#include <cmath>
#include <sstream>

namespace {

using CharacterJourney = TeamBattleJourney;

TEST_F(CharacterJourney, TwoPlayersSeeEachOtherAndOneFallsAndIsReborn)
{
    server.Command("set default Emotions [1,2]");
    Player ann = JoinTeamBattle("ann");
    ann.Do("run 0.5\n tap Alpha3");
    Player ben = JoinTeamBattle("ben");
    ben.Do("wait shown Player1/Weapon_Point_Right/Weapon_1");

    ben.Do("tap J\n run 0.3\n click Emotion2");
    ann.Do(
        "wait shown Player2/Emotion2\n wait hidden Player2/Emotion2\n wait shown Player2/Weapon_Point_Right/Weapon_23");

    KillInTheOpen(ann, ben);
    ben.Do("wait hidden Camera_Killer\n wait shown PlayerPanel");
    ann.Do("wait shown Player2/PlayerShield");
}

/// The turn about the sideways axis, from -180 to 180, out of "pose": a position and then angles.
float Pitch(Player& player, const std::string& path)
{
    std::istringstream pose(player.Do("pose " + path));
    float x, y, z, pitch;
    pose >> x >> y >> z >> pitch;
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
    ann.Do("look 0 40000\n run 0.3");
    EXPECT_NEAR(Pitch(ann, "Camera_fps"), -up, 0.5f);
}

} // namespace
