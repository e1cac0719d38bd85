/*
 * Lets a bot hit the player and watches what that does to the screen. Tilt measures the view
 * against the body, so a turn of the whole player does not count as shaking. The test takes one
 * reading at rest, compares later readings with it, and then waits for low health.
 */
#include "support/journey.h"

#include <sstream>

namespace {

using HitJourney = Journey;

/// The view's roll and yaw against the body's, in degrees.
std::pair<float, float> Tilt(Player& player)
{
    std::istringstream eye(player.Do("pose Player0/Camera_fps")), body(player.Do("pose Player0"));
    float x = 0, y = 0, z = 0, eyeYaw = 0, eyeRoll = 0, bodyYaw = 0;
    // A pose lists three coordinates, then pitch, yaw and roll; the second read into x only steps
    // over the pitch.
    eye >> x >> y >> z >> x >> eyeYaw >> eyeRoll;
    body >> x >> y >> z >> x >> bodyYaw;
    return {eyeYaw - bodyYaw, eyeRoll};
}

TEST_F(HitJourney, AHitShakesTheViewAndFlashesTheCornersAndLowHealthShowsItsMarker)
{
    server.Command("data Weapon_1 AmmoAtStart 0");
    SetBotPower(0.1f);
    Player ann = LaunchIntoGarage();
    ann.Do("click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1");
    EXPECT_FALSE(ann.Sees("Corners/BloodyAngles")) << "nothing at rest";
    EXPECT_FALSE(ann.Sees("HPBarBack/LowHP"));
    const std::pair<float, float> still = Tilt(ann);

    ann.Do("limit 120\n wait shown Figure\n walk Figure 10");
    bool flashed = false, shaken = false;
    // At most 3000 steps of 0.03 seconds, 90 in all. Each flag stays set once seen, as shake and
    // flash need not fall in the same step.
    for (int frame = 0; frame < 3000 && !(flashed && shaken); ++frame) {
        ann.Do("run 0.03");
        const std::pair<float, float> now = Tilt(ann);
        shaken = shaken || std::abs(now.first - still.first) > 0.2f || std::abs(now.second - still.second) > 0.2f;
        if (!flashed && ann.Sees("Corners/BloodyAngles")) {
            flashed = true;
            ann.Do("shot /tmp/hit_corners.png");
        }
    }
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(shaken);
    ann.Do("wait hidden Corners/BloodyAngles");

    ann.Do("limit 200\n wait shown HPBarBack/LowHP");
    ann.Do("shot /tmp/hit_low.png");
    const int health = std::stoi(ann.Do("text HPBarBack/Amount"));
    EXPECT_GT(health, 0);
    EXPECT_LE(health, 20) << "under a fifth, shown rounded";
}

} // namespace
