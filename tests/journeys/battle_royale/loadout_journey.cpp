/*
 * Checks that a royale match neither uses nor alters the weapons and grenades of the garage. The
 * seeded account enters a royale, leaves it through the pause menu and then plays in the arena,
 * where its weapon and its three grenades must show again.
 */
#include "royale_menu.h"

#include <string>

namespace {

using LoadoutJourney = Journey;

TEST_F(LoadoutJourney, TheRoyaleStartsUnarmedAndTheGarageKeepsTheLoadoutAndTheGrenades)
{
    server.Command("set default Level 5");
    server.Command(
        R"(set default WeaponData {"lastSlot":0,"lastBuy":99,"lastBuySlot":0,"currentWeapons":[23,14,1,44]})");
    server.Command(R"(set default Consumables [{"Id":1,"Amount":3,"Level":0,"Chance":0}])");
    server.Command(R"(set default ConsumableData {"used":[1]})");
    server.Command("config waitRoomsTimesAndroid 0");
    Player ann = LaunchIntoGarage();
    // Taken from the client after launch, not from the seed, because the later check compares the
    // whole text.
    const std::string loadout = ann.Do("pref WeaponData");
    OpenRoyaleMenu(ann);
    ann.Do("click Panel_BattleRoyaleStart/Play\n wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock\n run 2");
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_FALSE(ann.Sees("Inventory/Slot" + std::to_string(slot) + "/Icon")) << "slot " << slot << " is empty";
    // 23 comes first in the seeded currentWeapons; the arena check below waits for this same
    // object to appear.
    EXPECT_FALSE(ann.Sees("Weapon_Point_Right/Weapon_23")) << "nothing in hand";
    EXPECT_FALSE(ann.Sees("GrenadeButton/Use")) << "the account's grenades stay outside the royale";
    ann.Do("shot /tmp/royale_unarmed.png");

    ann.Do("tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4\n click Quit");
    ann.Do("wait scene GaragePlayer\n run 2");
    EXPECT_EQ(ann.Do("pref WeaponData"), loadout);
    ann.Do("click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1");
    ann.Do("wait shown Weapon_Point_Right/Weapon_23\n wait text GrenadeButton/Count 3");
    // The label above shows only the client's count; this checks the amount on the server too.
    const std::string consumables = server.Await("get last Consumables", R"("Amount":3)");
    EXPECT_NE(consumables.find(R"("Amount":3)"), std::string::npos) << consumables;
}

} // namespace
