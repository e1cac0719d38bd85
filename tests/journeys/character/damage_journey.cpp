#include "journeys/character/pose.h"
#include "support/team_battle_journey.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

/// Two players meet in a team battle of their own, which counts from the start.
class DamageJourney : public TeamBattleJourney {
protected:
    DamageJourney()
    {
        server.Command("config ConnectSecondsAndroid 0");
        server.Command("data Vip0 RoomCreator 1");
    }

    /// Starts the game with auto-fire off, so that a blow is struck only at a press.
    Player Start(const std::string& profile)
    {
        Player player = LaunchIntoGarage(profile);
        player.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n run 0.2");
        EXPECT_FALSE(player.Sees("AutoFire/Switch/On"));
        player.Do("tap Escape\n run 0.5");
        return player;
    }
};

/// A column of the pause panel's player list, in which each team has one player: the two numbers, ascending.
std::string Column(Player& player, const std::string& name)
{
    std::vector<std::string> numbers;
    for (const char* team : {"Blue", "Red"})
        numbers.push_back(player.Do(fmt::format("text Panel_Pause/{}/PauseRow/{}", team, name)));
    std::ranges::sort(numbers);
    return numbers[0] + " " + numbers[1];
}

/// The player's own number in a column of the pause panel's player list.
std::string MyCell(Player& player, const std::string& name)
{
    const std::string team = player.Sees("Panel_Pause/Blue/PauseRow/Me") ? "Blue" : "Red";
    return player.Do(fmt::format("text Panel_Pause/{}/PauseRow/{}", team, name));
}

TEST_F(DamageJourney, ArmourTakesTheFirstBlowAHeadShotKillsAndTheKillerIsWatched)
{
    // Each has 50 health and a breastplate of 20 armour points, and the knife takes 30 a blow.
    server.Command("config StartXPAndroid 50");
    server.Command("data Body_Guardian AP 20");
    server.Command("data Body_Guardian Bonus HP_0");
    server.Command(R"(set default Armors {"have":[{"Id":5,"Level":1,"Chance":0}]})");
    server.Command(R"(set default ArmorData {"used":[5]})");
    server.Command("data Weapon_14 Damage 30");
    Player ann = Start("ann"), ben = Start("ben");
    MeetInARoomForTwo(ann, ben);
    ann.Do("wait shown PlayerPanel");
    ben.Do("wait shown PlayerPanel");
    EXPECT_EQ(ann.Do("text HPBarBack/Amount"), "50");
    EXPECT_TRUE(ann.Sees("HPBarBack/Armor"));
    ben.Do("wait shown Player1\n tap Alpha2");
    ann.Do("wait shown Player2\n tap Alpha2\n walk Respawn");
    ben.Do("walk Player1 1.4");
    ann.Do("aim Player2 1.2");
    ben.Do("aim Player1/Body_Rotate\n tap Mouse0");
    // The mark points down the screen at rest, so up is the shooter ahead.
    const std::vector<float> mark = Pose(ann, "HitDirection", "wait shown HitDirection/Mark\n");
    EXPECT_NEAR(mark[5], 180, 20);
    ann.Do("run 1");
    ASSERT_EQ(ann.Do("text HPBarBack/Amount"), "40");
    EXPECT_FALSE(ann.Sees("HPBarBack/Armor"));

    // A blow to the head takes more than the 40 left.
    const float standing = Pose(ben, "Player1/Head_Rotate")[1];
    ben.Do("aim Player1/Head_Rotate 0.3\n tap Mouse0");
    ann.Do("wait shown Camera_Killer");
    const std::vector<float> body = Pose(ann, "Player1");
    ben.Do("wait shown AngelCat\n run 1.5");
    EXPECT_LT(Pose(ben, "Player1/Head_Rotate")[1], standing - 0.5f);

    // The view stays with the body for three seconds, then goes over to the killer.
    EXPECT_LT(Distance(Pose(ann, "Camera_Killer"), body), 1.5f);
    ann.Do("run 3.5");
    const std::vector<float> killer = Pose(ann, "Player2");
    EXPECT_LT(Distance(Pose(ann, "Camera_Killer"), killer), 1.5f);
    // Looking up swings the camera down behind him until the ground presses it into his reach: then he is not drawn,
    // for the view would be of his model's inside.
    const auto closeness = [&](const std::string& look) {
        ann.Do(look + "\n run 0.3");
        const std::vector<float> eye = Pose(ann, "Camera_Killer/Camera"), at = Pose(ann, "Player2");
        const bool drawn = ann.Do("tree Player2/Suit 1").find("<Model off>") == std::string::npos;
        return std::pair(std::hypot(eye[0] - at[0], eye[1] - at[1] - 1, eye[2] - at[2]), drawn);
    };
    const auto [pressed, drawnPressed] = closeness("look 0 600");
    EXPECT_LT(pressed, 1.f);
    EXPECT_FALSE(drawnPressed) << "the camera is " << pressed << " from his chest";
    const auto [free, drawnFree] = closeness("look 0 -600");
    EXPECT_GT(free, 1.f);
    EXPECT_TRUE(drawnFree);
    ann.Do("click NextPlayer\n run 0.5");
    EXPECT_LT(Distance(Pose(ann, "Camera_Killer"), killer), 1.5f);

    // Reborn, the shield holds for five seconds in a team battle.
    ann.Do("limit 30\n wait hidden Camera_Killer\n wait shown Player1/PlayerShield");
    const auto raised = std::chrono::steady_clock::now();
    ann.Do("wait hidden Player1/PlayerShield");
    const float held = std::chrono::duration<float>(std::chrono::steady_clock::now() - raised).count();
    EXPECT_GT(held, 4.3f);
    EXPECT_LT(held, 6.5f);

    // One kill, counted once and for the killer only, on either screen.
    for (Player* player : {&ann, &ben}) {
        player->Do("tap Escape\n wait shown Panel_Pause\n run 0.5");
        EXPECT_EQ(Column(*player, "Kills"), "0 1");
        EXPECT_EQ(Column(*player, "Deaths"), "0 1");
    }
    EXPECT_EQ(MyCell(ben, "Kills"), "1");
}

