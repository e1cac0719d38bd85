/*
 * Checks the storm's timetable, the JSON it travels in, the flight and fall geometry and the
 * reward for a finishing place. The tests call static functions with fixed numbers. The StormPlan
 * fixture supplies a map of 800 by 600 and three stages through static members of StormController,
 * which GetZoneCycles works from. The reward test needs none of that state and stands outside the
 * fixture.
 */
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/match/battle_royale_timer.h"
#include "game/battle_royale/scene/battle_royale_scene.h"
#include "game/battle_royale/storm/storm_controller.h"
#include "platform/base/random.h"
#include "platform/base/record.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "support/game_test.h"

namespace {

using BattleRoyale::BattleRoyaleController;
using BattleRoyale::PlannedZoneReducing;
using BattleRoyale::ServerDataReducing;
using BattleRoyale::StormController;
using BattleRoyale::ZoneCycles;

class StormPlan : public GameTest {
protected:
    StormPlan()
    {
        StormController::mapSize = {800, 600};
        StormController::reducionData = {{60, 30, 0.5f, 1}, {60, 30, 0.25f, 2}, {30, 20, 0.1f, 5}};
    }
    // The stage list is static and outlives the test, so without this the three stages would still
    // stand for the next one.
    ~StormPlan() override { StormController::reducionData.clear(); }
};

TEST_F(StormPlan, CirclesFollowEachOtherWithoutGapsAndEachLiesInsideTheLast)
{
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Random::Seed(seed);
        const std::vector<ZoneCycles> cycles = StormController::GetZoneCycles(1000, 40);
        ASSERT_EQ(cycles.size(), 4u);
        const ZoneCycles& first = cycles[0];
        // 350 is 0.5 of the mean map side, (800 + 600) / 2 = 700. The bounds on the centre equal
        // half a map side less half the radius: 400 - 175 = 225 and 300 - 175 = 125.
        EXPECT_FLOAT_EQ(first.radius, 350);
        EXPECT_LE(std::abs(first.plannedPosX), 225.f);
        EXPECT_LE(std::abs(first.plannedPosZ), 125.f);
        // 1000 + 40 + the first wait of 60 gives 1100, and the reduction of 30 ends at 1130. Later
        // stages count from the end of the one before: 1130 + 60 = 1190, 1220 + 30 = 1250.
        EXPECT_EQ(first.timeToStartReduce, 1100);
        EXPECT_EQ(first.timeToFinishReduce, 1130);
        EXPECT_EQ(cycles[1].timeToStartReduce, 1190);
        EXPECT_EQ(cycles[1].timeToFinishReduce, 1220);
        EXPECT_EQ(cycles[2].timeToStartReduce, 1250);
        // Only the three stage circles are compared: the closed one sits at the origin, which need
        // not lie inside the last stage's circle.
        for (int k = 1; k < 3; ++k) {
            const ZoneCycles &outer = cycles[k - 1], &inner = cycles[k];
            const float apart =
                std::hypot(inner.plannedPosX - outer.plannedPosX, inner.plannedPosZ - outer.plannedPosZ);
            EXPECT_LE(apart + inner.radius, outer.radius + 0.01f) << "seed " << seed << ", circle " << k;
        }
        const ZoneCycles& closed = cycles[3];
        EXPECT_EQ(closed.radius, 0);
        EXPECT_EQ(closed.timeToStartReduce + closed.timeToFinishReduce, 0);
        EXPECT_EQ(closed.plannedPosX + closed.plannedPosZ, 0);
    }
}

TEST_F(StormPlan, WithoutStagesThePlanHasOnlyTheClosedCircle)
{
    StormController::reducionData.clear();
    EXPECT_EQ(StormController::GetZoneCycles(0, 10).size(), 1u);
    EXPECT_TRUE(StormController::ReadStages("not json").empty());
    EXPECT_TRUE(StormController::ReadStages(R"({"waitTime": 1})").empty());
    const std::vector<ServerDataReducing> stages =
        StormController::ReadStages(R"([{"waitTime": 5, "reduceTime": 6, "radius": 0.5, "damage": 2}])");
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].reduceTime, 6);
    EXPECT_FLOAT_EQ(stages[0].damage, 2);
}

TEST_F(StormPlan, ThePlanTravelsAsJsonWithItsKeysInOrder)
{
    PlannedZoneReducing plan{.timeStart = 5,
        .timeShowStorm = 65,
        .ufoPositionStart = {1, 450, 2},
        .ufoPositionEnd = {-1, 450, -2},
        .zoneCycles = {{1.5f, -2, 125, 155, 350}, {}}};
    const std::string json = ToJson(plan);
    EXPECT_EQ(json,
        R"({"timeStart":5,"timeShowStorm":65,"timeUfoFly":30,"ufoPositionStart":{"x":1.0,"y":450.0,"z":2.0},)"
        R"("ufoPositionEnd":{"x":-1.0,"y":450.0,"z":-2.0},"zoneCycles":[{"plannedPosX":1.5,"plannedPosZ":-2.0,)"
        R"("timeToStartReduce":125,"timeToFinishReduce":155,"radius":350.0},{"plannedPosX":0.0,"plannedPosZ":0.0,)"
        R"("timeToStartReduce":0,"timeToFinishReduce":0,"radius":0.0}]})");
    const auto read = BattleRoyaleTimer::ReadPlan(json);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->zoneCycles.at(0).timeToFinishReduce, 155);
    EXPECT_EQ(read->ufoPositionEnd.z, -2);
}

