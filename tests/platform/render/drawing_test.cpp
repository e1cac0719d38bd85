/*
 * Draws small scenes into an offscreen window and checks the resulting pixels, along with the draw
 * calls and triangles counted for the last frame. The fixture holds the window and a camera, and
 * its helpers build things from XML, project a world point to a pixel and read that pixel back.
 * Reading a pixel through At or Seen draws a new frame, so a change to the scene shows in the next
 * reading, and the counts describe the latest reading. Tests of culling compare whole screenshots
 * taken before and after pieces are left out.
 */
#include "platform/host/window.h"
#include "platform/render/camera.h"
#include "platform/render/drawing.h"
#include "platform/render/flat.h"
#include "platform/render/gpu/hidden_pieces.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "support/scene_test.h"

#include <GLES3/gl3.h>

#include <cstdlib>

namespace {

// At a distance of 5 the camera sees 10 metres, so a metre there is 12.8 pixels.
constexpr int side = 128;

// Compares red, green and blue; alpha is left out of the comparison.
testing::AssertionResult Looks(Color actual, Color expected, float tolerance = 0.03f)
{
    return IsNear({actual.r, actual.g, actual.b}, {expected.r, expected.g, expected.b}, tolerance);
}

/// Rectangles in screen pixels, for the interface camera.
struct Rectangles final : FlatSource {
    // The returned reference points into own, which may move when it grows. Use it to set further
    // fields at once, and do not keep it past the next Add.
    FlatBatch& Add(Rect area, Color color, int order = 0)
    {
        const Pixel tint = ToPixel(color);
        const Vec2 low = area.Min(), high = area.Max();
        // Each rectangle has an inner vector of its own. Its storage stays in place when the outer
        // vector grows, so a batch that refers to these corners remains valid.
        corners.push_back({{{low, 0}, {0, 0}, tint}, {{low.x, high.y, 0}, {0, 1}, tint}, {{high, 0}, {1, 1}, tint},
            {{high.x, low.y, 0}, {1, 0}, tint}});
        return own.emplace_back(FlatBatch{.quads = corners.back(), .space = FlatBatch::Space::Pixels, .order = order});
    }

    void CollectBatches(const Camera& camera, std::vector<FlatBatch>& batches) override
    {
        if (camera.interface)
            batches.insert(batches.end(), own.begin(), own.end());
    }

    std::vector<std::vector<FlatVertex>> corners;
    std::vector<FlatBatch> own;
};

/// A camera at the origin that sees 10 by 10 metres at a distance of 5, on black.
class DrawingOn : public SceneTest {
protected:
    // The body runs before the members are destroyed, so the window still exists when the GL error
    // is read. The render size is not part of the fixture and would otherwise carry over into the
    // next test.
    ~DrawingOn() override
    {
        EXPECT_EQ(glGetError(), 0u);
        Screen::SetRenderSize({}, {});
    }

    static Ref<SceneObject> Put(const std::string& attributes, const std::string& inside)
    {
        return BuildFromXml("<Object name='Thing' " + attributes + ">" + inside + "</Object>");
    }

    static Ref<MeshRenderer> Quad(const std::string& attributes, const std::string& material)
    {
        return Put(attributes, "<MeshRenderer mesh='quad' material='" + material + "'/>")->Get<MeshRenderer>();
    }

    // Takes a whole screenshot for one pixel. Two calls therefore read two different frames, which
    // matters where the picture develops from frame to frame.
    static Color At(int x, int y) { return Drawing::Screenshot()->GetPixel(x, y); }

    /// The last of the frames of a still view, in which what it hides is learnt.
    static std::shared_ptr<Texture> HoldStill()
    {
        // The loop draws one frame fewer than stillFrames and the return draws the last, so
        // nothing may change in between.
        for (int frame = 1; frame < gpu::HiddenPieces::stillFrames; ++frame)
            Drawing::Screenshot();
        return Drawing::Screenshot();
    }

    /// A still scenery of boxes cut into pieces.
    static Ref<MeshRenderer> Scenery(const Mesh& boxes)
    {
        // The renderer gets a copy, so the caller's mesh stays uncut and can later serve to reset
        // this one.
        const auto mesh = std::make_shared<Mesh>(boxes.Vertices(), boxes.Indices());
        mesh->CutIntoPieces();
        const auto renderer = Put("", "")->Add<MeshRenderer>();
        renderer->mesh = mesh;
        renderer->scenery = true;
        ParseValue("unlit", renderer->material);
        return renderer;
    }

