#include "platform/base/math.h"
#include "platform/base/text.h"
#include "support/eventually.h"
#include "support/team_battle_journey.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// What one frame of Ann's screen shows of Ben's arms and of the weapon in his hands.
struct Glimpse {
    std::string arms; ///< The state of his body's arms layer, such as "Shoot_1_start".
    std::string clip; ///< The gun's clip, empty between two.
    bool beam = false; ///< The beam's line is shown.
    Vec3 from, to; ///< Its ends, while it is shown.
    bool burning = false; ///< The flame's emitter throws fire.
    int flames = 0; ///< Its live particles.
};

/// The word after `key=` on a line of `tree`, up to the next space or comma.
std::string Word(const std::string& line, const std::string& key, const char* ends = " ")
{
    const std::size_t start = line.find(" " + key + "=");
    if (start == std::string::npos)
        return "";
    const std::size_t from = start + key.size() + 2;
    return line.substr(from, line.find_first_of(ends, from) - from);
}

/// Each glimpse's arms and clip, for a failure's message.
std::string Told(const std::vector<Glimpse>& glimpses)
{
    std::string told;
    for (const Glimpse& glimpse : glimpses)
        told += glimpse.arms + "/" + glimpse.clip + (glimpse.beam ? "/beam " : " ");
    return told;
}

/// What `tree Player2/Default 0` then `tree Player2/WEAPON` printed, once per frame.
std::vector<Glimpse> Glimpses(const std::string& trees)
{
    std::vector<Glimpse> glimpses;
    for (const std::string& line : SplitNonEmpty(trees, '\n')) {
        if (line.starts_with("Default")) {
            const std::vector<std::string> layers = SplitNonEmpty(Word(line, "states"), ',');
            glimpses.push_back({.arms = layers.size() > 1 ? layers[1] : ""});
        } else if (glimpses.empty()) {
            continue;
        } else if (line.find("<ClipPlayer>") != std::string::npos) {
            glimpses.back().clip = Word(line, "clip");
        } else if (line.find("Flare ") != std::string::npos && line.find("(inactive)") == std::string::npos) {
            const std::string ends = Word(line, "line");
            Glimpse& glimpse = glimpses.back();
            glimpse.beam = std::sscanf(ends.c_str(), "%f,%f,%f>%f,%f,%f", &glimpse.from.x, &glimpse.from.y,
                               &glimpse.from.z, &glimpse.to.x, &glimpse.to.y, &glimpse.to.z)
                == 6;
        } else if (line.find("Emitter ") != std::string::npos) {
            glimpses.back().burning = line.find(" emitting") != std::string::npos;
            const std::string flames = Word(line, "particles");
            glimpses.back().flames = flames.empty() ? 0 : std::stoi(flames);
        }
    }
    return glimpses;
}

/// One glimpse of Ben's arms and weapon.
std::string GlimpseCommands(const std::string& weapon)
{
    return "tree Player2/Default 0\n tree Player2/" + weapon + " 4\n";
}

/// Ann's game waits, frame by frame, for each of `waits` (commands such as "wait tree PATH DEPTH TEXT") and takes a
/// glimpse in the frame where it holds; then it looks at Ben's arms and weapon every twentieth of a second for
/// `count` more glimpses. Meanwhile Ben's hands do what `act` gives them. A wait sees a state that lasts only a few
/// frames, which the glimpses at a twentieth of a second may miss on a loaded machine.
std::vector<Glimpse> Watch(Player& ann, const std::string& weapon, int count, const std::function<void()>& act,
    const std::vector<std::string>& waits = {})
{
    std::future<std::vector<Glimpse>> watched = std::async(std::launch::async, [&] {
        std::vector<Glimpse> glimpses;
        // Each wait on its own, so that what it prints is not taken for a glimpse.
        for (const std::string& wait : waits)
            std::ranges::copy(Glimpses(ann.Do(wait + "\n " + GlimpseCommands(weapon))), std::back_inserter(glimpses));
        std::string commands;
        for (int glimpse = 0; glimpse < count; ++glimpse)
            commands += GlimpseCommands(weapon) + " run 0.05\n";
        if (!commands.empty())
            std::ranges::copy(Glimpses(ann.Do(commands)), std::back_inserter(glimpses));
        return glimpses;
    });
    act();
    return watched.get();
}

