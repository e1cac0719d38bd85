/*
 * A walker with a character controller and motor is sent through built scenery, and its position,
 * velocity and grounding are checked. SetUp puts it at the origin before any floor exists, so each
 * test lays its floor before the first frame. Spawn replaces the walker where a test needs a new
 * start. Tests set the motor's public fields and then run either standard frames or, through
 * world.Step, frames of a chosen length, since results should not depend on the frame rate. The
 * expected numbers follow from a capsule of radius 0.4 and height 1.8.
 */
#include "physics_test.h"

#include "platform/physics/character_controller.h"
#include "platform/physics/character_motor.h"

#include <random>

namespace {

class Walking : public PhysicsTest {
protected:
    void SetUp() override { Spawn({}); }

    void Spawn(Vec3 position)
    {
        // The old walker goes at once, so the new one never meets it. Its motor goes too, which
        // means that speeds, limits and input have to be set again after each call.
        if (walker)
            walker->DestroyNow();
        walker = BuildFromXml(
            R"(<Object name="Walker" layer="LocalPlayer"><CharacterController/><CharacterMotor/></Object>)");
        walker->SetPosition(position);
        motor = walker->Get<CharacterMotor>();
    }

    // Sets all three limits alike, so the speed is the same whichever way the walker faces.
    void SetSpeed(float speed) { motor->maxForwardSpeed = motor->maxSidewaysSpeed = motor->maxBackwardsSpeed = speed; }

