/*
 * Draws small scenes into an offscreen window and compares single pixels with the expected
 * colours. A test builds its objects from XML, takes a picture with `Shoot` and then asks `Shows`
 * about points counted from the middle of the screen, so `Shoot` has to come again after each
 * change. Most points lie just inside or outside an edge, so that a wrong size, order or clip
 * changes the colour.
 */
#include "platform/host/window.h"
#include "platform/render/camera.h"
#include "platform/render/drawing.h"
#include "platform/widgets/follow_target.h"
#include "platform/widgets/label.h"
#include "platform/widgets/overlay.h"
#include "platform/widgets/paint/atlas.h"
#include "widget_test.h"

namespace {

struct Offscreen {
    Window window{{.offscreen = true}};
};

// `Offscreen` is the first base, so the window exists before `WidgetTest` is set up and is
// destroyed after it.
class WidgetPixels : Offscreen, public WidgetTest {
protected:
    void Shoot() { shot = Drawing::Screenshot(); }

    /// From the middle of the screen.
    testing::AssertionResult Shows(int x, int y, Color expected) const
    {
        // The screen is 1280 by 720 and y grows upwards: the point (45, 45) is the pixel (685,
        // 405). `shot` is empty until the first `Shoot`.
        const Color found = shot->GetPixel(640 + x, 360 + y);
        return IsNear({found.r, found.g, found.b}, {expected.r, expected.g, expected.b}, 0.03f);
    }

    const std::string black = "<Object><Sprite color='#000000' anchor='fill'/></Object>";
    std::shared_ptr<Texture> shot;
};

} // namespace

TEST_F(WidgetPixels, PanelsFadeAndClipTurnedChildren)
{
    Build(black + R"(<Object><Panel clip="true" size="100" alpha="0.5"/>
        <Object rotation="0 0 45"><Sprite color="#FF0000" size="400 40"/></Object></Object>)");
    Shoot();
    // The red bar lies along the diagonal and the panel reaches 50 each way. This point is on the
    // bar and inside, so half of the red shows; (55, 55) is on the bar but clipped, and (-45, 45)
    // is off the bar.
    EXPECT_TRUE(Shows(45, 45, {0.5f, 0, 0}));
    EXPECT_TRUE(Shows(55, 55, Colors::black));
    EXPECT_TRUE(Shows(-45, 45, Colors::black));
}

TEST_F(WidgetPixels, FillsGrowInTheirDirection)
{
    Build(black + "<Object name='A'><Sprite size='200' fill='0.3'/></Object>");
    Shoot();
    // The sprite runs from -100 to 100, so 0.3 of it ends at -40, between the two points.
    EXPECT_TRUE(Shows(-45, 0, Colors::white));
    EXPECT_TRUE(Shows(-35, 0, Colors::black));

    At<Sprite>("A")->SetFillDirection(Sprite::FillDirection::Clockwise);
    At<Sprite>("A")->SetFill(0.625f);
    Shoot();
    EXPECT_TRUE(Shows(50, 50, Colors::white));
    // 0.625 of a turn is 225 degrees, clockwise from the top. This point lies at about 207 degrees
    // and is filled; the next lies at about 243 and is not.
    EXPECT_TRUE(Shows(-30, -60, Colors::white));
    EXPECT_TRUE(Shows(-60, -30, Colors::black));
    EXPECT_TRUE(Shows(-50, 50, Colors::black));
}

TEST_F(WidgetPixels, ModelsLieAmongWidgetsAndTheOverlayUnderThem)
{
    Build(R"(<Object><Sprite color="#0000FF" size="300"/></Object>
        <Object><ModelWidget/><Object scale="100"><MeshRenderer mesh="cube" material="unlit #ff0000"/></Object></Object>
        <Object><Sprite color="#00FF00" size="20"/></Object>)");
    // The picture also covers the middle of the screen, yet the first check finds green there, so
    // it lies under the widgets. It shows at 300, beyond the blue sprite's edge at 150.
    Overlay::DrawPicture({640, 350, 400, 20}, nullptr);
    Overlay::DrawText({0, 0, 200, 40}, "name", 20);
    Shoot();
    EXPECT_TRUE(Shows(0, 0, Colors::green));
    EXPECT_TRUE(Shows(30, 0, Colors::red));
    EXPECT_TRUE(Shows(100, 0, Colors::blue));
    EXPECT_TRUE(Shows(300, 0, Colors::white));

    // What was drawn can be read until the next frame.
    const std::vector<Overlay::Drawn> drawn = Overlay::LastFrame();
    ASSERT_EQ(drawn.size(), 2u);
    // A picture without a texture is reported as "white", and adding the two strings also proves
    // that its text is empty.
    EXPECT_EQ(drawn[0].sprite + drawn[0].text, "white");
    EXPECT_EQ(drawn[1].text, "name");
    EXPECT_EQ(drawn[1].area.width, 200);
    Step();
    EXPECT_TRUE(Overlay::LastFrame().empty());
}

