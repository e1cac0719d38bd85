#include "support/journey.h"

#include <cstdlib>

namespace {

/// The rifle has four upgrade steps, opened at levels 3, 6, 10 and 15, and the stored upgrade 5.
class UpgradeJourney : public Journey {
protected:
    UpgradeJourney()
    {
        SetBotPower(0);
        server.Command("config DamageHeadshotMod_Android 1");
        server.Command("data Weapon_1 AmmoAtStart 2000");
        server.Command("data Weapon_1 UpgradeLevels 3|6|10|15");
        server.Command("data Weapon_1 Damage 10|20|30|40|50");
        server.Command(R"(set default Weapons [{"Id":23,"Level":0,"Chance":0,"EquipBattleCnt":0},)"
                       R"({"Id":14,"Level":0,"Chance":0,"EquipBattleCnt":0},)"
                       R"({"Id":1,"Level":5,"Chance":0,"EquipBattleCnt":0}])");
    }

    /// The damage of one shot of the rifle at a bot in the arena, as the hit label shows it.
    static int OneHit(Player& player)
    {
        player.Do("click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1\n tap Alpha3\n limit 120\n"
                  "wait shown Figure");
        // The label sums the hits of 0.4 s: each shot waits for its own.
        for (int attempt = 0; attempt < 100; ++attempt) {
            player.Do("aim Figure/Body_Rotate\n tap Mouse0 0.05\n run 0.5");
            if (player.Sees("HitLabel")) {
                std::string text = player.Do("text HitLabel/Label");
                // A head shot is coloured, a body shot is negative.
                if (text.starts_with('['))
                    text.erase(0, text.find(']') + 1);
                return std::abs(std::stoi(text));
            }
        }
        ADD_FAILURE() << "no hit";
        return 0;
    }
};

TEST_F(UpgradeJourney, AStoredUpgradeGivesTheDamageOfTheHighestStepThatThePlayersLevelOpens)
{
    // Both start with a recovery, so the downloaded level decides and not the new device's.
    server.Command("set default Level 8");
    Player ann = LaunchIntoGarage("ann");
    EXPECT_EQ(OneHit(ann), 30) << "line 2, since level 8 has not reached 10";
    ann.Quit();

    server.Command("set default Level 12");
    Player ben = LaunchIntoGarage("ben");
    EXPECT_EQ(OneHit(ben), 40) << "line 3";
    ben.Quit();

    // The server's game data takes hold at the next start.
    server.Command("data Weapon_1 Damage 10|20|30|44|50");
    Player again = Relaunch("ben");
    EXPECT_EQ(OneHit(again), 44);
}

} // namespace
