/*
 * Builds small widget scenes from XML, feeds them mouse, touch and key input, and checks what the
 * widgets then hold, show or report. Callbacks append short words to `heard`, so one string
 * comparison tells which events fired, how often and in what order. Input handed to the feed takes
 * effect while frames are stepped, so the helpers settle the feed before a test looks at the
 * result. Tests that loop over cases destroy the root at the end of a pass, which gives the next
 * case a fresh scene.
 */
#include "platform/base/enum_names.h"
#include "platform/base/text.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/ui_input1.h"
#include "widget_test.h"

#include <gmock/gmock.h>

namespace {

// Half the screen in both axes, where a widget without a position of its own lies, so a drag or
// touch that starts here lands on it.
constexpr Vec2 middle(640, 360);

class WidgetPointer : public WidgetTest {
protected:
    // The callback is added with `root`, so this must come after the scene is built.
    void Record(ActionList& list, std::string word)
    {
        list.Add(root, [this, word] { heard += word; });
    }

    void Type(std::string_view text)
    {
        InputFeed::Type(text);
        Settle();
    }

    /// Words apart: 'text' is typed, ^KEY is held with Control, +KEY with Shift, any other word is a key.
    void Keys(std::string_view words)
    {
        // Words are split at spaces, so a quoted text cannot hold a space itself.
        for (const std::string& word : SplitNonEmpty(words, ' ')) {
            if (word.front() == '\'') {
                // Leaves out both quotes: 'Bo' has four characters, of which two are taken from
                // index 1.
                Type(word.substr(1, word.size() - 2));
                continue;
            }
            const bool control = word.front() == '^', shift = word.front() == '+';
            const KeyCode modifier = control ? KeyCode::LeftControl : KeyCode::LeftShift;
            if (control || shift)
                InputFeed::Press(modifier);
            // The mark is cut off before the lookup, so ^A looks up A. The modifier stays down
            // while Tap steps its frames, otherwise the key would arrive without it.
            Tap(EnumFromName<KeyCode>(control || shift ? word.substr(1) : word).value());
            if (control || shift)
                InputFeed::Release(modifier);
        }
    }

    // No test clears this, so an expectation names everything recorded since its test began.
    std::string heard;
};

} // namespace

TEST_F(WidgetPointer, HitsGoByPanelDepthThenDepthThenTreeOrder)
{
    // The three overlap in the middle. B and C tie at first and the later one wins; depth 1 then
    // lifts B over C; a panel at depth 1 lifts A over both, although its widget lies at -5. A
    // panel with alpha 0 and a disabled hit box no longer count, which leaves C.
    Build(R"(<Object name="Layer"><Panel/><Object name="A"><Widget depth="-5"/><HitBox/></Object></Object>
             <Object name="B"><Widget/><HitBox/></Object><Object name="C"><Widget/><HitBox/></Object>)");
    // Dereferences the hit, so it may be used only while something is hit. The last check expects
    // nothing and calls HitTest itself.
    const auto top = [] { return Pointers::HitTest(middle)->Name(); };
    EXPECT_EQ(top(), "C");
    At<Widget>("B")->SetDepth(1);
    EXPECT_EQ(top(), "B");
    At<Panel>("Layer")->SetDepth(1);
    EXPECT_EQ(top(), "A");
    At<Panel>("Layer")->SetAlpha(0);
    At<HitBox>("B")->SetEnabled(false);
    EXPECT_EQ(top(), "C");
    At("C")->DestroyNow();
    EXPECT_FALSE(Pointers::HitTest(middle));
}

TEST_F(WidgetPointer, AButtonClicksOnlyWhenReleasedOnItAndInteractable)
{
    Build("<Use template='Skin/Button' hotkey='R'/>");
    const Ref<Button> button = At<Button>("Button");
    Record(button->onPress, "(");
    Record(button->onRelease, ")");
    Record(button->onClick, "!");
    Click("Button");
    EXPECT_EQ(button->GetState(), Button::State::Hover);
    mouse.Drag(middle, {0, 200});
    Tap(KeyCode::R);
    button->SetInteractable(false);
    Click("Button");
    // Made up of `()!` for the click, `()` for the drag that lets go 200 units away, `()!` for the
    // hotkey, and nothing for the click after the button stopped being interactable.
    EXPECT_EQ(heard, "()!()()!");
}