TEST_F(WidgetPixels, AModelStaysInsideItsPanelsClip)
{
    Build(black + R"(<Object><Panel clip="true" size="100"/>
        <Object><ModelWidget/><Object scale="300"><MeshRenderer mesh="cube" material="unlit #ff0000"/></Object></Object>
        </Object>)");
    Shoot();
    // The cube reaches 150 each way and the panel 50, so red must end between 40 and 60.
    EXPECT_TRUE(Shows(40, 40, Colors::red));
    EXPECT_TRUE(Shows(60, 0, Colors::black));
    EXPECT_TRUE(Shows(0, -60, Colors::black));
}

TEST_F(WidgetPixels, AModelStaysUnderTheWidgetsOfAScreenDrawnAboveIt)
{
    Build(
        R"(<Object><ModelWidget/><Object scale="100"><MeshRenderer mesh="cube" material="unlit #ff0000"/></Object></Object>)");
    // A second root with a greater depth is drawn later, by a camera of its own. Its sprite
    // reaches 20 each way, the cube below it 50.
    BuildFromXml(R"(<Use template="Skin/Root" depth="90"><Object><Sprite color="#0000FF" size="40"/></Object></Use>)");
    Step(2);
    Shoot();
    EXPECT_TRUE(Shows(0, 0, Colors::blue)) << "the dialog's camera draws no model of the screen below";
    EXPECT_TRUE(Shows(40, 0, Colors::red)) << "whose own camera does";
}

TEST_F(WidgetPixels, HostileTextsAndAFullAtlasDoNoHarm)
{
    Build(black + R"(<Object name="A"><Label size="600 200"/></Object>
        <Object name="B"><Sprite name="circle"/></Object>)");
    // Each overflow mode meets broken UTF-8, unclosed markup and very long texts. There is no
    // expectation, as getting through without a crash or a hang is the test.
    for (const Label::Overflow overflow : EnumValues<Label::Overflow>()) {
        for (const std::string& text : {std::string("\xff\xc3(\xe4\xb8"), std::string("[FF00[[-[FF0000"),
                 std::string(100000, 'W'), std::string(100000, '['), std::string(100000, '\n')}) {
            At<Label>("A")->SetOverflow(overflow);
            At<Label>("A")->SetText(text);
            Shoot();
        }
    }

    const unsigned generation = paint::Atlas::Generation();
    // Seven sizes, from 300 to 492, are meant to overfill the atlas. The point 100 below the
    // middle lies inside even the smallest circle, so it must stay white throughout.
    for (float size = 300; size <= 520; size += 32) {
        At<Sprite>("B")->SetSize(Vec2(size));
        Shoot();
        EXPECT_TRUE(Shows(0, -100, Colors::white)) << size;
    }
    // Proves that the atlas really did start over, without which the loop would have shown
    // nothing.
    EXPECT_NE(paint::Atlas::Generation(), generation);
}

TEST_F(WidgetPixels, AWholeScreenTakesAFewDrawCalls)
{
    root = Instantiate(LoadTemplate("WidgetSheet"));
    At("Dialog")->SetActive(true);
    RunFor(0.5f);
    Shoot();
    EXPECT_LE(Drawing::LastFrame().drawCalls, 6);
}

TEST_F(WidgetPixels, SignsStandInTheWorldAndFollowersKeepOverIt)
{
    const Ref<Camera> camera = BuildFromXml("<Object><Camera clear='Color' layers='Default'/></Object>")->Get<Camera>();
    BuildFromXml("<Object position='0 0 5' scale='0.01'><Sprite color='#00FF00'/></Object>");
    Build("<Object name='A'><FollowTarget/><Object name='B'/></Object>");
    Shoot();
    EXPECT_TRUE(Shows(40, 0, Colors::green));
    EXPECT_TRUE(Shows(90, 0, Colors::black));

    // Behind the camera: the child is hidden while the follower itself stays active, so it can
    // bring the child back.
    At<FollowTarget>("A")->Follow(Vec3(0, 0, -5));
    Step();
    EXPECT_FALSE(At("B")->IsActive());
    At<FollowTarget>("A")->Follow(Vec3(1, 1, 5));
    Step();
    EXPECT_TRUE(At("B")->IsActive());
    // Screen points count from a corner and positions from the middle, hence the 640 and 360 taken
    // off.
    EXPECT_TRUE(IsNear(At("A")->LocalPosition(), {Vec2(camera->WorldToScreen({1, 1, 5})) - Vec2(640, 360), 0}));
}
