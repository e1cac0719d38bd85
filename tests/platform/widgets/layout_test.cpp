/*
 * Checks where widgets land and how texts wrap, follow the language and move with tweens, mostly
 * by numbers rather than pixels. Scenes are built from XML on a screen of 1280 by 720, and a
 * change made afterwards takes a `Step` before its new place can be read. The wrapping tests skip
 * the widgets and call the text layout directly, with widths taken from sample texts instead of
 * fixed numbers. Tween tests count in steps of a sixtieth of a second.
 */
#include "platform/base/resources.h"
#include "platform/base/text.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/paint/text_layout.h"
#include "platform/widgets/root.h"
#include "platform/widgets/tween.h"
#include "widget_test.h"

#include <gmock/gmock.h>

using WidgetLayout = WidgetTest;

TEST_F(WidgetLayout, AnchorsPlaceAndStretch)
{
    // Rectangles count from the bottom left. "top 10 right 20" gives x = 1280 - 20 - 100 = 1160
    // and y = 720 - 10 - 50 = 660. "left 50%+4 right 25%" runs from 644 to 960, so it is 316 wide.
    // Margins that overlap, as in "fill 700", give a size of zero, not a negative one.
    const std::pair<const char*, Rect> cases[] = {
        {"top 10 right 20", {1160, 660, 100, 50}},
        {"fill 8 top 80", {8, 8, 1264, 632}},
        {"left 50%+4 right 25% bottom", {644, 0, 316, 50}},
        {"x -40 y 15", {550, 350, 100, 50}},
        {"fill 700", {700, 700, 0, 0}},
    };
    for (const auto& [anchor, expected] : cases) {
        Build(fmt::format("<Object name='A'><Widget size='100 50' pivot='TopLeft' anchor='{}'/></Object>", anchor));
        EXPECT_EQ(At<Widget>("A")->ScreenRect(), expected) << anchor;
    }
    // A wrong anchor, icon or text key has to fail while the scene is built, not later when it is
    // drawn.
    EXPECT_THROW(Build("<Object><Widget anchor='middle'/></Object>"), ContentError);
    EXPECT_THROW(Build("<Object><Sprite name='no-such-icon'/></Object>"), ContentError);
    EXPECT_THROW(Build("<Object><Label key='NoSuchKey'/></Object>"), ContentError);
}

TEST_F(WidgetLayout, AnchorsLeaveAMovedObjectAloneUntilTheScreenChanges)
{
    Build("<Object name='A'><Widget anchor='top right'/></Object>");
    // Moved by hand after it was anchored; a step without a change of screen must not pull it
    // back.
    At("A")->SetLocalPosition({1, 2, 0});
    Step();
    EXPECT_TRUE(IsNear(At("A")->LocalPosition(), {1, 2, 0}));

    Screen::SetSize(1024, 768);
    Step();
    // The width stays 1280 units, so the height is 1280 * 768 / 1024 = 960. The widget is 100 by
    // 100, so its middle goes to 640 - 50 = 590 and 480 - 50 = 430.
    EXPECT_FLOAT_EQ(InterfaceRoot::Current()->ActiveHeight(), 960);
    EXPECT_TRUE(IsNear(At("A")->LocalPosition(), {590, 430, 0}));
}

TEST_F(WidgetLayout, GridsSortAndSkipInactiveChildrenAndTablesFollowSizes)
{
    Build(R"(<Object><Grid cell="50 20" columns="2" sorted="true" align="TopLeft"/>
               <Object name="c"/><Object name="b"/><Object name="a"/></Object>
             <Object><Table spacing="10" align="Left"/>
               <Object name="wide"><Widget size="100 10"/></Object><Object name="slim"><Widget size="20 10"/></Object></Object>)");
    // Sorted by name, "c" is third, so it starts the second row: half a cell of 50 across, one and
    // a half of 20 down.
    EXPECT_TRUE(IsNear(At("c")->LocalPosition(), {25, -30, 0}));
    // 100 for the wide one, 10 between them and half of the slim one's 20 make 120.
    EXPECT_TRUE(IsNear(At("slim")->LocalPosition(), {120, 0, 0}));
    At("a")->SetActive(false);
    At<Widget>("wide")->SetWidth(40);
    Step();
    // Without "a", "c" is second and moves up into the first row. The table closes up as well: 40
    // + 10 + 10 = 60.
    EXPECT_TRUE(IsNear(At("c")->LocalPosition(), {75, -10, 0}));
    EXPECT_TRUE(IsNear(At("slim")->LocalPosition(), {60, 0, 0}));
}

