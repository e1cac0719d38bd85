/*
 * Puts small interface components on screen from short XML trees, drives them with clicks,
 * touches, messages or direct calls, and reads back what a player would see: active objects,
 * texts, colours and positions. Input is fed first and then stepped, because components take it up
 * in a frame, and objects are found again by name. Several tests touch state that outlives them,
 * such as the screen size, the platform setting, the haptics callback and the destroy list. They
 * put it back or clear it themselves, so a new test that changes such state has to do the same.
 */
#include "interface_test.h"

#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/player_data/user.h"
#include "game/rewards/prize.h"
#include "game/ui/controls/touch_controls.h"
#include "game/ui/garage/stats_panel.h"
#include "game/ui/hud/bars.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/popups/popup_handlers.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "game/ui/widgets/animated.h"
#include "game/ui/widgets/blinking.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/clickables.h"
#include "game/ui/widgets/item_slots.h"
#include "game/ui/widgets/layout_helpers.h"
#include "game/ui/widgets/tabs.h"
#include "game/ui/widgets/timer.h"
#include "platform/animation/animator.h"
#include "platform/base/settings.h"
#include "platform/input/input_feed.h"
#include "platform/render/screen.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/inspection.h"
#include "platform/widgets/sprite.h"
#include "support/online_game_test.h"