TEST_F(WidgetPointer, TwoFingersHoldTwoButtonsAndOneMayDestroyItself)
{
    Build("<Use template='Skin/Button' name='A'/><Use template='Skin/Button' name='B' position='300 0 0'/>");
    // Destroys the button from within its own callback, so whatever runs after onRelease has to
    // cope with A being gone.
    At<Button>("A")->onRelease.Add(root, [&] { At("A")->DestroyNow(); });
    Record(At<Button>("B")->onClick, "B");
    InputFeed::TouchDown(7, middle);
    InputFeed::TouchDown(8, middle + Vec2(300, 0));
    Settle();
    // Lifting finger 7 must leave the press that finger 8 holds on B alone, even though A
    // disappears in the same step.
    InputFeed::TouchUp(7);
    Settle();
    EXPECT_FALSE(At("A"));
    EXPECT_EQ(At<Button>("B")->GetState(), Button::State::Pressed);
    InputFeed::TouchUp(8);
    Settle();
    EXPECT_EQ(heard, "B");
}

TEST_F(WidgetPointer, AWindowCoversWhatLiesBehindIt)
{
    Build("<Use template='Skin/Button'/><Use template='Skin/Window' onClose='.:Object.SetActive(false)'/>");
    // PressPoint throws when a pointer could not reach the object, and the message names what is
    // in the way. Once Close has run the window's onClose action, the same call gives the button's
    // middle.
    EXPECT_THAT([&] { Inspection::PressPoint(At("Button")); },
        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("covered by /Root/Window/Shade")));
    Click("Close");
    EXPECT_EQ(Inspection::PressPoint(At("Button")), middle);
}

TEST_F(WidgetPointer, ControlsTellOfChangesButNotOfStarting)
{
    // Build would step two frames before the callbacks could be added. Here they are added before
    // the first step, so a change reported while the controls start would be heard.
    root = BuildFromXml(R"(<Use template="Skin/Root">
        <Use template="Skin/Slider" value="0.5" steps="5"/>
        <Use template="Skin/DropDown" items="low, high" value="low" position="0 -320 0"/>
        <Use template="Skin/Tab" name="First" on="true" page="#One" position="-200 200 0"/>
        <Use template="Skin/Tab" name="Second" page="#Two" position="200 200 0"/>
        <Object name="One"/><Object name="Two"/></Use>)");
    Record(At<Slider>("Slider")->onChange, "s");
    Record(At<DropDown>("DropDown")->onChange, "d");
    Record(At<Toggle>("Second")->onChange, "t");
    Step(3);
    EXPECT_EQ(heard, "");

    // Five steps put the stops at 0, 0.25, 0.5, 0.75 and 1, so the drag moves the slider up by one
    // stop and tells of one change.
    mouse.Drag(middle, {80, 0});
    EXPECT_EQ(At<Slider>("Slider")->Value(), 0.75f);
    Click("DropDown");
    Click("Item1");
    EXPECT_EQ(Inspection::TextOf(*At("DropDown")), "high");
    EXPECT_FALSE(At("DropDownList"));
    Click("Second");
    // The tab is already on, so this second click must leave it on and add no second `t`.
    Click("Second");
    EXPECT_TRUE(At("Two")->IsActive() && !At("One")->IsActive());
    EXPECT_EQ(heard, "sdt");
}

TEST_F(WidgetPointer, AListScrollsByDragAndWheelAndStaysInItsBounds)
{
    Build(
        R"(<Use template="Skin/List"><Repeat count="20"><Use template="Skin/Row" name="Row$i" button="true"/></Repeat></Use>)");
    const Ref<ScrollView> view = At<ScrollView>("View");
    const Rect frame = At<Panel>("View")->ScreenRect();
    Record(At<Button>("Row1")->onClick, "click");
    // Row5 starts outside the visible part of the list, so no pointer can press it.
    EXPECT_THROW(Inspection::PressPoint(At("Row5")), std::runtime_error);

    // The drag begins on a row that is a button; scrolling has to take the press over, or Row1
    // would click on release.
    mouse.Drag(Inspection::PressPoint(At("Row1")), {0, 30});
    // Taken right at the release, so the later comparison measures only how far the list coasts on
    // its own.
    const float released = view->Offset().y;
    RunFor(2);
    EXPECT_GT(view->Offset().y, released + 20) << "momentum";
    EXPECT_EQ(heard, "");

    // Far more than the list is long, so the offset must stop at the end, where the bar reads 1
    // and the last row can be pressed.
    mouse.Scroll(At("List"), -100);
    EXPECT_EQ(At<ScrollBar>("Bar")->Value(), 1);
    EXPECT_NO_THROW(Inspection::PressPoint(At("Row19")));
    // Scrolling moves the view, yet the rectangle that it shows on the screen has to stay in
    // place.
    EXPECT_NEAR(At<Panel>("View")->ScreenRect().y, frame.y, 0.01f);

    view->ResetPosition();
    // Pulls the list beyond its start; after the release it must come back to 0.
    mouse.Drag(middle, {0, -100});
    RunFor(2);
    EXPECT_NEAR(view->Offset().y, 0, 0.01f);

    SpringMover::Begin(At("View"), At("View")->LocalPosition() + Vec3(0, 200, 0));
    RunFor(2);
    EXPECT_NEAR(view->Offset().y, 200, 0.01f);
}

