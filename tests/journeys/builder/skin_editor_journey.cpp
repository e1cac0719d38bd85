/*
 * Paints a skin through the editor's tools and then judges the result by the pixels in the stored
 * preference, not by the picture on screen. Press and ChooseColour work the painter at fixed
 * screen points, while Face cuts one side of a body part out of the saved texture and Colours
 * counts its different shades. The tools are switches that stay as they were left, so each test
 * turns one off before the next stroke needs it off. The skin has to be saved before the
 * preference is read.
 */
#include "game/core/util/texture_helpers.h"
#include "platform/base/text.h"
#include "platform/render/content/skin_layout.h"
#include "platform/render/texture.h"
#include "support/journey.h"

#include <algorithm>
#include <set>

namespace {

/// Screen points, from the bottom left, of the figure as the painter first shows it on a 1280 x 720 screen, and of
/// places on the palette.
constexpr char head[] = "660 530", rightLeg[] = "610 200", leftLeg[] = "690 200";
constexpr char red[] = "300 324", cyan[] = "640 324";

class SkinEditorJourney : public Journey {
protected:
    // The button stays down for 0.1 seconds, so that press and release do not fall together.
    static void Press(Player& player, const std::string& point)
    {
        player.Do("point " + point + "\n press Mouse0\n run 0.1\n release Mouse0\n run 0.1");
    }

    // The palette closes by itself once a colour is taken. A point that misses the colours would
    // leave it open, and the wait would not be met.
    static void ChooseColour(Player& player, const std::string& point)
    {
        player.Do("click Colour\n wait shown ColourChoice/Window\n run 0.3");
        Press(player, point);
        player.Do("wait hidden ColourChoice/Window");
    }

    /// The colours on one face of a part of the stored skin.
    static std::vector<Pixel> Face(const Texture& skin, int part, int face)
    {
        // The part is used as an index without a check, so it has to be within skinParts.
        const PixelRect rect = skinParts[part].Face(face);
        std::vector<Pixel> pixels;
        // The layout counts rows from the top and the texture from the bottom, hence the flip:
        // layout row 0 is read from texture row skinHeight - 1. The pixels come out row by row,
        // starting at the top of the face.
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                pixels.push_back(ToPixel(skin.GetPixel(x, skinHeight - 1 - y)));
        return pixels;
    }