TEST_F(WidgetLayout, LabelsShrinkClampAndGrow)
{
    Build("<Object name='A'><Label size='120 30' fontSize='28' text='Team battle'/></Object>");
    const Ref<Label> label = At<Label>("A");
    // With no overflow mode given, the label shrinks its font until the text fits, and so cuts
    // nothing.
    EXPECT_LT(label->PrintedFontSize(), 28);
    EXPECT_LE(label->PrintedSize().x, 120);
    EXPECT_FALSE(label->IsCut());

    label->SetOverflow(Label::Overflow::Clamp);
    EXPECT_TRUE(label->IsCut());
    EXPECT_LE(label->PrintedSize().x, 120);
    EXPECT_THAT(Inspection::LayoutProblems(), testing::ElementsAre(testing::StartsWith("cut: /Root/A")));

    label->SetOverflow(Label::Overflow::GrowHeight);
    EXPECT_EQ(label->LineCount(), 2);
    // Two lines at the full font size of 28 take at least 56.
    EXPECT_GT(label->Height(), 56);
    label->SetText("一二三四五六七八。");
    EXPECT_EQ(label->LineCount(), 3);

    label->SetOverflow(Label::Overflow::Grow);
    label->SetText("Hi");
    const float plain = label->Width();
    label->SetText("[FF0000]H[00ff0080]i[-][-][-]");
    // Colour tags take up no room, and one closing tag too many does no harm.
    EXPECT_EQ(label->Width(), plain);
    label->SetMarkup(false);
    // With markup off the tags are printed as letters, which makes the text many times wider.
    EXPECT_GT(label->Width(), plain * 5);
}

/// The lines of `text` wrapped as wide as `widest` and `more` ems, each line without its trailing blanks.
std::vector<std::string> WrappedLines(const std::string& text, const std::string& widest, float more)
{
    // Widths are counted in ems here. `more` is the slack on top of the letters of `widest`, so
    // that rounding does not decide a break.
    float width = more;
    for (const paint::Letter& letter : paint::ReadLetters(widest, false))
        width += letter.glyph.advance;
    const std::vector<paint::Letter> letters = paint::ReadLetters(text, false);
    std::vector<std::string> lines;
    for (const paint::TextLine& line : paint::Wrap(letters, width, 10).lines) {
        std::u32string characters;
        for (std::size_t i = line.begin; i < line.end; ++i)
            characters += letters[i].character;
        lines.push_back(EncodeUtf8(characters));
    }
    return lines;
}

/// A text, the line that it is wrapped at (as wide as `widest` and `more` ems) and the lines that it gives.
struct WrapCase {
    std::string text, widest;
    // The Chinese cases use half an em, which is less than one more character would need.
    float more;
    std::vector<std::string> lines;
};

void ExpectWrapped(std::span<const WrapCase> cases)
{
    for (const auto& [text, widest, more, lines] : cases)
        EXPECT_EQ(WrappedLines(text, widest, more), lines) << text;
}

TEST_F(WidgetLayout, TheLastLineOfAParagraphKeepsTwoWordsWhereTheLineBeforeCanSpareOne)
{
    // Filling each line as far as it goes would leave "lose" alone in the first case, so "you"
    // moves down to join it.
    const WrapCase cases[] = {
        {"+10 both if you lose", "+10 both if you", 0.3f, {"+10 both if", "you lose"}},
        // "方块" (blocks) is one word of the texts.
        {"以及用于自建地图的方块。", "以及用于自建地图的方", 0.5f, {"以及用于自建地图", "的方块。"}},
        {"one two three four five", "one two three four", 0.3f, {"one two three", "four five"}},
        // The line before would be left with a lone word itself.
        {"Fast respawn", "respawn", 0.3f, {"Fast", "respawn"}},
        {"on top respawning", "respawning", 0.3f, {"on top", "respawning"}},
        // The pair would not fit.
        {"a b c unbreakableword", "unbreakableword", 0.3f, {"a b c", "unbreakableword"}},
        // A line feed ends a paragraph on purpose; the paragraph after it wraps as any other.
        {"one two three\nfour", "one two three four", 0, {"one two three", "four"}},
        {"one\nbig red apple pie", "big red apple", 0.3f, {"one", "big red", "apple pie"}},
    };
    ExpectWrapped(cases);
}

TEST_F(WidgetLayout, ChineseBreaksNeitherInsideANamedWordNorAtPunctuation)
{
    // The width of the first case ends right after the first half of "楼梯", so a plain break would
    // split the word there.
    const WrapCase cases[] = {
        // "楼梯" (stairs) is a word of the texts: it moves to the next line whole.
        {"战斗中建造的墙壁、地板和楼梯，以及用于自建地图的方块。", "战斗中建造的墙壁、地板和楼", 0.5f,
            {"战斗中建造的墙壁、地板和", "楼梯，以及用于自建地图", "的方块。"}},
        {"建造木楼梯", "建造木楼", 0.5f, {"建造", "木楼梯"}},
        // A word joiner marks a word that the texts do not name, and is not printed.
        {"与好友一\u2060起在线游玩", "与好友一", 0.5f, {"与好友", "一起在线", "游玩"}},
        // A word longer than the line still breaks, rather than run out of it.
        {"楼梯", "楼", 0.5f, {"楼", "梯"}},
        // Closing punctuation never begins a line, opening punctuation never ends one.
        {"好的好的，好的", "好的好的", 0.5f, {"好的好", "的，好的"}},
        {"好的好的「好的」", "好的好的「", 0.5f, {"好的好的", "「好的」"}},
        {"好好好好好好！", "好好好好好好", 0.5f, {"好好好好", "好好！"}},
    };
    ExpectWrapped(cases);
}

