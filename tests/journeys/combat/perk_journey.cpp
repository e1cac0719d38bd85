#include "support/journey.h"

#include <array>
#include <cmath>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

/// The arena with bots that take a long time to die and do no harm, and a third slot that holds the given gun.
class PerkJourney : public Journey {
protected:
    Player EnterArenaWith(const std::string& gun)
    {
        for (const char* bot : {"Rookie", "Cadet", "Plinker", "Scout", "Brawler"}) {
            server.Command(std::string("data Bot_") + bot + " Power 0");
            server.Command(std::string("data Bot_") + bot + " Health 100000");
        }
        server.Command(R"(set default WeaponData {"lastSlot":0,"lastBuy":99,"lastBuySlot":0,"currentWeapons":[23,14,)"
            + gun.substr(gun.find('_') + 1) + "]}");
        for (const char* field : {"Spread 0", "AmmoAtStart 900", "AmmoClip 300"})
            server.Command("data " + gun + " " + field);
        Player player = LaunchIntoGarage();
        // Every shot is the player's own.
        player.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
        player.Do("click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1\n tap Alpha3\n run 0.5");
        return player;
    }

    /// The bot nearest to the player, by its whole path, so that every shot goes to the same one.
    static std::string NearestBot(Player& player)
    {
        const auto place = [&](const std::string& path) {
            std::istringstream pose(player.Do("pose " + path));
            float x = 0, y = 0, z = 0;
            pose >> x >> y >> z;
            return std::array{x, y, z};
        };
        const auto me = place("Player0");
        std::istringstream bots(player.Do("find Figure"));
        std::string nearest;
        float best = 1e9f;
        for (std::string path; std::getline(bots, path);) {
            const auto at = place(path);
            if (const float away = std::hypot(at[0] - me[0], at[1] - me[1], at[2] - me[2]); away < best)
                std::tie(best, nearest) = std::pair{away, path};
        }
        return nearest;
    }

    /// One shot at a bot's body, and the number that it shows.
    static int ShootBot(Player& player, const std::string& bot)
    {
        player.Do("aim " + bot + " 0.5\n tap Mouse0 0.02\n wait shown HitLabel/Label");
        const std::string text = player.Do("text HitLabel/Label");
        player.Do("wait hidden HitLabel/Label");
        return std::stoi(text.substr(1));
    }
};

TEST_F(PerkJourney, RageGrowsOnOneTargetAndStartsAgainAfterAWallOrASlotChange)
{
    server.Command("data Weapon_9 Damage 20");
    Player ann = EnterArenaWith("Weapon_9");
    ann.Do("limit 120\n wait shown Figure");
    const std::string bot = NearestBot(ann);
    ann.Do("walk " + bot + " 6");

    // The bonus counts from the first hit on.
    std::vector<int> numbers;
    for (int shot = 0; shot < 4; ++shot)
        numbers.push_back(ShootBot(ann, bot));
    EXPECT_EQ(numbers, (std::vector<int>{21, 22, 23, 24}));
    ann.Do("shot /tmp/rage_glow.png");

    ann.Do("look 0 -900\n tap Mouse0 0.02\n run 0.5");
    EXPECT_EQ(ShootBot(ann, bot), 21) << "a shot at the floor starts again";
    EXPECT_EQ(ShootBot(ann, bot), 22);
    ann.Do("tap Alpha1\n run 0.8\n tap Alpha3\n run 0.8");
    EXPECT_EQ(ShootBot(ann, bot), 21) << "so does a change of slot";
}

TEST_F(PerkJourney, ExplosiveAmmunitionBurstsOnAWall)
{
    Player ann = EnterArenaWith("Weapon_10");
    ann.Do("look 0 -900\n tap Mouse0 0.02\n wait shown Explosion_Ball_Small");
}

} // namespace
