#include "support/journey.h"
#include "support/screen_pixels.h"
#include "support/widget_place.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

/// What the player saw of a boss fight.
struct Fight {
    /// New saucers by the fifth of the king's health that was left when they came: 1 is below 80 %.
    std::map<int, int> dronesByFifth;
    /// Per turret, one letter a round: S while its shield was up.
    std::map<std::string, std::string> shields;
    bool runningBombs = false, parachutes = false, closingCutScene = false;
    int lowestHealth = 100;
};

class MissionJourney : public Journey {
protected:
    /// Each soldier of the mission logs, as an error, every time he takes his rifle.
    Player LaunchIntoGarage()
    {
        Player player = Journey::LaunchIntoGarage();
        player.AllowErrors({"Soldier:: TakeWeapon"});
        return player;
    }

    /// From the garage, through the mission menu and the opening, to the first square with the rifle in hand.
    static void StartMission(Player& player)
    {
        player.Do(R"(click Play
            wait shown Missions
            click Missions
            wait shown SelectMissionPanel
            run 1
            click SelectMissionPanel/Start
            wait scene Mission1
            wait shown Portraits/soldier
            wait shown PlayerPanel
            tap Alpha3 0.1)");
    }

    static int Health(Player& player) { return std::stoi(player.Do("text Status/HPBarBack/Amount")); }

    static float BossHealth(Player& player)
    {
        static const std::regex fill("fill=([0-9.]+)");
        std::smatch match;
        const std::string bar = player.Do("tree BossBar/Fill 0");
        return std::regex_search(bar, match, fill) ? std::stof(match[1]) : 1;
    }

    static std::vector<std::string> Found(Player& player, const std::string& path)
    {
        std::vector<std::string> found;
        std::istringstream lines(player.Do("find " + path));
        for (std::string line; std::getline(lines, line);)
            found.push_back(line);
        return found;
    }

    /// The saucers in the air, by name; the king's own ship is not one of them.
    static std::multiset<std::string> Drones(Player& player, const std::string& boss = "")
    {
        static const std::regex drone("/(Player[0-9]+)/Ship");
        std::multiset<std::string> drones;
        std::smatch match;
        for (const std::string& path : Found(player, "Ship"))
            if (std::regex_match(path, match, drone) && match[1] != boss)
                drones.insert(match[1]);
        return drones;
    }

    struct Vec3 {
        float x = 0, y = 0, z = 0;
    };

    static Vec3 Place(Player& player, const std::string& path)
    {
        std::istringstream pose(player.Do("pose " + path));
        Vec3 place;
        pose >> place.x >> place.y >> place.z;
        return place;
    }

    static float Height(Player& player, const std::string& path) { return Place(player, path).y; }

    /// Reloads an empty clip, and fetches ammunition when there is none left.
    static void KeepArmed(Player& player)
    {
        if (!player.Sees("PlayerPanel"))
            return;
        // Without ammunition the knife is in hand, and the counter is hidden.
        const std::string ammo = player.Sees("AmmoLabel") ? player.Do("text AmmoLabel") : "0/0";
        if (ammo == "0/0") {
            if (!Found(player, "ammo/ammo").empty())
                player.Try("walk ammo/ammo");
            player.Do("tap Alpha3 0.1\n tap R 0.1\n run 2.5");
        } else if (ammo.starts_with("0/")) {
            player.Do("tap R 0.1\n run 2.5");
        }
    }

    /// Fires while following the target for a moment, or until it has gone.
    static void Shoot(Player& player, const std::string& target, int aims = 4)
    {
        KeepArmed(player);
        player.Do("press Mouse0");
        for (int aim = 0; aim < aims && player.Try("aim " + target); ++aim)
            player.Do("run 0.15");
        player.Do("release Mouse0");
    }

    /// The saucer to shoot first: one that climbs, before it has its catch high enough to be shielded, or else any
    /// that has no shield.
    static std::string NextDrone(Player& player, const std::string& boss = "")
    {
        std::string next;
        for (const std::string& drone : Drones(player, boss)) {
            if (player.Sees(drone + "/Ship/Shield"))
                continue;
            const float height = Height(player, drone + "/Ship");
            if (next.empty() || (height > 5.5f && height < 14))
                next = drone;
        }
        return next;
    }