namespace {

using SmallWidgets = InterfaceTest;

// The first tab is open before any click, which is why PageB starts inactive. A click swaps the
// pages and writes the tab's localized title into the shared label, where key 0098 reads "No".
TEST_F(SmallWidgets, TabsShowOnePage)
{
    Put(R"(<Object><TabsController _title="Title">
          <_tabs Button="A" AssociatedObject="PageA" TitleLocalizationKey="0099"/>
          <_tabs Button="B" AssociatedObject="PageB" TitleLocalizationKey="0098"/></TabsController>
        <Use template="Skin/Button" name="A" position="-200 0 0"/><Use template="Skin/Button" name="B"/>
        <Use template="Skin/Text" name="Title"/><Object name="PageA"/><Object name="PageB"/></Object>)");
    EXPECT_FALSE(Named("PageB")->IsActive());
    Click("B");
    EXPECT_FALSE(Named("PageA")->IsActive());
    EXPECT_TRUE(Named("PageB")->IsActive());
    EXPECT_EQ(TextOf("Title"), "No");
}

TEST_F(SmallWidgets, ARadioGroupKeepsItsChoiceAgainstLockedAndRemovedSlots)
{
    // Slots stand 250 apart from -400, so the four buttons lie at -400, -150, 100 and 350 and a
    // click lands on one alone. Index 1 of the default makes Slot1 the choice before any input.
    const auto group = Put(R"(<Object><RadioGroupObject _buttons="./*" _defaultIndex="1"/>
        <Repeat count="4" as="i"><Use template="Skin/Button" name="Slot$i" position="${i * 250 - 400} 200 0">
          <RadioButtonMap _selectFrame="Label" MyMap="true"/></Use></Repeat></Object>)")
                           ->Get<RadioGroupObject>();
    EXPECT_EQ(group->GetSelectedButton()->Name(), "Slot1");
    // Two ways of refusing a click are prepared: a locked slot stays in the group and answers with
    // a tooltip, while a removed one has left the group and answers with nothing. Neither may move
    // the choice away from Slot1.
    Named("Slot2")->Get<RadioButton>()->SetLocked(true);
    group->RemoveButton("Slot3");

    Click("Slot2");
    EXPECT_TRUE(Named("PanelTooltip(Clone)"));
    Click("Slot3");
    EXPECT_FALSE(Named("PanelTooltip(Clone)"));
    EXPECT_EQ(group->GetSelectedButton()->Name(), "Slot1");
    Click("Slot0");
    EXPECT_EQ(group->GetSelectedButton()->Name(), "Slot0");
}

TEST_F(SmallWidgets, ASwipeIsJudgedOnlyWhenTheFingerIsLiftedAndTheMouseOnesAreLogged)
{
    std::string logged, raised;
    // Keeps only lines that begin with "Swipe", so other log output of the frame cannot spoil the
    // comparison.
    const Log::Listener listener{[&logged](Log::Level, std::string_view line) {
        if (line.starts_with("Swipe"))
            logged += std::string(line) + "; ";
    }};
    const Ref<SceneObject> backdrop = Put(R"(<Object><Sprite anchor="fill"/><HitBox/><TS_SwipeDetector/></Object>)");
    TS_SwipeDetector& detector = *backdrop->Get<TS_SwipeDetector>();
    Tracked ear;
    // The word is captured by value because the loop's pair is gone by the time a gesture is
    // raised. The string is captured by reference so that the gestures add up in order.
    for (auto [list, word] : {std::pair{&detector.OnSwipeRight, "right "}, {&detector.OnSwipeLeft, "left "},
             {&detector.OnSwipeUp, "up "}, {&detector.OnSwipeDown, "down "}, {&detector.OnTap, "tap "}})
        list->Add(&ear, [&raised, word] { raised += word; });

    // The longer side decides: (60, 59) goes right and (59, 60) goes up. A way of 5 is still a
    // tap, and 30 is too long for a tap and too short for a swipe, so six drags give five events.
    for (const Vec2& way : {Vec2(60, 59), Vec2(-60, 0), Vec2(59, 60), Vec2(0, -70), Vec2(5, 0), Vec2(30, 0)})
        mouse.Drag({400, 300}, way);
    EXPECT_EQ(raised, "right left up down tap ");
    EXPECT_EQ(logged, "Swipe right detected; Swipe left detected; Swipe up detected; Swipe down detected; ");

    raised.clear();
    logged.clear();
    // The finger has gone 80 to the right, far enough for a swipe, but ReleaseAll takes it away
    // without a lift. The same way is then repeated with a real TouchUp, which shows that the lift
    // makes the difference.
    InputFeed::TouchDown(1, {400, 300});
    Step();
    InputFeed::TouchMove(1, {480, 300});
    Step();
    InputFeed::ReleaseAll();
    Step(2);
    EXPECT_EQ(raised, "") << "a finger lost with the focus makes no gesture";
    InputFeed::TouchDown(2, {400, 300});
    Step();
    InputFeed::TouchMove(2, {480, 300});
    Step();
    InputFeed::TouchUp(2);
    Step(2);
    EXPECT_EQ(raised, "right ");
    // The log was cleared before the touches, so an empty string here means that the finger's
    // swipe raised its event without a log line.
    EXPECT_EQ(logged, "");
}

TEST_F(SmallWidgets, BlinkingRestoresEverythingAtItsGoal)
{
    const auto button = Put(R"(<Use template="Skin/Button" active="false"/>)");
    bool done = false;
    // Blinking the same button twice has to leave one component on it. Two would each remember a
    // state to restore, and the second would remember the button as already active and faded.
    for (int attempt = 0; attempt < 2; ++attempt)
        BlinkWhileAction::Blink(button, [&] { return done; }, 0.2f, BlinkWhileAction::ArrowType::TopLeft);
    EXPECT_EQ(button->GetAll<BlinkWhileAction>().size(), 1u);
    EXPECT_TRUE(button->IsActive());
    EXPECT_FLOAT_EQ(button->Get<Widget>()->Alpha(), 0.2f);
    EXPECT_TRUE(IsNear(Named("TutorialArrow(Clone)")->Position(), button->Get<Widget>()->WorldCorners()[1]));

    // The goal is a lambda that reads this local by reference, so flipping it ends the blinking.
    // The blinking has to end inside the test, while the variable still exists.
    done = true;
    RunFor(0.3f);
    // The button was inactive before Blink switched it on, so going back means inactive again, at
    // full alpha and without the arrow.
    EXPECT_FALSE(button->IsActive());
    EXPECT_EQ(button->Get<Widget>()->Alpha(), 1);
    EXPECT_FALSE(Named("TutorialArrow(Clone)"));
}

TEST_F(SmallWidgets, TheTimerFormatsAndTellsOfItsEndOnce)
{
    const auto object = Put("<Object><Timer/></Object>");
    Timer& timer = *object->Get<Timer>();
    struct Case {
        int countdown;
        double measured;
        int returnType;
        const char* text;
        int hours;
    };
    // With a countdown the time left is shown: 90 - 30.5 = 59.5 gives "00:59", and 10 - 12 stops
    // at zero. Without one the measured time is shown: 3725.25 s is 1 h 2 min 5.25 s. At 90125.25
    // s the text wraps to hour 01 while GetHours still says 25.
    const Case cases[] = {{90, 30.5, 2, "00:59", 0}, {0, 3725.25, 0, "01:02:05:25", 1},
        {0, 90000 + 125.25, 0, "01:02:05:25", 25}, {0, 59.99, 1, "00:59:99", 0}, {10, 12, 0, "00:00:00:00", 0}};
    for (const Case& c : cases) {
        timer.SetCountdownTime(c.countdown);
        timer.currentTime = c.measured;
        EXPECT_EQ(timer.GetHours(), c.hours) << c.measured;
        EXPECT_EQ(timer.GetFormattedTime(c.returnType), c.text) << c.measured;
    }
    // The clock's millisecond gives its first two digits, padded only when it has one.
    const std::pair<int, const char*> clock[] = {
        {12 * 3600'000 + 187045, "03:07:45"}, {187007, "03:07:07"}, {187120, "03:07:12"}, {187000, "03:07:00"}};
    // 187045 ms is 3 min 7 s and 45 ms. Format 1 leaves the hours out, so the twelve added to the
    // first case do not show; format 0 below writes them in front.
    for (const auto& [milliseconds, text] : clock)
        EXPECT_EQ(Timer::GetClockFormattedTime(1, DateTime() + TimeSpan::FromMilliseconds(milliseconds)), text);
    EXPECT_EQ(Timer::GetClockFormattedTime(0, DateTime() + TimeSpan::FromMilliseconds(12 * 3600'000 + 187045)),
        "12:03:07:45");

    // Stopped time does not count; time while its object is off does.
    timer.SetCountdownTime(0);
    // One second runs, two pass while stopped and one more runs, so the reading is 2: starting
    // again goes on from the old value rather than from zero. The tolerance leaves room for whole
    // frames.
    timer.ResetTimer();
    timer.StartTimer();
    RunFor(1);
    timer.StopTimer();
    RunFor(2);
    timer.StartTimer();
    RunFor(1);
    EXPECT_NEAR(timer.currentTime, 2, 0.05);
    // The second spent inactive is counted, so the timer cannot merely add up the frames in which
    // its object is updated.
    object->SetActive(false);
    RunFor(1);
    object->SetActive(true);
    Step();
    EXPECT_NEAR(timer.currentTime, 3, 0.05);

    // Ring is reachable under the name "timerDone", and the test itself does not call it, so the
    // count shows how often the timer reported its end to the callback object.
    struct Bell final : Component {
        void Describe(Fields& fields) override { fields.Action("timerDone", &Bell::Ring); }
        void Ring() { ++rings; }
        int rings = 0;
    };
    const Ref<Bell> bell = object->Add<Bell>();
    timer.ResetTimer();
    timer.SetCountdownTime(3);
    timer.SetCallback(object);
    timer.StartTimer();
    RunFor(1.5f);
    EXPECT_EQ(timer.GetFormattedTime(2), "00:01");
    // In all 4.5 s pass on a countdown of 3. The timer stays past its end for many frames, and one
    // ring shows that it does not report again in each of them.
    RunFor(3);
    EXPECT_EQ(bell->rings, 1);
}

TEST_F(SmallWidgets, SwipesAreJudgedByTheirLongerSide)
{
    // Here the events are bound in the markup instead of in code, and each one switches on an
    // object whose name stands for the gesture.
    Put(R"xml(<Object><Widget size="900"/><HitBox/>
        <TS_SwipeDetector OnSwipeRight="R:Object.SetActive(true)" OnSwipeUp="U:Object.SetActive(true)" OnTap="T:Object.SetActive(true)"/>
        <Repeat each="R, U, T" as="n"><Object name="$n" active="false"/></Repeat></Object>)xml");
    const std::pair<Vec2, std::string> cases[] = {{{60, 59}, "R"}, {{59, 60}, "U"}, {{5, 0}, "T"}, {{30, 0}, ""}};
    for (const auto& [way, expected] : cases) {
        InputFeed::TouchDown(1, {600, 300});
        Step();
        InputFeed::TouchMove(1, Vec2(600, 300) + way);
        Step();
        InputFeed::TouchUp(1);
        Step(2);
        std::string raised;
        // Collects the objects that were switched on and turns them off again, so that one case
        // does not leak into the next. A gesture raising two events would show as two letters.
        for (const char* name : {"R", "U", "T"}) {
            raised += Named(name)->IsActive() ? name : "";
            Named(name)->SetActive(false);
        }
        EXPECT_EQ(raised, expected);
    }
}

TEST_F(SmallWidgets, ConditionsFollowTheMode)
{
    // The mode is set before the objects are built because the conditions are read as soon as Put
    // returns.
    ModeController::SetModeGame(GameMode::Arena);
    // Arena counts as offline here: isOffline='false' hides the object and isOnline='false' does
    // not. allModes carries a mode whose own flag is off, but the list of modes to deactivate
    // still wins over it. deactivateSelfIfNoObjectsToActive='false' keeps the object on although
    // its condition fails.
    const std::pair<std::string, bool> cases[] = {{"", true}, {"isOffline='false'", false}, {"isOnline='false'", true},
        {"isArena='false' allModes='true'", true}, {"allModes='true' diactivateModes='4, -2'", false},
        {"isOffline='false' deactivateSelfIfNoObjectsToActive='false'", true}, {"sorvani='false'", false},
        {"android='false' ios='false' allPlatform='false' webgl='false'", true}};
    for (const auto& [flags, shown] : cases)
        EXPECT_EQ(Put("<Object><ActivateConditions " + flags + "/></Object>")->IsActive(), shown) << flags;
    // With no platform named the object goes off; one matching platform is enough to keep it on.
    EXPECT_FALSE(Put("<Object><GameObjectMultyPlatformActivator/></Object>")->IsActive());
    EXPECT_TRUE(Put("<Object><GameObjectMultyPlatformActivator SORVANI='true' ANDROID='false'/></Object>")->IsActive());
}

TEST_F(SmallWidgets, OnlyWebAddressesAreOpened)
{
    // Static because the browser callback stays installed when the test ends, and a local list
    // would be gone by then. It also lets the lambda do without a capture.
    static std::vector<std::string> opened;
    Device::SetBrowser([](const std::string& address) { opened.push_back(address); });
    const auto link = Put(R"(<Object><OpenUrl raruduzeKey="Link"/></Object>)");
    // The link exists before its address is configured, so the address has to be looked up when
    // the message arrives. The empty and the file address leave no entry in the list.
    for (const char* address : {"", "file:///etc/passwd", "https://example.org/"}) {
        SetExactConfig("Link", address);
        link->Send("DoOpenRaruduzeUrl");
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
}

TEST_F(SmallWidgets, TablesShareTheirWidth)
{
    const std::string cells = R"(<Repeat count="3" as="i"><Object><Widget/></Object></Repeat>)";
    // Three cells share a width of 302, which is 100.67 each. The extension gives whole hundreds,
    // and the fitter comes out one lower.
    const std::pair<std::string, float> tables[] = {
        {R"(<Table/><UITableExtension _container="."/>)", 100}, {"<UITableFitter/>", 99}};
    for (const auto& [table, width] : tables) {
        const std::string start = R"(<Object><Widget size="302 10"/>)" + table;
        EXPECT_EQ(Put(start + cells + "</Object>")->Child(2)->Get<Widget>()->Width(), width);
        // The same table without cells has nothing to divide its width by; it only has to be built
        // without trouble.
        Put(start + "</Object>");
    }
}

TEST_F(SmallWidgets, ACarouselCellComesBackBehindItsNeighbour)
{
    Put(R"(<Object><InfiniteScrollAnchors leftBorder="L" rightBorder="R"/>
        <Object name="L" position="-200 0 0"/><Object name="R" position="200 0 0"/></Object>)");
    const auto row = Put(R"(<Object><Repeat count="5" as="i">
        <Object position="${i * 74 - 148} 0 0"><InfiniteScrollItem/></Object></Repeat></Object>)");
    // The cells stand at -148, -74, 0, 74 and 148. Moving the row by 60 brings the last to 208,
    // past the right border at 200, so it jumps one spacing of 74 behind the first: from -88 to
    // -162.
    row->SetLocalPosition({60, 0, 0});
    Step();
    EXPECT_NEAR(row->Child(4)->Position().x, row->Child(0)->Position().x - 74, 1e-3);

    int taps = 0;
    Device::SetHaptics([&taps] { ++taps; });
    Put(R"(<Object position="500 0 0"><InfiniteScrollItem/><Body kinematic="true"/><BoxCollider trigger="true"/>
        <Object name="Arrow" position="0 0 0"><Body kinematic="true"/><BoxCollider/></Object>
        <Object name="Pin" position="0 0 0"><Body kinematic="true"/><BoxCollider/></Object></Object>)");
    RunFor(0.2f);
    // The callback writes to a local counter, so it is taken out before that counter goes out of
    // scope.
    Device::SetHaptics({});
    EXPECT_EQ(taps, 1) << "the arrow only";
}

TEST_F(SmallWidgets, OnlyAScreenTwiceAsWideAsHighGetsSideMargins)
{
    const Vec2 before = Screen::Size();
    // The limit itself belongs to the wide screens: 2160 / 1080 is exactly 2 and gets the margin,
    // while 2000 / 1080 is about 1.85 and gets none. A portrait screen is judged by width over
    // height too and gets none.
    const std::pair<Vec2, float> cases[] = {
        {{2340, 1080}, 0.05f}, {{2160, 1080}, 0.05f}, {{2000, 1080}, 0}, {{1080, 2340}, 0}};
    for (const auto& [size, side] : cases) {
        Screen::SetSize(RoundToInt(size.x), RoundToInt(size.y));
        const ScreenInsets insets = GetOffsetUI();
        EXPECT_EQ(insets.left, side) << size.x;
        EXPECT_EQ(insets.right, side) << size.x;
        EXPECT_EQ(insets.top + insets.bottom, 0);
    }
    // The size is shared with later tests. The checks above are EXPECTs, which let the test go on
    // after a failure, so this line is still reached.
    Screen::SetSize(RoundToInt(before.x), RoundToInt(before.y));
}

TEST_F(SmallWidgets, SlotsShowAPrizeAndOneChoice)
{
    Put(R"(<Object><Repeat count="2" as="i"><Use template="Skin/Button" name="Slot$i" position="${i * 300} 0 0">
        <UIItemSlotSelectable index="$i" _myWidget="." _selector="Mark" labelCount="Label"/><Object name="Mark"/>
        </Use></Repeat></Object>)");
    Click("Slot1");
    // Selected is static, one choice for all slots. Choosing Slot1 also fades the slot that was
    // not chosen to 0.4.
    EXPECT_EQ(UIItemSlotSelectable::Selected->index, 1);
    EXPECT_FLOAT_EQ(Named("Slot0")->Get<Widget>()->Alpha(), 0.4f);
    // A single item shows no number, so the first child is off for a count of 1 and on for 5.
    for (int count : {1, 5}) {
        UIItemSlotSelectable::Selected->Init({.type = PrizeType::GOLD, .count = count});
        EXPECT_EQ(Named("Slot1")->Child(0)->IsActive(), count > 1);
    }
}

TEST_F(SmallWidgets, TheRunningLightFillsAndRuns)
{
    const auto row = Put(R"(<Object><UIRunningLight sectionsParent="." colorSet1="0 0 0, 0.1 0 0, 0.2 0 0, 0.3 0 0"/>
        <Repeat count="5" as="i"><Object><Sprite/></Object></Repeat></Object>)");
    // Writes each section as the index of its colour: the set's reds are 0, 0.1, 0.2 and 0.3, so
    // ten times the red is the place in the set.
    const auto colors = [&] {
        std::string numbers;
        for (const Ref<Widget>& section : row->GetAllInChildren<Widget>())
            numbers += std::to_string(RoundToInt(section->GetColor().r * 10));
        return numbers;
    };
    // Half of five sections is 2.5, and two take colour 1 while the rest take colour 3. The
    // running pattern below is read without a step, so it has to be laid out by the call itself.
    row->Get<UIRunningLight>()->SetLoadingState(0.5f);
    EXPECT_EQ(colors(), "11333");
    row->Get<UIRunningLight>()->StartRunningAnimation();
    EXPECT_EQ(colors(), "11032");
    row->Get<UIRunningLight>()->StopAnimation();
    EXPECT_EQ(colors(), "00000");
}

TEST_F(SmallWidgets, RepeatedShakesComeBackHome)
{
    const auto object = Put(R"(<Object position="1 2 3"><TransformShaker shakeAmount="1"/></Object>)");
    for (int hit = 0; hit < 5; ++hit) {
        // Each new shake starts while the object is still displaced by the last one, as the check
        // below proves. Taking the current place as home at that moment would make the object
        // drift a little with each hit.
        object->Get<TransformShaker>()->StartShake(0.2f);
        Step(3);
        EXPECT_NE(object->LocalPosition(), Vec3(1, 2, 3));
    }
    RunFor(0.3f);
    EXPECT_EQ(object->LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(SmallWidgets, AFallingSpriteStartsOverEvenFromPastItsFinish)
{
    // The sprite begins at 0 and covers the 100 to the finish in one second, so after 1.1 s it has
    // been sent back to its start once. From -50 it has moved on by about 10. From 500 it is
    // already past the finish and is sent back again and again, so it stays near 500.
    for (int start : {-50, 500}) {
        const auto lane = Put(fmt::format(
            R"(<Object><Object><SpriteFall direction="RIGHT" speed="100" start="../S" finish="../F"/></Object>
            <Object name="S" position="{} 0 0"/><Object name="F" position="100 0 0"/></Object>)",
            start));
        RunFor(1.1f);
        EXPECT_NEAR(lane->Child(0)->LocalPosition().x, start, 20);
    }
}

TEST_F(SmallWidgets, AValueBarTrailsBehindALossAndHides)
{
    ValueBar::CreateInCenterOfScreen(root);
    // A loss of 40 from 80 puts the front fill at 0.4 at once. The back needs a second to go from
    // 0.8 to 0.4, so it is at 0.6 after half of it, and the whole bar has faded out at 1.1 s.
    ValueBar::AnimateAndHideInCenterOfScreen(80, 100, -40);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(Named("Fill")->Get<Sprite>()->Fill(), 0.4f);
    EXPECT_NEAR(Named("Back")->Get<Sprite>()->Fill(), 0.6f, 0.02f);
    EXPECT_EQ(TextOf("Label"), "40/100");
    RunFor(0.6f);
    EXPECT_EQ(ValueBar::InCenterOfScreen->Get<Widget>()->Alpha(), 0);
}

TEST_F(SmallWidgets, ALabelCountsOnlyUpwards)
{
    struct Case {
        std::string shown;
        int add;
        const char* result;
    };
    // 5 + 3 is counted up to 8. A negative amount leaves the number alone, and a text that is not
    // a number is kept as it is. The scale must be back at 1 in all three cases.
    for (const Case& test : {Case{"5", 3, "8"}, {"5", -3, "5"}, {"many", 3, "many"}}) {
        const auto label = Put("<Object><Label text='" + test.shown + "'/><LabelCountAnimator/></Object>");
        label->Get<LabelCountAnimator>()->StartAnimation(test.add);
        RunFor(1.5f);
        EXPECT_EQ(label->Get<Label>()->Text(), test.result);
        EXPECT_EQ(label->LocalScale(), Vec3(1));
    }
}

TEST_F(SmallWidgets, OnlyAShortTouchClicksAnObjectOfTheWorld)
{
    BuildFromXml(R"(<Object tag="MainCamera" position="0 0 -5"><Camera layers="Default"/></Object>)");
    const auto box = BuildFromXml("<Object><BoxCollider/><ClickableObject/></Object>")->Get<ClickableObject>();
    int clicks = 0;
    box->onClick.Add(box, [&] { ++clicks; });
    // The first touch, of 0.1 s, makes the one click. The second, held for 0.5 s, adds none, so
    // the same expected count serves both rounds.
    for (float held : {0.1f, 0.5f}) {
        InputFeed::TouchDown(1, {640, 360});
        RunFor(held);
        InputFeed::TouchUp(1);
        Step(2);
        EXPECT_EQ(clicks, 1);
    }

    Put("<Use template='UI/Menus'/>");
    const auto tap = [&] {
        InputFeed::TouchDown(1, {640, 360});
        Step();
        InputFeed::TouchUp(1);
        Step(2);
    };
    MenuEvents::OpenMenuEvent(MenuType::Settings);
    Step();
    tap();
    EXPECT_EQ(clicks, 1) << "a menu covers the world";
    // The world takes touches again only after the menus are closed; the two steps let that happen
    // before the next tap.
    MenuController::CloseAll();
    Step(2);
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SmallWidgets, AMissingLineGivesTheLastOneFound)
{
    const auto lines = root->Add<GetLineFromString>();
    // Lines are counted from 0, and an index outside the text, below or above, gives the last line
    // instead of an empty one.
    EXPECT_EQ(lines->DoGetLineFromString("a\nb\nc", -1), "c");
    EXPECT_EQ(lines->DoGetLineFromString("a\nb\nc", 5), "c");
    EXPECT_EQ(lines->DoGetLineFromString("a\nb\nc", 0), "a");
}

TEST_F(SmallWidgets, PressesRaiseTheirEventsAndDriveTheAnimator)
{
    Put(R"xml(<Object><Use template="Skin/Button" name="Plain">
          <ButtonEvent onPressDown="../Down:Object.SetActive(true)" onPressUp="../Up:Object.SetActive(true)"
            onClick="../Clicked:Object.SetActive(true)"/></Use>
        <Use template="Skin/Button" name="Animated" position="0 300 0"><Animator/>
          <ClickableByNGUI animTrigger="Shake" eventToCall="../Raised:Object.SetActive(true)"/></Use>
        <Repeat each="Down, Up, Clicked, Raised" as="n"><Object name="$n" active="false"/></Repeat></Object>)xml");
    // The mouse is moved and stepped before the button changes, so that the press meets an object
    // the pointer is already over.
    const auto hold = [&](std::string_view name, bool down) {
        InputFeed::MoveMouseTo(Inspection::PressPoint(Named(name)));
        Step();
        (down ? InputFeed::Press : InputFeed::Release)(KeyCode::Mouse0);
        Step(2);
    };
    hold("Plain", true);
    EXPECT_TRUE(Named("Down")->IsActive());
    EXPECT_FALSE(Named("Up")->IsActive());
    hold("Plain", false);
    EXPECT_TRUE(Named("Up")->IsActive());
    EXPECT_TRUE(Named("Clicked")->IsActive());

    const Ref<Animator> animator = Named("Animated")->Get<Animator>();
    hold("Animated", true);
    EXPECT_TRUE(animator->GetBool("opened"));
    EXPECT_TRUE(animator->GetBool("Shake"));
    EXPECT_TRUE(Named("Raised")->IsActive());
    // Both marks left by the press are cleared, so that the release can be seen to raise nothing
    // by itself.
    animator->SetBool("opened", false);
    Named("Raised")->SetActive(false);
    hold("Animated", false);
    EXPECT_FALSE(animator->GetBool("opened"));
    EXPECT_FALSE(Named("Raised")->IsActive());
}

TEST_F(SmallWidgets, TheBugButtonQueuesTheReportWithThePlayersName)
{
    using namespace Scripts::UI;
    // Stored before the panel is built, since the label has to show this name.
    Preferences::SetString("myName", "Tarrow");
    const auto button = Put(R"(<Object><PopupWindowsController _windows="Report"/><BugsButton nameLabel="Name"/>
        <Object name="Report"><Panel/><PopupNGuiHandler _panel="." _windowName="BugsReport"/></Object>
        <Object name="Name"><Label/></Object></Object>)");
    button->Send("OpenSendReportWindow");
    // The queue is asked by the handler's _windowName, while the controller's _windows names the
    // object that carries the handler.
    EXPECT_TRUE(PopupWindowsController::Instance->CheckQueue(PopupWindow::BugsReport));
    EXPECT_EQ(TextOf("Name"), "Tarrow");
}

using SignedInWidgets = OnlineGameTest;

TEST_F(SignedInWidgets, OnlyIosSharesThePlayersId)
{
    const std::string id = std::to_string(DataTransfer::User::GetVisibleId());
    for (const char* platform : {"desktop", "ios"}) {
        AppSettings::Set("platform", platform);
        // A known text goes into the clipboard first, so that a copy that did not happen can be
        // told from one that did.
        Input::SetClipboard("before");
        const auto panel =
            BuildFromXml(R"(<Object><CopyIdController _id="Id"/><Object name="Id"><Label/></Object></Object>)");
        Step();
        EXPECT_EQ(panel->Child(0)->Get<Label>()->Text(), id);
        panel->Send("CopyID");
        EXPECT_EQ(Input::Clipboard(), std::string(platform) == "ios" ? id : "before") << platform;
        panel->Destroy();
    }
    AppSettings::Set("platform", "desktop");
    // The platform setting is shared, so it goes back before the end. The extra parentheses in the
    // check are needed because the macro would otherwise split its arguments at the commas inside
    // the braces.
    EXPECT_EQ((StatItem{"0001", "myName,myId", true}.Value()), id) << "the statistics show the id alone";
}

TEST_F(SmallWidgets, ObjectsListedForTheWayOutAndTheListCleared)
{
    // The list is global and may hold objects of an earlier test.
    GlobalVariables::listDestroy.clear();
    const auto kept = Put("<Object><AddToListDestroy/></Object>");
    EXPECT_EQ(GlobalVariables::listDestroy, std::vector{kept});
    Put("<Object><ClearToListDestroy/></Object>");
    EXPECT_TRUE(GlobalVariables::listDestroy.empty());
}

TEST_F(SmallWidgets, ATemplateBecomesAChildAtItsOrigin)
{
    const auto holder =
        Put(R"(<Object position="100 50 0" scale="2"><PrefabInstantiator PrefabPath="Skin/Button"/></Object>)");
    // An ASSERT, because the lines below take the first child and make no sense without it.
    ASSERT_EQ(holder->ChildCount(), 1);
    const Ref<SceneObject> child = holder->Child(0);
    // The holder is moved and scaled, so these local values show that the child follows its parent
    // instead of keeping a place of its own in the world.
    EXPECT_EQ(child->LocalPosition(), Vec3());
    EXPECT_EQ(child->LocalScale(), Vec3(1));
    EXPECT_TRUE(child->Get<Widget>());
}

TEST_F(SmallWidgets, ResizingScalesEachListedObjectOnce)
{
    const auto resizer = Put(R"(<Object><UIObjectsResizer uiObjects="A, B" multiplier="0.5"/>
        <Object name="A" scale="2"/><Object name="B"/><Object name="C"/></Object>)");
    resizer->Send("ResizeObjects");
    // A goes from 2 to 1 and B from 1 to 0.5. C is not listed and keeps its scale.
    EXPECT_EQ(Named("A")->LocalScale(), Vec3(1));
    EXPECT_EQ(Named("B")->LocalScale(), Vec3(0.5f));
    EXPECT_EQ(Named("C")->LocalScale(), Vec3(1));
}

TEST_F(SmallWidgets, ASlotReadingMinusOneGoesAway)
{
    const std::pair<const char*, bool> cases[] = {{"-1", true}, {"0", true}, {"1", false}};
    std::string slots;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        slots += fmt::format(R"(<Object name="Slot{}"><Object><Label text="{}"/><SkinHider hideMinusOne="{}"/></Object>
            </Object>)",
            i, cases[i].first, cases[i].second);
    Put("<Object>" + slots + "</Object>");
    Step(2);
    // Named also finds inactive objects, so finding nothing means that the slot itself is gone,
    // not just hidden. What goes is the parent of the object that carries SkinHider.
    EXPECT_FALSE(Named("Slot0"));
    EXPECT_TRUE(Named("Slot1"));
    EXPECT_TRUE(Named("Slot2"));
    // The text is watched after the start as well. Slot2 has hideMinusOne off and outlives a "-1",
    // while Slot1 has it on and goes as soon as its 0 turns into one.
    Named("Slot2")->Child(0)->Get<Label>()->SetText("-1");
    Step(2);
    EXPECT_TRUE(Named("Slot2"));
    Named("Slot1")->Child(0)->Get<Label>()->SetText("-1");
    Step(2);
    EXPECT_FALSE(Named("Slot1"));
}

TEST_F(SmallWidgets, APictureBlinksWithTheGameTime)
{
    const auto half =
        Put(R"(<Object><TextureWidget color="0.2 0.4 0.6 1"/><SmoothBlinkinTexture speed="2"/></Object>)");
    const auto whole = Put(R"(<Object><TextureWidget/><SmoothBlinkinTexture speed="2" continuously="true"/></Object>)");
    bool sawHidden = false, sawShown = false;
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        // The expected wave is taken from the game clock after the step, the same time the widgets
        // used. The plain version cuts the negative half to 0, and the continuous one mirrors it,
        // so -0.5 gives 0 and 0.5.
        const float wave = static_cast<float>(std::sin(Time::Now() * 2));
        EXPECT_NEAR(half->Get<Widget>()->Alpha(), std::max(wave, 0.f), 1e-3);
        EXPECT_NEAR(whole->Get<Widget>()->Alpha(), std::abs(wave), 1e-3);
        sawHidden |= half->Get<Widget>()->Alpha() == 0;
        sawShown |= half->Get<Widget>()->Alpha() > 0.9f;
    }
    // Makes sure that the frames really covered both a hidden and a nearly full picture, and that
    // only the alpha was changed.
    EXPECT_TRUE(sawHidden && sawShown);
    EXPECT_FLOAT_EQ(half->Get<Widget>()->GetColor().g, 0.4f);
}

TEST_F(SmallWidgets, ANewScreenWidthRefitsTheLabelsBox)
{
    ExpectError("Auto adjust");
    const auto label = Put(R"(<Object><Widget size="100 20"/><HitBox/><AutoAdjust label="."/></Object>)");
    const auto width = [&] { return label->Get<HitBox>()->Area().width; };
    Step();
    const int screenWidth = Screen::Width();
    Screen::SetSize(screenWidth + 200, Screen::Height());
    Step();
    // Widening the label between two steps shows when the box is measured: it still has 100 right
    // after the change and takes 300 in the frame after the one that saw the new screen width.
    label->Get<Widget>()->SetWidth(300);
    EXPECT_FLOAT_EQ(width(), 100);
    Step();
    EXPECT_FLOAT_EQ(width(), 300);
    Screen::SetSize(screenWidth, Screen::Height());
}

TEST_F(SmallWidgets, AnchorsComeBackASecondAfterResuming)
{
    Put(R"(<Object><RestoringAnchors/><Widget size="400 200"/>
        <Object name="Cover"><Sprite anchor="fill"/></Object></Object>)");
    const Ref<Widget> cover = Named("Cover")->Get<Widget>();
    const Vec2 filled = cover->Size();
    // Spoils the size that the anchors gave, so that a restoration can be seen at all.
    cover->SetSize({10, 10});
    world.SetPaused(true);
    // The pause is longer than a second on purpose, yet it does not count: 0.9 s after resuming
    // the size is still spoiled, and at 1.1 s it is back.
    RunFor(1.2f);
    world.SetPaused(false);
    RunFor(0.9f);
    EXPECT_EQ(cover->Size(), Vec2(10, 10));
    RunFor(0.2f);
    EXPECT_EQ(cover->Size(), filled);
}

} // namespace