TEST_F(WidgetPointer, AnInputFiltersWhatIsTyped)
{
    // A minus is taken only in front and a second point is dropped. Username turns capitals into
    // small letters, while Name raises the first letter of a word and drops a doubled space. The
    // limit counts characters, not bytes: seven are typed, and the five that are kept take fifteen
    // bytes in UTF-8.
    const char* cases[][3] = {
        {"validation='Integer'", "-1-2x", "-12"},
        {"validation='Float'", "1.2.3", "1.23"},
        {"validation='Alphanumeric'", "A b_9", "Ab9"},
        {"validation='Username'", "Ab_9", "ab9"},
        {"validation='Name'", "john  o'neil", "John O'neil"},
        {"limit='5'", "方块战士万岁啊", "方块战士万"},
    };
    for (const auto& [attributes, typed, expected] : cases) {
        Build(fmt::format("<Use template='Skin/Input' {}/>", attributes));
        Click("Input");
        Type(typed);
        EXPECT_EQ(At<UIInput1>("Input")->Value(), expected);
        // The field is still selected here, so destroying it has to end text entry by itself.
        root->DestroyNow();
        EXPECT_FALSE(Input::IsTextEntryOn());
    }
}

TEST_F(WidgetPointer, ControlASelectsTheWholeTextWhichIsCopiedCutOrReplaced)
{
    struct Case {
        const char* keys;
        const char* value;
        const char* clipboard;
        bool highlighted;
    };
    // In `^A LeftArrow 'x'` the arrow drops the selection and leaves the caret at the end, hence
    // Annabelx. In the last case nothing is selected, so Delete at the end of the text, ^C and ^X
    // change neither text nor clipboard.
    const Case cases[] = {
        {"^A", "Annabel", "", true},
        {"^A ^C End ^V", "AnnabelAnnabel", "Annabel", false},
        {"^A 'Bo'", "Bo", "", false},
        {"^A ^X", "", "Annabel", false},
        {"^A ^X ^V ^V", "AnnabelAnnabel", "Annabel", false},
        {"^A Backspace", "", "", false},
        {"+Home Delete", "", "", false},
        {"^A LeftArrow 'x'", "Annabelx", "", false},
        {"Home End Delete ^C ^X 'x'", "Annabelx", "", false},
    };
    for (const auto& [keys, value, clipboard, highlighted] : cases) {
        Build("<Use template='Skin/Input'/>");
        const Ref<UIInput1> input = At<UIInput1>("Input");
        // The clipboard outlives the scene, so a text copied in one case would otherwise show up
        // in the next.
        Input::SetClipboard("");
        Click("Input");
        Type("Annabel");
        Keys(keys);
        EXPECT_EQ(input->Value(), value) << keys;
        EXPECT_EQ(Input::Clipboard(), clipboard) << keys;
        EXPECT_EQ(input->label->Highlighted(), highlighted) << keys;
        input->SetSelected(false);
        Step();
        EXPECT_FALSE(input->label->Highlighted()) << keys << ": a field that is left shows no selection";
        root->DestroyNow();
    }
}

TEST_F(WidgetPointer, APasswordIsNeverCopiedButASelectionOfItIsReplaced)
{
    Build("<Use template='Skin/Input' type='Password'/>");
    const Ref<UIInput1> input = At<UIInput1>("Input");
    // A known text tells a refused copy from one that wrote something empty or masked.
    Input::SetClipboard("kept");
    Click("Input");
    Type("secret");
    Keys("^A ^C ^X");
    EXPECT_EQ(Input::Clipboard(), "kept");
    EXPECT_EQ(input->Value(), "secret");
    // The selection outlives the refused ^C and ^X, so the x replaces all six characters.
    Keys("'x'");
    EXPECT_EQ(input->Value(), "x");
}

