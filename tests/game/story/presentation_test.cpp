/*
 * Checks when story messages, letterbox bars, trigger volumes and scripted looks change state, in
 * a scene built from the Skin/Root template. The tests act through StoryMessage, CinematicEyes,
 * CutScenery and CubeTrigger, let time pass with RunFor, and read the presentation's parts by name
 * below the CinematicEyes object. Timed expectations sit shortly before and after the moment when
 * a change is due.
 */
#include "game/core/events.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "game/story/presentation/scenery.h"
#include "platform/widgets/label.h"
#include "support/game_test.h"

namespace {

class StoryPresentation : public GameTest {
protected:
    StoryPresentation() { BuildFromXml(R"(<Use template="Skin/Root"/>)"); }

    static Ref<SceneObject> Part(std::string_view name)
    {
        return CinematicEyes::Instance()->Object().FindDescendant(name);
    }
    // The rect is 200 higher than the height meant here, so a rect of 280 yields 80.
    static float BarHeightOnScreen(std::string_view bar) { return Part(bar)->Get<WidgetRect>()->Height() - 200; }
};

TEST_F(StoryPresentation, AMessageEndsHalfASecondAfterItsBoxClosesAndAReplacedOneNever)
{
    StoryMessage::Say("0711", 1, StoryMessage::sergeant);
    RunFor(0.8f);
    StoryMessage::Say("0720", 2, StoryMessage::fairy);
    EXPECT_FALSE(Part("sergeant")->IsActive());
    EXPECT_TRUE(Part("fairy")->IsActive());
    // Now 2.3 s have passed since the first message, which would have set the flag at 1 + 0.5 s
    // had it not been replaced. The second closes its box at 2 s of its own time and sets the flag
    // at 2.5 s, so the checks at 2.2 s and 2.7 s fall on either side.
    RunFor(1.5f);
    EXPECT_FALSE(StoryMessage::messageSkipped);
    RunFor(0.7f);
    EXPECT_FALSE(Part("Message")->IsActive());
    EXPECT_FALSE(StoryMessage::messageSkipped);
    RunFor(0.5f);
    EXPECT_TRUE(StoryMessage::messageSkipped);
}

TEST_F(StoryPresentation, ASkipClosesTheBoxAndTheEndOfTheMatchSilencesIt)
{
    StoryMessage::Say("0713", 60);
    EXPECT_EQ(Part("Line")->Get<Label>()->Text().find("fire button"), std::string::npos) << "a desktop has none";
    CinematicEyes::Instance()->storyMessage->SkipMessage();
    RunFor(0.6f);
    EXPECT_FALSE(Part("Message")->IsActive());

    Events::MatchCompleted();
    StoryMessage::Say("0711", 5);
    EXPECT_FALSE(Part("Message")->IsActive());
    EXPECT_TRUE(StoryMessage::messageSkipped);
}

TEST_F(StoryPresentation, TheLetterboxSlidesInClosesAndLeaves)
{
    CinematicEyes::Instance()->SetState(true);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(BarHeightOnScreen("Up"), 80);
    EXPECT_FLOAT_EQ(BarHeightOnScreen("Down"), 80);
    CinematicEyes::Instance()->CloseEyes();
    RunFor(2.2f);
    EXPECT_FLOAT_EQ(BarHeightOnScreen("Up") + BarHeightOnScreen("Down"), 724);
    CinematicEyes::Instance()->SetState(false);
    RunFor(0.5f);
    EXPECT_FALSE(Part("Up")->IsActive());
}

TEST_F(StoryPresentation, OnlyAnActivatorSetsOffATriggerVolume)
{
    const Ref<SceneObject> volume =
        BuildFromXml(R"(<Object name="Volume"><BoxCollider trigger="true"/><CubeTrigger/></Object>)");
    int calls = 0;
    volume->Get<CubeTrigger>()->eventToCall.Add(volume, [&] { ++calls; });
    BuildFromXml(R"(<Object name="Stranger"><Body kinematic="true"/><BoxCollider/></Object>)");
    RunFor(0.2f);
    EXPECT_EQ(calls, 0);
    BuildFromXml(
        R"(<Object name="Hero"><Body kinematic="true"/><BoxCollider/><CubeTrigger isActivator="true"/></Object>)");
    RunFor(0.2f);
    // Stranger is still in place, so a count of one also shows that it added no late call.
    EXPECT_EQ(calls, 1);
}

TEST_F(StoryPresentation, AScriptedLookEndsOnItsTargetWithTheBodyUpright)
{
    const Ref<SceneObject> body =
        BuildFromXml(R"(<Object name="Body"><Object name="Eyes" position="0 2 0"/></Object>)");
    for (const Vec3& place : {Vec3(3, 0, 1), Vec3(0, 2, -4)}) {
        body->SetRotation({});
        body->Child(0)->SetRotation({});
        const Ref<SceneObject> target = SceneObject::Create("Target");
        target->SetPosition(place);
        CutScenery::PrepareLookToObject(body, body->Child(0), target);
        // One call with 1.2 has to complete the turn. The body takes only the yaw and the eyes add
        // the pitch: for the first place the body faces along (3, 0, 1) and the eyes along (3, -2,
        // 1).
        CutScenery::LookToObject(1.2f);
        EXPECT_TRUE(IsNear(body->Forward(), Normalized(Vec3(place.x, 0, place.z))));
        EXPECT_TRUE(IsNear(body->Child(0)->Forward(), Normalized(place - Vec3(0, 2, 0))));
    }
}

} // namespace
