/*
 * Drives the skin painter in its own scene: loading a stored picture, painting, saving, leaving,
 * hiding parts, picking colours and turning the view. Open fills slot 2 and loads the scene, after
 * which the tests reach the editor through its static Instance. The body parts share one texture,
 * so a stroke made through one canvas can be read back through Painted. Stored skins are kept in
 * Preferences under the slot's name and are compared before and after an action to show whether it
 * wrote anything.
 */
#include "game/builder/skin_editor/camera_rotation.h"
#include "game/builder/skin_editor/skin_editor.h"
#include "game/builder/skin_editor/skin_editor_panels.h"
#include "game/core/util/texture_helpers.h"
#include "game/player_data/items/user_looks.h"
#include "game/ui/messages/question_panel.h"
#include "platform/input/input_feed.h"
#include "platform/painting/paint_canvas.h"
#include "platform/physics/collider.h"
#include "platform/render/lighting.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget.h"
#include "support/game_test.h"

#include <algorithm>

namespace {

using namespace SkinEditor;

class SkinEditing : public GameTest {
protected:
    SkinEditing() { Screen::SetSize(1280, 720); }

    /// Opens the painter on slot 2, which holds `stored`.
    void Open(const std::string& stored)
    {
        // The slot and its picture must be in place before the scene loads, because the editor
        // opens whatever is stored at that moment.
        UserSkinsCustom::SetCustomSkin(2);
        Preferences::SetString("CustomSkin2", stored);
        LoadScene("SkinEditor");
        // This ends only Open when it fails, not the test that called it.
        ASSERT_TRUE(SkinEditorController::Instance);
    }

    static SkinEditorController& Editor() { return *SkinEditorController::Instance; }
    // Any part would do, since all of them carry the same material; the first test checks that.
    static Texture& Painted() { return *Editor().body[0]->material->texture; }