    // Packs red, green and blue into one number, so that 255, 0, 128 becomes 0xFF0080. Alpha is
    // left out, so pixels that differ in nothing else count as one colour.
    static std::set<std::uint32_t> Colours(const std::vector<Pixel>& pixels)
    {
        std::set<std::uint32_t> colours;
        for (const Pixel pixel : pixels)
            colours.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
        return colours;
    }
};

TEST_F(SkinEditorJourney, APaintedSkinIsSavedWornAndLeftAloneWhenNotSaved)
{
    // Set before the launch, so that the new account can pay for the custom skin.
    server.Command("set default Coins 5000");
    Player ann = LaunchIntoGarage();
    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Hero\n run 0.3\n click Goods/CustomSkin1");
    ann.Do("click Details/Buy\n run 0.6\n click Details/Paint\n wait shown SkinEditorUI\n run 0.5");
    // Nothing has been painted yet, so there is no step to take back.
    EXPECT_FALSE(ann.Sees("SkinEditorUI/Tools/Undo"));

    ChooseColour(ann, red);
    // Escape leaves the palette without a choice: the head is filled red all the same, not cyan.
    ann.Do(std::string("click Colour\n wait shown ColourChoice/Window\n point ") + cyan
        + "\n run 0.3\n tap Escape\n wait hidden ColourChoice/Window");
    ann.Do("click Fill\n run 0.1");
    Press(ann, head);
    // Switches the fill off again; otherwise the drag across the chest would fill it instead of
    // drawing a stroke.
    ann.Do("click Fill");
    ChooseColour(ann, cyan);
    ann.Do(
        "point 610 390\n press Mouse0\n run 0.1\n point 650 370\n run 0.1\n point 700 350\n run 0.1\n release Mouse0");
    // With both switches on, the cyan fill of the right leg is broken up into many shades.
    ann.Do("click Noise\n click Fill");
    Press(ann, rightLeg);
    // Noise and fill go off and the pipette goes on, so the press on the head picks up its red.
    // With the pipette off again, the press on the left leg paints with that red.
    ann.Do("click Noise\n click Fill\n click Pipette");
    Press(ann, head);
    ann.Do("click Pipette");
    Press(ann, leftLeg);

    ann.Do("click ShowArms\n run 0.1");
    EXPECT_NE(ann.Do("tree ShowArms 0").find("alpha=0.50"), std::string::npos);
    ann.Do("click ShowArms");
    // A press on a control is the control's: the zoom bar and the view buttons leave the figure as it stands.
    const auto angles = [&] {
        // Drops the three position numbers and keeps the angles, so that a shift of the pivot is
        // not taken for a turn.
        const std::vector<std::string> pose = SplitNonEmpty(ann.Do("pose SkinEditor/Stage/Rig/Height/Pivot"), ' ');
        return std::vector(pose.begin() + 3, pose.end());
    };
    const std::vector<std::string> facing = angles();
    ann.Do(
        "drag Zoom 150 0\n run 0.3\n drag Zoom -150 0\n run 0.3\n click ViewTop\n run 0.5\n click ViewMiddle\n run 0.5");
    EXPECT_EQ(angles(), facing);
    const std::string pivot = ann.Do("pose SkinEditor/Stage/Rig/Height/Pivot");
    // The drag begins beside the figure, so it turns the view and does not paint.
    ann.Do("point 950 600\n press Mouse0\n run 0.1\n look 90 0\n run 0.1\n look 90 0\n run 0.3\n release Mouse0");
    EXPECT_NE(ann.Do("pose SkinEditor/Stage/Rig/Height/Pivot"), pivot) << "the view turned";
    const std::string camera = ann.Do("pose Pivot/Camera");
    ann.Do("drag Zoom 150 0\n run 0.2");
    EXPECT_NE(ann.Do("pose Pivot/Camera"), camera) << "and came closer";

    // Yes saves the skin on the way out, and the preference read below depends on that.
    ann.Do("click Exit\n wait shown Panel_Question\n run 0.4\n click Panel_Question/Yes\n wait hidden SkinEditorUI");
    ann.Do("wait shown ShopPlayer\n run 0.3");
    const std::string saved = ann.Do("pref CustomSkin1");
    const std::shared_ptr<Texture> skin = PropManager::ConverStringToTexture(saved);
    ASSERT_TRUE(skin);
    // Part 0 is the head. The check for a single colour comes first, as one pixel is then taken to
    // stand for the whole face.
    const std::vector<Pixel> face = Face(*skin, 0, FrontFace);
    ASSERT_EQ(Colours(face).size(), 1u) << "the fill covered the face";
    const Pixel reddish = face.front();
    EXPECT_GT(reddish.r, 200);
    EXPECT_LT(reddish.b, 120);
    const std::vector<Pixel> chest = Face(*skin, 1, FrontFace);
    // Much blue with little red tells the cyan stroke from the rest of the chest.
    EXPECT_TRUE(std::ranges::any_of(chest, [](Pixel pixel) { return pixel.b > 150 && pixel.r < 100; })) << "the stroke";
    // Part 4 is the right leg. A plain fill would leave one colour here.
    EXPECT_GT(Colours(Face(*skin, 4, FrontFace)).size(), 4u) << "a fill with noise";
    // Part 5 is the left leg. One press without fill paints one pixel, and it has to be the very
    // red picked from the head.
    EXPECT_EQ(std::ranges::count(Face(*skin, 5, FrontFace), reddish), 1) << "the pipette's colour";

    ann.Do("click Details/Equip\n wait pref CustomSkinApply 1");

    // Cleared, but not saved.
    ann.Do(
        "click Details/Paint\n wait shown SkinEditorUI\n run 0.5\n click Clear\n wait shown Panel_Question\n run 0.4");
    // Two questions follow each other: the first confirms the clearing, the second asks about
    // leaving. Special leaves without saving, so the stored skin has to be the same text as
    // before.
    ann.Do("click Panel_Question/Yes\n wait hidden Panel_Question\n run 0.2\n click Exit\n wait shown Panel_Question");
    ann.Do("run 0.4\n click Panel_Question/Special\n wait hidden SkinEditorUI\n wait shown ShopPlayer");
    EXPECT_EQ(ann.Do("pref CustomSkin1"), saved);
    ann.Quit();
}

TEST_F(SkinEditorJourney, OnATouchScreenAFingerPaintsAndTurnsTheView)
{
    server.Command("set default Coins 5000");
    Player ann = LaunchIntoGarage("ann", {"--platform", "android"});
    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Hero\n run 0.3\n click Goods/CustomSkin1");
    ann.Do("click Details/Buy\n run 0.6\n click Details/Paint\n wait shown SkinEditorUI\n run 0.5");
    ann.Do("click Colour\n wait shown ColourChoice/Window\n run 0.3");
    ann.Do(std::string("touch down 1 ") + red + "\n run 0.1\n touch up 1\n wait hidden ColourChoice/Window");
    // Draws across the chest with the red just chosen.
    ann.Do("touch down 1 610 390\n run 0.1\n touch move 1 700 350\n run 0.1\n touch up 1\n run 0.1");

    const std::string pivot = ann.Do("pose SkinEditor/Stage/Rig/Height/Pivot");
    // The finger stays between x = 300 and 540, left of the middle of the screen at 640. The next
    // one runs from 1000 to 1200, on the right half, and does turn the view.
    ann.Do(
        "touch down 2 300 600\n run 0.1\n touch move 2 420 600\n run 0.1\n touch move 2 540 600\n run 0.2\n touch up 2");
    EXPECT_EQ(ann.Do("pose SkinEditor/Stage/Rig/Height/Pivot"), pivot) << "the left half does not turn the view";
    ann.Do("touch down 2 1000 600\n run 0.1\n touch move 2 1100 600\n run 0.1\n touch move 2 1200 600\n run 0.2");
    ann.Do("touch up 2\n run 0.1");
    EXPECT_NE(ann.Do("pose SkinEditor/Stage/Rig/Height/Pivot"), pivot);

    // Saved, leaving still asks; its third button leaves what was saved.
    ann.Do("click Save\n run 0.2\n click Exit\n wait shown Panel_Question\n run 0.4");
    ann.Do("click Panel_Question/Special\n wait hidden SkinEditorUI");
    const std::shared_ptr<Texture> skin = PropManager::ConverStringToTexture(ann.Do("pref CustomSkin1"));
    ASSERT_TRUE(skin);
    const std::vector<Pixel> chest = Face(*skin, 1, FrontFace);
    // Five red pixels or more show a stroke that followed the finger, where a single dab would
    // leave fewer.
    EXPECT_GE(std::ranges::count_if(chest, [](Pixel pixel) { return pixel.r > 200 && pixel.b < 120; }), 5)
        << "the finger's stroke";
    ann.Quit();
}

} // namespace