/// Where an object is on the player's screen, and which way it faces.
struct Pose {
    Vec3 at, forward;
};

Pose PoseOf(Player& player, const std::string& path)
{
    std::istringstream words(player.Do("pose " + path));
    Vec3 at, angles;
    words >> at.x >> at.y >> at.z >> angles.x >> angles.y >> angles.z;
    return {at, Quat::Euler(angles) * Axis::forward};
}

Vec3 Place(Player& player, const std::string& path) { return PoseOf(player, path).at; }

/// How near the segment from `a` to `b` comes to the point.
float Nearest(Vec3 a, Vec3 b, Vec3 point)
{
    const float along = std::clamp(Dot(point - a, b - a) / Dot(b - a, b - a), 0.f, 1.f);
    return Distance(a + (b - a) * along, point);
}

/// How many sounds of the clip began within a metre of the place, on the player's screen.
int HeardAt(Player& player, const std::string& clip, Vec3 place)
{
    int heard = 0;
    for (const std::string& sound : SplitNonEmpty(player.Do("heard 10"), '\n')) {
        Vec3 at;
        if (sound.starts_with(clip + " ")
            && std::sscanf(sound.c_str(), "%*s gain=%*f at=%f,%f,%f", &at.x, &at.y, &at.z) == 3)
            heard += Distance(at, place) < 1;
    }
    return heard;
}

int Health(Player& player) { return std::stoi(player.Do("text HPBarBack/Amount")); }

/// Ann against Ben in a team battle, without the aiming aids; Ben carries the beam in the third slot and the flame in
/// the fifth, each of them weak enough for Ann to live through a long look.
class BeamJourney : public TeamBattleJourney {
protected:
    BeamJourney()
    {
        server.Command(
            R"(set default WeaponData {"lastSlot":2,"lastBuy":99,"lastBuySlot":0,"currentWeapons":[23,14,11,41,19]})");
        // A clip that outlasts every look.
        for (const char* weapon : {"Weapon_11", "Weapon_19"})
            for (const char* field : {"Damage 1", "Perk 0", "AmmoClip 150", "AmmoAtStart 200"})
                server.Command(std::string("data ") + weapon + " " + field);
    }

    /// Ann waits at her camp's spawn and looks at Ben, who comes nearer as `bensWay` says with the weapon in hand; what
    /// her screen shows of him then.
    static Glimpse Meet(Player& ann, Player& ben, const std::string& weapon, const std::string& bensWay)
    {
        ann.Do("wait shown Player2/Weapon_11\n run 1\n walk Respawn");
        ben.Do(bensWay);
        ann.Do("wait shown Player2/" + weapon + "\n aim Player2 1\n run 0.5");
        const std::vector<Glimpse> before = Watch(ann, weapon, 1, [] {});
        EXPECT_EQ(before.size(), 1u);
        return before.empty() ? Glimpse{} : before[0];
    }
};

