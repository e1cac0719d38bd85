/*
 * Compares the player's stride before a kill, right after it and once the perk has run out. The
 * bots are made harmless and weak first, so that the kill comes quickly and the player lives to be
 * measured.
 */
#include "support/stride.h"

#include <algorithm>

namespace {

using SpeedPerkJourney = Journey;

TEST_F(SpeedPerkJourney, AKillWithTheSprintersGunDoublesTheSpeedForThreeSecondsAndThenItIsAsBefore)
{
    for (const char* bot : {"Rookie", "Cadet", "Plinker", "Scout", "Brawler"}) {
        server.Command(std::string("data Bot_") + bot + " Power 0");
        server.Command(std::string("data Bot_") + bot + " Health 5");
    }
    server.Command("data Weapon_1 Perk 4");
    server.Command("data Weapon_1 AmmoAtStart 2000");
    server.Command("data ItemPerk_4 Value 100");
    server.Command("data ItemPerk_4 Time 3");
    Player ann = LaunchIntoGarage();
    // Every shot is the player's own.
    ann.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
    ann.Do("click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1\n tap Alpha3\n run 0.5");
    // The best of three, so that one hindered stride does not lower the measure.
    const float before = std::max({Stride(ann), Stride(ann), Stride(ann)});

    ann.Do("limit 120\n wait shown Figure");
    for (int attempt = 0; attempt < 300 && !ann.Sees("Banners/Text"); ++attempt)
        ann.Do("aim Figure/Body_Rotate\n tap Mouse0 0.2");
    ASSERT_TRUE(ann.Sees("Banners/Text")) << "a kill";
    // The bots close in on the player; one in the way can cut a leg short, but seldom both.
    const auto [there, back] = StrideLegs(ann);
    // Twice the better leg stands for a whole stride: legs of 3 and 5 count as 10, not 8.
    const float during = 2 * std::max(there, back);
    EXPECT_GT(during, before * 1.3f) << before;

    // If before was 10, the stride had to pass 13 during the perk and must now stay under 11.
    ann.Do("run 2");
    for (int stride = 0; stride < 5; ++stride)
        EXPECT_LT(Stride(ann), before * 1.1f) << "the perk is over; before " << before;
}

} // namespace