TEST_F(WidgetPointer, ALongTextScrollsOnlyAsFarAsItMustAndARefusedKeyStillTellsOfAChange)
{
    Build("<Use template='Skin/Input' validation='Integer'/>");
    const Ref<UIInput1> input = At<UIInput1>("Input");
    // Scrolling changes the label's alignment during editing; leaving the field has to bring this
    // one back.
    const Pivot authored = input->label->Alignment();
    Record(input->onChange, "+");
    Click("Input");
    Type("1");
    Type("x");
    EXPECT_EQ(heard, "++") << "the refused x too";

    Type(std::string(199, '2'));
    const int start = UIInput1::mDrawStart;
    ASSERT_GT(start, 0);
    EXPECT_EQ(CharacterCount(input->label->Text()), 200 - start) << "the tail, right-aligned";
    // The remainder by 3 gives the column of a Pivot: 2 is right, 0 is left.
    EXPECT_EQ(static_cast<int>(input->label->Alignment()) % 3, 2);
    // Now 199 characters are left and the start moves back by one, so 199 - (start - 1) are drawn,
    // the same number as before.
    Tap(KeyCode::Backspace);
    EXPECT_EQ(UIInput1::mDrawStart, start - 1) << "shorter, it steps back by what now fits";
    EXPECT_EQ(static_cast<int>(input->label->Alignment()) % 3, 0);
    EXPECT_EQ(CharacterCount(input->label->Text()), 200 - start);

    input->SetSelected(false);
    Step();
    EXPECT_EQ(UIInput1::mDrawStart, 0);
    EXPECT_EQ(input->label->Alignment(), authored);
}

TEST_F(WidgetPointer, AnInputShowsItsHintEditsSubmitsAndSaves)
{
    // Set before the scene is built, so that the field starts with this value.
    Preferences::SetString("Kept", "ab");
    Build("<Use template='Skin/Input' text='Hint' type='Password'><UIInput1 savedAs='Kept'/></Use>");
    const Ref<UIInput1> input = At<UIInput1>("Input");
    Record(input->onSubmit, "submit");
    Click("Input");
    Tap(KeyCode::Backspace);
    // Backspace has made `ab` into `a`. The line break is dropped on pasting, so the value becomes
    // `aé!`, three characters shown as three asterisks.
    Input::SetClipboard("é\n!");
    InputFeed::Press(KeyCode::LeftControl);
    Tap(KeyCode::V);
    InputFeed::Release(KeyCode::LeftControl);
    EXPECT_EQ(input->label->Text(), "***");
    Tap(KeyCode::Escape);
    EXPECT_EQ(heard, "");
    EXPECT_EQ(Preferences::GetString("Kept"), "aé!");

    Click("Input");
    Type(std::string(200, 'x'));
    EXPECT_FALSE(input->label->IsCut()) << "a long text scrolls";
    Tap(KeyCode::Return);
    EXPECT_EQ(heard, "submit");
    EXPECT_FALSE(input->IsSelected());

    // An empty value shows the hint unmasked, even in a password field, and removes the saved key
    // instead of storing an empty text.
    input->SetValue("");
    EXPECT_EQ(input->label->Text(), "Hint");
    EXPECT_FALSE(Preferences::HasKey("Kept"));
}

TEST_F(WidgetPointer, AnInputRedrawsAChangedHintAndAValueSetAgain)
{
    Build("<Use template='Skin/Input' text='Hint'/>");
    const Ref<UIInput1> input = At<UIInput1>("Input");
    input->SetValue("");
    input->SetDefaultText("Closed for today");
    input->SetDefaultColor(Colors::red);
    EXPECT_EQ(input->label->Text(), "Closed for today");
    EXPECT_EQ(input->label->GetColor(), Colors::red);
    input->SetDefaultText("Hint");
    // The value is already empty; setting it again must still leave the hint showing.
    input->SetValue("");
    EXPECT_EQ(input->label->Text(), "Hint");

    Click("Input");
    Keys("'ab' ^A");
    ASSERT_TRUE(input->label->Highlighted());
    input->SetValue("ab");
    EXPECT_FALSE(input->label->Highlighted()) << "setting the text it holds drops the selection";
    // With the selection gone, Backspace takes only the b. Had it stayed, both letters would go.
    Tap(KeyCode::Backspace);
    EXPECT_EQ(input->Value(), "a");
}
