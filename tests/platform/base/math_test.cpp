/*
 * Pins down the conventions of rotations and of number conversion that other code relies on. Turns
 * are checked by what they do to the axes, angles by reading them back, and conversions at halves,
 * limits and NaN.
 */
#include "platform/base/math.h"
#include "support/scene_test.h"

#include <climits>

namespace {

TEST(Maths, TurnsAreLeftHanded)
{
    EXPECT_TRUE(IsNear(Quat::Euler(0, 90, 0) * Axis::forward, Axis::right));
    EXPECT_TRUE(IsNear(Quat::Euler(90, 0, 0) * Axis::forward, -Axis::up));
    // The roll about z comes first and takes up to left; the turn about y then takes left to
    // forward. The other order would give a different axis.
    EXPECT_TRUE(IsNear(Quat::Euler(0, 90, 90) * Axis::up, Axis::forward));
    // Looking straight up or down leaves no sideways direction to derive, and opposite directions
    // have no single axis to turn about, so both need a case of their own.
    for (Vec3 direction : {Axis::up, -Axis::up, -Axis::forward, Normalized(Vec3{1, 2, -3})}) {
        EXPECT_TRUE(IsNear(Quat::Look(direction) * Axis::forward, direction));
        EXPECT_TRUE(IsNear(Quat::FromTo(direction, -direction) * direction, -direction));
    }
}

TEST(Maths, EulerAnglesReadBackInAFullCircle)
{
    // Angles come back within 0 to 360, so -80 reads as 280. A pitch past 90 is expressed by
    // turning the other two: 120 reads as 60, 180, 180.
    const std::pair<Vec3, Vec3> cases[] = {{{10, 20, 30}, {10, 20, 30}}, {{-80, -1, 0}, {280, 359, 0}},
        {{0, 540, 0}, {0, 180, 0}}, {{90, 40, 0}, {90, 40, 0}}, {{120, 0, 0}, {60, 180, 180}}};
    for (const auto& [written, read] : cases)
        EXPECT_TRUE(IsNear(Quat::Euler(written).ToEuler(), read, 0.01f));
    // From 350 to 30 the short way is 40 degrees through 0, so half of it lands on 10. The next
    // line shows that a factor of 7 counts as 1.
    EXPECT_TRUE(IsNear(Slerp(Quat::Euler(0, 350, 0), Quat::Euler(0, 30, 0), 0.5f).ToEuler(), {0, 10, 0}));
    EXPECT_TRUE(IsNear(Slerp({}, Quat::Euler(0, 30, 0), 7).ToEuler(), {0, 30, 0}));
}

TEST(Maths, ConversionsRoundHalvesToEvenAndSaturate)
{
    const std::pair<double, int> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {NAN, 0}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundToInt(value), rounded) << value;
    // The largest 64-bit integer is about 9.22e18, so 1e19 has to stop there.
    EXPECT_EQ(TruncateToInt64(1e19), INT64_MAX);
}

} // namespace