    static std::string Painting()
    {
        // Starts from the blank skin, so the picture has the size the editor accepts. The red row
        // at y = 40 is what tells it from a blank one.
        auto texture = SkinEditorController::BlankSkin();
        for (int x = 0; x < 128; ++x)
            texture->SetPixel(x, 40, Colors::red);
        return PropManager::ConvertTextureToString(*texture);
    }
};

TEST_F(SkinEditing, TheSlotOpensOnEveryPartAndABadPictureOpensTheBlankSkin)
{
    Open(Painting());
    EXPECT_EQ(Editor().skinName, "CustomSkin2");
    EXPECT_EQ(Painted().GetPixel(20, 40), Colors::red);
    for (const Ref<MeshRenderer>& part : Editor().body)
        EXPECT_EQ(part->material, Editor().body[0]->material) << "one texture for all parts";
    EXPECT_TRUE(Editor().character->IsActive());

    const std::string blank = PropManager::ConvertTextureToString(*SkinEditorController::BlankSkin());
    // A picture that converts properly but has the wrong size, so it has to be turned down for its
    // size and not for its text.
    const std::string small = PropManager::ConvertTextureToString(Texture(16, 16));
    for (const std::string& stored : {std::string("not a picture"), std::string("iVBORw0KGgo="), small}) {
        SCOPED_TRACE(stored.substr(0, 20));
        // Each round loads the scene again, so a rejected picture cannot lean on the texture left
        // by the round before.
        Open(stored);
        EXPECT_EQ(PropManager::ConvertTextureToString(Painted()), blank);
    }
}

TEST_F(SkinEditing, SaveStoresThePaintingAndClearAndLeavingWithoutSavingKeepTheStoredOne)
{
    const std::string before = Painting();
    Open(before);
    // Clear changes only the texture being painted. The stored text has to stay as it was until
    // Save is called.
    Editor().Clear();
    EXPECT_EQ(Painted().GetPixel(20, 40), ToColor(Pixel{242, 241, 241, 255}));
    EXPECT_EQ(Preferences::GetString("CustomSkin2"), before) << "cleared but not saved";

    Editor().bodyPaints[1]->paintColor = {10, 200, 10, 255};
    // The point is given as a fraction of the texture: half of 128 by 64 is pixel (64, 32), which
    // is read back from the saved picture below.
    Editor().bodyPaints[1]->PaintAt({0.5f, 0.5f});
    Editor().Save();
    const std::shared_ptr<Texture> saved = PropManager::ConverStringToTexture(Preferences::GetString("CustomSkin2"));
    ASSERT_TRUE(saved);
    // Comparing all the pixels shows that the cleared background was saved along with the stroke.
    EXPECT_EQ(saved->GetPixels(), Painted().GetPixels());
    EXPECT_EQ(saved->GetPixel(64, 32), ToColor(Pixel{10, 200, 10, 255}));

    // This Exit leaves without a question, unlike the one on the interface controller, and the
    // scene is gone within two frames.
    Editor().Exit();
    Step(2);
    EXPECT_FALSE(SkinEditorController::Instance);
    EXPECT_FALSE(SceneObject::Find("SkinEditor"));
}

TEST_F(SkinEditing, LeavingAlwaysAsksAndItsThirdButtonLeavesTheStoredSkinAlone)
{
    const auto paint = [] {
        Editor().bodyPaints[1]->paintColor = {10, 200, 10, 255};
        Editor().bodyPaints[1]->PaintAt({0.5f, 0.5f});
    };
    for (const char* state : {"nothing painted", "right after a save", "painted"}) {
        Open(Painting());
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses.
        if (state != std::string_view("nothing painted"))
            paint();
        if (state == std::string_view("right after a save"))
            Editor().Save();
        // Read after the optional save, so in the second state the expected skin is the newly
        // saved one and in the third it is still the one Open stored.
        const std::string stored = Preferences::GetString("CustomSkin2");
        // Only raises the question. The editor must still be alive until a button is pressed.
        SkinEditorInterfaceController::Instance->Exit();
        Step(3);
        const Ref<QuestionPanel> question = SceneObject::FindComponent<QuestionPanel>();
        ASSERT_TRUE(question && question->Object().IsActive()) << state;
        EXPECT_TRUE(SkinEditorController::Instance) << state;
        const auto labels = question->Object().GetAllInChildren<Label>();
        EXPECT_TRUE(std::ranges::any_of(labels, [](const Ref<Label>& label) {
            return label->Text() == Texts::Get("0253");
        })) << state;
        // The third button leaves without saving, so the stroke of the painted state has to be
        // lost.
        question->OnPressSpecial();
        Step(3);
        EXPECT_FALSE(SkinEditorController::Instance) << state;
        EXPECT_EQ(Preferences::GetString("CustomSkin2"), stored) << state;
    }
}

TEST_F(SkinEditing, NothingIsWrittenUnderAKeyThatIsNoSlot)
{
    Open(Painting());
    // Save writes under skinName, so a name that is not a skin slot could overwrite some other
    // stored value. It must report an error and write nothing.
    Editor().skinName = "Coins";
    ExpectError("nothing to save");
    Editor().Save();
    EXPECT_FALSE(Preferences::HasKey("Coins"));
}

TEST_F(SkinEditing, AHiddenPartLetsRaysThroughAndItsButtonFades)
{
    Open(Painting());
    const Ref<SceneObject> head = SceneObject::Find("SkinEditor/Stage/Model/Head");
    const Ref<Widget> button = SceneObject::Find("ShowHead")->Get<Widget>();
    // Head is a toggle: the first call hides the part, the second brings it back. Renderer and
    // collider have to change together, or an unseen head would still catch the rays meant for
    // what lies behind it.
    Editor().Object().GetInChildren<SkinEditorPartsControl>()->Head();
    EXPECT_FALSE(head->Get<MeshRenderer>()->Enabled());
    EXPECT_FALSE(head->Get<Collider>()->Enabled());
    EXPECT_FLOAT_EQ(button->Alpha(), 0.5f);
    Editor().Object().GetInChildren<SkinEditorPartsControl>()->Head();
    EXPECT_TRUE(head->Get<MeshRenderer>()->Enabled());
    EXPECT_TRUE(head->Get<Collider>()->Enabled());
    EXPECT_FLOAT_EQ(button->Alpha(), 1);
}

TEST_F(SkinEditing, ThePaletteMapsThePointerThroughItsFixedBlockAndStaysOnThePicture)
{
    Open(Painting());
    SkinEditorSelectColor& palette = *SceneObject::FindComponent<SkinEditorSelectColor>();
    EXPECT_EQ(Editor().currentColor, Colors::white) << "white comes first";
    Screen::SetSize(2560, 1440);
    // The coefficients depend on the screen size, so Measure has to run after every resize.
    palette.Measure();
    // coefX1 is picture pixels per screen pixel. The picture is 600 wide and covers 1524 of 2560
    // screen pixels, which is 762 interface units at a scale of 2.
    EXPECT_FLOAT_EQ(600 / palette.coefX1, 1524);
    EXPECT_FLOAT_EQ(450 / palette.coefY1, 1144);
    const struct {
        Vec2 screen, pointer, pixel;
    } cases[] = {
        {{1280, 720}, {640, 360}, {300, 253}}, {{2560, 1440}, {1280, 720}, {300, 253}},
        {{2560, 1440}, {518, 1440 / 2.f - 572}, {0, 28}}, // the block's left edge is at 518 of 2560
        {{1280, 720}, {-50, 5000}, {0, 449}}, {{1280, 720}, {5000, -50}, {599, 0}},
        {{960, 720}, {480, 360}, {300, 262}}, // 4:3: the interface is 1280 units wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.x);
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        palette.Measure();
        // At 2560 wide the pointer at 1280 is 762 past the left edge at 518, and 762 * 600 / 1524
        // = 300. Pointers outside the block are held to 0..599 and 0..449, so the result can
        // always be used to read a pixel.
        const Vec2 pixel = palette.PaletteAt(c.pointer);
        EXPECT_NEAR(pixel.x, c.pixel.x, 1);
        EXPECT_NEAR(pixel.y, c.pixel.y, 1);
    }

    Screen::SetSize(1280, 720);
    palette.StartChange();
    // The pointer leaves the window while picking is on, so the live path has to clamp as
    // PaletteAt does.
    InputFeed::MoveMouseTo({-100, -100});
    Step(2);
    palette.DisableColorPick();
    EXPECT_EQ(Editor().currentColor, palette.texture->GetPixel(0, 0)) << "the corner, not outside the picture";
}

TEST_F(SkinEditing, ThePipetteFollowsThePartThatWasReadAndLeavesTheBrush)
{
    Open(Painting());
    SkinEditorPipette& pipette = *SceneObject::FindComponent<SkinEditorPipette>();
    SkinEditorInterfaceController& tools = *SkinEditorInterfaceController::Instance;
    // Fill mode is switched on first so that the end of the test can tell a return to the brush
    // from a return to the earlier mode.
    tools.ToggleFillMode();
    ASSERT_TRUE(tools.lightFillButton->IsActiveSelf());
    pipette.OnPressPipette();
    for (const Ref<PaintCanvas>& canvas : Editor().bodyPaints)
        EXPECT_EQ(canvas->Mode(), PaintCanvas::DrawMode::Pipette);

    Painted().SetPixel(70, 30, Colors::blue);
    // Adding a half aims at the middle of pixel (70, 30), so rounding cannot land on a neighbour.
    // In pipette mode PaintAt reads the colour and does not paint.
    Editor().bodyPaints[3]->PaintAt({70.5f / 128, 30.5f / 64});
    Step();
    EXPECT_EQ(Editor().currentColor, Colors::blue) << "a part other than the first";
    pipette.OnPressPipette();
    EXPECT_FALSE(tools.lightFillButton->IsActiveSelf()) << "the brush is back, so the fill light is out";
    EXPECT_EQ(Editor().bodyPaints[0]->Mode(), PaintCanvas::DrawMode::Brush);
}

TEST_F(SkinEditing, TheLoaderHidesTheGarageAndPutsItsLightBack)
{
    LoadEmptyScene("GaragePlayer");
    const Ref<SceneObject> ui = SceneObject::Create("UI"), eye = SceneObject::Create("Eye");
    const Ref<SkinEditorLoader> loader = SceneObject::Create("Loader")->Add<SkinEditorLoader>();
    loader->uiRoot = ui;
    loader->mainCamera = eye;
    // Set before the editor loads, with a value unlike the editor's own grey, so the check at the
    // end can tell a restored light from one left behind.
    Environment::Current().ambientColor = {0.62f, 0.68f, 0.8f, 1};
    UserSkinsCustom::SetCustomSkin(1);

    // Static, so the loader set up above has to be in the scene already for its uiRoot and
    // mainCamera to be hidden.
    SkinEditorLoader::LoadSkinEditor();
    Step(3);
    EXPECT_TRUE(SkinEditorLoader::loaded);
    EXPECT_FALSE(ui->IsActive());
    EXPECT_FALSE(eye->IsActive());
    EXPECT_EQ(Environment::Current().ambientColor, Color(0.4f, 0.4f, 0.4f, 1));
    ASSERT_TRUE(SkinEditorController::Instance);

    SkinEditorController::Instance->Exit();
    Step(2);
    EXPECT_FALSE(SkinEditorLoader::loaded);
    EXPECT_TRUE(ui->IsActive());
    EXPECT_TRUE(eye->IsActive());
    EXPECT_EQ(Environment::Current().ambientColor, Color(0.62f, 0.68f, 0.8f, 1));
    EXPECT_FALSE(SceneObject::Find("SkinEditor"));
}

/// Plays a drag as the input source reports it.
class ScriptedDrag final : public CameraRotationAbstract {
public:
    // Reports the same offset on each call, so a drag keeps turning until the test sets it to
    // zero.
    Vec3 GetOffsetRotation() override { return offset; }
    float GetAimSensitivity() override { return 1; }
    Vec2 ScreenPos() override { return position; }
    bool IsFinishRotate() override { return finish; }
    void StartRotate() override { ++starts; }
    float GetScale() override { return 0; }
    void StopRotate() override {}

