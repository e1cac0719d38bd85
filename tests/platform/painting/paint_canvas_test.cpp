/*
 * Touch and mouse input is fed to a canvas in a small scene, and the texels of its picture are
 * read back. The fixture's screen, camera and sheet are sized so that Over can turn a texel into a
 * screen point, and Stroke plays a whole touch from press to release. The material and the fixture
 * share one texture, so At and Count see what the canvas painted. Some tests skip the pointer and
 * call PaintAt with picture coordinates from 0 to 1.
 */
#include "platform/input/input_feed.h"
#include "platform/painting/paint_canvas.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "support/scene_test.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr Pixel grey{128, 128, 128, 255}, red{220, 30, 30, 255}, blue{20, 40, 200, 255};

/// A camera at the origin looking at an 8 x 8 picture on a 4 x 4 square, 5 ahead: the middle of the screen is the
/// middle of the picture, and each texel is 90 pixels wide on a 1280 x 720 screen.
class PaintCanvasTest : public SceneTest {
protected:
    PaintCanvasTest()
    {
        Screen::SetSize(1280, 720);
        // Half the sheet's height is 2 at a distance of 5, so twice atan(2 / 5), turned into
        // degrees, is about 43.6 and makes the sheet exactly as high as the screen.
        SceneObject::Create("Camera")->Add<Camera>()->fieldOfView = 2 * std::atan(2.f / 5) * 57.29578f;
        const Ref<SceneObject> sheet = SceneObject::Create("Sheet");
        sheet->SetPosition({0, 0, 5});
        sheet->Add<MeshCollider>()->SetMesh(
            std::make_shared<CollisionMesh>(std::vector<Vec3>{{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}},
                std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}, std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
        // Filled with one known colour, so that Count(grey) is 64 as long as nothing has been
        // painted.
        picture = std::make_shared<Texture>(8, 8);
        picture->Fill(ToColor(grey));
        sheet->Add<MeshRenderer>()->material = std::make_shared<Material>(Shader::Diffuse, picture);
        canvas = sheet->Add<PaintCanvas>();
        canvas->paintColor = red;
        // Gives the new components a frame before a test sends input.
        Step();
    }

    /// The screen point over the middle of a texel.
    static Vec2 Over(int x, int y) { return {640 + (x - 3.5f) * 90, 360 + (y - 3.5f) * 90}; }
    Pixel At(int x, int y) const { return ToPixel(picture->GetPixel(x, y)); }
    int Count(Pixel pixel) const { return static_cast<int>(std::ranges::count(picture->GetPixels(), pixel)); }

    // Presses at the first point, then moves to each point in turn with one frame apiece, so a
    // single point is a press without a drag. The points must not be empty, as the first is read
    // at once. The frames after the release let the canvas see the end of the stroke before a test
    // looks at the undo steps.
    void Stroke(std::vector<Vec2> points, int finger = 3)
    {
        InputFeed::TouchDown(finger, points.front());
        Step();
        for (const Vec2& point : points) {
            InputFeed::TouchMove(finger, point);
            Step();
        }
        InputFeed::TouchUp(finger);
        Step(2);
    }

    std::shared_ptr<Texture> picture;
    Ref<PaintCanvas> canvas;
};

TEST_F(PaintCanvasTest, AStrokePaintsTheTexelsUnderThePointerWithoutGapsAndUndoesAsOneStep)
{
    // The pointer jumps 450 pixels in a single frame, so texels 2 to 5 are painted only if the
    // canvas joins the two points.
    Stroke({Over(1, 4), Over(6, 4)});
    for (int x = 1; x <= 6; ++x)
        EXPECT_EQ(At(x, 4), red) << x;
    EXPECT_EQ(Count(red), 6) << "a brush of one texel";
    EXPECT_EQ(At(0, 4), grey);

    canvas->paintColor = blue;
    Stroke({Over(2, 1), Over(2, 6)});
    EXPECT_EQ(At(2, 4), blue);
    ASSERT_TRUE(canvas->UndoAvailable());
    canvas->Undo();
    EXPECT_EQ(At(2, 4), red) << "the crossing keeps the colour of the first stroke";
    EXPECT_EQ(Count(blue), 0);
    canvas->Undo();
    EXPECT_EQ(Count(grey), 64);
    EXPECT_FALSE(canvas->UndoAvailable());
    // With no step left, a further undo must change nothing.
    canvas->Undo();
    EXPECT_EQ(Count(grey), 64);
}

TEST_F(PaintCanvasTest, PressesBesideTheCanvasOrWithItsInputOffPaintNothing)
{
    // The sheet covers x 280 to 1000 on the screen, so both points lie to the left of it.
    Stroke({{60, 360}, {100, 700}});
    EXPECT_EQ(Count(grey), 64) << "beside the square";

    canvas->touchInput = false;
    Stroke({Over(3, 3)});
    // The mouse stays over this texel for both presses below. The second one paints, which shows
    // that the first was held back by the switch and not by its place.
    InputFeed::MoveMouseTo(Over(4, 4));
    canvas->mouseInput = false;
    canvas->touchInput = true;
    InputFeed::Press(KeyCode::Mouse0);
    Step(2);
    InputFeed::Release(KeyCode::Mouse0);
    Step(2);
    EXPECT_EQ(Count(grey), 64);

    canvas->mouseInput = true;
    InputFeed::Press(KeyCode::Mouse0);
    Step(2);
    InputFeed::Release(KeyCode::Mouse0);
    Step(2);
    EXPECT_EQ(At(4, 4), red) << "the mouse paints too";
}

TEST_F(PaintCanvasTest, AFillCoversTheConnectedTexelsOfAboutTheSameColour)
{
    // A wall down column 4 parts the picture; one texel of the left half is a shade lighter.
    for (int y = 0; y < 8; ++y)
        picture->SetPixel(4, y, ToColor(blue));
    // This is 22 away from the grey of 128 and gets filled; the 200 on the next line is 72 away
    // and stays.
    picture->SetPixel(1, 1, ToColor(Pixel{150, 150, 150, 255}));
    picture->SetPixel(2, 6, ToColor(Pixel{200, 200, 200, 255}));
    canvas->SetMode(PaintCanvas::DrawMode::Fill);
    Stroke({Over(0, 0), Over(7, 7)});

    EXPECT_EQ(At(0, 0), red);
    EXPECT_EQ(At(1, 1), red) << "within the tolerance";
    EXPECT_EQ(At(2, 6), Pixel(200, 200, 200, 255)) << "beyond it";
    EXPECT_EQ(At(4, 3), blue);
    EXPECT_EQ(At(7, 7), grey) << "only where the press was; the drag does not fill again";
    // The left half has 4 columns of 8 texels, less the one that is too light.
    EXPECT_EQ(Count(red), 4 * 8 - 1);
    canvas->Undo();
    // Undo brings back the shade that this texel had, not the grey around it.
    EXPECT_EQ(At(1, 1), Pixel(150, 150, 150, 255));
    EXPECT_EQ(Count(red), 0);
}

TEST_F(PaintCanvasTest, ThePipetteReadsWithoutPainting)
{
    picture->SetPixel(5, 2, ToColor(blue));
    EXPECT_EQ(canvas->PickedSerial(), 0u);
    EXPECT_EQ(canvas->PickedColor(), Colors::white);
    canvas->SetMode(PaintCanvas::DrawMode::Pipette);
    Stroke({Over(5, 2)});
    EXPECT_EQ(ToPixel(canvas->PickedColor()), blue);
    const std::uint64_t first = canvas->PickedSerial();
    Stroke({Over(0, 0)});
    EXPECT_EQ(ToPixel(canvas->PickedColor()), grey);
    // The serial has only to grow, because a stroke lasts several frames and the number of picks
    // in it is not fixed here.
    EXPECT_GT(canvas->PickedSerial(), first);
    EXPECT_FALSE(canvas->UndoAvailable());
    EXPECT_EQ(Count(grey), 63);
}

TEST_F(PaintCanvasTest, NoiseShadesEachTexelWithinItsAmount)
{
    canvas->noise = true;
    canvas->noiseAmount = 0.1f;
    // Each channel can move by 26 without reaching 0 or 255, so no clamping can make the three
    // changes differ.
    canvas->paintColor = {120, 160, 200, 255};
    canvas->SetMode(PaintCanvas::DrawMode::Fill);
    canvas->PaintAt({0.5f, 0.5f});
    std::set<int> shades;
    for (const Pixel pixel : picture->GetPixels()) {
        const int change = pixel.r - 120;
        // An amount of 0.1 is 25.5 of 255, which rounds to 26 at most.
        EXPECT_LE(std::abs(change), 26);
        EXPECT_EQ(pixel.g - 160, change) << "brightness only";
        EXPECT_EQ(pixel.b - 200, change);
        shades.insert(change);
    }
    EXPECT_GT(shades.size(), 5u);
}

TEST_F(PaintCanvasTest, ANewPictureForgetsTheStepsOfTheOld)
{
    canvas->PaintAt({0.1f, 0.1f});
    canvas->EndStroke();
    const auto fresh = std::make_shared<Texture>(8, 8);
    fresh->Fill(ToColor(blue));
    // The texture is swapped behind the canvas's back and no frame runs before Undo, so Undo
    // itself has to notice the change.
    canvas->Get<MeshRenderer>()->material->texture = fresh;
    canvas->Undo();
    EXPECT_EQ(std::ranges::count(fresh->GetPixels(), blue), 64) << "no old step lands on the new picture";

    canvas->PaintAt({0.9f, 0.9f});
    EXPECT_TRUE(canvas->UndoAvailable());
    // Drops the undo steps but keeps the paint: 0.9 of 8 texels is 7.2, so texel 7, 7 is still red
    // afterwards.
    canvas->Reinitialise();
    EXPECT_FALSE(canvas->UndoAvailable());
    EXPECT_EQ(ToPixel(fresh->GetPixel(7, 7)), red);
}

TEST_F(PaintCanvasTest, AColourPickHandsItsColourToItsCanvas)
{
    const Ref<ColorPick> pick = canvas->Object().Add<ColorPick>();
    pick->color = {0, 1, 0, 1};
    Step();
    EXPECT_EQ(canvas->paintColor, Pixel(0, 255, 0, 255));
}

} // namespace
