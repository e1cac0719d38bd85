/*
 * Checks how raw input events turn into the state that game code sees in each frame. A test feeds
 * events in first, then steps frame by frame and asks for keys, touches, axes or typed text.
 * Events fed before one step need not all show in that step: they may be spread over several
 * frames so that a quick press is not lost. The tests therefore step more than once and watch the
 * order in which things appear.
 */
#include "platform/input/input_feed.h"
#include "support/scene_test.h"

namespace {

using InputTest = SceneTest;

TEST_F(InputTest, AClickWithinOneFrameIsStillSeenAsATouchThatBeginsMovesAndEnds)
{
    // All four events arrive before the first frame, yet each phase must get a frame of its own.
    // The touch begins where the button went down, at 10, and not where the mouse was by the end.
    InputFeed::MoveMouseTo({10, 20});
    InputFeed::Press(KeyCode::Mouse0);
    InputFeed::MoveMouseTo({15, 20});
    InputFeed::Release(KeyCode::Mouse0);
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
        Step();
        ASSERT_EQ(Input::Touches().size(), 1u);
        EXPECT_EQ(Input::Touches()[0].phase, phase);
        EXPECT_EQ(Input::Touches()[0].position.x, phase == TouchPhase::Began ? 10 : 15);
        EXPECT_EQ(Input::KeyDown(KeyCode::Mouse0), phase == TouchPhase::Began);
        EXPECT_EQ(Input::KeyUp(KeyCode::Mouse0), phase == TouchPhase::Ended);
    }
    Step();
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(InputTest, ALockedCursorGivesMotionButNoTouch)
{
    Cursor::SetLocked(true);
    InputFeed::Press(KeyCode::Mouse0);
    InputFeed::MoveMouseBy({30, -10});
    Step();
    // Motion is scaled by 0.04 on both axes: 30 gives 1.2 and -10 gives -0.4.
    EXPECT_FLOAT_EQ(Input::Axis("Mouse X"), 1.2f);
    EXPECT_FLOAT_EQ(Input::Axis("Mouse Y"), -0.4f);
    EXPECT_EQ(Input::MousePosition(), Vec2{});
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdAndLosingFocusLetsGoOfEverything)
{
    InputFeed::Press(KeyCode::W);
    InputFeed::TouchDown(70, {});
    InputFeed::TouchDown(80, {});
    InputFeed::TouchUp(70);
    // These frames let the first finger's touch run through to its end, which frees id 0 while the
    // second finger keeps its own.
    Step(3);
    InputFeed::TouchDown(90, {});
    Step();
    // The new finger comes second in the list although its id is 0, so a position in the list must
    // not be taken for an id.
    EXPECT_EQ(Input::Touches().at(1).id, 0);
    EXPECT_EQ(Input::Axis("Vertical"), 1);

    InputFeed::ReleaseAll();
    Step();
    EXPECT_TRUE(Input::KeyUp(KeyCode::W));
    EXPECT_EQ(Input::Axis("Vertical"), 0);
    // The finger still down is reported as canceled and not as ended, so game code can tell a lost
    // touch from a lifted one.
    EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, TheStickAxesStayWithinReachAndLettingGoCentresThem)
{
    EXPECT_EQ(Input::Axis("JoystickHorizontal"), 0);
    InputFeed::MoveStick({0.5f, -1.5f});
    Step();
    EXPECT_FLOAT_EQ(Input::Axis("JoystickHorizontal"), 0.5f);
    // The stick was pushed to -1.5, and the axis stops at -1.
    EXPECT_FLOAT_EQ(Input::Axis("JoystickVertical"), -1);
    InputFeed::ReleaseAll();
    Step();
    EXPECT_EQ(Input::Axis("JoystickVertical"), 0);
}

TEST_F(InputTest, TextAndEditingKeysKeepTheirOrder)
{
    InputFeed::Type("a");
    InputFeed::Press(KeyCode::Backspace);
    InputFeed::Type("b");
    std::string seen;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        // In a frame that has both, the editing key is noted before the text. Backspace and "b"
        // may thus share a frame, but "a" must have come in an earlier one.
        seen += Input::KeyRepeated(KeyCode::Backspace) ? "<" + Input::TypedText() : Input::TypedText();
    }
    EXPECT_EQ(seen, "a<b");
}

TEST_F(InputTest, AChordTappedWithinOneFrameStillShowsTheModifierHeldWhenTheKeyWentDown)
{
    // Each row: what the fingers did before the frame that counts, then within it. Control is let go in the same
    // frame as A goes down, in either order of the two releases.
    const std::vector<std::vector<std::pair<KeyCode, bool>>> taps = {
        {{KeyCode::LeftControl, true}, {KeyCode::A, true}, {KeyCode::LeftControl, false}, {KeyCode::A, false}},
        {{KeyCode::LeftControl, true}, {KeyCode::A, true}, {KeyCode::A, false}, {KeyCode::LeftControl, false}},
    };
    for (const bool controlFrameBefore : {true, false})
        for (const auto& tap : taps) {
            std::size_t next = 0;
            // Here Control gets its frame ahead of the rest, and the index makes the loop below go
            // on from the second event.
            if (controlFrameBefore) {
                InputFeed::Press(tap[next++].first);
                Step();
            }
            for (; next < tap.size(); ++next)
                tap[next].second ? InputFeed::Press(tap[next].first) : InputFeed::Release(tap[next].first);
            bool chord = false;
            // Which frame shows the chord is left open; one of the four is enough. After them both
            // keys must be up again, so no release was lost.
            for (int frame = 0; frame < 4; ++frame) {
                Step();
                chord |= Input::KeyDown(KeyCode::A) && Input::KeyHeld(KeyCode::LeftControl);
            }
            EXPECT_TRUE(chord) << "Control pressed a frame before: " << controlFrameBefore;
            EXPECT_FALSE(Input::KeyHeld(KeyCode::LeftControl) || Input::KeyHeld(KeyCode::A));
        }
}

} // namespace