    // Expects a point in front of the main camera. Whatever is drawn at that pixel is returned,
    // even if it lies nearer than the point.
    Color Seen(Vec3 point) const
    {
        const Vec3 pixel = camera->WorldToScreen(point);
        return At(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }

    // Declared before the camera so that it is opened first, and optional so that a test can
    // replace it. The camera leaves out the UI layer and layer 18, which tests give to cameras of
    // their own.
    std::optional<Window> window{WindowOptions{.width = side, .height = side, .offscreen = true}};
    Ref<Camera> camera = Put("", "<Camera clear='color' fieldOfView='90' layers='all -UI -18'/>")->Get<Camera>();
};

TEST_F(DrawingOn, ThingsAppearWhereTheCameraSaysAndOnlyFromTheFront)
{
    // The second quad is turned away and must not show, while the third is turned away but
    // two-sided. The fourth is mirrored by a negative scale, which reverses the winding of its
    // triangles, and must still count as facing front. The last lies behind the camera.
    Quad("position='3 2 5'", "unlit #ff0000");
    Quad("position='-3 2 5' rotation='0 180 0'", "unlit #ff0000");
    Quad("position='-3 -2 5' rotation='0 180 0'", "unlit #00ff00 twoSided");
    Quad("position='3 -2 5' scale='-1 1 1'", "unlit #0000ff");
    Quad("position='0 0 -5'", "unlit");
    EXPECT_TRUE(Looks(Seen({3, 2, 5}), Colors::red));
    EXPECT_TRUE(Looks(Seen({-3, 2, 5}), Colors::black));
    EXPECT_TRUE(Looks(Seen({-3, -2, 5}), Colors::green));
    EXPECT_TRUE(Looks(Seen({3, -2, 5}), Colors::blue));
    // The four quads ahead of the camera cost a call each, even the one whose back is turned; the
    // one behind costs none.
    EXPECT_EQ(Drawing::LastFrame().drawCalls, 4);
}

TEST_F(DrawingOn, ShadersCombineWithWhatIsBehind)
{
    const auto front = Quad("position='0 0 4'", "unlit");
    Quad("position='0 0 5'", "unlit #0000ff");
    // Each case is the front quad over pure blue. Alpha 80 in hex is 128 of 255, about half, so
    // blending gives half red and half blue, while adding keeps the blue whole. The ring is open
    // at its centre and the dot is filled there.
    const std::pair<const char*, Color> cases[] = {{"unlit #ff0000", Colors::red},
        {"blended unlit #ff000080", {0.5f, 0, 0.5f}}, {"additive #ff0000", {1, 0, 1}},
        {"cutout unlit ring", Colors::blue}, {"cutout unlit dot", Colors::white}};
    for (const auto& [text, expected] : cases) {
        ParseValue(text, front->material);
        EXPECT_TRUE(Looks(Seen({0, 0, 4}), expected)) << text;
    }

    // The emission must stay dark until _VfxValue is raised, and the black surface must still
    // cover the blue quad behind it.
    ParseValue("glow #000000", front->material);
    front->material->emission = Colors::red;
    EXPECT_TRUE(Looks(Seen({0, 0, 4}), Colors::black));
    front->material->SetFloat("_VfxValue", 1);
    EXPECT_GT(Seen({0, 0, 4}).r, 0.5f);
}

TEST_F(DrawingOn, ChangedPixelsShowAlsoInALaterWindow)
{
    const auto texture = std::make_shared<Texture>(2, 2);
    // Scaled to 8 metres, the quad runs from -4 to 4, so (-2, -2) and (2, 2) are the middles of
    // two opposite texels.
    Quad("position='0 0 5' scale='8'", "unlit")->OwnMaterial()->texture = texture;
    texture->SetPixel(0, 0, Colors::red);
    EXPECT_TRUE(Looks(Seen({-2, -2, 5}), Colors::red));
    // The texture has been drawn once by now, so this change has to reach the copy already in use.
    texture->SetPixel(1, 1, Colors::green);
    EXPECT_TRUE(Looks(Seen({2, 2, 5}), Colors::green));

    // The old window is destroyed before the new one is made, so the texture must be handed over
    // again, with both changed pixels, for a context that has never seen it.
    window.emplace(WindowOptions{.width = 64, .height = 64, .offscreen = true});
    window->Resize(96, 48);
    EXPECT_EQ(Drawing::Screenshot()->Width(), 96);
    EXPECT_TRUE(Looks(Seen({2, 2, 5}), Colors::green));
}

TEST_F(DrawingOn, BonesAndTilesTakeOneDrawCall)
{
    const auto renderer = Quad("", "unlit");
    renderer->mesh = std::make_shared<Mesh>();
    renderer->mesh->texture = Texture::Tiles(1, 1, std::vector{ToPixel(Colors::red), ToPixel(Colors::green)});
    // Both boxes sit at the mesh's origin and differ in tile and bone, so it is the bones that
    // carry them to x = -2 and x = 2. Tile 0 is red and tile 1 green.
    for (const std::uint8_t index : {0, 1}) {
        renderer->mesh->AddBox({}, Vec3(1), {.layer = index, .bone = index});
        renderer->bones.push_back(Put(index == 0 ? "position='-2 0 5'" : "position='2 0 5'", ""));
    }
    EXPECT_TRUE(Looks(Seen({-2, 0, 5}), Colors::red));
    EXPECT_TRUE(Looks(Seen({2, 0, 5}), Colors::green));
    EXPECT_EQ(Drawing::LastFrame().drawCalls, 1);
    // Switching off a bone's object hides the part of the mesh that hangs on it.
    renderer->bones[1]->SetActive(false);
    EXPECT_TRUE(Looks(Seen({2, 0, 5}), Colors::black));
}

TEST_F(DrawingOn, DistantTilesShowTheMeanOfTheirTexels)
{
    // Each tile alternates two colours texel by texel; at this distance a pixel covers dozens of texels.
    std::vector<Pixel> pixels;
    // Adding texel / 4 shifts the pattern by one in each row, which makes a checkerboard: texel 3
    // gives 3, the other colour, and texel 4 gives 4 + 1 = 5, the other colour again. Half of each
    // tile is blue, so its mean is half of both colours.
    for (const Color other : {Colors::red, Colors::green})
        for (int texel = 0; texel < 16; ++texel)
            pixels.push_back(ToPixel((texel + texel / 4) % 2 ? other : Colors::blue));
    const auto renderer = Quad("", "unlit");
    renderer->mesh = std::make_shared<Mesh>();
    renderer->mesh->texture = Texture::Tiles(4, 4, pixels);
    renderer->mesh->AddBox({-2.5f, 0, 5}, {4, 4, 0.1f}, {.layer = 0});
    renderer->mesh->AddBox({2.5f, 0, 5}, {4, 4, 0.1f}, {.layer = 1});
    // Repeating the tiles this often is what makes their texels smaller than a pixel.
    renderer->OwnMaterial()->textureScale = {64, 64};
    EXPECT_TRUE(Looks(Seen({-2.5f, 0, 4.9f}), {0.5f, 0, 0.5f}));
    EXPECT_TRUE(Looks(Seen({2.5f, 0, 4.9f}), {0, 0.5f, 0.5f}));

    // Up close each texel shows as it is.
    renderer->OwnMaterial()->textureScale = {1, 1};
    // Either colour will do, as the point may fall on any texel, but a blend of the two matches
    // neither and fails.
    const Color near = Seen({-2.5f + 0.25f, 0.25f, 4.9f});
    EXPECT_TRUE(Looks(near, Colors::red) || Looks(near, Colors::blue));
}

TEST_F(DrawingOn, CombinedMeshesAndParticlesShareDrawCalls)
{
    // The root is moved, turned and scaled so that combining has to convert the quads into its
    // space. If it did not, the red quad would no longer be found at its old world position.
    const auto root = Put("position='0 1 0' rotation='0 30 0' scale='2'", "");
    std::vector<Ref<MeshRenderer>> quads;
    for (const char* position : {"position='1 0 5'", "position='3 0 5'"}) {
        quads.push_back(Quad(position, "unlit #ff0000"));
        Put(position,
            "<ParticleEmitter material='additive #0000ff' burst='1' speed='0' size='1' radius='0.1' cone='0'/>")
            ->Translate({0, 2, 0});
    }
    CombineMeshes(*root, quads);
    // Lets the emitters release their bursts. With no speed, a particle stays within 0.1 of its
    // emitter, two metres above the quad.
    Step();
    EXPECT_TRUE(Looks(Seen({3, 0, 5}), Colors::red));
    EXPECT_TRUE(Looks(Seen({3, 2, 5}), Colors::blue));
    // One call for the two combined quads and one for the particles of both emitters.
    EXPECT_EQ(Drawing::LastFrame().drawCalls, 2);
}

TEST_F(DrawingOn, PiecesThatFaceAwayOrLieOutOfSightAreLeftOutWithoutChangingThePicture)
{
    // A field of boxes with the faces of each side laid together, as a map's mesher lays them, each face of its own
    // shade; rotated and mirrored, so that the culling works in the mesh's own space.
    Mesh boxes;
    for (int x = -4; x < 4; ++x)
        for (int z = -4; z < 4; ++z) {
            // Ranges from 40 to 40 + 7 * 24 + 2 = 210, so neither it nor 255 minus it leaves a
            // byte.
            const auto shade = static_cast<std::uint8_t>(40 + (x + 4) * 24 + (z + 4) % 3);
            boxes.AddBox(Vec3(x * 1.5f, static_cast<float>((x * z) % 3) * 0.5f, z * 1.5f), Vec3(1),
                {.color = {shade, static_cast<std::uint8_t>(255 - shade), 128, 255}});
        }
    // Relies on AddBox writing six indices for each face and six faces for each box. Index 42
    // starts face 7, which is side 1 of the second box, and so goes with the other faces of side
    // 1.
    std::vector<std::uint32_t> sorted;
    for (int side = 0; side < 6; ++side)
        for (std::size_t first = 0; first < boxes.Indices().size(); first += 6)
            if (first / 6 % 6 == static_cast<std::size_t>(side))
                sorted.insert(sorted.end(), boxes.Indices().begin() + first, boxes.Indices().begin() + first + 6);
    const auto mesh = std::make_shared<Mesh>(boxes.Vertices(), sorted);
    const auto renderer = Put("position='0 -1 6' rotation='0 20 0' scale='1 1 -1'", "")->Add<MeshRenderer>();
    renderer->mesh = mesh;
    ParseValue("unlit", renderer->material);

    // Views from level with the field, from above, from beside it and from within it, so that
    // different sides face away each time.
    const std::pair<Vec3, Vec3> eyes[] = {
        {{0, 0, 0}, {0, 0, 0}}, {{0, 4, 0}, {30, 0, 0}}, {{-6, 1, 3}, {0, 50, 0}}, {{0, 0.2f, 6}, {10, 160, 0}}};
    for (const auto& [position, euler] : eyes) {
        camera->Object().SetPosition(position);
        camera->Object().SetEuler(euler);
        // Setting the mesh anew undoes the cut of the round before, so the first screenshot shows
        // the uncut mesh and gives the count to compare with.
        mesh->Set(boxes.Vertices(), sorted);
        const std::shared_ptr<Texture> whole = Drawing::Screenshot();
        const int allTriangles = Drawing::LastFrame().triangles;
        // Compared on the very next frame: these savings need no still view, unlike those in the
        // tests that follow.
        mesh->CutIntoPieces();
        const std::shared_ptr<Texture> culled = Drawing::Screenshot();
        EXPECT_LT(Drawing::LastFrame().triangles, allTriangles * 3 / 4)
            << position.x << " " << position.y << " " << position.z;
        EXPECT_TRUE(whole->GetPixels() == culled->GetPixels()) << position.x << " " << position.y << " " << position.z;
    }
}

TEST_F(DrawingOn, PiecesThatAStillViewCannotSeeAreLeftOutWithoutChangingThePicture)
{
    // A field of boxes, then a wall with a window that hides most of it, each box of its own shade, and a box that
    // moves between them.
    Mesh boxes;
    const auto add = [&](Vec3 centre, Vec3 size, int shade) {
        const auto red = static_cast<std::uint8_t>(shade);
        boxes.AddBox(centre, size, {.color = {red, static_cast<std::uint8_t>(255 - red), 90, 255}});
    };
    // The remainder keeps the sign of a negative product, so the boxes stand at three depths: x =
    // -1, y = 1 gives -1 and thus 8, others 9 or 10.
    for (int x = -6; x <= 6; ++x)
        for (int y = -6; y <= 6; ++y)
            add({x * 1.5f, y * 1.5f, 9.f + static_cast<float>((x * y) % 2)}, Vec3(1), 100 + x * 9 + y);
    // Unit boxes one metre apart close the wall except for the cell at x = 1, y = 0, through which
    // the field and the mover can be seen.
    for (int x = -5; x <= 5; ++x)
        for (int y = -5; y <= 5; ++y)
            if (x != 1 || y != 0)
                add({x * 1.f, y * 1.f, 4}, Vec3(1), 30 + (x + y) % 5);
    const std::shared_ptr<Mesh> mesh = Scenery(boxes)->mesh;
    const Ref<MeshRenderer> mover = Quad("position='1 0 6'", "unlit #ffffff twoSided");

    // Taken before the view has been still long enough to learn anything, so it serves as the
    // reference for picture and count.
    const std::shared_ptr<Texture> whole = Drawing::Screenshot();
    const int allTriangles = Drawing::LastFrame().triangles;
    EXPECT_TRUE(HoldStill()->GetPixels() == whole->GetPixels());
    EXPECT_LT(Drawing::LastFrame().triangles, allTriangles / 2);

    // What moves in front of the scenery changes nothing of what it hides.
    mover->Object().SetPosition({1.3f, 0.2f, 7});
    // The moved quad shows at its new place while the count stays low, so what was learnt about
    // the scenery has been kept.
    const std::shared_ptr<Texture> moved = Drawing::Screenshot();
    const int culledTriangles = Drawing::LastFrame().triangles;
    EXPECT_LT(culledTriangles, allTriangles / 2);
    // Giving the mesh its data again drops what was learnt about it, so the next frame draws more
    // triangles and serves as the reference for the picture with the quad moved.
    mesh->Set(boxes.Vertices(), boxes.Indices());
    mesh->CutIntoPieces();
    EXPECT_TRUE(Drawing::Screenshot()->GetPixels() == moved->GetPixels());
    EXPECT_GT(Drawing::LastFrame().triangles, culledTriangles);

    // Nor does a camera that moves see what it hid from the old place; and having moved, it no longer learns, as a
    // player who stops for a moment would feel the frame that learns.
    camera->Object().SetPosition({-3, 2, 0});
    const std::shared_ptr<Texture> elsewhere = Drawing::Screenshot();
    const int elsewhereTriangles = Drawing::LastFrame().triangles;
    EXPECT_GT(elsewhereTriangles, culledTriangles);
    EXPECT_TRUE(HoldStill()->GetPixels() == elsewhere->GetPixels());
    EXPECT_EQ(Drawing::Screenshot()->GetPixels(), elsewhere->GetPixels());
    // An unchanged count after a full still period shows that nothing was learnt at the new place.
    EXPECT_EQ(Drawing::LastFrame().triangles, elsewhereTriangles);
}

TEST_F(DrawingOn, AStillViewTellsApartTheTrianglesOfHundredsOfSceneryItems)
{
    // A wall of 400 boxes, each a scenery item of its own and of its own shade, turned so that some of their sides
    // show and others are hidden by their neighbours.
    for (int x = -10; x < 10; ++x)
        for (int y = -10; y < 10; ++y) {
            Mesh box;
            const auto shade = static_cast<std::uint8_t>(40 + (x + 10) * 10 + (y + 10));
            // The offset lies in the vertices while the objects stand at the origin, so the same
            // turn of 25 degrees on each swings the wall as a whole. Depths vary from 5.6 to 6.4,
            // which leaves parts of the sides uncovered.
            box.AddBox({x * 0.5f, y * 0.5f, 6.f + static_cast<float>((x + y) % 3) * 0.2f}, Vec3(0.5f),
                {.color = {shade, static_cast<std::uint8_t>(255 - shade), 120, 255}});
            Scenery(box)->Object().SetEuler({0, 25, 0});
        }
    // Done before the first frame: a camera that moves after it has drawn would no longer learn,
    // as the test above shows.
    camera->Object().SetPosition({1, -1, -1});

    const std::shared_ptr<Texture> whole = Drawing::Screenshot();
    const int allTriangles = Drawing::LastFrame().triangles;
    EXPECT_TRUE(HoldStill()->GetPixels() == whole->GetPixels());
    EXPECT_LT(Drawing::LastFrame().triangles, allTriangles * 2 / 3);
    // One more frame, drawn from what was learnt, must not differ either.
    EXPECT_TRUE(Drawing::Screenshot()->GetPixels() == whole->GetPixels());
}

TEST_F(DrawingOn, WhatAStillViewSeesThroughHolesIsLearntAnewWhenThePictureChanges)
{
    // A fence of boxes before a field of boxes, whose picture is whole and then has holes.
    Mesh fence, field;
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y) {
            // Boxes two metres wide and two apart leave no gaps, so until the picture has holes
            // the fence hides the field behind it.
            fence.AddBox({x * 2.f, y * 2.f, 4}, {2, 2, 0.2f});
            const auto shade = static_cast<std::uint8_t>(90 + x * 20 + y * 3);
            field.AddBox({x * 1.5f, y * 1.5f, 8}, Vec3(1), {.color = {shade, 200, 90, 255}});
        }
    // Opaque throughout at first, so the cutout shader discards nothing.
    std::vector<Pixel> checker(16, Pixel{255, 140, 40, 255});
    const auto picture = std::make_shared<Texture>(4, 4, checker);
    const Ref<MeshRenderer> fenced = Scenery(fence);
    fenced->material = std::make_shared<Material>(Shader::Cutout, picture);
    const Ref<MeshRenderer> behind = Scenery(field);

