#include "platform/base/math.h"
#include "royale_menu.h"
#include "support/eventually.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

/// Two players who jump over the castle and take what lies there.
class LootJourney : public Journey {
protected:
    LootJourney()
    {
        server.Command("set default Level 5");
        for (const auto& [key, value] :
            {std::pair{"waitRoomsTimes", "0"}, {"TimeWaitPlayers", "12"}, {"ChanceToEquipLevelCreate_lvl1", "100"},
                {"ChanceToEquipLevelCreate_lvl2", "0"}, {"ChanceToEquipLevelCreate_lvl3", "0"},
                {"ChanceToEquipLevelCreate_lvl4", "0"}, {"ChanceToEquipLevelCreate_lvl5", "0"}})
            server.Command(std::string("config ") + key + "Android " + value);
        server.Command("config ChanceToBonusCreateInBattleRoyal 100");
        server.Command("config ChanceToResourceCreateInBattleRoyal 100");
        // Every gun on the island is then the rifle of slot 3 and rank 1.
        for (const char* gun : {"BR_Weapon_80", "BR_Weapon_94", "BR_Weapon_99"})
            server.Command(std::string("data ") + gun + " Rank 3");
    }

    Player Enter(const std::string& profile)
    {
        Player player = LaunchIntoGarage(profile);
        OpenRoyaleMenu(player);
        player.Do("click Panel_BattleRoyaleStart/Play\n wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock");
        return player;
    }

    static Vec3 Where(Player& player, const std::string& path)
    {
        std::istringstream pose(player.Do("pose " + path));
        Vec3 at;
        pose >> at.x >> at.y >> at.z;
        return at;
    }

    /// Both jump as the transport passes over the castle on the central hill, and land there.
    static void LandAtTheCastle(Player& ann, Player& ben)
    {
        const Vec2 castle{10, -10};
        ann.Do("limit 90\n wait shown BattleRoyaleUI/Jump\n limit 60");
        for (int step = 0; step < 300; ++step) {
            const Vec3 ufo = Where(ann, "Ufo");
            if (Distance(Vec2{ufo.x, ufo.z}, castle) < 25)
                break;
            ann.Do("run 0.1");
        }
        ann.Do("tap Space");
        ben.Do("tap Space");
        for (Player* player : {&ann, &ben})
            player->Do("limit 90\n wait shown Inventory\n limit 60\n run 1");
    }

    /// What lies at each place of the pack on this client, in pack order: blank where nothing is made here.
    static std::vector<std::string> Loot(Player& player)
    {
        std::istringstream tree(player.Do("tree ShowBox 2"));
        std::vector<std::string> loot;
        for (std::string line; std::getline(tree, line);) {
            if (line.starts_with("  Placeholder"))
                loot.emplace_back();
            else if (line.starts_with("    ") && !loot.empty())
                loot.back() = line.substr(4, line.find(' ', 4) - 4);
        }
        return loot;
    }

    static int Count(Player& player, const std::string& item)
    {
        return static_cast<int>(std::ranges::count(Loot(player), item));
    }
};

TEST_F(LootJourney, BothSeeOneLootAndAGunTakenGoesForBoth)
{
    Player ann = Enter("ann");
    Player ben = Enter("ben");
    LandAtTheCastle(ann, ben);

    const std::vector<std::string> annLoot = Loot(ann), benLoot = Loot(ben);
    ASSERT_EQ(annLoot.size(), benLoot.size()) << "one pack for the room";
    int both = 0;
    for (std::size_t place = 0; place < annLoot.size(); ++place) {
        if (!annLoot[place].empty() && !benLoot[place].empty()) {
            EXPECT_EQ(annLoot[place], benLoot[place]) << "place " << place;
            ++both;
        }
    }
    EXPECT_GE(both, 8) << "most of the castle's places hold something, made on both clients";
    ann.Do("shot /tmp/loot_castle.png");

    // The rifle is taken: it goes for both.
    const int rifles = Count(ann, "BR_Weapon_89");
    ASSERT_GT(rifles, 0) << "no rifle at the castle";
    ASSERT_EQ(Count(ben, "BR_Weapon_89"), rifles);
    ann.Do("walk BR_Weapon_89\n run 0.5");
    EXPECT_EQ(Count(ann, "BR_Weapon_89"), rifles - 1);
    EXPECT_TRUE(Eventually([&] { return Count(ben, "BR_Weapon_89") == rifles - 1; }));
}

} // namespace
