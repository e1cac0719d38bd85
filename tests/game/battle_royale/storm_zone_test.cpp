/*
 * Checks how the storm acts on a running scene. SetCicle blends two circles, moves and scales the
 * edge object, compares the player's position with both circles and from that sets the player
 * state, the damage flag and the look. The look hangs a hole in the sky, tints the ambient light
 * and puts the day and night object away until it is switched off. Much of the state is static, so
 * the fixture sets it before each test.
 */
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/storm/storm_controller.h"
#include "game/battle_royale/storm/storm_effects.h"
#include "game/core/global_variables.h"
#include "game/ui/scenery/day_night_controller.h"
#include "platform/render/lighting.h"
#include "platform/scene/scene_object.h"
#include "support/game_test.h"

namespace {

using BattleRoyale::BattleRoyaleController;
using BattleRoyale::PlayerState;
using BattleRoyale::StormController;
using BattleRoyale::StormState;
using BattleRoyale::ZoneCycles;

/// A storm whose edge is 100 units wide at scale 1, with its look, and a followed player.
class StormZone : public GameTest {
protected:
    StormZone()
    {
        BuildFromXml(R"(<Object name="Storm">
            <StormController stormEdge="Edge" standartRadius="100"/>
            <Object name="Edge" position="0 30 0"/>
            <Object name="Look"><StormEffectController hole="Hole" activateGO="Rain" ambientColor="#6040A0"/>
              <Object name="Hole"/><Object name="Rain"/></Object>
            <Use template="Scenery/DayNight"/>
          </Object>)");
        player = BuildFromXml(R"(<Object name="Player"/>)");
        Step();
        GlobalVariables::currentPlayer = player;
        StormController::mapSize = {800, 600};
        StormController::stormState = StormState::WAITREDUCE;
        BattleRoyaleController::playerState = PlayerState::GAME_INSIDE_LITTLE_CIRCLE;
    }
    // stormState is static as well, so it goes back to waiting for players and the next test does
    // not start with a resting storm.
    ~StormZone() override { StormController::stormState = StormState::WAITPLAYERS; }

    static StormController& Storm() { return *StormController::instance; }
    static SceneObject& Edge() { return *Storm().StormEdge(); }
    static bool LookIsOn() { return SceneObject::Find("Storm")->FindDescendant("Hole")->IsActiveSelf(); }