    /// Shoots every saucer of the square, until none has come for a while.
    static void ClearSquare(Player& player)
    {
        for (int round = 0; round < 200; ++round) {
            const std::string drone = NextDrone(player);
            if (!drone.empty()) {
                Shoot(player, drone + "/Ship");
            } else if (Drones(player).empty()) {
                player.Do("run 1.5");
                if (Drones(player).empty())
                    return;
            } else {
                player.Do("run 0.5");
            }
        }
        ADD_FAILURE() << "the saucers kept coming";
    }

    static void ClearTheTown(Player& player)
    {
        ClearSquare(player);
        player.Do("walk Entrance1");
        ClearSquare(player);
        player.Do("walk Entrance2");
        ClearSquare(player);
    }

    /// Crosses the line to the park, and answers the name that the king's ship goes by.
    static std::string SummonTheKing(Player& player)
    {
        player.Do("walk Entrance3\n press W\n wait shown BossBar\n run 1\n release W");
        const std::vector<std::string> ships = Found(player, "Ship");
        EXPECT_EQ(ships.size(), 1u) << "only the king flies when the fight begins";
        return ships.empty() ? "" : ships.front().substr(1, ships.front().find('/', 1) - 1);
    }

    /// A round of what a careful player does: heals when low, shoots the parachutes before they land, then the
    /// saucers that knock the turrets out, and the king when nothing else is in the air.
    static void FightARound(Player& player, const std::string& boss)
    {
        if (Health(player) < 45 && !Found(player, "health/health").empty()) {
            player.Try("walk health/health");
            return;
        }
        if (!Found(player, "ParaZuridiv").empty()) {
            Shoot(player, "ParaZuridiv 1.4", 2);
            return;
        }
        const std::string drone = NextDrone(player, boss);
        Shoot(player, (drone.empty() ? boss : drone) + "/Ship");
    }

    /// Fights until the closing cut-scene, and tells what was seen on the way.
    static Fight FightTheKing(Player& player, const std::string& boss)
    {
        Fight fight;
        std::multiset<std::string> before = Drones(player, boss);
        for (int round = 0; round < 1500 && !player.Sees("Closing/Victor") && !player.Sees("StoryModeFinish");
            ++round) {
            for (const char* turret : {"Left", "Right", "Middle"})
                fight.shields[turret] += player.Sees(std::string("Turrets/") + turret + "/Shield") ? 'S' : '.';
            fight.runningBombs = fight.runningBombs || !Found(player, "Zuridiv").empty();
            fight.parachutes = fight.parachutes || !Found(player, "ParaZuridiv").empty();
            fight.lowestHealth = std::min(fight.lowestHealth, Health(player));

            FightARound(player, boss);
            const std::multiset<std::string> after = Drones(player, boss);
            std::vector<std::string> arrived;
            std::ranges::set_difference(after, before, std::back_inserter(arrived));
            // A wave comes while the king cannot be hurt, so the health now tells which fifth brought it.
            if (!arrived.empty()) {
                const int fifth = static_cast<int>((1 - BossHealth(player)) * 5 + 0.001f);
                fight.dronesByFifth[fifth] += static_cast<int>(arrived.size());
            }
            before = after;
        }
        fight.closingCutScene = player.Sees("Closing/Victor");
        return fight;
    }

    /// The whole mission, the three squares cleared; waits as long as asked before the park.
    static Fight WinWithThreeCards(Player& player, const std::string& wait = "0")
    {
        StartMission(player);
        ClearTheTown(player);
        EXPECT_EQ(player.Do("text ZuridivInvasionPanel/Saved/Label"), "9");
        player.Do("run " + wait);
        const Fight fight = FightTheKing(player, SummonTheKing(player));
        player.Do("wait shown StoryModeFinish\n run 1");
        return fight;
    }