    Vec3 offset{0};
    Vec2 position{640, 360};
    bool finish = false;
    // Counts calls to StartRotate: zero means a press was refused, and one means a long drag was
    // started only once.
    int starts = 0;
};

TEST_F(SkinEditing, ADragOnTheBackgroundTurnsTheViewWithinItsLimitsAndPausesPainting)
{
    Open(Painting());
    CameraRotationController& rotation = *CameraRotationController::Instance;
    auto owned = std::make_unique<ScriptedDrag>();
    // The controller takes ownership below, so this reference is the test's only way to the drag
    // and is valid only while the controller keeps that input.
    ScriptedDrag& drag = *owned;
    rotation.SetInput(std::move(owned));
    const Quat start = rotation.transformToRotate->LocalRotation();

    // The figure is in the middle: a press there paints and does not turn.
    InputFeed::MoveMouseTo(drag.position);
    InputFeed::Press(KeyCode::Mouse0);
    drag.offset = {0, 30, 0};
    Step(3);
    EXPECT_EQ(drag.starts, 0);
    EXPECT_TRUE(Editor().bodyPaints[0]->mouseInput);
    // The button is released for a frame so that the next press counts as a new one.
    InputFeed::Release(KeyCode::Mouse0);
    Step();

    // The top bar's buttons are there, and a press on them is theirs.
    drag.position = {900, 650};
    InputFeed::Press(KeyCode::Mouse0);
    Step();
    EXPECT_EQ(drag.starts, 0);
    InputFeed::Release(KeyCode::Mouse0);
    Step();

    // The mouse itself stays where it was; only the position reported by the drag moves on to the
    // background.
    drag.position = {900, 540};
    InputFeed::Press(KeyCode::Mouse0);
    drag.offset = {-50, 10, 0};
    // Twenty frames at -50 go far beyond the lower limit, so x must stop exactly at MIN_X while
    // the turn about y goes on.
    Step(20);
    EXPECT_EQ(drag.starts, 1);
    EXPECT_FALSE(Editor().bodyPaints[2]->mouseInput) << "no painting while the view turns";
    EXPECT_FLOAT_EQ(rotation.transformToRotateLocalEulerAngles.x, CameraRotationController::MIN_X);
    EXPECT_GT(Angle(rotation.transformToRotate->LocalRotation(), start), 60);

    drag.offset = Vec3(0);
    // Ending the drag must give the mouse back to the canvases, or painting would stay off after
    // the first turn.
    drag.finish = true;
    Step();
    EXPECT_TRUE(Editor().bodyPaints[2]->mouseInput);
    EXPECT_FALSE(rotation.workingRotation);
}

TEST_F(SkinEditing, ATouchTurnsOnlyFromTheRightHalfAndItsFirstMoveIsStill)
{
    // Made outside any controller, so the test itself makes the calls a controller would make.
    CameraRotationTouch touch;
    InputFeed::TouchDown(1, {200, 300});
    Step();
    EXPECT_EQ(touch.GetOffsetRotation(), Vec3(0)) << "the left half";
    InputFeed::TouchUp(1);
    Step();
    InputFeed::TouchDown(2, {1000, 300});
    Step();
    EXPECT_EQ(touch.GetOffsetRotation(), Vec3(0));
    touch.StartRotate();
    // Only the second finger is down, so the front touch is the one that must be followed.
    // Comparing with its reported id avoids assuming that it equals the number fed in.
    EXPECT_EQ(touch.currentTouchId, Input::Touches().front().id);
    InputFeed::TouchMove(2, {1064, 300});
    Step();
    EXPECT_EQ(touch.GetOffsetRotation(), Vec3(0)) << "the first move of a new drag";
    // From the previous point this is 64 of 1280 across and 72 of 720 up, a twentieth and a tenth.
    // At 600 degrees for a full side that gives 30 and 60, and moving up counts as negative x.
    InputFeed::TouchMove(2, {1128, 372});
    Step();
    const Vec3 offset = touch.GetOffsetRotation() * touch.GetAimSensitivity();
    EXPECT_NEAR(offset.y, 30, 1e-3) << "a twentieth of the width is 30 degrees";
    EXPECT_NEAR(offset.x, -60, 1e-3);
    InputFeed::TouchUp(2);
    Step();
    EXPECT_TRUE(touch.IsFinishRotate());
    // Set again once the finger is lifted, so the next drag also begins with a still move instead
    // of a jump from the old point.
    EXPECT_TRUE(touch.isNewTouch);
}

} // namespace