    Ref<SceneObject> walker;
    Ref<CharacterMotor> motor;
};

struct Course {
    const char* name;
    std::function<void(Ref<SceneObject> map)> build;
    Vec3 direction;
    Vec3 end; ///< Every course ends in a corner, so this is the same at any speed.
    float tolerance = 0.03f;
};

TEST_F(Walking, EveryCourseEndsWhereItShouldAtAnySpeedAndFrameRate)
{
    const auto step = [](float height) {
        return [=](Ref<SceneObject> map) { Block({2, 0, -4}, {9, height, 4}, map); };
    };
    const auto ramp = [](float degrees) { return [=](Ref<SceneObject> map) { Ramp({6, 0, 0}, degrees, 9, map); }; };
    const auto gap = [](float width) {
        return [=](Ref<SceneObject> map) {
            Block({2, 0, width / 2}, {5, 3, 4}, map);
            Block({2, 0, -4}, {5, 3, -width / 2}, map);
        };
    };
    // Twelve steps, each 0.5 deep and 0.5 high. The walker stops at x 7.6, just past the edge of
    // the last one at 7.5, so it ends at height 6.
    const auto stairs = [](Ref<SceneObject> map) {
        for (float i = 0; i < 12; ++i)
            Block({2 + i / 2, 0, -4}, {9, (i + 1) / 2, 4}, map);
    };
    // Floor and wall are rows of separate blocks, whose joints must not catch a walker sliding
    // along them. The floor is 0.25 high, so the walker starts inside it and has to be lifted out
    // first.
    const auto seams = [](Ref<SceneObject> map) {
        for (float x = -1; x < 8; ++x) {
            Block({x, 0, -1}, {x + 1, 0.25f, 1}, map);
            Block({x, 0, 1}, {x + 1, 3, 2}, map);
        }
    };
    const auto lintel = [](float height) {
        return [=](Ref<SceneObject> map) { Block({2, height, -4}, {9, 4, 4}, map); };
    };
    // Either part alone can be passed, but together they leave 2 - 0.5 = 1.5 of height, too little
    // for the walker.
    const auto stepUnderLintel = [&](Ref<SceneObject> map) {
        step(0.5f)(map);
        lintel(2)(map);
    };
    // Two thin walls cross at x 6, each turned by 15 degrees, and close in on the walker. Its
    // radius touches both at 6 - 0.4 / sin(15) = 4.45, within the tolerance of the expected end.
    const auto wedge = [](Ref<SceneObject> map) {
        for (const float side : {-1.f, 1.f})
            Block({-2, 0, 0}, {9, 3, side * 0.001f}, map)->RotateAround({6, 0, 0}, Axis::up, side * 15);
    };
    // The post begins at z 0.2 and the walker is 0.4 wide to that side, so it has to slide over to
    // z -0.2 to get by.
    const auto post = [](Ref<SceneObject> map) { Block({2, 0, 0.2f}, {3, 3, 1}, map); };
    const Course courses[] = {
        {"half step", step(0.5f), Axis::right, {7.6f, 0.5f, 0}},
        {"step too high", step(0.6f), Axis::right, {1.6f, 0, 0}},
        {"stairs", stairs, Axis::right, {7.6f, 6, 0}},
        {"ramp", ramp(45), Axis::right, {7.6f, 1.6f, 0}},
        {"ramp too steep", ramp(60), Axis::right, {5.92f, 0, 0}},
        {"along a wall with seams into a corner", seams, {1, 0, 1}, {7.6f, 0.25f, 0.6f}},
        {"one block wide", gap(1), Axis::right, {7.6f, 0, 0}},
        {"too narrow", gap(0.7f), Axis::right, {1.72f, 0, 0}, 0.12f},
        {"two blocks high", lintel(2), Axis::right, {7.6f, 0, 0}},
        {"too low", lintel(1.7f), Axis::right, {1.6f, 0, 0}},
        {"a step with no headroom", stepUnderLintel, Axis::right, {1.55f, 0, 0}, 0.12f},
        {"sharp corner", wedge, Axis::right, {4.38f, 0, 0}, 0.12f},
        {"round a post", post, Axis::right, {7.6f, 0, -0.2f}},
    };
    for (const Course& course : courses) {
        // The same scenery is tried as separate boxes and as one mesh, because both have to give
        // the same end.
        for (const bool mesh : {false, true}) {
            const Ref<SceneObject> map = SceneObject::Create("Map");
            Ground(map);
            // The wall that ends the open courses: 8 less the radius is the 7.6 in the table.
            Block({8, 0, -9}, {8.05f, 12, 9}, map);
            course.build(map);
            if (mesh)
                TurnIntoMesh(map);
            // At speed 40 and 10 frames a second the walker covers 4 in one frame, more than the
            // depth of the post or the walls beside the gap.
            for (const auto& [speed, rate] : {std::pair(1.5f, 144.f), {6, 60}, {12, 30}, {40, 10}}) {
                SCOPED_TRACE(fmt::format("{}, mesh {}, speed {} at {} Hz", course.name, mesh, speed, rate));
                Spawn({});
                // Has to follow Spawn, which brings a motor with its default speeds.
                SetSpeed(speed);
                motor->inputMoveDirection = course.direction;
                // Time for 12 units plus a spare second, so the walker also spends a while pushing
                // against the corner.
                for (float time = 0; time < 1 + 12 / speed; time += 1 / rate) {
                    world.Step(1 / rate);
                    ASSERT_TRUE(motor->IsGrounded());
                }
                EXPECT_TRUE(IsNear(walker->Position(), course.end, course.tolerance));
            }
            map->DestroyNow();
        }
    }
}

TEST_F(Walking, StairsAreSmoothAndCostNoSpeedBothWays)
{
    // The stack rises by 0.5 per unit to a top of 3 between x 6 and 7 and goes down the same way
    // to x 12.
    Ground();
    for (float i = 1; i <= 6; ++i)
        Block({i, 0, -4}, {13 - i, i / 2, 4});
    motor->inputMoveDirection = Axis::right;
    // Lets the walker reach full speed before it is measured.
    Step(5);
    // There is no limit on the frames; a walker that slows down fails an ASSERT, and this ends the
    // loop.
    while (walker->Position().x < 14) {
        Step();
        ASSERT_TRUE(motor->IsGrounded());
        ASSERT_NEAR(motor->Velocity().x, 6, 0.01);
        // A step of 0.5 must be spread over at least four frames.
        ASSERT_LT(std::abs(motor->Velocity().y) * frameSeconds, 0.15f);
    }
}

TEST_F(Walking, ItAnswersAtOnceWithTheSpeedOfItsDirection)
{
    Ground();
    walker->SetEuler({0, 90, 0});
    motor->maxSidewaysSpeed = 4;
    motor->maxBackwardsSpeed = 2;
    RunFor(0.5f);
    // The walker faces x. An input of length 5 counts as 1 and gives the full 6; backwards gives
    // 2; in the last case the upward part is ignored and half of the sideways 4 is 2.
    const std::pair<Vec3, Vec3> cases[] = {{{5, 0, 0}, {6, 0, 0}}, {{-1, 0, 0}, {-2, 0, 0}}, {{0, 9, 0.5f}, {0, 0, 2}}};
    for (const auto& [input, velocity] : cases) {
        motor->canControl = true;
        motor->inputMoveDirection = input;
        Step();
        EXPECT_GT(Length(motor->Velocity()), 1);
        Step(5);
        EXPECT_TRUE(IsNear(motor->Velocity(), velocity, 0.01f));
        motor->canControl = false;
        Step(6);
        EXPECT_TRUE(IsNear(motor->Velocity(), {}));
    }
}

TEST_F(Walking, OneRequestIsOneJumpOfItsHeightOrUpToTheCeiling)
{
    Ground();
    const auto jump = [&](float rate) {
        // One frame on the floor first, since the walker has to be grounded to jump.
        Step();
        motor->SetJumpInput(true);
        float top = 0;
        for (float time = 0; time < 1; time += 1 / rate) {
            world.Step(1 / rate);
            top = std::max(top, walker->Position().y);
        }
        EXPECT_TRUE(motor->IsGrounded());
        return top;
    };
    motor->jumpHeight = 1.5f;
    for (const float rate : {20.f, 60.f, 240.f})
        EXPECT_NEAR(jump(rate), 1.5f, 0.03);
    Block({-2, 2.5f, -2}, {2, 2.55f, 2});
    // The ceiling at 2.5 leaves 2.5 - 1.8 = 0.7 above the head.
    EXPECT_NEAR(jump(60), 0.7f, 0.03);
}

TEST_F(Walking, JumpingClearsOneBlockButNeverAWallOrASteepSlope)
{
    Ground();
    Block({2, 0, -4}, {9, 1, 4});
    Block({5, 0, -4}, {9, 3, 4});
    Ramp({2, 0, 10}, 55, 20);
    const struct {
        float jumpHeight;
        Vec3 start;
        // A jump of 0.8 still clears the block of 1, as a rise of up to 0.5 can be stepped onto.
        // Even 1.5 does not get over the wall, which stands 2 above that block.
        float endHeight;
    } cases[] = {{0.8f, {0, 0, 0}, 1}, {1.5f, {0, 0, 0}, 1}, {1.5f, {0, 0, 10}, 0}};
    for (const auto& c : cases) {
        Spawn(c.start);
        motor->jumpHeight = c.jumpHeight;
        motor->inputMoveDirection = Axis::right;
        for (int frame = 0; frame < 300; ++frame) {
            // Jumping is asked for in the first 200 frames; the last 100 let the walker land
            // before its height is read.
            motor->SetJumpInput(frame < 200);
            Step();
        }
        EXPECT_NEAR(walker->Position().y, c.endHeight, 0.03);
    }
}

TEST_F(Walking, FallsAreLimitedANegativeLimitLiftsAndAThinFloorHolds)
{
    Block({-5, -0.02f, -5}, {5, 0, 5});
    Step();
    motor->maxFallSpeed = -10;
    RunFor(10);
    // A limit of -10 means rising at 10, so ten seconds lead to 100, even from a standing start on
    // the floor.
    EXPECT_NEAR(walker->Position().y, 100, 0.3);
    motor->maxFallSpeed = 20;
    RunFor(2);
    EXPECT_NEAR(motor->Velocity().y, -20, 0.01);
    motor->maxFallSpeed = 200;
    // Frames of 0.25 seconds at a speed of 20 or more cover at least 5 at a time, so the floor of
    // 0.02 can hold only if the whole way is tested.
    for (int frame = 0; frame < 20; ++frame)
        world.Step(0.25f);
    EXPECT_TRUE(IsNear(walker->Position(), {}, 0.02f));
}

TEST_F(Walking, ItRidesAPlatformUntilItIsTeleported)
{
    Block({-30, -11, -30}, {30, -10, 30});
    const Ref<SceneObject> platform = Block({-1, -1, -1}, {1, 0, 1});
    Step();
    // The platform moves 0.7 per frame, or 42 a second, first up and then down; the walker must
    // stay on it without lagging or being left in the air.
    for (const Vec3& move : {Vec3(0.1f, 0.7f, 0), Vec3(0, -0.7f, 0.1f)}) {
        for (int frame = 0; frame < 30; ++frame) {
            platform->Translate(move);
            Step();
            // The platform's position is its centre, so its top is half a unit higher.
            ASSERT_TRUE(IsNear(walker->Position(), platform->Position() + Axis::up / 2, 0.02f));
        }
    }
    // The walker is placed on the lower floor just before the platform moves again. It must not be
    // carried along by a platform it no longer stands on.
    walker->SetPosition({20, -10, 0});
    platform->Translate(Axis::right);
    Step();
    EXPECT_TRUE(IsNear(walker->Position(), {20, -10, 0}, 0.02f));
}

TEST_F(Walking, ItGetsOutOfWhatItIsPutInto)
{
    const Ref<SceneObject> map = SceneObject::Create("Map");
    Ground(map);
    TurnIntoMesh(map);
    Spawn({0, -1, 0});
    Step(2);
    EXPECT_TRUE(IsNear(walker->Position(), {}, 0.02f));
    Block({-0.5f, 0, -2}, {3, 4, 2});
    Step(2);
    // The nearest way out is past the face at x -0.5, and the radius makes that -0.9. The other
    // sides and the top are further away.
    EXPECT_TRUE(IsNear(walker->Position(), {-0.9f, 0, 0}, 0.02f));
}

TEST_F(Walking, AnotherCharacterBlocksItButCannotPressItThroughAWall)
{
    Ground();
    Block({-0.45f, 0, -4}, {-0.4f, 3, 4});
    // A child of the walker that sticks out 0.5 in front of its capsule. It must not count as an
    // obstacle or the walker would stop earlier than at 2.1.
    Block({-0.2f, 0, -0.2f}, {0.9f, 2, 0.2f}, walker);
    const Ref<SceneObject> bot = BuildFromXml(
        R"(<Object name="Bot" position="3 1 0" layer="Bot"><Body kinematic="true"/><CapsuleCollider/></Object>)");
    motor->inputMoveDirection = Axis::right;
    RunFor(1);
    EXPECT_TRUE(IsNear(walker->Position(), {2.1f, 0, 0}, 0.02f));
    motor->inputMoveDirection = {};
    // The bot goes from x 3 to -1, right across the walker, which has the thin wall at its back
    // and must stay on its own side.
    for (int frame = 0; frame < 100; ++frame) {
        bot->Translate({-0.04f, 0, 0});
        Step();
        ASSERT_GT(walker->Position().x, -0.01f);
    }
}

TEST_F(Walking, AnotherCharacterPutOnItsSpotNeitherLiftsNorPushesItAndBlocksItOnceApart)
{
    Ground();
    // Another player's copy, with a hit box as wide as its capsule, put where the walker stands.
    BuildFromXml(R"(<Object name="Other" layer="Player"><CharacterController/>
        <Object name="Body" position="0 1 0"><BoxCollider size="0.8 1.2 0.5"/></Object></Object>)");
    Step(2);
    RunFor(1);
    EXPECT_TRUE(IsNear(walker->Position(), {}, 0.02f)) << "neither lifted onto it nor pushed aside";

    motor->inputMoveDirection = Axis::right;
    RunFor(0.5f);
    EXPECT_GT(walker->Position().x, 2) << "it walks out of the other";
    EXPECT_NEAR(walker->Position().y, 0, 0.02f);
    motor->inputMoveDirection = -Axis::right;
    RunFor(1);
    // Two radii of 0.4 keep them 0.8 apart. A second at full speed would otherwise carry the
    // walker well past the other.
    EXPECT_NEAR(walker->Position().x, 0.8f, 0.05f) << "and, once apart, is blocked by it";
    EXPECT_NEAR(walker->Position().y, 0, 0.02f);
}

TEST_F(Walking, RoamingAClutteredYardFarFromTheOriginItNeverSinksEscapesOrSticks)
{
    // The fixed seed gives the same numbers in each run, so a failing round can be repeated.
    std::mt19937 generator(7);
    const auto between = [&](float low, float high) { return low + (high - low) * (generator() % 10000) / 10000; };
    const Ref<SceneObject> map = SceneObject::Create("Map");
    Ground(map);
    for (const float side : {-8.f, 8.f}) {
        Block({side, 0, -9}, {side + 0.02f, 30, 9}, map);
        Block({-9, 0, side}, {9, 30, side + 0.02f}, map);
    }
    for (int i = 0; i < 40; ++i) {
        const Vec3 at{between(-8, 8), between(-0.5f, 0.5f), between(-8, 8)};
        const Ref<SceneObject> rock = Block(at - between(0.3f, 0.8f), at + between(0.3f, 0.8f), map);
        // Every second rock is turned at random, which gives slopes and edges as well as upright
        // faces.
        if (i % 2)
            rock->SetEuler({between(0, 90), between(0, 90), between(0, 90)});
    }
    TurnIntoMesh(map);
    const Vec3 middle{480, 20, -450};
    // Moved after the mesh is made, so the mesh keeps small coordinates and the offset comes from
    // the object. Near 480 a float is exact to about 0.00003.
    map->SetPosition(middle);
    Spawn(middle + Axis::up * 5);

    for (int round = 0; round < 40; ++round) {
        const Vec3 start = walker->Position();
        float furthest = 0;
        for (int leg = 0; leg < 10; ++leg) {
            motor->inputMoveDirection = Quat::Euler(0, between(0, 360), 0) * Axis::forward;
            for (int frame = 0; frame < 20; ++frame) {
                motor->SetJumpInput(leg % 3 == 0);
                // Each frame has its own random length, from 200 down to 20 frames a second.
                world.Step(between(0.005f, 0.05f));
                const Vec3 at = walker->Position() - middle;
                // The walls stand at 8, so a walker touching one is at 7.6; the other 0.1 is
                // slack. Heights and sides are measured from the yard's middle.
                ASSERT_TRUE(at.y > -0.01f && std::abs(at.x) < 7.7f && std::abs(at.z) < 7.7f) << "round " << round;
                furthest = std::max(furthest, Distance(walker->Position(), start));
            }
        }
        // Ten legs in random directions must lead somewhere: a walker wedged between rocks would
        // stay within 1.5 of the round's start.
        ASSERT_GT(furthest, 1.5f) << "round " << round;
    }
}

} // namespace