    /// Goes straight on from the first square: its people are lost, and its card with them.
    static Fight WinWithTwoCards(Player& player)
    {
        StartMission(player);
        player.Do("walk Entrance1\n wait text ZuridivInvasionPanel/Kidnapped/Label 3");
        ClearSquare(player);
        player.Do("walk Entrance2");
        ClearSquare(player);
        const Fight fight = FightTheKing(player, SummonTheKing(player));
        player.Do("wait shown StoryModeFinish\n run 1");
        return fight;
    }

    /// The tasks of the result panel, in order, and whether each has its star.
    static std::string Stars(Player& player)
    {
        std::string stars;
        for (const char* task : {"Collect all 3 cards", "Save everyone", "Win within 5 minutes"}) {
            const std::string tasks = player.Do("tree StoryModeFinish/Tasks 2");
            const std::size_t words = tasks.find(task);
            const std::size_t star = tasks.rfind("Star <Sprite>", words);
            stars += tasks.substr(star, tasks.find('\n', star) - star).find("color=#000000") == std::string::npos ? '*'
                                                                                                                  : '-';
        }
        return stars;
    }

    /// The mission menu's stars as the screen shows them: * for a gold one, - for one tinted black, still to earn.
    static std::string MenuStars(Player& player)
    {
        player.Do("click Play\n wait shown Missions\n click Missions\n wait shown SelectMissionPanel\n run 1");
        const PngImage shot = TakeShot(player);
        std::string stars;
        for (const char* star : {"Star0", "Star1", "Star2"}) {
            const ScreenBox box = WidgetBox(player, std::string("SelectMissionPanel/Stars/") + star);
            const int x = (box[0] + box[2]) / 2, y = shot.height - (box[1] + box[3]) / 2, half = (box[2] - box[0]) / 6;
            const auto count = [&](auto test) { return CountPixels(shot, x, y, half, half, test); };
            const int gold = count([](int red, int green, int blue) { return red > 200 && green > 150 && blue < 120; });
            const int black = count([](int red, int green, int blue) { return red + green + blue < 60; });
            EXPECT_EQ(gold == 0, black > 0) << star << " is gold or black, not both nor neither";
            stars += gold > black ? '*' : '-';
        }
        return stars;
    }
};

TEST_F(MissionJourney, RushingThroughTheTownWithoutAShotLosesEverybodyAndThenTheFight)
{
    server.Command("data ZuridivAttack_0 BossHamAtt 900");
    server.Command("data ZuridivAttack_0 BossHamRapid 2");
    Player player = LaunchIntoGarage();
    const int coins = player.Pref("Coins");
    player.Do(R"(click Play
        wait shown Missions
        click Missions
        wait shown SelectMissionPanel
        click SelectMissionPanel/Start
        wait scene Mission1
        run 2
        tap Escape
        wait shown Panel_Pause
        run 0.3)");
    // Paused in the opening, the letterbox stands aside for the pause window, and comes back after it.
    EXPECT_NE(player.Do("tree CinematicEyes 0").find("alpha=0.00"), std::string::npos);
    player.Do("click Panel_Pause/Resume\n wait hidden Panel_Pause\n run 0.2");
    EXPECT_EQ(player.Do("tree CinematicEyes 0").find("alpha="), std::string::npos);
    player.Do(R"(wait shown Portraits/soldier
        wait shown PlayerPanel
        walk Warning0
        wait shown Portraits/soldier
        walk Entrance1
        wait text ZuridivInvasionPanel/Kidnapped/Label 3
        walk Entrance2
        walk Entrance3
        press W
        wait shown BossBar
        run 2
        release W
        limit 90
        wait shown StoryModeFinish)");
    EXPECT_EQ(player.Do("text StoryModeFinish/Kidnapped/Value"), "9");
    EXPECT_EQ(player.Pref("Coins"), coins);
    player.Do("click StoryModeFinish/Quit\n wait scene GaragePlayer");
}