    Ref<SceneObject> player;
    ZoneCycles from{0, 0, 0, 0, 400}, to{100, 0, 0, 0, 200};
};

TEST_F(StormZone, TheEdgeMovesAndShrinksBetweenTwoCircles)
{
    // Halfway between the two circles the centre is at x 50 and the radius is 300, which over the
    // standard radius of 100 gives scale 3. The edge keeps its own height of 30.
    Storm().SetCicle(from, to, 0.5f);
    EXPECT_TRUE(IsNear(Edge().Position(), {50, 30, 0}));
    EXPECT_TRUE(IsNear(Edge().LocalScale(), {3, 3, 1}));
    // A default circle has radius 0. SetCicle writes the substitute, 0.75 * 700 = 525, back into
    // its first argument.
    ZoneCycles before;
    Storm().SetCicle(before, to, 0);
    EXPECT_FLOAT_EQ(before.radius, 525) << "0.75 of the mean map size stands for the circle before the first";
}

TEST_F(StormZone, WherePlayerStandsDecidesTheStateTheEdgeAndTheLook)
{
    struct Case {
        Vec3 at;
        PlayerState state;
        bool edgeShown, look;
    };
    // At step 0 the edge is the circle of 400 around the origin, and the next one is 200 around x
    // 100. So x 150 is 50 from the inner centre, -350 is 450 from it but within the outer circle,
    // and -450 is beyond both. The last place is between the circles too, yet 150 inside the edge,
    // not 50, and the edge stays hidden. Coming after the outside case, it also shows that damage
    // and look end.
    for (const Case& test : {Case{{150, 0, 0}, PlayerState::GAME_INSIDE_LITTLE_CIRCLE, false, false},
             Case{{-350, 0, 0}, PlayerState::GAME_BETWEEN_CIRCLES, true, false},
             Case{{-450, 0, 0}, PlayerState::GAME_OUTSIDE_BIG_CIRCLE, true, true},
             Case{{0, 80, 250}, PlayerState::GAME_BETWEEN_CIRCLES, false, false}}) {
        player->SetPosition(test.at);
        Storm().SetCicle(from, to, 0);
        EXPECT_EQ(BattleRoyaleController::playerState, test.state) << test.at.x << " " << test.at.z;
        EXPECT_EQ(Edge().IsActiveSelf(), test.edgeShown) << test.at.x << " " << test.at.z;
        EXPECT_EQ(LookIsOn(), test.look) << test.at.x << " " << test.at.z;
        EXPECT_EQ(Storm().IsDamaging(), test.look);
    }
    EXPECT_TRUE(DayNightController::instance->Object().IsActiveSelf()) << "back with the player";
}

TEST_F(StormZone, TheDesignersAidsWriteASampleAndLayTheCirclesOut)
{
    Storm().Generate();
    EXPECT_EQ(Storm().outputStormData,
        R"([{"waitTime":1,"reduceTime":1,"radius":1.0,"damage":1.0},)"
        R"({"waitTime":1,"reduceTime":1,"radius":1.0,"damage":2.0}])");
    StormController::reducionData = StormController::ReadStages(Storm().outputStormData);
    Storm().ShowCircles();
    std::vector<Ref<SceneObject>> circles;
    for (const Ref<SceneObject>& child : SceneObject::Find("Storm")->Children())
        if (child->Name() == "Edge(Clone)")
            circles.push_back(child);
    // Cleared before the ASSERT, which would leave the test at once. This fixture's destructor
    // does not empty the list.
    StormController::reducionData.clear();
    ASSERT_EQ(circles.size(), 3u) << "one a stage and the closed one";
    // Unlike the live edge, these circles take the radius itself as their scale: 1.0 * 700, not
    // 700 / 100.
    EXPECT_TRUE(IsNear(circles[0]->LocalScale(), Vec3(700)));
    EXPECT_NEAR(circles[0]->Euler().x, 270, 1e-3);
    EXPECT_FLOAT_EQ(circles[0]->Position().y, 30);
    EXPECT_TRUE(IsNear(circles[2]->LocalScale(), Vec3(0)));
}

TEST_F(StormZone, NothingHappensBeforeTheStormRests)
{
    StormController::stormState = StormState::WAITFORSHOWSTORM;
    player->SetPosition({-450, 0, 0});
    Storm().SetCicle(from, to, 0);
    EXPECT_FALSE(Storm().IsDamaging());
    EXPECT_FALSE(LookIsOn());
    EXPECT_EQ(BattleRoyaleController::playerState, PlayerState::GAME_INSIDE_LITTLE_CIRCLE);
}

TEST_F(StormZone, TheLookHangsTheHoleOnTheStormsSideAndFlickersNearItsColour)
{
    const std::shared_ptr<Material> sky = Environment::Current().sky;
    player->SetPosition({-450, 0, 0});
    Storm().SetCicle(from, to, 0);
    EXPECT_TRUE(IsNear(SceneObject::Find("Storm")->FindDescendant("Hole")->Position(), {-700, 200, 0}));
    EXPECT_FALSE(DayNightController::instance->Object().IsActiveSelf());
    const Color storm = Color::Hex(0x6040A0);
    // The tint changes from frame to frame, so many frames are sampled. Each may stray 0.08 from
    // the storm's colour, with a little room for rounding.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const Color air = Environment::Current().ambientColor;
        EXPECT_NEAR(air.r, storm.r, 0.0801f);
        EXPECT_NEAR(air.b, storm.b, 0.0801f);
    }
    StormEffectController::instance->OffEffect();
    EXPECT_EQ(Environment::Current().sky, sky);
    EXPECT_TRUE(DayNightController::instance->Object().IsActiveSelf());
}

TEST_F(StormZone, TheHoleStandsUprightAwayFromTheEdgeOrStraightAboveOnIt)
{
    struct Case {
        Vec3 player, edge, hole;
    };
    SceneObject& hole = *SceneObject::Find("Storm")->FindDescendant("Hole");
    // The hole hangs 200 above the player and 250 further out on the line from the edge's centre.
    // From (30, 40) with the centre at the origin, the direction is (0.6, 0.8), so it lands at
    // (180, 240). Right at the centre there is no direction, and it hangs straight above: 5 + 200
    // = 205. The edge's height plays no part.
    for (const Case& test : {Case{{-450, 0, 0}, {0, 30, 0}, {-700, 200, 0}},
             Case{{10, 5, 20}, {10, 90, 20}, {10, 205, 20}}, Case{{30, 0, 40}, {0, 0, 0}, {180, 200, 240}}}) {
        player->SetPosition(test.player);
        Edge().SetPosition(test.edge);
        StormEffectController::instance->OnEffects();
        EXPECT_TRUE(IsNear(hole.Position(), test.hole)) << test.player.x << " " << test.player.z;
        EXPECT_NEAR(hole.Euler().x, 0, 0.001f);
        EXPECT_NEAR(hole.Euler().z, 0, 0.001f);
        StormEffectController::instance->OffEffect();
    }
}

} // namespace
