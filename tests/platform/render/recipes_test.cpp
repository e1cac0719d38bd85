/*
 * Each test defines small pieces of content as XML, has the real recipe code build them, and
 * measures the result: pixels, mesh areas, block cells, ray hits or the text of an error. Content
 * is found again by kind and name, so a test may define a map or model first and let a picture,
 * template or component refer to it. GridOf serves both uses: it returns the built grid and leaves
 * the map defined as "test". AreaFacing reduces a mesh to areas, which lets the meshing test
 * ignore how faces are split into triangles.
 */
#include "platform/base/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/content/block_map.h"
#include "platform/render/content/contact_sheet.h"
#include "platform/render/content/map_builder.h"
#include "platform/render/content/map_mesher.h"
#include "platform/render/content/model.h"
#include "platform/render/content/picture.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using RecipesTest = SceneTest;

constexpr Pixel red{255, 0, 0}, blue{0, 0, 255};

// The map stays defined as "test" after the call, and two tests drop the returned grid because
// they only need that name for a Minimap or a BlockMap.
BlockGrid GridOf(const std::string& operations)
{
    Resources::Define("maps", "test", R"(<Map from="-40 -2 -40" to="40 8 40">)" + operations + "</Map>");
    return BuildBlockGrid(mapRecipes.Get("test"));
}

/// Of the faces that look along `normal`.
float AreaFacing(const MapGeometry& map, MapGeometry::Surface surface, Vec3 normal)
{
    float area = 0;
    for (const MapGeometry::Chunk& chunk : map.chunks) {
        const auto& [vertices, indices] = chunk[surface];
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const Vec3 first = vertices[indices[i]].position;
            const Vec3 across =
                Cross(vertices[indices[i + 1]].position - first, vertices[indices[i + 2]].position - first);
            // The cross product is twice as long as the triangle's area, hence the half. Clamping
            // at zero drops faces that look the other way; otherwise the top and bottom of a block
            // would cancel out.
            area += std::max(Dot(across, normal), 0.f) / 2;
        }
    }
    return area;
}

TEST_F(RecipesTest, PixelArtReadsFromTheTopAndACopyCanBeRecoloured)
{
    Resources::Define("pictures", "test/all", R"(<Group>
        <Picture name="art" size="2" palette="a=#f00"><Pixels>a. ..</Pixels></Picture>
        <Picture name="in_*" size="4"><Copy picture="test/art" palette="a=#$" flip="x"/></Picture></Group>)");
    // The first row of text is the top one, so the `a` lands at y = 1 of 2. For the copy, "in_00f"
    // matches "in_*" and `$` stands for the matched "00f", which gives blue; the flip moves the
    // coloured part to the right half.
    const Texture& art = *LoadPicture("test/art");
    EXPECT_EQ(ToPixel(art.GetPixel(0, 1)), red);
    EXPECT_EQ(art.GetPixel(0, 0).a, 0);
    const Texture& copy = *LoadPicture("test/in_00f");
    EXPECT_EQ(ToPixel(copy.GetPixel(2, 2)), blue);
    EXPECT_EQ(copy.GetPixel(1, 3).a, 0);
    EXPECT_EQ(FindPicture("test/other"), nullptr);
}