TEST_F(MissionJourney, TheSoldierAndTheTownsfolkKeepThePlayersEyeOutOfTheirHeads)
{
    Player player = LaunchIntoGarage();
    StartMission(player);
    // In first person an eye inside another character sees nothing of him: his faces all look away from it. A head
    // reaches half a unit from the middle, the helmet a little further.
    constexpr float clear = 0.6f;
    const auto expectClear = [&](const std::string& who, const std::string& doing) {
        const Vec3 eye = Place(player, "Camera_fps"), body = Place(player, who), feet = Place(player, "Player0");
        // A townsman whom a saucer lifts goes over the player's head.
        if (body.y < 0.1f)
            EXPECT_GT(std::hypot(eye.x - body.x, eye.z - body.z), clear) << doing << " " << who;
        EXPECT_LT(feet.y, 0.1f) << doing << " " << who << " lifted the player";
    };
    for (const std::string who : {"Area0/Soldier", "Area0/Townsman1", "Area0/Townsman2"}) {
        for (int push = 0; push < 8; ++push) {
            player.Do("aim " + who + " 1.5\n tap W 0.4");
            expectClear(who, "walking into");
        }
        // Standing in his way, a step ahead of where he goes.
        const Vec3 from = Place(player, who);
        player.Do("run 0.1");
        const Vec3 to = Place(player, who);
        const float step = std::max(std::hypot(to.x - from.x, to.z - from.z), 1e-3f);
        player.Do("place Player0 " + std::to_string(to.x + (to.x - from.x) / step * 1.3f) + " 0 "
            + std::to_string(to.z + (to.z - from.z) / step * 1.3f));
        for (int wait = 0; wait < 15; ++wait) {
            player.Do("run 0.1");
            expectClear(who, "standing in the way of");
        }
    }
}

TEST_F(MissionJourney, AllThreeStarsPayFifteenCoinsAndTheMenuShowsThemAndARepeatPaysThree)
{
    Player player = LaunchIntoGarage();
    const int coins = player.Pref("Coins"), experience = player.Pref("Score");
    EXPECT_EQ(MenuStars(player), "---");
    player.Do("click SelectMissionPanel/Close\n wait hidden SelectMissionPanel\n click Back\n run 0.5");

    WinWithThreeCards(player);
    EXPECT_EQ(player.Do("text StoryModeFinish/Title"), "Victory!");
    ExpectClearOfTheMessageStrip(player, {"StoryModeFinish/Frame"});
    EXPECT_EQ(Stars(player), "***");
    EXPECT_EQ(player.Do("text StoryModeFinish/Cards/Value"), "3");
    EXPECT_EQ(player.Do("text StoryModeFinish/Reward/Label"), "15");
    EXPECT_EQ(player.Pref("Coins"), coins + 15);
    EXPECT_EQ(player.Pref("Score"), experience + 30);

    player.Do(
        "click StoryModeFinish/Restart\n wait scene Mission1\n wait shown Portraits/soldier\n wait shown PlayerPanel\n tap Alpha3 0.1");
    ClearTheTown(player);
    FightTheKing(player, SummonTheKing(player));
    player.Do("wait shown StoryModeFinish\n run 1");
    EXPECT_EQ(Stars(player), "***");
    EXPECT_EQ(player.Do("text StoryModeFinish/Reward/Label"), "3") << "only new stars pay five coins each";
    EXPECT_EQ(player.Pref("Coins"), coins + 18);

    player.Do("click StoryModeFinish/Quit\n wait scene GaragePlayer\n run 2");
    EXPECT_EQ(MenuStars(player), "***");
    for (const char* reward : {R"({"amount":15,"category":5,)", R"({"amount":3,"category":5,)"})
        EXPECT_THAT(server.Await("log last Currency", reward), testing::HasSubstr(reward))
            << "each logged as a battle reward";
}