TEST_F(BeamJourney, AnotherPlayerSeesMyBeamWindUpReachHimAndWindDown)
{
    Player ann = JoinWithoutAutoFire("ann"), ben = JoinWithoutAutoFire("ben");
    const Glimpse before = Meet(ann, ben, "Weapon_11", "walk Player1 6\n aim Player1 1.2\n run 0.3");
    EXPECT_EQ(before.clip, "idle");
    EXPECT_FALSE(before.beam);

    // The trigger held: the drum spins up while his arms brace, and only then the beam shines.
    std::vector<Glimpse> seen = Watch(ann, "Weapon_11", 30, [&] { ben.Do("press Mouse0"); },
        {"wait tree Player2/Weapon_11 4 clip=shoot_start", "wait tree Player2/Default 0 Shoot_1_start"});
    const auto windUp = std::ranges::find_if(seen, [](const Glimpse& g) { return g.clip == "shoot_start"; });
    const auto shining = std::ranges::find_if(seen, &Glimpse::beam);
    ASSERT_NE(windUp, seen.end()) << "the wind-up is seen: " << Told(seen);
    ASSERT_NE(shining, seen.end()) << "the beam is seen";
    EXPECT_LT(windUp, shining);
    // The body's animator takes a new state at its next step; a frame may fall between the wind-up's clip and the
    // first shot's.
    EXPECT_TRUE(std::any_of(windUp, shining, [](const Glimpse& g) { return g.arms == "Shoot_1_start"; })) << Told(seen);
    for (auto glimpse = windUp; glimpse != shining; ++glimpse)
        EXPECT_THAT(glimpse->clip, testing::AnyOf("shoot_start", ""));
    EXPECT_TRUE(std::ranges::all_of(shining, seen.end(), &Glimpse::beam))
        << "it shines while he holds the trigger: " << Told(seen);
    ann.Do("shot /tmp/beam_seen_by_the_other.png");
    ben.Do("shot /tmp/beam_fired.png");

    // It comes from his gun and goes through her, and its hum starts where he stands.
    const Vec3 bens = Place(ann, "Player2"), anns = Place(ann, "Player1");
    EXPECT_LT(Distance(seen.back().from, Place(ann, "Player2/Weapon_11/Gun/FirePoint")), 0.3f) << "from his muzzle";
    EXPECT_LT(Nearest(seen.back().from, seen.back().to, anns + Vec3(0, 0.9f, 0)), 0.9f) << "through her body";
    EXPECT_EQ(HeardAt(ann, "beam", bens), 1) << ann.Do("heard 10");
    EXPECT_LT(Health(ann), 100);

    // Turned to the ground before his feet, it ends there on both screens.
    ben.Do("look 0 -200\n run 0.5");
    const std::vector<std::string> own = SplitNonEmpty(ben.Do("find Weapon_11/Gun/FirePoint/Flare"), '\n');
    ASSERT_EQ(own.size(), 1u);
    Vec3 from, to;
    ASSERT_EQ(std::sscanf(Word(ben.Do("tree " + own[0] + " 0"), "line").c_str(), "%f,%f,%f>%f,%f,%f", &from.x, &from.y,
                  &from.z, &to.x, &to.y, &to.z),
        6);
    // His aim reaches her game through the room a moment later.
    const auto sameEnd = [&](std::vector<Glimpse>& seen) {
        seen = Watch(ann, "Weapon_11", 1, [] {});
        return seen.size() == 1 && seen[0].beam && Distance(seen[0].to, to) < 1.5f;
    };
    std::vector<Glimpse> down;
    Eventually([&] { return sameEnd(down); });
    ASSERT_TRUE(down.size() == 1 && down[0].beam);
    EXPECT_LT(Distance(down[0].to, bens), 5) << "on the ground, not forty metres away";
    EXPECT_LT(Distance(down[0].to, to), 1.5f) << "where his own screen ends it";

    // Close before a barrel by the curtain wall, his gun's muzzle goes into the barrel when he aims at his feet; the
    // beam still comes from the muzzle and ends on the barrel on both screens, not under the floor.
    ben.Do("go -8 0 -12.5 0.3\n aim Player1\n look 0 -200\n run 0.5");
    ASSERT_EQ(std::sscanf(Word(ben.Do("tree " + own[0] + " 0"), "line").c_str(), "%f,%f,%f>%f,%f,%f", &from.x, &from.y,
                  &from.z, &to.x, &to.y, &to.z),
        6);
    std::vector<Glimpse> close;
    Eventually([&] { return sameEnd(close); });
    ASSERT_TRUE(close.size() == 1 && close[0].beam);
    ann.Do("shot /tmp/beam_at_the_barrel_seen_by_the_other.png");
    ben.Do("shot /tmp/beam_at_the_barrel_fired.png");
    EXPECT_LT(Distance(close[0].from, Place(ann, "Player2/Weapon_11/Gun/FirePoint")), 0.3f) << "from his muzzle";
    EXPECT_LT(Distance(close[0].to, to), 1.5f) << "where his own screen ends it";
    EXPECT_GT(close[0].to.y, Place(ann, "Player2").y - 0.3f) << "not under the floor";

    // Let go: the drum winds down and the beam is gone.
    seen = Watch(ann, "Weapon_11", 30, [&] { ben.Do("release Mouse0"); },
        {"wait tree Player2/Weapon_11 4 clip=shoot_stop", "wait tree Player2/Default 0 Shoot_1_stop"});
    std::ranges::copy(Watch(ann, "Weapon_11", 0, [] {},
                          {"wait tree Player2/Weapon_11 4 clip=idle", "wait tree Player2/Default 0 Idle_1"}),
        std::back_inserter(seen));
    const auto windDown = std::ranges::find_if(seen, [](const Glimpse& g) { return g.clip == "shoot_stop"; });
    ASSERT_NE(windDown, seen.end()) << "the wind-down is seen: " << Told(seen);
    EXPECT_TRUE(std::any_of(windDown, seen.end(), [](const Glimpse& g) { return g.arms == "Shoot_1_stop"; }))
        << Told(seen);
    EXPECT_TRUE(std::ranges::none_of(windDown, seen.end(), &Glimpse::beam));
    // At rest: the idle clip, or one of the gestures that the idle takes by chance every ten seconds.
    EXPECT_THAT(seen.back().clip, testing::StartsWith("idle"));
    EXPECT_EQ(seen.back().arms, "Idle_1");
}