// The box sits 90 along x, so it shows up only if the view is fitted around it. The inactive "Off"
// object must not count, as it would widen that fit. Along row 16 the picture goes from clear at x
// = 0 through the dark outline at 3 to the red box at 5.
TEST_F(RecipesTest, AnIconFitsItsModelOrTemplateAndIsOutlined)
{
    Resources::Define("models", "test", R"(<Model><Box at="90 0 0" size="4" color="#f00" glow="1"/></Model>)");
    Resources::Define("templates", "test", R"(<Object name="Root"><Model name="test"/>
        <Object name="Off" active="false" position="9 0 0"><Model name="test"/></Object></Object>)");
    // The word serves both as the picture's name and as the attribute on Model, so one pass draws
    // `name='test'` and the other `template='test'`.
    for (const std::string source : {"name", "template"}) {
        Resources::Define(
            "pictures", source, "<Picture size='32'><Model " + source + "='test' view='front' outline='2'/></Picture>");
        const Texture& icon = *LoadPicture(source);
        EXPECT_EQ(ToPixel(icon.GetPixel(5, 16)), red) << source;
        EXPECT_EQ(icon.GetPixel(3, 16).a, 1);
        EXPECT_LT(icon.GetPixel(3, 16).r, 0.2f);
        EXPECT_EQ(icon.GetPixel(0, 16).a, 0);
    }
}

TEST_F(RecipesTest, AMinimapArrivesLaterWithNorthUp)
{
    GridOf(R"(<Fill from="-8 0 -8" to="8 1 8" block="blue"/><Fill from="0 0 0" to="8 1 8" block="red"/>)");
    Resources::Define("pictures", "test", R"(<Picture size="16"><Minimap name="test" span="16"/></Picture>)");
    const Texture& minimap = *LoadPicture("test");
    EXPECT_EQ(minimap.Width(), 16);
    // The texture is handed out with its final size before the map is drawn into it, so the test
    // keeps the same reference and polls it. Red covers only positive x and z: pixel 12 of 16 lies
    // on that side of the middle on both axes, pixel 4 on the blue side.
    ASSERT_TRUE(RunUntil([&] { return minimap.GetPixel(12, 12).r > 0.7f; }));
    EXPECT_LT(minimap.GetPixel(4, 12).r, 0.3f);
    EXPECT_LT(minimap.GetPixel(12, 4).r, 0.3f);
}

// "Right|Left" with a mirror makes two bones, at x = 2 and x = -2. The box spans x 2 to 4, its
// twin -4 to -2, which gives the lower bound. "Body" is a child with a renderer of its own.
TEST_F(RecipesTest, BonesBecomeChildrenAndACopyDrawsWithItsOwn)
{
    Resources::Define("models", "bones", R"(<Model unit="1" palette="a=red">
        <Bone name="Right|Left" at="2 1 0" mirror="x"><Box at="3 1 0" size="2 1 1" color="a"/></Bone>
        <Part name="Body" at="0 5 0"><Box at="0 5 0" size="1"/></Part></Model>)");
    Resources::Define("templates", "bones", R"(<Object name="Root"><Model name="bones"/>
        <Edit path="#Left"><Object name="Hat"/></Edit></Object>)");
    const Ref<SceneObject> copy = Instantiate(LoadTemplate("bones"));
    const Ref<Model> model = copy->Get<Model>();
    EXPECT_TRUE(IsNear(copy->FindChild("Left/Hat")->Position(), {-2, 1, 0}));
    EXPECT_TRUE(IsNear(model->WorldBounds().min, {-4, 0.5f, -0.5f}));
    EXPECT_TRUE(IsNear(copy->FindChild("Body")->Get<MeshRenderer>()->WorldBounds().Center(), {0, 5, 0}));

    // The left box reaches 2 from its bone along -x; a quarter turn about y points that reach
    // along +z, so the bounds now end at z = 2.
    copy->FindChild("Left")->SetLocalEuler({0, 90, 0});
    EXPECT_TRUE(IsNear(model->WorldBounds().max, {4, 1.5f, 2}));
    // Vertices are stored relative to their bone: the box centre 3 less the bone's 2 is 1, and -1
    // on the mirrored side. A normal must point away from that centre on both.
    for (const Vertex& vertex : model->mesh->Vertices())
        EXPECT_GT(Dot(vertex.normal, vertex.position - Vec3(vertex.bone ? -1 : 1, 0, 0)), 0) << "a face looks inward";

    // Showing the same model in another palette keeps the bone objects and what was attached to
    // them; showing a different model removes them.
    model->Show("bones", "a=blue");
    EXPECT_TRUE(copy->FindChild("Left/Hat"));
    model->Show("props/crate");
    EXPECT_EQ(copy->ChildCount(), 0);
}

// A cell fills the space from n to n + 1, so a mirrored index is -1 - n: the half turn takes (2,
// 0, 5) to (-3, 0, -6) and x = 4 mirrors to -5. The quarter turn takes (0, 0, 3) to (3, 0, -1)
// before the group's offset of (10, 1, 0) is added. Stairs must turn along with their cells.
TEST_F(RecipesTest, TurnsAndMirrorsCarryCellsStairsAndPalettes)
{
    const BlockGrid grid = GridOf(R"(
        <Group mirror="turn" palette="team=red" mirrorPalette="team=blue"><Fill from="2 0 5" block="team:stairs+x"/></Group>
        <Group at="10 1 0" turn="90"><Fill from="0 0 3" block="red:stairs+z"/></Group>
        <Fill from="4 2 1" block="red:stairs+z" mirror="x"/>)");
    const std::uint8_t redBlock = *BlockCatalog::Get().Find("red"), blueBlock = *BlockCatalog::Get().Find("blue");
    EXPECT_EQ(grid.At({2, 0, 5}), (Block{redBlock, BlockShape::StairsRight}));
    EXPECT_EQ(grid.At({-3, 0, -6}), (Block{blueBlock, BlockShape::StairsLeft}));
    EXPECT_EQ(grid.At({13, 1, -1}), (Block{redBlock, BlockShape::StairsRight}));
    EXPECT_EQ(grid.At({-5, 2, 1}), (Block{redBlock, BlockShape::StairsFront}));
}

TEST_F(RecipesTest, MeshingMergesFacesHidesInnerOnesAndShadesCorners)
{
    // 36 indices are twelve triangles, a single box, although the slab covers many cells.
    const MapGeometry slab = MeshBlockGrid(GridOf(R"(<Fill from="-6 0 -6" to="6 1.5 6" block="stone"/>)"));
    EXPECT_EQ(slab.collisionIndices.size(), 36u);

    const MapGeometry map = MeshBlockGrid(GridOf(R"(<Fill from="-20 0 0" to="30 1 4" block="stone"/>
        <Fill from="0 1 1" block="brick"/><Fill from="5 1 1" block="sand:slab"/>
        <Fill from="5 1 1" to="7 2 2" block="water" only="air"/>)"));
    // The stone's top is 50 by 4. Brick and slab each hide 1 of it and add a top of 1, and water
    // hides no opaque face, so 200 remains. Facing right are the stone's end of 4, the brick's 1
    // and half a face of the slab.
    EXPECT_NEAR(AreaFacing(map, MapGeometry::Opaque, Axis::up), 200, 0.5);
    EXPECT_NEAR(AreaFacing(map, MapGeometry::Opaque, Axis::right), 4 + 1 + 0.5, 0.1);
    EXPECT_NEAR(AreaFacing(map, MapGeometry::Blended, Axis::up), 2, 0.01);
    for (const MapGeometry::Chunk& chunk : map.chunks) {
        for (const Vertex& vertex : chunk[MapGeometry::Opaque].vertices) {
            // This point is a foot corner of the brick, where the stone is darkened; stone further
            // left has no neighbour above it and keeps full brightness.
            if (Distance(vertex.position, {0, 1, 1}) < 0.01f)
                EXPECT_LT(vertex.color.r, 255);
            if (vertex.position.x < -1)
                EXPECT_EQ(vertex.color.r, 255);
        }
    }
}

TEST_F(RecipesTest, AMapStopsRaysAtStepsButNotAtWaterPlantsOrItsBoundary)
{
    GridOf(R"(<Boundary from="-9 0 -9" to="9 20 9"/><Fill from="-9 -1 -9" to="9 0 9" block="grass"/>
        <Stairs from="0 0 0" to="4 2 1" block="stone" up="+x"/><Fill from="4 0 0" block="water"/><Fill from="5 0 0" block="tuft"/>)");
    const Ref<SceneObject> map = BuildFromXml(R"(<Object name="Map"><BlockMap name="test"/></Object>)");
    // The stairs rise 2 over a length of 4, so each column is 0.5 higher than the last. Water and
    // tuft are passed through down to the grass at 0.
    const float heights[] = {0.5f, 1, 1.5f, 2, 0, 0};
    for (int x = 0; x < 6; ++x) {
        const auto hit = Physics::CastRay({{x + 0.4f, 30, 0.5f}, -Axis::up});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, heights[x], 1e-3);
        EXPECT_EQ(map->Get<BlockMap>()->GroundHeight(x + 0.4f, 0.5f), heights[x]);
    }
    // At height 5 the ray clears the stairs, and with all layers in its mask it meets the boundary
    // at x = 9.
    const auto wall = Physics::CastRay({{0, 5, 0}, Axis::right}, 50, LayerMask::All());
    ASSERT_TRUE(wall);
    EXPECT_NEAR(wall->point.x, 9, 1e-3);
}

TEST_F(RecipesTest, MistakesNameFileAndLine)
{
    const struct {
        std::string kind, root, mistake, complaint;
    } cases[] = {
        {"picture", "Picture", "<Fill color='puce'/>", "unknown colour"},
        {"picture", "Picture", "<Fill colour='red'/>", "no attribute"},
        {"picture", "Picture", "<Fill on='tail' color='red'/>", "skin area"},
        {"picture", "Picture", "<Copy picture='absent'/>", "absent"},
        {"model", "Model", "<Box size='1 2'/>", "3 numbers"},
        {"model", "Model", "<Ball/>", "unknown model element"},
        {"map", "Map", "<Fill from='0 0 0' block='stone:round'/>", "unknown block"},
        {"map", "Map", "<Fill from='0 0 0' to='2 0 2' block='stone'/>", "empty"},
        {"map", "Map", "<Stairs from='0 0 0' to='1 3 1' block='stone'/>", "as long as"},
    };
    for (const auto& [kind, root, mistake, complaint] : cases) {
        const std::string attributes = kind == "map" ? " from='0 0 0' to='4 4 4'" : "";
        Resources::Define(kind + "s", "bad", "<" + root + attributes + ">\n" + mistake + "</" + root + ">");
        const std::string words[] = {kind + ":bad"};
        EXPECT_THAT([&] { ContactSheet{words}; },
            testing::ThrowsMessage<ContentError>(
                testing::AllOf(testing::HasSubstr("bad.xml:2:"), testing::HasSubstr(complaint))));
    }
    // A model that includes itself has to be reported instead of being followed without end.
    Resources::Define("models", "loop", "<Model><Include model='loop'/></Model>");
    EXPECT_THROW(Model::Create("loop"), ContentError);
}

} // namespace
