/*
 * Small scenes are built from XML, driven by messages, direct calls or counted frames, and
 * compared with numbers worked out beforehand. The subjects do not depend on one another: the day
 * cycle, placing tools, details around a player, billboards, ribbons, meteors, materials, the
 * minimap ring, animators and signs. Several reach shared state through statics, such as the day
 * controller's instance, the current environment and the player in GlobalVariables, so the scene
 * or player is set up before the frames that use it. Many expected values follow from frame
 * counts, which makes the number and order of steps part of the check.
 */
#include "interface_test.h"

#include "game/core/global_variables.h"
#include "game/ui/minimap/minimap_controller.h"
#include "game/ui/scenery/animator_helpers.h"
#include "game/ui/scenery/day_night_controller.h"
#include "game/ui/scenery/details.h"
#include "game/ui/scenery/material_tools.h"
#include "game/ui/scenery/movers.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/lines.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

#include <set>

namespace {

using Scenery = InterfaceTest;

TEST_F(Scenery, TheSunSetsAndRisesAndAPeersTimeIsBounded)
{
    const auto sky = BuildFromXml(R"(<Object>
        <Object><DayNightController lightRotate="#Sun" nightLight="#Moon" nightGameObjects="#Lamps"
          dayRotateSpeed="1 0 0" nightRotateSpeed="1 0 0"/></Object>
        <Object name="Sun" rotation="90 0 0"><Light/><Object name="Moon" rotation="180 0 0"><Light/></Object></Object>
        <Object name="Lamps"/></Object>)");
    // Taken after the scene is built, because the static has to refer to the component in that
    // scene.
    DayNightController& cycle = *DayNightController::instance;
    cycle.SynchronizationDayTime(0.5f);
    EXPECT_NEAR(sky->GetInChildren<Light>()->intensity, 3, 1e-3);
    // The calls add up. At one degree a unit from a pitch of 90, 0.5 + 99 gives 189.5, whose
    // height of about -0.17 is still above the -0.2 where night starts. The 5 that follow give
    // 194.5, about -0.25, and the lamps come on. Another 200 bring the sun round to 34.5 and
    // switch them off.
    cycle.SynchronizationDayTime(99);
    EXPECT_TRUE(cycle.isDay);
    cycle.SynchronizationDayTime(5);
    EXPECT_TRUE(sky->FindChild("Lamps")->IsActive());
    cycle.SynchronizationDayTime(200);
    EXPECT_FALSE(sky->FindChild("Lamps")->IsActive());
    // A float this large has gaps of 128 between neighbouring values, so it cannot be worked off
    // in small steps. The call still has to return and leave a valid state.
    cycle.SynchronizationDayTime(2e9f);
    EXPECT_TRUE(cycle.isDay);
}

TEST_F(Scenery, TheSunsHeightSetsTheLightsAndTheAir)
{
    const auto sky = BuildFromXml(R"(<Object>
        <Object><DayNightController lightRotate="#Sun" nightLight="#Moon" timeBetweenRotate="5"/></Object>
        <Object name="Sun"><Light/></Object><Object name="Moon" rotation="90 0 0"><Light/></Object></Object>)");
    DayNightController& cycle = *DayNightController::instance;
    // The pitch whose height is the one named: 1 straight down, 0.4 halfway up the range, just below -0.2 past its
    // foot.
    const float halfway = Degrees(std::asin(0.4f)), foot = -Degrees(std::asin(0.2f)) - 0.01f;
    // Day runs linearly from height -0.2 to height 1, a span of 1.2. Height 0.4 gives 0.6 / 1.2 =
    // 0.5, so the sun's intensity is 1.5, the ambient light 0.5 and the atmosphere 0.635, midway
    // between 0.87 and 0.4. Below the foot the share stays at 0 and does not go negative, as -60
    // shows.
    const std::pair<float, float> cases[] = {{90, 1}, {halfway, 0.5f}, {foot, 0}, {-60, 0}};
    for (const auto& [pitch, day] : cases) {
        sky->FindChild("Sun")->SetRotation(Quat::Euler(pitch, 0, 0));
        // A case that ended in night would otherwise carry over into the next one. The zero passed
        // below lets no time go by, so the pitch stays as set.
        cycle.SetDay(true);
        cycle.ChangeByTime(0);
        const Environment& air = Environment::Current();
        EXPECT_NEAR(sky->FindChild("Sun")->Get<Light>()->intensity, 3 * day, 1e-4f) << pitch;
        EXPECT_NEAR(air.ambientIntensity, day, 1e-4f) << pitch;
        EXPECT_NEAR(air.sky->GetFloat("_AtmosphereThickness"), 0.87f + day * (0.4f - 0.87f), 1e-4f) << pitch;
        EXPECT_EQ(cycle.isDay, day > 0) << "night falls as the sun's light goes out";
    }
}

TEST_F(Scenery, TheClearingImageIsReadWithinItsEdges)
{
    // The image matches white wherever it is asked, so placeColor alone decides. A red channel
    // 0.09 away still matches and one 0.11 away does not, which fits a tolerance of 0.1.
    const std::pair<std::string, bool> cases[] = {{"1 1 1", true}, {"0.91 1 1", true}, {"0.89 1 1", false}};
    for (const auto& [color, matches] : cases) {
        const auto tool =
            BuildFromXml("<Object><GrassCreator texture='Details/everywhere' placeColor='" + color + "'/></Object>");
        // Coordinates beyond 0 to 1, and the edge value 1 itself, must be brought inside the image
        // instead of reading past its last pixel.
        for (float u : {-3.f, 0.5f, 1.f, 7.f})
            EXPECT_EQ(tool->Get<GrassCreator>()->IsClearing({u, u}), matches) << color << u;
    }
}

TEST_F(Scenery, TheGrassToolPlacesOneTuftACell)
{
    const auto field = BuildFromXml(R"(<Object position="0 10 0">
        <GrassCreator texture="Details/everywhere" go="Tuft" parentGO="Grass"/><Object name="Tuft"/><Object name="Grass"/>
        <Object position="0 -10 0"><BoxCollider size="3000 1 3000"/></Object></Object>)");
    // The ground's top lies at 0.5, below the tool at height 10, so the rays have something to
    // hit. The 121 tufts form a grid of 11 by 11 cells.
    field->Send("StartRaycast");
    EXPECT_EQ(field->FindChild("Grass")->ChildCount(), 121);
    // One call takes away 100 tufts at once, and the remaining 21 go during the frames that
    // follow. Code that needs the parent empty has to let those frames pass first.
    field->Send("DeleteAll");
    EXPECT_EQ(field->FindChild("Grass")->ChildCount(), 21);
    Step(2);
    EXPECT_EQ(field->FindChild("Grass")->ChildCount(), 0);
}

TEST_F(Scenery, DetailsFollowARunnerAndAreUsedAgain)
{
    BuildFromXml(R"(<Object name="Ground" position="0 -0.5 0"><BoxCollider size="2000 1 2000"/></Object>)");
    BuildFromXml(R"(<Object><Object name="Tuft"/>
        <RuntimeDetailGenerator typeOjects="1" objectsName="Ground" sourceDetails="Tuft" radius="10" startCount="20"/></Object>)");
    // At height 50 the player is well beyond the radius of 10 from the ground, whose top is at 0,
    // so nothing is placed. Once the player is down, the start count of 20 appears.
    const auto player = GlobalVariables::myPlayer = BuildFromXml(R"(<Object position="0 50 0"/>)");
    RunFor(1);
    const auto details = SceneObject::Find("Detail_Container");
    EXPECT_EQ(details->ChildCount(), 0);
    player->SetPosition({0, 0, 0});
    RunFor(1);
    EXPECT_EQ(details->ChildCount(), 20);

    // The run covers 1500 x 0.2 = 300 units, thirty times the radius. The container must stay
    // under 400 children, so details left behind have to serve again further on.
    for (int frame = 0; frame < 1500; ++frame, Step())
        player->Translate({0, 0, 0.2f});
    RunFor(3);
    EXPECT_LT(details->ChildCount(), 400);
    int ahead = 0;
    for (const Ref<SceneObject>& detail : details->Children()) {
        // Inactive details are waiting to be used again and may lie anywhere, so distance is
        // checked for active ones. The limit leaves some slack beyond the radius of 10.
        EXPECT_TRUE(!detail->IsActive() || Distance(detail->Position(), player->Position()) < 12.1f);
        ahead += detail->IsActive() && detail->Position().z > player->Position().z;
    }
    // Without this the test would also pass if the details merely trailed behind the runner.
    EXPECT_GT(ahead, 0);
}

TEST_F(Scenery, TreesAreClusteredAndGetTheirTwins)
{
    // The trees stand at 0, 100 and 20, with the far one listed between the two near ones.
    // Clustering has to pass over it and still find 20, which gives Trees0 two members and Trees1
    // the one at 100.
    const auto wood = BuildFromXml(R"(<Object>
        <PlantLods trees="Oak_LOD1" pathLods="Lods/" parentTrees="Loose" newParentTrees="Near" parentLods="Far"/>
        <Object name="Loose"><Repeat each="0, 100, 20" as="x"><Object name="Oak$x" position="$x 0 0"/></Repeat></Object>
        <Object name="Oak_LOD1"/><Object name="Near"/><Object name="Far"/></Object>)");
    std::vector<std::string> lines;
    const Log::Listener listener([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    wood->Send("SortTrees");
    EXPECT_EQ(lines, (std::vector<std::string>{"j = 0", "j = 1"})) << "the second cluster has no tree left to test";
    wood->Send("GreateLODS");
    // Sorting has to come first, since the twins are made for trees already in clusters. The path
    // is logged once for each of the three trees.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Lods/Oak_LOD1_LOD1"), 3);
    EXPECT_EQ(wood->FindChild("Near/Trees0")->ChildCount(), 2);
    EXPECT_TRUE(IsNear(wood->FindChild("Far/Trees1")->Child(0)->Position(), {100, 0, 0}));
}

TEST_F(Scenery, BillboardsTurnTwoDozenAFrame)
{
    GlobalVariables::currentPlayer = BuildFromXml(R"(<Object position="9 0 0"/>)");
    // This controller has no cluster below it and covers the empty case while the other one works.
    BuildFromXml(R"(<Object><BillboardController parentLods="."/></Object>)");
    const auto cluster = BuildFromXml(R"(<Object><BillboardController parentLods="."/>
        <Object><Repeat count="50" as="i"><Object/></Repeat></Object></Object>)")
                             ->Child(0);
    // Two frames of 24 turn the children with indices 0 to 47. They stand at the origin with the
    // player on the x axis, so a turned one faces right and number 48 still has its starting
    // direction.
    Step(2);
    EXPECT_TRUE(IsNear(cluster->Child(47)->Forward(), Axis::right));
    EXPECT_TRUE(IsNear(cluster->Child(48)->Forward(), Axis::forward));
}

TEST_F(Scenery, ARibbonSurvivesAFrameOfNoTimeAndSettles)
{
    const auto line =
        BuildFromXml(R"(<Object><LineRenderer enabled="false"/><TrailSimulator lineRenderer="."/></Object>)")
            ->Get<LineRenderer>();
    // Dividing by the frame's time would give infinities or NaN here, and such values would stay
    // in the ribbon's points.
    world.Step(0);
    RunFor(2);
    EXPECT_TRUE(line->Enabled());
    EXPECT_NEAR(static_cast<double>(line->points.size()), 13, 3);
}

TEST_F(Scenery, MeteorsFallByTheFrame)
{
    const auto rain = BuildFromXml(
        R"(<Object><MeteoriteRainController throwPoint="Top" sourceMeteorite="Rock" parentMeteorite="Flying"/>
        <Object name="Top" position="0 100 0" rotation="90 0 0"/><Object name="Flying"/>
        <Object name="Rock" active="false"><Meteorite rotator="Body"/><Object name="Body"><WizTween/></Object></Object></Object>)");
    // The thrower points straight down from 100. Reaching 90 in 50 frames means 0.2 units a frame,
    // and the tolerance of 0.3 allows for one frame more or less at the start.
    Step(50);
    EXPECT_NEAR(rain->FindChild("Flying")->Child(0)->Position().y, 90, 0.3f);
    RunFor(3);
    EXPECT_GE(rain->FindChild("Flying")->ChildCount(), 3);
}

TEST_F(Scenery, AShaderSwapTouchesOnlyItsSource)
{
    const auto scene = BuildFromXml(R"(<Object><ReplaceShaders sourceShader="Diffuse" resultShader="Unlit"/>
        <Object><MeshRenderer mesh="cube" material="diffuse #ff0000"/></Object>
        <Object><MeshRenderer mesh="cube" material="additive #ff0000"/></Object></Object>)");
    // Both cubes are red and differ in shader alone, so the shader must be what selects the one to
    // change.
    scene->Send("FindAndReplace");
    EXPECT_EQ(scene->Child(0)->Get<Renderer>()->material->shader, Shader::Unlit);
    EXPECT_EQ(scene->Child(1)->Get<Renderer>()->material->shader, Shader::Additive);
}

TEST_F(Scenery, ARingFitsAnyPicture)
{
    Texture brush(6, 6);
    brush.Fill(Colors::white);
    const auto ring = MinimapController::GenerateRing(64, brush);
    // Pixel 61 is 29 from the middle of a 64 pixel picture and lies on the ring, while the middle
    // stays transparent. The brush is 6 pixels wide, so its size need not match the picture's.
    EXPECT_EQ(ring->GetPixel(61, 32).a, 1);
    EXPECT_EQ(ring->GetPixel(32, 32).a, 0);
    // A side of 0 and a side smaller than the brush must still give a texture at least one pixel
    // wide.
    for (int side : {0, 3})
        EXPECT_GE(MinimapController::GenerateRing(side, brush)->Width(), 1);
}

TEST_F(Scenery, AnAnimatorPlaysRandomStatesAndTakesOverriddenClips)
{
    std::set<std::string> seen;
    // The order matters because the set is never cleared. Chance 0 runs first and must leave
    // "free" alone in it; after that the set also collects what chance 1 plays.
    for (const char* chance : {"0", "1"}) {
        const auto totem = BuildFromXml(fmt::format(R"(<Object><Animator states="totem"/>
            <AnimationRandomaiser delayBetweenAnimations="0.1" chanceToPlayAnimation="{}" animationsNames="red, blue"/>
            </Object>)",
            chance));
        for (int draw = 0; draw < 40; ++draw) {
            RunFor(0.1f);
            seen.insert(totem->Get<Animator>()->CurrentState());
        }
        if (std::string_view(chance) == "0")
            EXPECT_EQ(seen, std::set<std::string>{"free"});
    }
    EXPECT_EQ(seen, (std::set<std::string>{"free", "red", "blue"}));

    const auto figure = BuildFromXml(R"(<Object><Animator states="totem"/>
        <AnimationClipOverrides><clipOverrides clipNamed="drift" overrideWith="totem/whirl"/></AnimationClipOverrides>
        </Object>)");
    Step();
    const Ref<Animator> animator = figure->Get<Animator>();
    EXPECT_EQ(animator->CurrentClip().Name(), "drift");
    // A frame has already run with the overrides component present and the clip was still "drift",
    // so the replacement waits for this call. The next step lets the animator take it up.
    figure->Get<AnimationClipOverrides>()->Init(*animator);
    Step();
    EXPECT_EQ(animator->CurrentClip().Name(), "whirl");
}

TEST_F(Scenery, ASignPitchesTowardsTheCameraAndKeepsItsBack)
{
    const auto sign = BuildFromXml(R"(<Object rotation="10 20 30"><LookAtCamera/></Object>)");
    Step();
    EXPECT_TRUE(IsNear(sign->LocalEuler(), {10, 20, 30})) << "no camera";
    // The sign has already run a frame without a camera, so a failed search must not be final.
    // Once a camera is there, the old roll of 30 is dropped as well.
    const auto camera = BuildFromXml(R"(<Object tag="MainCamera" position="0 0 5"><Camera/></Object>)");
    Step();
    EXPECT_TRUE(IsNear(sign->LocalEuler(), {0, 180, 0}));
    camera->SetPosition({0, 5, 5});
    Step();
    // Height 5 over distance 5 is 45 degrees. Upward pitch is negative, so it reads as 360 - 45 =
    // 315.
    EXPECT_NEAR(sign->LocalEuler().x, 315, 0.1f) << "pitched up by 45 degrees";
    EXPECT_NEAR(sign->LocalEuler().y, 180, 0.1f);
}

TEST_F(Scenery, OneMaterialGoesToEveryRendererBelow)
{
    const auto house = BuildFromXml(R"(<Object><MeshRenderer/><InEditorMaterialChanger newMaterial="unlit #00ff00"/>
        <Object><MeshRenderer/><Object><MeshRenderer/></Object></Object></Object>)");
    house->Send("ChangeMat");
    const auto renderers = house->GetAllInChildren<Renderer>();
    // The loop and the index 2 below rely on this count, so a mismatch ends the test here.
    ASSERT_EQ(renderers.size(), 3u);
    for (const Ref<Renderer>& renderer : renderers) {
        ASSERT_TRUE(renderer->material);
        // The references themselves are compared: the renderers share one material, and changing
        // it through one changes it for the others.
        EXPECT_EQ(renderer->material, renderers[0]->material);
    }
    EXPECT_EQ(renderers[2]->material->GetColor("_Color"), Color(0, 1, 0, 1));
}

} // namespace
