/*
 * Bots are sent across small built scenes, and their position, velocity and remaining distance are
 * checked as the frames run. Each test builds its scenery first, then lets Agent place a bot and
 * give it a destination, and steps the world until the walk is over.
 */
#include "platform/navigation/navigation_agent.h"

#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_test.h"

namespace {

class Navigation : public PhysicsTest {
protected:
    static Ref<NavigationAgent> Agent(Vec3 position, Vec3 destination)
    {
        const Ref<SceneObject> bot = BuildFromXml(R"(<Object name="Bot" layer="Bot">
            <NavigationAgent speed="4"/><Body freezeRotation="true"/><CapsuleCollider center="0 1 0" radius="0.4"/></Object>)");
        bot->SetPosition(position);
        bot->Get<NavigationAgent>()->SetDestination(destination);
        return bot->Get<NavigationAgent>();
    }

    // Waits up to 20 seconds, then 0.3 more so that the bot is at rest when its position is read.
    // A failed ASSERT leaves just this helper, and the calling test goes on.
    void Finish(Ref<NavigationAgent> agent)
    {
        ASSERT_TRUE(RunUntil([&] { return agent->RemainingDistance() == 0; }, 20));
        RunFor(0.3f);
    }
};

TEST_F(Navigation, AnAgentWalksRoundAWallFacingItsWay)
{
    Ground();
    Block({-0.5f, 0, -30}, {0.5f, 3, 6});
    const Ref<NavigationAgent> agent = Agent({-4, 0, 0}, {4, 0, 0});
    // The way leads round the wall's end at z 6. With 0.4 kept clear for the capsule it turns at x
    // -0.9 and 0.9, z 6.4, which gives 7.1 + 1.8 + 7.1 = 16.
    EXPECT_NEAR(agent->RemainingDistance(), 16, 1);
    RunFor(1);
    EXPECT_NEAR(Length(agent->Velocity()), 4, 0.01);
    EXPECT_LT(Angle(agent->Object().Forward(), agent->Velocity()), 1);
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        // The sphere is narrower than the capsule of 0.4, so the bot may brush the wall but not
        // sink into it.
        ASSERT_TRUE(Physics::OverlapSphere(agent->Object().Position() + Axis::up, 0.25f, LayerMask::Of(0)).empty());
    }
    EXPECT_TRUE(IsNear(agent->Object().Position(), {4, 0, 0}, 0.1f));
}

TEST_F(Navigation, ItTakesStairsRampsAndDoorsButStopsShortOfWhatItCannotReach)
{
    const Ref<SceneObject> map = SceneObject::Create("Map");
    Ground(map);
    for (float i = 1; i <= 6; ++i)
        Block({i, 0, -1}, {10, i / 2, 1}, map);
    Ramp({-10, 0, 15}, 30, 10, map);
    Block({-30, 0, -11}, {0, 3, -10}, map);
    Block({2, 0, -11}, {30, 3, -10}, map);
    Block({-12, 0, -2}, {-8, 5, 2}, map);
    TurnIntoMesh(map);
    // The door fills the gap between the two walls but is built apart from the map, so the flag
    // can be cleared on its collider alone.
    Block({0, 0, -11}, {2, 3, -10})->Get<Collider>()->shapesPaths = false;

    const struct {
        Vec3 destination, end;
        float tolerance;
    } cases[] = {{{8, 3, 0}, {8, 3, 0}, 0.1f}, {{-4, 3.46f, 15}, {-4, 3.46f, 15}, 0.1f},
        {{-5, 0, -15}, {-5, 0, -15}, 0.1f}, {{-8.7f, 5, 0}, {-7.5f, 0, 0}, 2.5f}};
    for (const auto& c : cases) {
        const Ref<NavigationAgent> agent = Agent({-3, 0, 4}, c.destination);
        Finish(agent);
        EXPECT_TRUE(IsNear(agent->Object().Position(), c.end, c.tolerance));
        agent->Object().DestroyNow();
    }
}

TEST_F(Navigation, ItStopsAndHandsOverToItsBody)
{
    Ground();
    const Ref<NavigationAgent> agent = Agent({}, {20, 0, 0});
    SceneObject& bot = agent->Object();
    RunFor(1);
    agent->stopped = true;
    RunFor(0.3f);
    const Vec3 halt = bot.Position();
    RunFor(1);
    EXPECT_TRUE(IsNear(bot.Position(), halt));

    agent->updatePosition = agent->updateRotation = false;
    for (int frame = 0; frame < 60; ++frame) {
        bot.Get<Body>()->velocity.z = 3;
        Step();
    }
    EXPECT_TRUE(IsNear(bot.Position(), halt + Vec3(0, 0, 2.8f), 0.3f));

    agent->updatePosition = true;
    agent->stopped = false;
    const Vec3 handedBack = bot.Position();
    Step();
    // One frame at speed 4 covers 0.07, so 0.1 allows a first stride but no jump back to where the
    // agent had halted, nearly 3 away.
    EXPECT_TRUE(IsNear(bot.Position(), handedBack, 0.1f));
    Finish(agent);
    EXPECT_TRUE(IsNear(bot.Position(), {20, 0, 0}, 0.1f));
}

TEST_F(Navigation, TwoThatMeetPassEachOther)
{
    Ground();
    const Ref<NavigationAgent> east = Agent({-5, 0, 0}, {5, 0, 0}), west = Agent({5, 0, 0}, {-5, 0, 0});
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        // Two radii of 0.4 make 0.8, so a slight overlap is allowed in passing but not a walk
        // through each other.
        ASSERT_GT(Distance(east->Object().Position(), west->Object().Position()), 0.5f);
    }
    EXPECT_TRUE(IsNear(east->Object().Position(), {5, 0, 0}, 0.1f));
}

TEST_F(Navigation, OneThatStartsInTheAirFallsToTheMeshFirst)
{
    Ground();
    const Ref<NavigationAgent> agent = Agent({0, 9, 0}, {5, 0, 0});
    EXPECT_FALSE(agent->IsOnMesh());
    // The destination was set in mid-air and is not set again, so it has to outlast the fall.
    RunFor(4);
    EXPECT_TRUE(IsNear(agent->Object().Position(), {5, 0, 0}, 0.1f));
}

} // namespace
