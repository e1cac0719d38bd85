#include "royale_menu.h"

#include <sstream>
#include <utility>

namespace {

/// Two players who come in through the battle royale's own menu, ride the transport and jump.
class FieldJourney : public Journey {
protected:
    FieldJourney()
    {
        server.Command("set default Level 5");
        for (const auto& [key, value] : {std::pair{"waitRoomsTimes", "0"}, {"TimeWaitPlayers", "12"}})
            server.Command(std::string("config ") + key + "Android " + value);
    }

    /// From the garage's quick battles to the mode's menu, and on into the warm-up. Both reach the garage before
    /// either looks for a room, so that the second joins the first's room long before its wait for players ends.
    std::pair<Player, Player> Enter(const std::string& shot = {})
    {
        std::pair<Player, Player> players{LaunchIntoGarage("ann"), LaunchIntoGarage("ben")};
        for (Player* player : {&players.first, &players.second}) {
            OpenRoyaleMenu(*player);
            EXPECT_TRUE(player->Sees("Panel_BattleRoyaleStart/Flier_Glider")) << "the showcase lists the fliers";
            if (!shot.empty() && player == &players.first)
                player->Do("shot " + shot);
            player->Do(
                "click Panel_BattleRoyaleStart/Play\n wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock");
        }
        return players;
    }

    static float Height(Player& player, const std::string& path)
    {
        std::istringstream pose(player.Do("pose " + path));
        float x = 0, y = 0;
        pose >> x >> y;
        return y;
    }

    /// The loot of the match as it stands on this client: one placeholder an item, real or not yet made.
    static int LootCount(Player& player)
    {
        const std::string tree = player.Do("tree ShowBox 1");
        int count = 0;
        for (std::size_t at = tree.find("Placeholder"); at != std::string::npos; at = tree.find("Placeholder", at + 1))
            ++count;
        return count;
    }

    /// The storm line and the match clock, read while the clock stays on one second (a room runs on at wall speed,
    /// so a second may turn between two reads: then it reads again).
    static std::pair<std::string, std::string> StormAndClock(Player& player)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const std::string before = player.Do("text BattleRoyaleUI/Clock/Timer");
            const std::string storm = player.Do("text BattleRoyaleUI/Storm/Label");
            if (player.Do("text BattleRoyaleUI/Clock/Timer") == before)
                return {storm, before};
        }
        return {"", "the clock never held still"};
    }

    /// Units fallen in one second.
    static float FallInASecond(Player& player, const std::string& path)
    {
        const float before = Height(player, path);
        player.Do("run 1");
        return before - Height(player, path);
    }
};

TEST_F(FieldJourney, AJumpTogglesFreeFallAndFlierThatTheOtherPlayerSeesAndTheLandingArms)
{
    auto [ann, ben] = Enter("/tmp/field_start.png");
    ann.Do("limit 90\n wait shown BattleRoyaleUI/Jump\n limit 60");
    EXPECT_TRUE(ann.Sees("BattleRoyaleUI/Jump/Out"));
    for (Player* player : {&ann, &ben}) {
        // Ben's game may learn of the flight a little after ann's.
        EXPECT_TRUE(player->Try("wait shown BattleRoyaleUI/MinimapFrame/Wait"))
            << "the storm waits, on the minimap too";
        const auto [storm, clock] = StormAndClock(*player);
        EXPECT_EQ(storm, "The storm comes in " + clock) << "the storm line keeps the match clock's seconds";
    }

    ann.Do("tap Space\n wait shown BattleRoyaleUI/Jump/Flier\n run 0.5");
    EXPECT_TRUE(ann.Sees("WindEffect"));
    EXPECT_TRUE(ben.Try("wait shown TrailController")) << "ben sees ann's trail";
    EXPECT_GT(FallInASecond(ann, "WindEffect"), 12) << "free fall is fast";

    ann.Do("tap Space\n wait shown BattleRoyaleUI/Jump/Dive\n run 1");
    EXPECT_FALSE(ann.Sees("WindEffect"));
    EXPECT_TRUE(ben.Try("wait shown Flier_Glider")) << "ben sees ann's flier";
    EXPECT_TRUE(ben.Try("wait hidden TrailController"));
    EXPECT_LT(FallInASecond(ann, "Flier_Glider"), 6) << "the flier holds the fall at 5";

    ann.Do("tap Space\n wait shown BattleRoyaleUI/Jump/Flier\n run 0.5");
    EXPECT_TRUE(ben.Try("wait hidden Flier_Glider"));
    EXPECT_TRUE(ben.Try("wait shown TrailController"));

    // Near the ground the flier opens by itself, and the landing ends the flight.
    ann.Do(
        "limit 60\n wait shown Flier_Glider\n wait hidden BattleRoyaleUI/Jump\n wait hidden Flier_Glider\n limit 60");
    EXPECT_FALSE(ann.Sees("WindEffect")) << "ben, forced off at the map's end, may still be falling with his trail";
    EXPECT_FALSE(ann.Do("find BR_Weapon_82").empty()) << "the landing hands out the start gun";
    ann.Do("shot /tmp/field_landed.png");
    EXPECT_EQ(ann.Do("errors"), "");
}

TEST_F(FieldJourney, BothPlayersGetTheSameLoot)
{
    auto [ann, ben] = Enter();
    ann.Do("limit 90\n wait shown BattleRoyaleUI/Jump\n limit 60");
    const int loot = LootCount(ann);
    EXPECT_GT(loot, 20) << "most of the island's places hold something";
    EXPECT_EQ(LootCount(ben), loot) << "one pack for the room";
}

} // namespace
