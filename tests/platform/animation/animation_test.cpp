/*
 * Checks how clips, animators and timelines move a scene object, by building a small figure from
 * XML, letting time pass and reading where its arm ended up. The fixture defines the shared clips
 * and a two-layer state machine once for each test, and its builder keeps the arm that the tests
 * then measure. The arm rests at 5 0 0 and the clips' positions count from there, so an expected 6
 * 0 0 means one unit aside. Most tests advance through whole frames, while the cross-fade test
 * drives the animator directly to hit exact times.
 */
#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/base/resources.h"
#include "platform/widgets/inspection.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

namespace {

class AnimationTest : public SceneTest {
protected:
    AnimationTest()
    {
        // The three clips move the arm along different axes, so a position alone tells which clip
        // is acting: y for "rise", z for "ahead", x for "aside". Only "rise" changes over time and
        // ends; the other two hold one pose and loop.
        Resources::Define("clips", "test/all", R"(<Group>
            <Clip name="rise" length="1"><Track bone="Arm" position="0; 0 2 0" ease="linear"/></Clip>
            <Clip name="ahead" length="1" loop="true"><Track bone="Arm" position="0 0 1"/></Clip>
            <Clip name="aside" length="1" loop="true"><Track bone="Arm" position="1 0 0"/></Clip></Group>)");
        // Both layers move the same arm, which is what lets a test see the second one win. Each
        // fade is 0, so a state takes full effect without a blend that would blur the expected
        // positions.
        Resources::Define("animators", "test", R"(<Animator clips="test/">
            <Layer><State name="Idle"/>
              <State name="Walk" x="x" y="y"><Blend at="0 1" clip="ahead"/><Blend at="1 0" clip="aside"/></State>
              <Go from="Idle" to="Walk" when="Walk" fade="0"/></Layer>
            <Layer><State name="None"/><State name="Wave" clip="rise" next="None"/>
              <Go from="None" to="Wave" when="wave" fade="0"/></Layer></Animator>)");
    }

    // Call this before using the arm, since it is what sets it; a second call points the arm at
    // the new figure. The component text goes in front of the child object, so the arm is child 0.
    Ref<SceneObject> Figure(std::string_view component)
    {
        const Ref<SceneObject> figure =
            BuildFromXml(fmt::format(R"(<Object>{}<Object name="Arm" position="5 0 0"/></Object>)", component));
        arm = figure->Child(0);
        return figure;
    }

