#include "support/team_battle_journey.h"

#include <chrono>
#include <cmath>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Ann and Cat against Ben in a team battle, each without the aiming aids, so that every shot is the player's own.
class ProjectileJourney : public TeamBattleJourney {
protected:
    ProjectileJourney()
    {
        server.Command(
            R"(set default WeaponData {"lastSlot":0,"lastBuy":99,"lastBuySlot":0,"currentWeapons":[23,14,1,41,22]})");
        server.Command("data Weapon_23 Damage 10");
        server.Command("data Weapon_23 Spread 0");
    }

    static int Health(Player& player) { return std::stoi(player.Do("text HPBarBack/Amount")); }

    /// Between two objects on the player's screen.
    static float Distance(Player& player, const std::string& from, const std::string& to)
    {
        std::istringstream a(player.Do("pose " + from)), b(player.Do("pose " + to));
        float ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
        a >> ax >> ay >> az;
        b >> bx >> by >> bz;
        return std::hypot(ax - bx, ay - by, az - bz);
    }

    /// Shoots the pistol at someone until his health is below the given figure.
    /// `lastShot`, if given, gets the moment just before the shot that hurt enough.
    static void Hurt(Player& shooter, const std::string& target, Player& victim, int below,
        std::chrono::steady_clock::time_point* lastShot = nullptr)
    {
        for (int shot = 0; shot < 40 && Health(victim) >= below; ++shot) {
            if (lastShot)
                *lastShot = std::chrono::steady_clock::now();
            shooter.Do("aim " + target + " 0.9\n tap Mouse0 0.05\n run 0.4");
        }
        ASSERT_LT(Health(victim), below);
    }
};

TEST_F(ProjectileJourney, AHealingSphereHealsMyTeamOnly)
{
    server.Command("data Weapon_22 Damage 4");
    server.Command("data Weapon_22 RapidDamage 0.5");
    Player ann = JoinWithoutAutoFire("ann"), ben = JoinWithoutAutoFire("ben"), cat = JoinWithoutAutoFire("cat");
    ann.Do("wait shown Player3\n wait shown Player2\n run 1\n walk Respawn");
    cat.Do("walk Player1 2");
    ben.Do("walk Player1 3");
    Hurt(ben, "Player3", cat, 80);
    Hurt(ann, "Player2", ben, 80);
    const int benBefore = Health(ben);

    ann.Do("tap Alpha5\n run 0.8\n look 0 -900\n tap Mouse0 0.05");
    cat.Do("limit 20\n wait text HPBarBack/Amount 100\n limit 60");
    ann.Do("shot /tmp/healing_sphere.png");
    EXPECT_EQ(Health(ben), benBefore) << "an enemy is not healed";
}

TEST_F(ProjectileJourney, AMineIgnoresAFriendAndGoesOffOnceForAnEnemyOrAShot)
{
    server.Command("set default Level 7");
    server.Command(R"(set default Consumables [{"Id":7,"Amount":3,"Level":0,"Chance":0}])");
    server.Command(R"(set default ConsumableData {"used":[7]})");
    server.Command("data Weapon_263 Damage 30");
    Player ann = JoinWithoutAutoFire("ann"), ben = JoinWithoutAutoFire("ben"), cat = JoinWithoutAutoFire("cat");
    ann.Do("wait shown Player3\n wait shown Player2\n run 1\n walk Respawn");
    // At the thrower's feet.
    const auto throwMine = [&] {
        ann.Do("look 0 -900\n press G\n wait shown Weapon_Point_Right/Weapon_263\n run 0.5\n release G");
        for (Player* player : {&ann, &ben, &cat})
            player->Do("wait shown Mine");
        ann.Do("run 2");
    };
    cat.Do("walk Player1 2");
    throwMine();

    // A team mate walks onto it: nothing happens.
    cat.Do("walk Mine 0.4\n run 3");
    EXPECT_EQ(Health(cat), 100);
    for (Player* player : {&ann, &ben, &cat})
        EXPECT_TRUE(player->Sees("Mine"));

    // The enemy comes near: it goes off once, and everybody stays in sight of everybody.
    ben.Do("walk Mine 1");
    for (Player* player : {&ann, &ben, &cat})
        player->Do("limit 10\n wait hidden Mine");
    ben.Do("run 2");
    EXPECT_EQ(Health(ben), 70);
    EXPECT_EQ(Health(cat), 100);
    ben.Do("run 3");
    EXPECT_TRUE(ben.Sees("Player1")) << "the thrower is still there for the enemy";
    EXPECT_TRUE(ben.Sees("Player3"));

    // A second one, shot by the enemy from out of its reach.
    ben.Do("press S\n run 2.5\n release S");
    ASSERT_GT(Distance(ben, "Player2", "Player1"), 6);
    throwMine();
    ben.Do("aim Mine 0.1\n run 0.3");
    ben.Do("tap Mouse0 0.05");
    for (Player* player : {&ann, &ben, &cat})
        player->Do("limit 10\n wait hidden Mine");
    ben.Do("run 2");
    EXPECT_EQ(Health(ben), 70) << "out of its blast";
    EXPECT_TRUE(ben.Sees("Player1"));
}

/// Where on Ben's character something of the given name is stuck, on the player's screen; empty when nowhere.
std::string StuckOnBen(Player& player, const std::string& name)
{
    std::istringstream found(player.Do("find " + name));
    for (std::string path; std::getline(found, path);) {
        if (path.starts_with("/Player2/") && path.ends_with("/" + name))
            return path;
    }
    return "";
}