TEST_F(StormPlan, APeersPlanThatCannotBeFlownCountsAsNone)
{
    for (const char* text : {"", "null", "{", "[1, 2]", R"({"timeStart": "soon"})", R"({"timeStart": 5})",
             R"({"timeStart": 5, "zoneCycles": []})", R"({"zoneCycles": [{"radius": "wide"}]})"})
        EXPECT_FALSE(BattleRoyaleTimer::ReadPlan(text)) << text;
    EXPECT_TRUE(BattleRoyaleTimer::ReadPlan(R"({"zoneCycles": [{"radius": 0}]})"));
}

TEST_F(StormPlan, TheFlightCrossesTheCentreFromAnEllipseBeyondTheMap)
{
    // The ellipse's half axes are 1.3 times half the map: 400 * 1.3 = 520 and 300 * 1.3 = 390. The
    // angle is in degrees, and the end point mirrors the start through the centre.
    const auto [start, end] = BattleRoyaleScene::UfoPoints({800, 600}, 90);
    EXPECT_NEAR(start.x, 0, 1e-3);
    EXPECT_FLOAT_EQ(start.y, 450);
    EXPECT_FLOAT_EQ(start.z, 390);
    EXPECT_NEAR(end.x, 0, 1e-3);
    EXPECT_FLOAT_EQ(end.z, -390);
    const auto [east, west] = BattleRoyaleScene::UfoPoints({800, 600}, 0);
    EXPECT_FLOAT_EQ(east.x, 520);
    EXPECT_FLOAT_EQ(west.x, -520);
}

TEST_F(StormPlan, AFreeFallIsFastestLevelAndGetsNoBonusStraightDown)
{
    // Positive pitch looks down. The bonus is the full 2.5 up to 40 degrees, half of that at 60
    // and gone by 80.
    for (const auto [pitch, bonus] :
        {std::pair{-30.f, 2.5f}, {0.f, 2.5f}, {40.f, 2.5f}, {60.f, 1.25f}, {80.f, 0.f}, {90.f, 0.f}})
        EXPECT_FLOAT_EQ(BattleRoyaleScene::FreeFallSpeedBonus(BattleRoyaleScene::ViewDirectionForPitch(pitch)), bonus)
            << pitch;
}

TEST_F(StormPlan, TheDesignersBallMarksAPlaceWithoutACollider)
{
    const Ref<SceneObject> sphere = BattleRoyaleScene::CreateSphere({3, 4, 5});
    EXPECT_TRUE(IsNear(sphere->Position(), {3, 4, 5}));
    ASSERT_TRUE(sphere->Get<MeshRenderer>());
    EXPECT_EQ(sphere->Get<MeshRenderer>()->mesh, Mesh::Shape("sphere"));
    EXPECT_FALSE(sphere->Get<Collider>());
}

TEST(BattleRoyaleReward, TheLastStageThatTheShareCoversPays)
{
    using Stage = BattleRoyaleController::WinnerStage;
    const std::vector<Stage> stages{{0, 0}, {25, 5}, {50, 10}, {100, 30}};
    struct Case {
        int starters, place;
        float share;
        int tags;
    };
    for (const Case& test :
        {Case{10, 8, 30, 5}, Case{10, 1, 100, 30}, Case{10, 10, 10, 0}, Case{3, 2, 66.67f, 10}, Case{3, 3, 33.33f, 5},
            Case{0, 2, 0, 0}, Case{7, 4, 57.14f, 10}, Case{800, 800, 0.12f, 0}, Case{800, 798, 0.38f, 0}}) {
        // The share is (starters - place + 1) / starters in per cent, to two decimals: place 8 of
        // 10 gives 3 / 10, so 30. Ties go to the even digit: 1 / 800 = 0.125 becomes 0.12, while 3
        // / 800 = 0.375 becomes 0.38. Without starters the share is 0.
        const float share = BattleRoyaleController::ShareForPlace(test.starters, test.place);
        EXPECT_FLOAT_EQ(share, test.share) << test.starters << " starters, place " << test.place;
        EXPECT_EQ(BattleRoyaleController::StageForShare(stages, share).reward, test.tags);
    }
    // The last entry whose share is reached wins, so 60 passes both 50 and 25 and the later one
    // pays 5. Only a list sorted upwards makes that the highest reward too.
    EXPECT_EQ(BattleRoyaleController::StageForShare({{50, 10}, {25, 5}}, 60).reward, 5) << "list order, not the best";
    EXPECT_EQ(BattleRoyaleController::StageForShare({{50, 10}}, 40).reward, 0);
    EXPECT_EQ(BattleRoyaleController::StageForShare({}, 100).reward, 0);
}

} // namespace