/// The game's own clock, in seconds.
double GameTime(Player& player)
{
    double now = 0;
    EXPECT_EQ(std::sscanf(player.Do("clock").c_str(), "%lf", &now), 1);
    return now;
}

/// How fast the player walks forwards, in metres a second of game time, from his spawn point and back again. The game
/// runs at wall speed online, and a loaded machine gives it fewer and longer frames, after which game time falls
/// behind: so the walk is timed by the game's clock, and read once he has come to rest.
float Forwards(Player& player)
{
    const std::vector<float> from = Pose(player, "Player1");
    const double start = GameTime(player);
    player.Do("press W\n run 0.5\n release W");
    const double walked = GameTime(player) - start;
    player.Do("run 0.1");
    const float speed = Distance(Pose(player, "Player1"), from) / static_cast<float>(walked);
    player.Do("walk Respawn\n aim Player2 1.2");
    return speed;
}

TEST_F(DamageJourney, PoisonSlowsAndTicksIsNotRenewedBySecondShotAndItsTickKills)
{
    // 100 health, a poison pistol of 5 a shot, and poison of 20 a second for three seconds.
    server.Command(R"(set default WeaponData {"lastSlot":0,"lastBuy":99,"lastBuySlot":0,"currentWeapons":[4,14,1]})");
    for (const char* field : {"Damage 5", "Spread 0", "SpreadInScope 0"})
        server.Command(std::string("data Weapon_4 ") + field);
    server.Command("data ItemPerk_2 ExtraValue 20");
    Player ann = Start("ann"), ben = Start("ben");
    MeetInARoomForTwo(ann, ben);
    ann.Do("wait shown PlayerPanel");
    ben.Do("wait shown PlayerPanel");
    ann.Do("wait text HPBarBack/Amount 100\n walk Respawn");
    ben.Do("wait shown Player1\n walk Player1 12");
    ann.Do("aim Player2 1.2");
    const float healthy = Forwards(ann);

    ben.Do("aim Player1/Body_Rotate\n tap Mouse0\n wait shown Player1/Poison");
    ann.Do("wait text HPBarBack/Amount 95");
    EXPECT_LT(Forwards(ann), healthy * 0.85f);
    ann.Do("wait text HPBarBack/Amount 75");
    ben.Do("aim Player1/Body_Rotate\n tap Mouse0");
    // The second shot hurts but leaves the poison as it was: two more ticks, not three.
    ben.Do("wait hidden Player1/Poison");
    ann.Do("run 2");
    EXPECT_EQ(ann.Do("text HPBarBack/Amount"), "30");
    EXPECT_NEAR(Forwards(ann), healthy, healthy * 0.1f);

    // From 25 the second tick kills, and the shooter has the kill.
    ben.Do("aim Player1/Body_Rotate\n tap Mouse0");
    ann.Do("wait text HPBarBack/Amount 25\n wait shown Camera_Killer\n tap Escape\n wait shown Panel_Pause\n run 0.5");
    EXPECT_EQ(Column(ann, "Kills"), "0 1");
    EXPECT_EQ(MyCell(ann, "Kills"), "0");
}

