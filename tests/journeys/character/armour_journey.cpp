#include "journeys/battle_royale/royale_menu.h"
#include "support/stride.h"

#include <array>
#include <sstream>

namespace {

/// What the worn armour does to the local player, measured in the arena, where the bots do no harm.
class ArmourJourney : public Journey {
protected:
    ArmourJourney()
    {
        server.Command("set default Level 5");
        server.Command("set default Coins 5000");
        server.Command("config waitRoomsTimesAndroid 0");
        server.Command("config BattlesToAdvProposalAndroid 1000");
        server.Command("data DerarEvezo Modes 5");
        server.Command("data Laboratory Modes 5");
        for (const char* bot : {"Rookie", "Cadet", "Plinker", "Scout", "Brawler"})
            server.Command(std::string("data Bot_") + bot + " Power 0");
        for (const char* piece : {"Arms_Chicken", "Legs_Chicken"})
            server.Command(std::string("data ") + piece + " Bonus SPEED_0.2");
    }

    struct Stats {
        int health = 0;
        bool armour = false;
        float jump = 0; ///< Units above the ground at the top of a jump.
        float stride = 0; ///< See `Stride`.
    };

    static std::array<float, 3> Where(Player& player)
    {
        std::istringstream pose(player.Do("pose Player0"));
        std::array<float, 3> at{};
        pose >> at[0] >> at[1] >> at[2];
        return at;
    }

    /// Into the arena and out again, measuring on the way.
    static Stats Measure(Player& player)
    {
        player.Do("click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1");
        Stats stats{std::stoi(player.Do("text Status/Amount")), player.Sees("Status/Armor")};
        const float ground = Where(player)[1];
        player.Do("tap Space");
        for (int step = 0; step < 40; ++step, player.Do("run 0.05"))
            stats.jump = std::max(stats.jump, Where(player)[1] - ground);
        player.Do("run 0.5");
        stats.stride = std::max({Stride(player), Stride(player), Stride(player)});
        player.Do("run 1\n tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4");
        player.Do("click Quit\n wait scene GaragePlayer\n run 1");
        return stats;
    }

    static void ExpectWorn(const Stats& worn, const Stats& bare, const std::string& when)
    {
        EXPECT_GT(worn.health, bare.health) << when;
        EXPECT_TRUE(worn.armour) << when;
        EXPECT_NEAR(worn.jump, 1.5f, 0.1f) << when;
        // Each of the two pace pieces adds a fifth to the speed; the stride gains a little less, as it starts from a
        // stand.
        EXPECT_GT(worn.stride, bare.stride * 1.25f) << when << ": " << worn.stride << " against " << bare.stride;
        EXPECT_LT(worn.stride, bare.stride * 1.45f) << when << ": " << worn.stride << " against " << bare.stride;
    }
};

TEST_F(ArmourJourney, TwoPiecesOfASetRaiseTheJumpAndTheStatsOthersSeeThemAndTheyStayOnAfterARestartAndARoyale)
{
    Player ann = LaunchIntoGarage();
    const Stats bare = Measure(ann);
    EXPECT_EQ(bare.health, 100);
    EXPECT_FALSE(bare.armour);
    EXPECT_NEAR(bare.jump, 0.8f, 0.1f);

    // Two pieces of a set that adds health, two of one that adds pace.
    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Armor\n run 0.1");
    for (const std::string piece : {"Head_Guardian", "Body_Guardian", "Arms_Chicken", "Legs_Chicken"})
        ann.Do("click Page" + piece.substr(0, 4) + "\n run 0.3\n click Goods/" + piece
            + "\n run 0.1\n click Details/Buy\n run 0.6");
    ann.Do("click ShopPlayer/Back\n wait hidden ShopPlayer\n run 0.5");
    const Stats worn = Measure(ann);
    ExpectWorn(worn, bare, "worn");

    // In a team battle the other player sees the pieces.
    const auto joinBattle = [](Player& player) {
        player.Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n run 0.1");
        if (player.Sees("AdvPropositionPanel"))
            player.Do("run 0.5\n click AdvPropositionPanel/Skip");
        player.Do("wait shown PlayerPanel");
    };
    Player ben = LaunchIntoGarage("ben");
    joinBattle(ann);
    joinBattle(ben);
    for (const char* part : {"Guardian_head", "Guardian_body", "Chicken_hand_l", "Chicken_leg_r"})
        EXPECT_TRUE(ben.Try(std::string("wait shown Player1/") + part)) << part;
    ben.Do("aim Player1 1\n shot /tmp/armour_seen.png");
    ben.Quit();
    ann.Quit();

    Player again = Launch();
    again.Do("wait scene GaragePlayer\n run 2");
    if (again.Sees("Panel_Task"))
        again.Do("run 0.5\n click Panel_Task/Back\n run 0.5");
    ExpectWorn(Measure(again), bare, "after a restart");

    // Twice into a royale, which has armour of its own, and back.
    for (int royale = 0; royale < 2; ++royale) {
        OpenRoyaleMenu(again);
        again.Do(
            "click Panel_BattleRoyaleStart/Play\n wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock\n run 1");
        EXPECT_FALSE(again.Sees("Status/Armor")) << "the royale starts without armour";
        again.Do("tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4\n click Quit");
        again.Do("wait scene GaragePlayer\n run 1");
    }
    ExpectWorn(Measure(again), bare, "after two royales");
}

} // namespace
