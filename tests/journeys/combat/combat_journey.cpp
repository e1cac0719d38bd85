#include "support/journey.h"

namespace {

class CombatJourney : public Journey {
protected:
    CombatJourney()
    {
        for (const char* bot : {"Rookie", "Cadet", "Plinker", "Scout", "Brawler"})
            server.Command(std::string("data Bot_") + bot + " Power 0");
    }

    Player EnterArena()
    {
        Player player = LaunchIntoGarage();
        player.Do("click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1");
        return player;
    }
};

TEST_F(CombatJourney, TheAutomaticReloadsRunsDryAndGivesWayToThePistol)
{
    server.Command("data Weapon_1 AmmoAtStart 35");
    Player ann = EnterArena();
    ann.Do("tap Alpha3\n wait text AmmoLabel 30/5\n look 0 -400\n press Mouse0\n wait shown bullet_hole");
    ann.Do(
        "wait text AmmoLabel 0/5\n wait text AmmoLabel 1/0\n wait shown Weapon_Point_Right/Weapon_23\n release Mouse0");
}

TEST_F(CombatJourney, AGrenadeIsArmedWhileItsKeyIsHeldAndSpentOnRelease)
{
    server.Command(R"(set default Consumables [{"Id":1,"Amount":3,"Level":0,"Chance":0}])");
    server.Command(R"(set default ConsumableData {"used":[1]})");
    Player ann = EnterArena();
    ann.Do("wait text GrenadeButton/Count 3\n press G\n wait shown Weapon_Point_Right/Weapon_260\n run 1\n release G");
    ann.Do("wait shown ExplosionGrenade\n wait text GrenadeButton/Count 2\n wait shown Weapon_Point_Right/Weapon_23");
}

} // namespace
