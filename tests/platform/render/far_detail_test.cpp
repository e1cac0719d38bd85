#include "platform/base/resources.h"
#include "platform/render/content/block_map.h"
#include "platform/render/content/map_builder.h"
#include "platform/render/content/map_mesher.h"
#include "platform/render/draw_list.h"
#include "support/scene_test.h"

namespace {

using FarDetail = SceneTest;

/// Rolling land, a house and a pond: 256 blocks across, so a large map.
constexpr const char* landscape = R"(<Map from="-128 -4 -128" to="128 24 128">
    <Terrain from="-128 -4 -128" to="128 24 128" level="4" height="3" scale="20" cell="1" top="sand 1.5 grass"/>
    <Hollow from="-5 4 -5" to="5 9 5" block="brick"/><Cylinder from="40 -4 40" to="60 1 60" block="water" only="air"/>
    <Scatter from="-128 0 -128" to="128 20 128" block="tuft" count="500"/></Map>)";

TEST_F(FarDetail, ACoarseCubeIsAsHighAsItsHighestBlockAndLiquidOnlyWhereNothingIsSolid)
{
    Resources::Define("maps", "test", R"(<Map from="-4 -4 -4" to="4 4 4">
        <Fill from="-4 -4 -4" to="4 -1 4" block="stone"/><Fill from="0 -1 0" block="grass:slab"/>
        <Fill from="-4 -1 -4" to="-2 0 -2" block="water"/><Fill from="2 -1 2" block="tuft"/></Map>)");
    const BlockGrid grid = BuildBlockGrid(mapRecipes.Get("test"));
    const BlockGrid coarse = CoarsenBlockGrid(grid, 2);
    const auto nameAt = [&](glm::ivec3 cell) { return BlockCatalog::Get().types[coarse.At(cell).type].name; };
    EXPECT_EQ(coarse.Low(), glm::ivec3(-2));
    EXPECT_EQ(coarse.High(), glm::ivec3(2));
    EXPECT_EQ(nameAt({0, -1, 0}), "grass"); // A slab on top of stone makes the whole cube its own.
    EXPECT_EQ(nameAt({1, -1, 1}), "stone"); // The tuft is left out.
    EXPECT_EQ(nameAt({-2, -1, -2}), "stone"); // Stone under the water outweighs it.
    EXPECT_EQ(nameAt({0, 0, 0}), "air");
    for (int x = -8; x < 8; ++x)
        for (int z = -8; z < 8; ++z)
            EXPECT_GE(coarse.GroundHeight(x / 2.f, z / 2.f) * 2, grid.GroundHeight(x + 0.5f, z + 0.5f))
                << x << " " << z;
}

int TrianglesSeenFrom(BlockMap& map, Vec3 eye)
{
    DrawList list;
    list.eye = eye;
    map.Collect(list);
    int triangles = 0;
    for (const DrawItem& item : list.items)
        triangles += item.mesh ? item.mesh->TriangleCount() : 0;
    return triangles;
}

/// Far detail must pay: it draws far fewer triangles at a distance, and nothing changes for a camera in the middle of a
/// small map.
TEST_F(FarDetail, ALargeMapDrawsItsFarChunksWithFewerTriangles)
{
    Resources::Define("maps", "land", landscape);
    const Ref<BlockMap> land = BuildFromXml(R"(<Object><BlockMap name="land"/></Object>)")->Get<BlockMap>();
    const int near = TrianglesSeenFrom(*land, {0, 10, 0}), far = TrianglesSeenFrom(*land, {2000, 10, 0});
    EXPECT_LT(far * 3, near) << near << " " << far;
    const MapGeometry geometry = MeshBlockGrid(BuildBlockGrid(mapRecipes.Get("land")), 2);
    ASSERT_EQ(geometry.farChunks.size(), 2u);
    EXPECT_EQ(geometry.farChunks[0].size(), geometry.chunks.size());

    Resources::Define(
        "maps", "yard", R"(<Map from="-40 -2 -40" to="40 8 40"><Fill from="-40 -2 -40" to="40 0 40" block="grass"/>
        <Scatter from="-40 0 -40" to="40 4 40" block="tuft" count="200"/></Map>)");
    const Ref<BlockMap> yard = BuildFromXml(R"(<Object><BlockMap name="yard"/></Object>)")->Get<BlockMap>();
    EXPECT_EQ(TrianglesSeenFrom(*yard, {0, 2, 0}), TrianglesSeenFrom(*yard, {2000, 2, 0}));
}

/// Where a far chunk meets another it is closed by a wall down to the bottom of the map, so that the sky never shows
/// through the seam with a neighbour drawn at another level.
TEST_F(FarDetail, FarChunksAreWalledWhereTheyMeetAnotherChunk)
{
    Resources::Define("maps", "land", landscape);
    const MapGeometry geometry = MeshBlockGrid(BuildBlockGrid(mapRecipes.Get("land")), 1);
    ASSERT_EQ(geometry.farChunks.size(), 1u);
    const auto wallArea = [](const std::vector<MapGeometry::Chunk>& chunks) {
        float area = 0;
        for (const MapGeometry::Chunk& chunk : chunks) {
            const auto& [vertices, indices] = chunk[MapGeometry::Opaque];
            for (std::size_t i = 0; i < indices.size(); i += 3) {
                const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
                if (a.normal.x > 0.5f && std::abs(a.position.x) < 0.01f)
                    area += Length(Cross(b.position - a.position, c.position - a.position)) / 2;
            }
        }
        return area;
    };
    // The ground lies at least 5 above the bottom along the whole 256 of the seam at x = 0.
    EXPECT_GT(wallArea(geometry.farChunks[0]), 256 * 5);
    EXPECT_LT(wallArea(geometry.chunks), 256 * 2);
}

} // namespace
