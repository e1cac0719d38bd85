#include "platform/base/math.h"
#include "support/team_battle_journey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// One flak of a cannon's burst on one screen: where it is and which way it flies.
struct Flak {
    Vec3 at, heading;
};

/// The burst as `poses Flak` prints it, each flak's up axis along its flight.
std::vector<Flak> Flaks(const std::string& poses)
{
    std::vector<Flak> flaks;
    std::istringstream lines(poses);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string path;
        Vec3 at, angles;
        words >> path >> at.x >> at.y >> at.z >> angles.x >> angles.y >> angles.z;
        flaks.push_back({at, Quat::Euler(angles) * Axis::up});
    }
    return flaks;
}

/// Where the flaks' lines of flight meet, in the least-squares sense: the point that the burst came from.
Vec3 Source(const std::vector<Flak>& flaks)
{
    // Each line adds (I - h h') to the matrix and (I - h h') p to the right side.
    double m[3][3] = {}, r[3] = {};
    for (const Flak& flak : flaks) {
        const float h[3] = {flak.heading.x, flak.heading.y, flak.heading.z}, p[3] = {flak.at.x, flak.at.y, flak.at.z};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const double entry = (row == column ? 1.0 : 0.0) - h[row] * h[column];
                m[row][column] += entry;
                r[row] += entry * p[column];
            }
    }
    const auto determinant = [](const double(&a)[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
            + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double whole = determinant(m);
    double solution[3];
    for (int column = 0; column < 3; ++column) {
        double replaced[3][3];
        for (int row = 0; row < 3; ++row)
            for (int other = 0; other < 3; ++other)
                replaced[row][other] = other == column ? r[row] : m[row][other];
        solution[column] = determinant(replaced) / whole;
    }
    return {static_cast<float>(solution[0]), static_cast<float>(solution[1]), static_cast<float>(solution[2])};
}

float Degrees(Vec3 a, Vec3 b) { return std::acos(std::clamp(Dot(a, b), -1.f, 1.f)) * 180 / 3.14159265f; }

/// How far the widest flak flies from the burst's middle, in degrees.
float Width(const std::vector<Flak>& flaks)
{
    Vec3 sum;
    for (const Flak& flak : flaks)
        sum = sum + flak.heading;
    float widest = 0;
    for (const Flak& flak : flaks)
        widest = std::max(widest, Degrees(flak.heading, Normalized(sum)));
    return widest;
}

/// The smallest angle between one flak's flight and any of the other burst's, in degrees.
float Mismatch(const Flak& flak, const std::vector<Flak>& others)
{
    float nearest = 180;
    for (const Flak& other : others)
        nearest = std::min(nearest, Degrees(flak.heading, other.heading));
    return nearest;
}

/// Ann against Ben in a team battle, each without the aiming aids, Ann with the cannon in hand.
class FanJourney : public TeamBattleJourney {
protected:
    FanJourney()
    {
        server.Command(
            R"(set default WeaponData {"lastSlot":4,"lastBuy":99,"lastBuySlot":0,"currentWeapons":[23,14,1,41,64]})");
        // Every shot of the journey in one clip.
        server.Command("data Weapon_64 AmmoClip 3");
    }

    /// A burst as the thrower and the other first see it, and how long the ball flew, in seconds of wall time.
    struct Burst {
        std::vector<Flak> mine, his;
        double flight = 0;
    };

    /// Ann fires once, while Ben's game runs on to see the burst as soon as it comes.
    static Burst Fire(Player& ann, Player& ben)
    {
        ann.Do("limit 20\n wait hidden Flak");
        ben.Do("limit 20\n wait hidden Flak");
        std::future<std::string> seen =
            std::async(std::launch::async, [&] { return ben.Do("wait shown Flak\n poses Flak"); });
        const auto start = std::chrono::steady_clock::now();
        Burst burst;
        burst.mine = Flaks(ann.Do("tap Mouse0 0.05\n wait shown Flak\n poses Flak"));
        burst.flight = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        burst.his = Flaks(seen.get());
        return burst;
    }
};

TEST_F(FanJourney, TheCannonsFanIsTheSameOnBothScreensAndWiderAfterALongFlight)
{
    Player ann = JoinWithoutAutoFire("ann"), ben = JoinWithoutAutoFire("ben");
    // From the middle of the fort, away from Ben: at the floor before her, then ever further over her own gate.
    ann.Do("wait shown Player2\n run 1\n tap Alpha5\n walk CapturePoint 1\n run 0.5");
    ann.Do("aim Respawn 1\n run 0.3\n look 0 -200\n run 0.3");
    std::vector<Burst> bursts{Fire(ann, ben)};
    for (const char* above : {"4", "14"}) {
        ann.Do(std::string("aim Respawn ") + above + "\n run 0.3");
        bursts.push_back(Fire(ann, ben));
    }

    for (const Burst& burst : bursts) {
        SCOPED_TRACE(testing::Message() << "after a flight of " << burst.flight << " s");
        ASSERT_EQ(burst.mine.size(), 9u);
        ASSERT_EQ(burst.his.size(), burst.mine.size());
        EXPECT_LT(Distance(Source(burst.mine), Source(burst.his)), 0.1f) << "from the same place";
        for (const Flak& flak : burst.mine)
            EXPECT_LT(Mismatch(flak, burst.his), 1) << "each flak flies the same way on both screens";
        EXPECT_NEAR(Width(burst.mine), Width(burst.his), 0.5);
    }
    EXPECT_LT(bursts[0].flight, bursts[1].flight);
    EXPECT_LT(bursts[1].flight, bursts[2].flight);
    EXPECT_GT(bursts[2].flight, 1) << "the last one flew long";
    EXPECT_GT(Width(bursts[1].mine), 1.5 * Width(bursts[0].mine));
    EXPECT_GT(Width(bursts[2].mine), 1.5 * Width(bursts[1].mine));
    EXPECT_GT(Width(bursts[2].mine), 20) << "degrees from the middle";
}

} // namespace