    Ref<SceneObject> arm;
};

TEST_F(AnimationTest, AClipMovesFromTheRestPoseAtItsSpeedAndThenTheQueuedOnePlays)
{
    const Ref<ClipPlayer> player = Figure(R"(<ClipPlayer clips="test/*"/>)")->Get<ClipPlayer>();
    player->SetSpeed("rise", 2);
    player->Play("rise");
    player->PlayQueued("ahead");
    // At speed 2 a quarter of a second covers half of the clip, which is 1 of its 2 units upwards.
    RunFor(0.25f);
    EXPECT_TRUE(IsNear(arm->LocalPosition(), {5, 1, 0}, 0.1f));
    EXPECT_TRUE(player->IsPlaying("rise"));
    // The doubled speed ends "rise" after half a second, so by now the queued looping clip has
    // taken over, and nothing of the rise is left in y.
    RunFor(1);
    EXPECT_TRUE(player->IsPlaying("ahead"));
    EXPECT_TRUE(IsNear(arm->LocalPosition(), {5, 0, 1}));
}

TEST_F(AnimationTest, AnAnimatorBlendsAndAHigherLayerWinsUntilItsTriggeredStateEnds)
{
    const Ref<Animator> animator = Figure(R"(<Animator states="test"/>)")->Get<Animator>();
    animator->SetBool("Walk", true);
    // With y left at 0 the blend point is 1 0, which is exactly where "aside" sits, so "ahead"
    // adds nothing.
    animator->SetFloat("x", 1);
    RunFor(1);
    EXPECT_TRUE(IsNear(arm->LocalPosition(), {6, 0, 0}, 0.05f));

    animator->SetTrigger("wave");
    // Half of "rise" gives y 1. That x is back at 5 shows that the higher layer replaces the
    // walk's offset instead of adding to it.
    RunFor(0.5f);
    EXPECT_TRUE(IsNear(arm->LocalPosition(), {5, 1, 0}, 0.1f));
    // One and a half seconds after the trigger the one-second clip is over and its state has gone
    // on to "None", which has no clip, so the lower layer shows again.
    RunFor(1);
    EXPECT_EQ(animator->CurrentState(1), "None");
    EXPECT_TRUE(IsNear(arm->LocalPosition(), {6, 0, 0}, 0.05f));
}

TEST_F(AnimationTest, ACrossFadePassesThroughBothPosesAndAnOverrideReplacesAClip)
{
    const Ref<Animator> animator = Figure(R"(<Animator states="test"/>)")->Get<Animator>();
    animator->SetFloat("y", 1);
    // Half of a one-second fade from the rest pose to "ahead" gives half of its offset, z 0.5. No
    // frame runs in between, hence the tight tolerance.
    animator->CrossFadeSeconds("Walk", 1);
    animator->Advance(0.5f);
    EXPECT_TRUE(IsNear(arm->LocalPosition(), {5, 0, 0.5f}, 0.01f));

    // The blend point still asks for "ahead", but its place now plays "aside". The second half
    // second completes the fade, so the full offset of 1 is seen in x.
    animator->OverrideClip("ahead", Clip::Get("test/aside"));
    animator->Advance(0.5f);
    EXPECT_TRUE(IsNear(arm->LocalPosition(), {6, 0, 0}, 0.01f));

    animator->Object().SetActive(false);
    animator->Object().SetActive(true);
    Step();
    EXPECT_TRUE(IsNear(arm->LocalPosition(), {5, 0, 0})) << "it starts again in its first state";
}

TEST_F(AnimationTest, AnEventIsSentOnceInEachLoop)
{
    // The two events carry 1 and 10, so the digits of the total tell how often each was sent.
    struct Counter final : Component {
        void Describe(Fields& fields) override { fields.Action("Count", &Counter::Count); }
        void Count(int amount) { total += amount; }
        int total = 0;
    };
    Resources::Define("clips", "beat", R"(<Clip length="0.5" loop="true">
        <Event at="0" send="Count" argument="1"/><Event at="0.4" send="Count" argument="10"/></Clip>)");
    const Ref<Counter> counter = Figure(R"(<ClipPlayer clips="beat" play="beat"/>)")->Add<Counter>();
    // In 1.2 seconds the loop starts at 0, 0.5 and 1.0, giving 3 times 1, and passes its second
    // event at 0.4 and 0.9, giving 2 times 10; the next would come at 1.4.
    RunFor(1.2f);
    EXPECT_EQ(counter->total, 23);
}

TEST_F(AnimationTest, ATimelineMovesItsActorsCallsItsCuesOnTimeAndFinishes)
{
    // The raw string needs its own delimiter because the XML itself contains a closing parenthesis
    // followed by a quote. The last cue does nothing but stretch the timeline to 2 seconds, beyond
    // its one-second clip.
    const Ref<SceneObject> scene = Figure(R"x(<Timeline clip="test/rise" onFinished="Object.SetActive(false)">
        <cue at="1.5" do="Arm:Object.SetActive(false)"/><cue at="2"/></Timeline>)x");
    // The clip ended at 1 second and the arm keeps its last pose, while the cue at 1.5 is still to
    // come.
    RunFor(1.4f);
    EXPECT_TRUE(IsNear(arm->LocalPosition(), {5, 2, 0}));
    EXPECT_TRUE(arm->IsActiveSelf());
    RunFor(0.2f);
    EXPECT_FALSE(arm->IsActiveSelf());
    EXPECT_TRUE(scene->IsActiveSelf());
    // This brings the time to 2.1 seconds, past the last cue, so the finishing action switches off
    // the timeline's own object.
    RunFor(0.5f);
    EXPECT_FALSE(scene->IsActiveSelf());
}

TEST_F(AnimationTest, AMalformedClipNamesFileAndLine)
{
    Resources::Define("clips", "bent", "<Clip length='1'>\n<Track bone='Arm' position='0 2'/></Clip>");
    EXPECT_THAT([&] { Figure(R"(<ClipPlayer clips="bent"/>)"); },
        testing::ThrowsMessage<ContentError>(testing::HasSubstr("bent.xml:2")));
}

TEST_F(AnimationTest, TheInspectionTellsEachLayersStateAndThePlayingClipUntilItEnds)
{
    const Ref<SceneObject> figure = Figure(R"(<Animator states="test"/>)");
    figure->Get<Animator>()->SetTrigger("wave");
    RunFor(0.5f);
    EXPECT_THAT(Inspection::Details(*figure), testing::HasSubstr("states=Idle,Wave"));
    RunFor(1);
    EXPECT_THAT(Inspection::Details(*figure), testing::HasSubstr("states=Idle,None"));
    // A disabled animator must drop out of the inspection altogether, not report the states it was
    // last in.
    figure->Get<Animator>()->SetEnabled(false);
    EXPECT_THAT(Inspection::Details(*figure), testing::Not(testing::HasSubstr("states=")));

    const Ref<SceneObject> gun = Figure(R"(<ClipPlayer clips="test/*"/>)");
    gun->Get<ClipPlayer>()->Play("rise");
    RunFor(0.5f);
    EXPECT_THAT(Inspection::Details(*gun), testing::HasSubstr("clip=rise"));
    RunFor(1);
    EXPECT_THAT(Inspection::Details(*gun), testing::Not(testing::HasSubstr("clip=")));
}

} // namespace