/// As `StuckOnBen`, once it is there or after three seconds.
std::string WaitUntilStuckOnBen(Player& player, const std::string& name)
{
    std::string path = StuckOnBen(player, name);
    for (int tenth = 0; tenth < 30 && path.empty(); ++tenth) {
        player.Do("run 0.1");
        path = StuckOnBen(player, name);
    }
    return path;
}

TEST_F(ProjectileJourney, ALeechDrainsHimEachSecondAndAStickyGrenadeStaysInItsLimbAsHeRuns)
{
    server.Command(R"(set default WeaponData {"lastSlot":0,"lastBuy":99,"lastBuySlot":0,"currentWeapons":[23,14,15]})");
    server.Command(R"(set default Consumables [{"Id":6,"Amount":3,"Level":0,"Chance":0}])");
    server.Command(R"(set default ConsumableData {"used":[6]})");
    server.Command("data Weapon_264 LifeTime 5");
    // Without its perk's surprise hit.
    for (const char* field : {"Damage 40", "Spread 0", "Perk 0"})
        server.Command(std::string("data Weapon_15 ") + field);
    Player ann = JoinWithoutAutoFire("ann"), ben = JoinWithoutAutoFire("ben");
    ann.Do("wait shown Player2\n run 1\n walk Respawn");
    ben.Do("tap Alpha2\n walk Player1 5");

    // A leech: its bite, and then 40 / 20 each second while it holds on.
    const int bitten = Health(ben);
    ann.Do("tap Alpha4\n run 0.8\n aim Player2 0.9\n tap Mouse0 0.05");
    const std::string sucker = WaitUntilStuckOnBen(ann, "Sucker");
    EXPECT_FALSE(sucker.empty());
    EXPECT_EQ(WaitUntilStuckOnBen(ben, "Sucker"), sucker);
    for (int tenth = 0; tenth < 50 && Health(ben) >= bitten; ++tenth)
        ben.Do("run 0.1");
    std::vector<std::chrono::steady_clock::time_point> drains;
    for (int health = Health(ben), tenth = 0; tenth < 100; ++tenth) {
        ben.Do("run 0.1");
        if (const int now = Health(ben); now != health) {
            EXPECT_EQ(health - now, 2);
            drains.push_back(std::chrono::steady_clock::now());
            health = now;
        }
    }
    ASSERT_GE(drains.size(), 4u);
    const double each = std::chrono::duration<double>(drains.back() - drains.front()).count() / (drains.size() - 1);
    EXPECT_GT(each, 0.7);
    EXPECT_LT(each, 1.6);

    // A sticky grenade, last: it may be the end of him.
    ann.Do("tap Alpha1\n run 0.5");
    ann.Do("aim Player2 0.9\n press G\n wait shown Weapon_Point_Right/Weapon_264\n run 0.3\n release G");
    const std::string limb = WaitUntilStuckOnBen(ann, "Look");
    ASSERT_FALSE(limb.empty()) << "the sticky grenade is on Ben";
    EXPECT_EQ(WaitUntilStuckOnBen(ben, "Look"), limb);
    const float before = Distance(ann, "Player2", "Player1");
    ben.Do("press W\n run 1\n release W");
    EXPECT_GT(std::abs(Distance(ann, "Player2", "Player1") - before), 1) << "Ben ran";
    EXPECT_EQ(StuckOnBen(ann, "Look"), limb);
    EXPECT_EQ(StuckOnBen(ben, "Look"), limb);
    ann.Do("wait hidden " + limb);
}

/// Ann wears the given pieces of the healer's armour; Ben hurts her once, and then she heals by herself.
class RegenerationJourney : public ProjectileJourney,
                            public testing::WithParamInterface<std::pair<std::size_t, int>> {};

TEST_P(RegenerationJourney, TheHealersArmourHealsEverySecondAfterAPause)
{
    const auto [pieces, perSecond] = GetParam();
    server.Command("set default Coins 5000");
    Player ann = LaunchIntoGarage("ann");
    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Armor\n run 0.1");
    const char* const set[] = {"Body_Doctor", "Head_Doctor", "Legs_Doctor", "Arms_Doctor"};
    for (const char* piece : std::span(set).first(pieces))
        ann.Do("click Pages/Page" + std::string(piece).substr(0, 4) + "\n run 0.2\n click Goods/" + piece
            + "\n run 0.1\n click Details/Buy\n run 0.6");
    ann.Do("tap Escape\n wait hidden ShopPlayer");
    SwitchOffAimingAids(ann);
    Search(ann);
    Player ben = JoinWithoutAutoFire("ben");
    ann.Do("wait shown Player2\n run 1\n walk Respawn");
    ben.Do("walk Player1 5");
    // The pause is timed from before the shot that hurt, so that however slowly the shooter's game answers, what is
    // measured is never shorter than the pause itself.
    std::chrono::steady_clock::time_point start;
    Hurt(ben, "Player1", ann, 80, &start);

    // The first heal comes after the pause; from then on one a second, of a share of the maximum health.
    const int hurt = Health(ann);
    while (Health(ann) == hurt && std::chrono::steady_clock::now() - start < std::chrono::seconds(15))
        ann.Do("run 0.2");
    const double pause = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(pause, 2.5);
    const int healed = Health(ann);
    ASSERT_GT(healed, hurt);
    ann.Do("run 3");
    const int gain = Health(ann) - healed;
    EXPECT_GE(gain, 2 * perSecond);
    EXPECT_LE(gain, 3 * perSecond + 1);
}

INSTANTIATE_TEST_SUITE_P(
    HalfAndFullSet, RegenerationJourney, testing::Values(std::pair{std::size_t{2}, 2}, std::pair{std::size_t{4}, 4}));

} // namespace