    const std::shared_ptr<Texture> whole = Drawing::Screenshot();
    const int allTriangles = Drawing::LastFrame().triangles;
    EXPECT_TRUE(HoldStill()->GetPixels() == whole->GetPixels());
    EXPECT_LT(Drawing::LastFrame().triangles, allTriangles * 2 / 3);

    // Makes alternate texels transparent, shifted by one in each row, and leaves the colours
    // alone.
    for (std::size_t i = 0; i < checker.size(); ++i)
        checker[i].a = (i + i / 4) % 2 ? 255 : 0;
    // Neither the camera nor a mesh changes here. The picture alone must make the view forget what
    // it learnt, or the field would be missing behind the new holes.
    picture->SetPixels(checker);
    const std::shared_ptr<Texture> changed = HoldStill();
    EXPECT_FALSE(changed->GetPixels() == whole->GetPixels());
    // The same boxes as mere things are drawn whole.
    fenced->scenery = behind->scenery = false;
    // Without the scenery flag nothing learnt is applied, so this frame is the reference that the
    // freshly learnt one must equal.
    EXPECT_TRUE(Drawing::Screenshot()->GetPixels() == changed->GetPixels());
}

TEST_F(DrawingOn, AShrunkenPictureShowsTheBlendOfItsTexels)
{
    // Black and white texels in turn, as far away as two of them fall on a pixel, blend to grey: also when the
    // picture is not square, and when it is not a power of two wide.
    for (const glm::ivec2& size : {glm::ivec2(8, 8), glm::ivec2(16, 4), glm::ivec2(12, 6)}) {
        // At 0.04 metres a texel and 12.8 pixels a metre, a texel covers 0.51 of a pixel, so about
        // two fall on a pixel in each direction.
        std::vector<Pixel> pixels;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                pixels.push_back(ToPixel((x + y) % 2 ? Colors::white : Colors::black));
        const auto picture = std::make_shared<Texture>(size.x, size.y, pixels);
        // Without smaller levels to read from, a pixel could pick a single texel and come out
        // black or white instead of grey.
        picture->mipmaps = true;
        const auto quad =
            Quad(fmt::format("position='0 0 5' scale='{} {} 1'", size.x * 0.04f, size.y * 0.04f), "unlit");
        quad->material = std::make_shared<Material>(Shader::Unlit, picture);
        EXPECT_TRUE(Looks(Seen({0, 0, 5}), {0.5f, 0.5f, 0.5f})) << size.x << " by " << size.y;
        // The next size is shown at the same spot, so this quad has to be gone before then; the
        // step carries out the removal.
        quad->Object().Destroy();
        Step();
    }
}

TEST_F(DrawingOn, WeaponCameraDrawsOverNearerWalls)
{
    // Nine metres wide at a distance of 1, the wall fills the whole view and stands before the red
    // quad.
    Quad("position='0 0 1' scale='9'", "unlit #0000ff");
    Quad("position='0 0 5' layer='18'", "unlit #ff0000");
    EXPECT_TRUE(Looks(Seen({0, 0, 5}), Colors::blue));
    // Drawn after the main camera because of its higher depth. It clears the depth but not the
    // colours, so the farther quad passes over the wall and the wall remains visible around it.
    Put("", "<Camera depth='1' layers='18' clear='depth'/>");
    EXPECT_TRUE(Looks(Seen({0, 0, 5}), Colors::red));
    EXPECT_TRUE(Looks(Seen({4, 4, 5}), Colors::blue));
}

TEST_F(DrawingOn, FogThickensWithDistanceAndMeetsTheSky)
{
    Put("", "<Atmosphere fogColor='#ff0000' fogStart='10' fogEnd='30' fogDensity='0.05'/>");
    Quad("position='0 0 20' scale='4'", "unlit #0000ff");
    camera->clear = Camera::Clear::Sky;
    // At 20 metres the fog is halfway between its start at 10 and its end at 30, so half the blue
    // has turned red.
    EXPECT_TRUE(Looks(Seen({0, 0, 20}), {0.5f, 0, 0.5f}));
    // Just below the horizon the sky takes the colour of the fog; the next point, high above it,
    // keeps its blue.
    EXPECT_TRUE(Looks(Seen({10, -1, 20}), Colors::red));
    EXPECT_GT(Seen({10, 19, 20}).b, 0.5f);
    Environment::Current().fogMode = Environment::FogMode::Density;
    // Density fog leaves exp(-0.05 * 20) = exp(-1) of the colour, about 0.37.
    EXPECT_NEAR(Seen({0, 0, 20}).b, std::exp(-1.f), 0.06);
}

TEST_F(DrawingOn, ShadowsFollowMovingThingsAndChangedScenery)
{
    // The light travels equally along x and z. A cube at (-2, 0, 3) therefore throws its shadow on
    // the wall at (0, 0, 5), and raising the cube by 2 raises the shadow by 2.
    const auto sun = Put("rotation='0 45 0'", "<Light shadows='high'/>")->Get<Light>();
    Quad("position='0 0 5' scale='20'", "diffuse #808080")->scenery = true;
    const auto caster = Put("", "<MeshRenderer mesh='cube'/>")->Get<Renderer>();
    const float lit = Seen({0, 0, 5}).r;

    // The same moves are made with the cube as a moving thing and then as scenery, so a shadow
    // kept for scenery must also follow when that scenery changes.
    for (const bool scenery : {false, true}) {
        caster->scenery = scenery;
        caster->Object().SetPosition({-2, 0, 3});
        EXPECT_LT(Seen({0, 0, 5}).r, lit - 0.1f);
        caster->Object().SetPosition({-2, 2, 3});
        EXPECT_NEAR(Seen({0, 0, 5}).r, lit, 0.01);
        EXPECT_LT(Seen({0, 2, 5}).r, lit - 0.1f);
    }
    // The wall and the cube are all that is counted; the shadow adds no call to this frame.
    EXPECT_EQ(Drawing::LastFrame().drawCalls, 2);
    sun->shadows = Light::Shadows::None;
    EXPECT_NEAR(Seen({0, 2, 5}).r, lit, 0.01);
}

TEST_F(DrawingOn, AHeavySceneryShowsItsNewShadowOnlyOnceItIsWhole)
{
    const auto sun = Put("rotation='0 45 0'", "<Light shadows='high'/>")->Get<Light>();
    Quad("position='0 0 5' scale='20'", "diffuse #808080")->scenery = true;
    // Boxes inside a box: more triangles than one frame draws into the shadow map.
    auto heavy = std::make_shared<Mesh>();
    // Sizes shrink from 0.9 to about 0.4, so these 5000 boxes, 60000 triangles, stay inside the
    // unit box added last and do not change the outline of the shadow.
    for (int box = 0; box < 5000; ++box)
        heavy->AddBox(Vec3(0), Vec3(0.9f - static_cast<float>(box) * 1e-4f));
    heavy->AddBox(Vec3(0), Vec3(1));
    const auto caster = Put("position='-2 0 3'", "<MeshRenderer/>")->Get<MeshRenderer>();
    caster->mesh = heavy;
    caster->scenery = true;
    // Reads both points from a single screenshot. Using Seen twice would draw two frames, and the
    // shadow could move between the readings.
    const auto shadows = [&] {
        const std::shared_ptr<Texture> shot = Drawing::Screenshot();
        const auto red = [&](Vec3 point) {
            const Vec3 pixel = camera->WorldToScreen(point);
            return shot->GetPixel(FloorToInt(pixel.x), FloorToInt(pixel.y)).r;
        };
        return std::pair(red({0, 0, 5}), red({0, 2, 5}));
    };
    // With no shadows yet, they come at once.
    const auto [shaded, lit] = shadows();
    ASSERT_LT(shaded, lit - 0.1f);

    caster->Object().SetPosition({-2, 2, 3});
    int frames = 0;
    // Ends once the upper point is dark, or after 20 frames, so that a shadow that never arrives
    // fails the limit below instead of hanging the test.
    for (bool moved = false; !moved && frames < 20; ++frames) {
        const auto [low, high] = shadows();
        // The old shadow stays whole until the new one is: never both, nor neither.
        ASSERT_NE(low < lit - 0.1f, high < lit - 0.1f) << "frame " << frames;
        moved = high < lit - 0.1f;
    }
    // More than one frame shows that the work was spread out, and at most 8 that it does not drag
    // on.
    EXPECT_GT(frames, 1);
    EXPECT_LE(frames, 8);

    // The sun of another scene never shows this one's map: its first frame has its own shadows.
    sun->Object().DestroyNow();
    Put("rotation='0 45 0'", "<Light shadows='high'/>");
    caster->Object().SetPosition({-2, 0, 3});
    const auto [low, high] = shadows();
    EXPECT_LT(low, lit - 0.1f);
    EXPECT_GT(high, lit - 0.1f);
}

TEST_F(DrawingOn, EffectsSpillLightAndBlurWhatIsOutOfFocus)
{
    // Ten metres wide and centred on x = -5, the quad ends at the middle of the view. The pixel
    // read below lies just beyond that edge and is black unless light spills over it.
    Quad("position='-5 0 5' scale='10'", "unlit");
    const auto effects = camera->Object().Add<PostEffects>();
    const auto besideEdge = [] { return At(side / 2 + 1, side / 2).r; };
    EXPECT_EQ(besideEdge(), 0);
    // The effects component is there with nothing switched on, and adds no call.
    EXPECT_EQ(Drawing::LastFrame().drawCalls, 1);

    effects->bloom = true;
    EXPECT_GT(besideEdge(), 0.03f);

    effects->bloom = false;
    effects->depthOfField = true;
    // With the focus this far off the quad at 5 metres keeps a sharp edge; bringing the focus to
    // 0.3 blurs it across the border.
    effects->focusDistance = 8;
    EXPECT_EQ(besideEdge(), 0);
    effects->focusDistance = 0.3f;
    EXPECT_GT(besideEdge(), 0.2f);
}

TEST_F(DrawingOn, InterfaceIsSharpAndHoldsModelsAmongItsBatches)
{
    // The world is drawn at 0.4 of the window's size and the interface at full size. A coarse
    // pixel is 2.5 wide and would cover both 20 and 21, so the clip edge between them is visible
    // in a sharp interface alone.
    Screen::SetRenderSize(Screen::Size() * 0.4f, Screen::Size());
    Quad("position='0 0 5' scale='20'", "unlit #ffff00");
    Put("", "<Camera interface='true' orthographic='true' depth='5' layers='UI' clear='depth'/>");
    // Shares order 1 with the red rectangle and comes before the blue one of order 2, so the model
    // has to be drawn between the two batches.
    Quad("position='0 0 5' scale='4' layer='UI'", "unlit #00ff00")->flatOrder = 1;
    Rectangles rectangles;
    rectangles.Add({0, 0, side, side}, Colors::red, 1).clip = PixelRect{21, 0, 80, side};
    // Starts without coverage, so the blue rectangle shows nothing at first and the green model
    // remains visible at pixel 70.
    Texture glyphs(2, 1, Texture::Format::Coverage);
    rectangles.Add({44, 60, 40, 8}, Colors::blue, 2).texture = &glyphs;

    EXPECT_TRUE(Looks(At(20, 10), {1, 1, 0}));
    EXPECT_TRUE(Looks(At(21, 10), Colors::red));
    EXPECT_TRUE(Looks(At(70, 64), Colors::green));
    // Fills the right one of two texels. The rectangle runs from 44 to 84, so that texel covers 64
    // to 84: pixel 70 turns blue and pixel 60 stays green.
    glyphs.SetCoverage({1, 0, 1, 1}, std::vector<std::uint8_t>{255});
    EXPECT_TRUE(Looks(At(70, 64), Colors::blue));
    EXPECT_TRUE(Looks(At(60, 64), Colors::green));
}

TEST_F(DrawingOn, CameraDrawsIntoPicturesAndLiveTextures)
{
    Quad("position='0 2 5' scale='3' layer='18'", "unlit #ff0000");
    const auto other =
        Put("", "<Camera layers='18' clear='color' background='#00000000' enabled='false'/>")->Get<Camera>();
    // Works although the camera is disabled. Ten metres over 40 rows put row 32 at a height of
    // about 3, inside the quad, and row 8 at about -3, where the transparent background remains.
    const auto picture = other->TakePicture(20, 40);
    EXPECT_EQ(picture->GetPixel(10, 32), Colors::red);
    EXPECT_EQ(picture->GetPixel(10, 8), Colors::clear);

    other->target = std::make_shared<Texture>(32, 32);
    other->SetEnabled(true);
    // The quad fills the main view with the other camera's texture, so the red square appears at a
    // height of 3 here as well.
    Quad("position='0 0 5' scale='10'", "unlit")->OwnMaterial()->texture = other->target;
    EXPECT_TRUE(Looks(Seen({0, 3, 5}), Colors::red));
    EXPECT_TRUE(Looks(Seen({0, -3, 5}), Colors::black));
}

TEST(Window, MissingOpenGlIsOneClearError)
{
    // Sends SDL to a library that does not exist, so that opening the window must fail on any
    // machine.
    setenv("SDL_VIDEO_EGL_DRIVER", "/nowhere/libEGL.so", 1);
    EXPECT_THROW(Window({.offscreen = true}), WindowError);
    EXPECT_FALSE(Drawing::IsOn());
    // Later windows in the same process need the real driver. The checks above are EXPECTs so that
    // this line is reached even when one fails.
    unsetenv("SDL_VIDEO_EGL_DRIVER");
}

} // namespace