TEST_F(WidgetLayout, AKeyFollowsTheLanguageUntilCodeSetsAText)
{
    Build("<Object name='A'><Label key='Sheet_Shop'/></Object>");
    Texts::SetLanguage("Chinese");
    EXPECT_EQ(At<Label>("A")->Text(), "商店");
    // From here on the key is given up, so the change of language below must leave the text alone.
    At<Label>("A")->SetText("mine");
    Texts::SetLanguage("English");
    EXPECT_EQ(At<Label>("A")->Text(), "mine");
}

TEST_F(WidgetLayout, TheSheetFitsEveryScreenInBothLanguages)
{
    root = Instantiate(LoadTemplate("WidgetSheet"));
    At("Dialog")->SetActive(true);
    for (const char* language : {"Chinese", "English"}) {
        // A narrow, a usual and a very wide screen, as each can push something out in its own way.
        for (const auto& [width, height] : {std::pair(1024, 768), {1280, 720}, {2560, 1080}}) {
            Texts::SetLanguage(language);
            Screen::SetSize(width, height);
            Step(3);
            EXPECT_THAT(Inspection::LayoutProblems(), testing::IsEmpty()) << language << width;
        }
    }
    // A frame pushed out on purpose has to be reported, which proves that the empty lists above
    // mean something.
    At("Frame")->SetLocalPosition({0, 400, 0});
    EXPECT_THAT(Inspection::LayoutProblems(), testing::Contains(testing::StartsWith("off screen")));
}

TEST_F(WidgetLayout, TweensPlayReverseAndHonourTheClock)
{
    Build(
        R"x(<Object name="A"><Widget/><TweenPosition to="100 0 0" enabled="false" onFinished="B:Object.SetActive(false)"/>
               <TweenAlpha from="1" to="0" style="PingPong" realTime="false" enabled="false"/><Object name="B"/></Object>)x");
    // The game clock stands still. `TweenPosition` goes by real time and is halfway after 30
    // steps, while `TweenAlpha` is told not to and stays at 1.
    Time::SetScale(0);
    At<TweenAlpha>("A")->PlayForward();
    At<TweenPosition>("A")->PlayForward();
    Step(30);
    EXPECT_NEAR(At("A")->LocalPosition().x, 50, 0.1f);
    EXPECT_EQ(At<Widget>("A")->Alpha(), 1);

    Time::SetScale(1);
    At<TweenPosition>("A")->PlayReverse();
    // 30 steps take the position back to 0, where the tween switches itself off and hides "B". The
    // alpha runs all 75, which is 1.25 seconds: down to 0 in the first and back up to 0.25.
    Step(75);
    EXPECT_EQ(At("A")->LocalPosition().x, 0);
    EXPECT_FALSE(At<TweenPosition>("A")->Enabled() || At("B")->IsActive());
    EXPECT_NEAR(At<Widget>("A")->Alpha(), 0.25f, 0.02f);

    RotationShake::Begin(At("A"), {20, 0, 0}, 0.5f);
    // The shake has to be seen while it lasts; afterwards the rotation must be exactly what it
    // was, with no remainder.
    EXPECT_TRUE(RunUntil([&] { return Angle(At("A")->LocalRotation(), Quat{}) > 1; }, 0.4f));
    RunFor(0.6f);
    EXPECT_EQ(At("A")->LocalRotation(), Quat{});
}

TEST_F(WidgetLayout, AValueTweenTellsEachStepToItsListeners)
{
    Build(R"(<Object name="A"><TweenValue from="10" to="20" duration="1" enabled="false"/></Object>)");
    const Ref<TweenValue> tween = At<TweenValue>("A");
    std::vector<float> heard;
    tween->onValue.Subscribe(tween, [&](float value) { heard.push_back(value); });
    tween->PlayForward();
    Step(30);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(tween->Current(), 15, 0.2f);
    // Listeners hear the same value that `Current` gives, and the sorted list shows that it does
    // not step back on the way.
    EXPECT_EQ(heard.back(), tween->Current());
    EXPECT_TRUE(std::ranges::is_sorted(heard));
    RunFor(1);
    // Exactly 20, although the last step goes past the end of the duration.
    EXPECT_EQ(tween->Current(), 20);
    EXPECT_FALSE(tween->Enabled());
}

TEST(Easing, RunsFromZeroToOneWithoutAJump)
{
    for (const Ease ease : EnumValues<Ease>()) {
        // Compares neighbours a thousandth apart: a difference of more than 0.01 counts as a jump,
        // whichever way the curve goes.
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(Eased(ease, i / 1000.f), Eased(ease, (i + 1) / 1000.f), 0.01f) << EnumName(ease) << i;
    }
}