TEST_F(DamageJourney, ARocketBlowsThePlayerToPiecesOnEveryScreen)
{
    server.Command(
        R"(set default WeaponData {"lastSlot":0,"lastBuy":99,"lastBuySlot":0,"currentWeapons":[23,14,1,44,18]})");
    server.Command("data Weapon_18 Damage 500");
    Player ann = Start("ann"), ben = Start("ben");
    MeetInARoomForTwo(ann, ben);
    ann.Do("wait shown PlayerPanel");
    ben.Do("wait shown PlayerPanel");
    ann.Do("wait shown Player2\n walk Respawn");
    ben.Do("wait shown Player1\n walk Player1 8\n tap Alpha5\n wait shown Weapon_Point_Right/Weapon_18\n run 0.5");
    ben.Do("aim Player1/Body_Rotate\n tap Mouse0");
    for (Player* player : {&ann, &ben})
        player->Do("wait shown ExplosionDead\n wait shown AngelCat");
    // No body is left to fall.
    EXPECT_FALSE(ben.Sees("Player1/Suit/Default"));
    ann.Do("wait shown Camera_Killer");
}

using FriendlyFireJourney = TeamBattleJourney;

TEST_F(FriendlyFireJourney, ATeamMatesShotsDoNothingWhileTheSameShotsHurtAnEnemy)
{
    for (const char* field : {"Damage 10", "Spread 0", "SpreadInScope 0"})
        server.Command(std::string("data Weapon_1 ") + field);
    // Teams are filled by turns: Ann and Cid play against Ben, who waits at the barrier of their camp.
    Player ann = JoinWithoutAutoFire("ann");
    Player ben = JoinWithoutAutoFire("ben");
    ben.Do("wait shown Player1\n walk Player1 10");
    Player cid = JoinWithoutAutoFire("cid");
    cid.Do("wait shown Player1\n wait shown Player2\n walk Player1 3\n wait text AmmoLabel 10/");
    for (int shot = 0; shot < 3; ++shot)
        cid.Do("aim Player1/Body_Rotate\n tap Mouse0\n run 0.5");
    cid.Do("wait text AmmoLabel 7/");
    ann.Do("run 1");
    EXPECT_EQ(ann.Do("text HPBarBack/Amount"), "100");
    EXPECT_FALSE(ann.Sees("HitDirection/Mark"));

    cid.Do("walk Player2 4\n aim Player2/Body_Rotate\n tap Mouse0\n shot /tmp/enemy_shot.png");
    for (int wait = 0; wait < 100 && ben.Do("text HPBarBack/Amount") == "100"; ++wait)
        ben.Do("run 0.1");
    EXPECT_LT(std::stoi(ben.Do("text HPBarBack/Amount")), 100);
}

/// Game seconds, at the wall speed of a room, until the label says the text.
float SecondsUntil(Player& player, const std::string& label, const std::string& text)
{
    const auto start = std::chrono::steady_clock::now();
    player.Do("wait text " + label + " " + text);
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

using HazardJourney = TeamBattleJourney;

TEST_F(HazardJourney, AnOwnGrenadeSparesAndAcidHurtsOnTheWayInAndThenEveryHalfSecond)
{
    server.Command("data Fort Modes 5");
    server.Command("data Laboratory Modes 4,6,-2,-3");
    server.Command(R"(set default Consumables [{"Id":1,"Amount":3,"Level":0,"Chance":0}])");
    server.Command(R"(set default ConsumableData {"used":[1]})");
    Player ann = JoinTeamBattle("ann");
    ann.Do("wait scene Laboratory\n wait text HPBarBack/Amount 100\n walk Acid");
    ann.Do("look 0 -300\n press G\n wait shown Weapon_Point_Right/Weapon_260\n run 0.5\n release G");
    ann.Do("wait shown ExplosionGrenade\n run 0.5");
    EXPECT_EQ(ann.Do("text HPBarBack/Amount"), "100");

    // The walk ended on the bridge over the acid; a step aside and one forwards go down into it.
    ann.Do("press D\n run 0.8\n release D\n press W\n run 0.8\n release W");
    ann.Do("wait text HPBarBack/Amount 88");
    EXPECT_LT(SecondsUntil(ann, "HPBarBack/Amount", "76"), 0.8f);
    EXPECT_NEAR(SecondsUntil(ann, "HPBarBack/Amount", "64"), 0.5f, 0.2f);
    EXPECT_NEAR(SecondsUntil(ann, "HPBarBack/Amount", "52"), 0.5f, 0.2f);
}

} // namespace
