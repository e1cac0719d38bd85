/*
 * Drives real matches through key, mouse and wait commands and reads the outcome from the screen's
 * labels and objects. The first tests play alone in the arena against bots: ammunition, a grenade,
 * damage and the auto-fire of a scoped rifle. The last two put players in a team battle, to see
 * shots from the other's side and the limits on consumables. Server defaults and weapon data are
 * set before a player launches or joins, and the expected counts follow from them.
 */
#include "support/team_battle_journey.h"

namespace {

class CombatJourney : public Journey {
protected:
    // Bots at zero power, so that they do not decide how a test ends.
    CombatJourney() { SetBotPower(0); }

    Player EnterArena()
    {
        Player player = LaunchIntoGarage();
        player.Do("click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1");
        return player;
    }
};

TEST_F(CombatJourney, TheAutomaticReloadsRunsDryAndGivesWayToThePistol)
{
    // 35 rounds make a full clip of 30 and 5 in reserve, which is the 30/5 awaited below.
    server.Command("data Weapon_1 AmmoAtStart 35");
    Player ann = EnterArena();
    ann.Do("tap Alpha3\n wait text AmmoLabel 30/5\n look 0 -400\n press Mouse0\n wait shown bullet_hole");
    // The trigger stays held throughout: 30 shots lead to 0/5, the reload moves the last 5 into
    // the clip, and 1/0 is the last round before the gun runs dry and Weapon_23 takes its place.
    ann.Do(
        "wait text AmmoLabel 0/5\n wait text AmmoLabel 1/0\n wait shown Weapon_Point_Right/Weapon_23\n release Mouse0");
}

TEST_F(CombatJourney, AGrenadeIsArmedWhileItsKeyIsHeldAndSpentOnRelease)
{
    server.Command(R"(set default Consumables [{"Id":1,"Amount":3,"Level":0,"Chance":0}])");
    server.Command(R"(set default ConsumableData {"used":[1]})");
    Player ann = EnterArena();
    // G stays down for a second with the grenade in hand; the count falls from 3 to 2 only after
    // the release.
    ann.Do("wait text GrenadeButton/Count 3\n press G\n wait shown Weapon_Point_Right/Weapon_260\n run 1\n release G");
    ann.Do("wait shown ExplosionGrenade\n wait text GrenadeButton/Count 2\n wait shown Weapon_Point_Right/Weapon_23");
}

TEST_F(CombatJourney, ShootingABotShowsTheDamageAndThenAKillBanner)
{
    // Plenty of rounds and little damage, so that a bot takes many hits before the kill.
    server.Command("data Weapon_1 AmmoAtStart 2000");
    server.Command("data Weapon_1 Damage 3");
    Player ann = EnterArena();
    ann.Do("tap Alpha3\n limit 120\n wait shown Figure");
    // The bots come by themselves.
    bool sawDamage = false;
    // Ends as soon as the banner shows, or fails below after 500 attempts.
    for (int attempt = 0; attempt < 500 && !ann.Sees("Banners/Text"); ++attempt) {
        ann.Do("aim Figure 0.9\n tap Mouse0 0.3");
        // Remembered across attempts, since the label need not be on screen at the last one.
        sawDamage = sawDamage || ann.Sees("HitLabel");
    }
    EXPECT_TRUE(sawDamage);
    EXPECT_TRUE(ann.Sees("Banners/Text"));
}

TEST_F(CombatJourney, WithAutoFireTheSniperRifleFiresAfterItsGaugeOnlyWhileScoped)
{
    server.Command(
        R"(set default WeaponData {"lastSlot":3,"lastBuy":99,"lastBuySlot":0,"currentWeapons":[23,14,1,44]})");
    // So weak that the bot outlives the looks at it.
    server.Command("data Weapon_44 Damage 0.1");
    Player ann = LaunchIntoGarage();
    // Both aids are on from the start.
    ann.Do("run 1\n click Main/Settings");
    EXPECT_TRUE(ann.Sees("AutoFire/Switch/On"));
    EXPECT_TRUE(ann.Sees("AutoAim/Switch/On"));
    ann.Do("tap Escape\n run 0.5");
    ann.Do("click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1");
    ann.Do("tap Alpha4\n wait text AmmoLabel 4/16\n limit 120\n wait shown Figure");

    // Unscoped, the sight on a bot does not fire.
    ann.Do("walk Figure 12");
    // Ten looks of 0.2 s hold the sight on the bot for about two seconds; a full 4/16 afterwards
    // proves that no shot was fired.
    for (int look = 0; look < 10; ++look)
        ann.Do("aim Figure 0.9\n run 0.2");
    EXPECT_FALSE(ann.Sees("SniperLoading"));
    EXPECT_EQ(ann.Do("text AmmoLabel"), "4/16");

    ann.Do("aim Figure 0.9\n tap Mouse1\n run 0.3");
    bool sawGauge = false;
    // No mouse button fires here: the loop aims until the label leaves 4/16 by itself, and notes
    // on the way whether the gauge was seen.
    for (int look = 0; look < 200 && ann.Do("text AmmoLabel") == "4/16"; ++look) {
        ann.Do("aim Figure 0.9\n run 0.1");
        sawGauge = sawGauge || ann.Sees("SniperLoading");
    }
    EXPECT_TRUE(sawGauge);
    EXPECT_EQ(ann.Do("text AmmoLabel"), "3/16");
}

using OnlineCombatJourney = TeamBattleJourney;

TEST_F(OnlineCombatJourney, TheOtherSeesMyBeamAndCarriesMyArrow)
{
    server.Command(
        R"(set default WeaponData {"lastSlot":0,"lastBuy":99,"lastBuySlot":0,"currentWeapons":[14,11,13,19]})");
    // Both players must live through the bolt and the beam.
    for (const char* weapon : {"Weapon_11", "Weapon_13"})
        server.Command(std::string("data ") + weapon + " Damage 0.1");
    Player ann = JoinTeamBattle("ann"), ben = JoinTeamBattle("ben");
    ann.Do("wait shown Player2\n run 1\n tap Alpha2\n walk Respawn");
    ben.Do("tap Alpha2\n walk Player1 4");

    ann.Do(
        "tap Alpha4\n run 0.5\n aim Player2 0.9\n press Mouse0\n wait shown Player2/Body_Rotate/Bolt\n release Mouse0");
    // The bolt is awaited on the screen of the one it hit too, under his own body.
    ben.Do("wait shown Player1/Weapon_13\n wait shown Player2/Body_Rotate/Bolt");
    ann.Do("tap Alpha3\n press Mouse0");
    ben.Do("wait shown Player1/Weapon_11/Flare");
}

TEST_F(OnlineCombatJourney, ATeamBattleAllowsTwoGrenadesAndNoHealthPackAtFullHealth)
{
    // Three grenades are owned, yet the battle's button starts at 2, so the limit and not the
    // stock is what runs out.
    server.Command(
        R"(set default Consumables [{"Id":1,"Amount":3,"Level":0,"Chance":0},{"Id":2,"Amount":2,"Level":0,"Chance":0}])");
    server.Command(R"(set default ConsumableData {"used":[1,2]})");
    Player ann = JoinTeamBattle("ann");
    ann.Do("wait text GrenadeButton/Count 2\n wait text HealthButton/Count 2\n run 1");

    // Nobody has hurt Ann, so the pack is refused and the count stays at 2.
    ann.Do("tap B\n run 0.5");
    EXPECT_EQ(ann.Do("text HealthButton/Count"), "2");

    for (const char* left : {"1", "0"}) {
        ann.Do("look 0 -300\n press G\n wait shown Weapon_Point_Right/Weapon_260\n run 0.5\n release G");
        ann.Do(std::string("wait shown ExplosionGrenade\n wait text GrenadeButton/Count ") + left
            + "\n wait shown Weapon_Point_Right/Weapon_23\n run 4.5");
    }
    // One grenade is still owned, but the battle's two are spent, so the key must not bring up
    // another.
    ann.Do("press G\n run 0.5");
    EXPECT_FALSE(ann.Sees("Weapon_Point_Right/Weapon_260"));
    ann.Do("release G\n run 1");
    // 3 owned less 2 thrown leaves 1. The health packs stay at 2, so this amount can only be the
    // grenades'.
    const std::string consumables = server.Await("get last Consumables", R"("Amount":1)");
    EXPECT_NE(consumables.find(R"("Amount":1)"), std::string::npos) << consumables;
}

} // namespace