TEST_F(MissionJourney, ASaucerShotDownWhileLiftingDropsItsCatchAndOneThatClimbsIsShielded)
{
    Player player = LaunchIntoGarage();
    StartMission(player);
    // Looking at the ground, so that the aid fires at nothing.
    player.Do("look 0 -400");

    std::set<std::string> hovered;
    std::string lifter;
    for (int wait = 0; wait < 300 && lifter.empty(); ++wait) {
        for (const std::string& drone : Drones(player)) {
            const float height = Height(player, drone + "/Ship");
            if (height < 5.5f)
                hovered.insert(drone);
            else if (height > 6 && height < 11 && hovered.contains(drone))
                lifter = drone;
        }
        player.Do("run 0.1");
    }
    ASSERT_FALSE(lifter.empty()) << "no saucer lifted anybody";
    // The one that hangs below it.
    std::string caught;
    float nearest = 3;
    const Vec3 ship = Place(player, lifter + "/Ship");
    for (const char* hostage : {"Area0/Townsman1", "Area0/Townsman2", "Area0/TownCat"}) {
        const Vec3 place = Place(player, hostage);
        if (const float away = std::hypot(place.x - ship.x, place.z - ship.z); place.y > 1 && away < nearest) {
            caught = hostage;
            nearest = away;
        }
    }
    ASSERT_FALSE(caught.empty()) << lifter << " lifts nobody";

    player.Do("press Mouse1");
    for (int burst = 0; burst < 20 && Drones(player).contains(lifter); ++burst)
        Shoot(player, lifter + "/Ship");
    player.Do("release Mouse1");
    ASSERT_FALSE(Drones(player).contains(lifter)) << "could not shoot it down in time";
    EXPECT_EQ(player.Do("text ZuridivInvasionPanel/Kidnapped/Label"), "0");
    player.Do("look 0 -400\n run 1.2");
    EXPECT_LT(Height(player, caught), 0.3f) << caught << " has fallen";

    player.Do("limit 120\n wait text ZuridivInvasionPanel/Kidnapped/Label 1");
    bool shielded = false;
    for (const std::string& drone : Drones(player))
        shielded = shielded || (Height(player, drone + "/Ship") > 13 && player.Sees(drone + "/Ship/Shield"));
    EXPECT_TRUE(shielded) << "the saucer that has climbed with its catch is shielded";
}

TEST_F(MissionJourney, WithTwoCardsTwoTurretsRiseAndEachFifthOfTheKingsHealthBringsAWave)
{
    Player player = LaunchIntoGarage();
    const Fight fight = WinWithTwoCards(player);

    EXPECT_THAT(fight.dronesByFifth,
        testing::ElementsAre(testing::Pair(1, 3), testing::Pair(2, 6), testing::Pair(3, 9), testing::Pair(4, 9)));
    EXPECT_THAT(fight.shields.at("Middle"), testing::Not(testing::HasSubstr("."))) << "the third turret needs a card";
    for (const char* turret : {"Left", "Right"}) {
        // Up after its two-second load; shielded while saucers shoot at it; up again once they are down.
        EXPECT_THAT(fight.shields.at(turret), testing::MatchesRegex("S*\\.+S+\\.+.*")) << turret;
    }
    EXPECT_TRUE(fight.runningBombs);
    EXPECT_TRUE(fight.parachutes);
    EXPECT_LT(fight.lowestHealth, 100);
    EXPECT_TRUE(fight.closingCutScene);

    EXPECT_EQ(player.Do("text StoryModeFinish/Title"), "Victory!");
    EXPECT_EQ(player.Do("text StoryModeFinish/Cards/Value"), "2");
}

TEST_F(MissionJourney, TheServerKeepsTheBestStarsOfTheMissionAcrossARelaunch)
{
    Player player = LaunchIntoGarage();
    // Five minutes by the park's gate cost the time star.
    WinWithThreeCards(player, "300");
    EXPECT_EQ(Stars(player), "**-");
    EXPECT_EQ(player.Do("text StoryModeFinish/Reward/Label"), "10");
    player.Do("click StoryModeFinish/Quit\n wait scene GaragePlayer\n run 2");

    WinWithTwoCards(player);
    EXPECT_EQ(Stars(player), "--*");
    EXPECT_EQ(player.Do("text StoryModeFinish/Reward/Label"), "1");
    player.Do("click StoryModeFinish/Quit\n wait scene GaragePlayer\n run 2");
    player.Quit();

    Player again = Launch();
    again.Do("wait scene GaragePlayer\n run 2");
    EXPECT_EQ(MenuStars(again), "**-");
}

} // namespace