TEST_F(BeamJourney, AnotherPlayerSeesAndHearsMyFlameBurnTowardsHimUntilILetGo)
{
    Player ann = JoinWithoutAutoFire("ann"), ben = JoinWithoutAutoFire("ben");
    const Glimpse before = Meet(ann, ben, "Weapon_19", "tap Alpha5\n walk Player1 2.5\n aim Player1 1\n run 0.3");
    EXPECT_FALSE(before.burning);
    EXPECT_EQ(before.flames, 0);

    std::vector<Glimpse> seen = Watch(ann, "Weapon_19", 30, [&] { ben.Do("press Mouse0"); });
    ASSERT_TRUE(seen.back().burning) << "the flame burns while he holds the trigger";
    EXPECT_GT(seen.back().flames, 10);
    EXPECT_TRUE(std::ranges::any_of(seen, [](const Glimpse& g) { return g.arms == "Shoot_4"; }));
    ann.Do("shot /tmp/flame_seen_by_the_other.png");
    ben.Do("shot /tmp/flame_fired.png");

    // It flies at her, sounds where he stands and burns her.
    const Pose nozzle = PoseOf(ann, "Player2/Weapon_19/Gun/FirePoint/Emitter");
    const Vec3 bens = Place(ann, "Player2"), anns = Place(ann, "Player1") + Vec3(0, 1, 0);
    EXPECT_LT(Angle(nozzle.forward, anns - nozzle.at), 25) << "degrees off her";
    EXPECT_EQ(HeardAt(ann, "flame", bens), 1) << ann.Do("heard 10");
    EXPECT_LT(Health(ann), 100);

    // Let go, it goes out, and what flew dies away.
    seen = Watch(ann, "Weapon_19", 30, [&] { ben.Do("release Mouse0"); });
    std::ranges::copy(
        Watch(ann, "Weapon_19", 0, [] {}, {"wait tree Player2/Default 0 Idle_4"}), std::back_inserter(seen));
    const auto out = std::ranges::find_if(seen, [](const Glimpse& g) { return !g.burning; });
    ASSERT_NE(out, seen.end()) << "the flame goes out";
    EXPECT_TRUE(std::ranges::none_of(out, seen.end(), &Glimpse::burning));
    EXPECT_EQ(seen.back().flames, 0);
    EXPECT_EQ(seen.back().arms, "Idle_4");
}

} // namespace
