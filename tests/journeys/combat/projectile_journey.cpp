#include "support/team_battle_journey.h"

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

    Player Join(const std::string& profile)
    {
        Player player = LaunchIntoGarage(profile);
        player.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
        player.Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n run 0.1");
        if (player.Sees("AdvPropositionPanel"))
            player.Do("run 0.5\n click AdvPropositionPanel/Skip");
        player.Do("wait shown PlayerPanel");
        return player;
    }

    static int Health(Player& player) { return std::stoi(player.Do("text HPBarBack/Amount")); }

    /// Shoots the pistol at someone until his health is below the given figure.
    static void Hurt(Player& shooter, const std::string& target, Player& victim, int below)
    {
        for (int shot = 0; shot < 40 && Health(victim) >= below; ++shot)
            shooter.Do("aim " + target + " 0.9\n tap Mouse0 0.05\n run 0.4");
        ASSERT_LT(Health(victim), below);
    }
};

TEST_F(ProjectileJourney, AHealingSphereHealsMyTeamOnly)
{
    server.Command("data Weapon_22 Damage 4");
    server.Command("data Weapon_22 RapidDamage 0.5");
    Player ann = Join("ann"), ben = Join("ben"), cat = Join("cat");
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

} // namespace
