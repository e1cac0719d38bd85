#include "game/battle_royale/loot/loot_places.h"
#include "game/builder/in_match/build_in_game_element.h"
#include "platform/base/resources.h"
#include "platform/physics/physics.h"
#include "platform/render/content/map_builder.h"
#include "platform/scene/scenes.h"
#include "support/game_test.h"

#include <algorithm>
#include <cmath>

namespace {

using Island = GameTest;

/// How far the land reaches from the centre along `direction`: the outermost column that stands above the sea.
int Reach(const BlockGrid& grid, glm::ivec2 direction)
{
    for (int step = std::max(grid.High().x, grid.High().z); step > 0; --step) {
        const Vec2 column = Vec2(direction * step) + 0.5f;
        if (grid.Contains({column.x, 0, column.y}) && grid.GroundHeight(column.x, column.y) > 0.5f)
            return step;
    }
    return 0;
}

/// Where a person can stand on a map and where it can walk on from there: to a neighbouring column at most half a block
/// higher or lower, with two blocks of room above the feet, and not in the deep water that hurts.
class Walks {
public:
    explicit Walks(const BlockGrid& grid) : grid(grid), types(BlockCatalog::Get().types)
    {
        floors.resize(static_cast<std::size_t>(Index(grid.High() - glm::ivec3(1)) + 1));
        for (int x = grid.Low().x; x < grid.High().x; ++x)
            for (int z = grid.Low().z; z < grid.High().z; ++z)
                floors[Index({x, 0, z})] = FloorsOf({x, z});
    }

    /// Every standing place that can be reached from the one nearest `from`: its heights for each column, by `Index`.
    std::vector<std::vector<float>> From(Vec3 from) const
    {
        std::vector<std::vector<float>> reached(static_cast<std::size_t>(Index(grid.High() - glm::ivec3(1)) + 1));
        std::vector<std::pair<glm::ivec2, float>> open{{Column(from), Nearest(Column(from), from.y)}};
        while (!open.empty()) {
            const auto [column, feet] = open.back();
            open.pop_back();
            std::vector<float>& seen = reached[Index({column.x, 0, column.y})];
            if (std::isnan(feet) || std::ranges::find(seen, feet) != seen.end())
                continue;
            seen.push_back(feet);
            for (const glm::ivec2& step : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)})
                for (const float next : Floors(column + step))
                    if (std::abs(next - feet) <= 0.5f)
                        open.push_back({column + step, next});
        }
        return reached;
    }

    int Index(glm::ivec3 cell) const
    {
        const glm::ivec3 size = grid.High() - grid.Low();
        const glm::ivec3 offset = glm::clamp(cell - grid.Low(), glm::ivec3(0), size - 1);
        return offset.x * size.z + offset.z;
    }

    static glm::ivec2 Column(Vec3 point) { return {FloorToInt(point.x), FloorToInt(point.z)}; }

    /// The standing heights of a column, lowest first; none beyond the grid.
    const std::vector<float>& Floors(glm::ivec2 column) const
    {
        static const std::vector<float> none;
        return grid.Contains({column.x, grid.Low().y, column.y}) ? floors[Index({column.x, 0, column.y})] : none;
    }

    std::vector<float> FloorsOf(glm::ivec2 column) const
    {
        std::vector<float> floors;
        for (int y = grid.Low().y; y < grid.High().y - 2; ++y) {
            const Block block = grid.At({column.x, y, column.y});
            if (!Solid(block) || !Free({column.x, y + 1, column.y}) || !Free({column.x, y + 2, column.y}))
                continue;
            const float feet = static_cast<float>(y) + (block.shape == BlockShape::Slab ? 0.5f : 1.f);
            if (feet > deepWater)
                floors.push_back(feet);
        }
        return floors;
    }

    float Nearest(glm::ivec2 column, float height) const
    {
        float best = std::nanf("");
        for (const float feet : Floors(column))
            if (std::isnan(best) || std::abs(feet - height) < std::abs(best - height))
                best = feet;
        return best;
    }

private:
    static constexpr float deepWater = -2.9f; ///< Feet lower than this are in the water that hurts.

    bool Solid(Block block) const { return !block.IsAir() && !block.IsThin() && types[block.type].Collides(); }
    bool Free(glm::ivec3 cell) const
    {
        const Block block = grid.At(cell);
        return block.IsAir() || block.shape == BlockShape::Carpet || !types[block.type].Collides();
    }

    const BlockGrid& grid;
    const std::vector<BlockType>& types;
    std::vector<std::vector<float>> floors; ///< By `Index`.
};

/// The players need room for a whole match, and the storm and the flight take the map to be centred.
TEST_F(Island, IsCentredAndAtLeastFiveHundredAcrossAndNoDeeperThanWide)
{
    const BlockGrid grid = BuildBlockGrid(mapRecipes.Get("BattleRoyale1"));
    const int east = Reach(grid, {1, 0}), west = Reach(grid, {-1, 0});
    const int north = Reach(grid, {0, 1}), south = Reach(grid, {0, -1});
    EXPECT_GE(east + west, 500);
    EXPECT_LE(north + south, east + west);
    EXPECT_LE(std::abs(east - west), 30) << east << " " << west;
    EXPECT_LE(std::abs(north - south), 30) << north << " " << south;
}

/// Loot that floats or sinks into a wall cannot be reached, and a warm-up point in the sea drowns its player.
TEST_F(Island, EveryLootPlaceAndWarmUpPointStandsOnAFloorWithRoomAbove)
{
    Resources::Define("scenes", "island", R"(<Scene><Use template="BattleRoyale/Island"/></Scene>)");
    Scenes::Load("island");
    Step(2);
    const Ref<SceneObject> island = SceneObject::Find("Island");
    // A match has up to twenty players, each of whom waits on a point of its own and wants loot.
    for (const auto& [group, fewest] : {std::pair("ShowBox", 50), std::pair("RespawnWarmUp", 20)}) {
        EXPECT_GE(island->FindChild(group)->Children().size(), fewest) << group;
        for (const Ref<SceneObject>& place : island->FindChild(group)->Children()) {
            const Vec3 at = place->Position();
            const auto floor =
                Physics::CastRay({at + Vec3(0, 0.5f, 0), -Axis::up}, 1, Physics::defaultLayers, Triggers::Skip);
            EXPECT_TRUE(floor && std::abs(floor->point.y - at.y) < 0.3f)
                << group << " " << at.x << " " << at.y << " " << at.z << ": floor at "
                << (floor ? floor->point.y : -99);
            const auto roof =
                Physics::CastRay({at + Vec3(0, 0.2f, 0), Axis::up}, 1.6f, Physics::defaultLayers, Triggers::Skip);
            EXPECT_FALSE(roof) << group << " " << at.x << " " << at.y << " " << at.z << " has a roof at "
                               << (roof ? roof->point.y : 0);
            EXPECT_GT(at.y, 0.5f) << group << " " << at.x << " " << at.z << " is under water";
        }
    }
    // Every client must know a place by the same index, so each child is a numbered place.
    const std::vector<Ref<SceneObject>> places = island->FindChild("ShowBox")->Children();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Ref<BattleRoyale::BattleRoyaleObject> place = places[i]->Get<BattleRoyale::BattleRoyaleObject>();
        ASSERT_TRUE(place) << places[i]->Name();
        EXPECT_EQ(place->IndexOfPlace, static_cast<int>(i));
    }
    EXPECT_EQ(BattleRoyale::ShowBox::battleRoyaleObjects.size(), places.size());
}

/// A player who lands in a hole that it cannot leave waits there for the storm; loot behind a wall is never found.
TEST_F(Island, EveryLootPlaceCanBeWalkedToFromTheCastle)
{
    Resources::Define("scenes", "island", R"(<Scene><Use template="BattleRoyale/Island"/></Scene>)");
    Scenes::Load("island");
    Step(2);
    const BlockGrid grid = BuildBlockGrid(mapRecipes.Get("BattleRoyale1"));
    const Walks walks(grid);
    const auto reached = walks.From({10, 21, -10});
    EXPECT_GT(std::ranges::count_if(reached, [](const auto& heights) { return !heights.empty(); }), 100000);
    for (const Ref<SceneObject>& place : SceneObject::Find("Island")->FindChild("ShowBox")->Children()) {
        const Vec3 at = place->Position();
        const glm::ivec2 column = Walks::Column(at);
        const std::vector<float>& heights = reached[walks.Index({column.x, 0, column.y})];
        const bool walked = std::ranges::any_of(heights, [&](float feet) { return std::abs(feet - at.y) < 0.3f; });
        EXPECT_TRUE(walked) << at.x << " " << at.y << " " << at.z;
    }
}

/// A wall that a player builds looking ahead stands on the ground of the places where players land and fight: its foot
/// neither goes into the ground, where its probe refuses it, nor hangs above it for players to walk under.
TEST_F(Island, AWallBuiltLookingAheadStandsOnTheGroundOfEachPlace)
{
    Resources::Define("scenes", "island", R"(<Scene><Use template="BattleRoyale/Island"/></Scene>)");
    Scenes::Load("island");
    Step(2);
    const Ref<BuildInGameElement> wall =
        Instantiate(LoadTemplate("BuildInGameElements/BuildInGameElement_901"))->Get<BuildInGameElement>();
    ASSERT_TRUE(wall);
    struct Place {
        const char* name;
        Vec3 ground;
    };
    const Place places[] = {{"castle courtyard", {4, 21, -24}}, {"castle, by the keep", {-4, 21, 6}},
        {"village square", {-128, 6, 29}}, {"harbour quay", {70, 3, -212}}, {"farm", {118, 6, 130}},
        {"quarry floor", {212, 9, -20}}, {"crater", {-120, 3, -160}}, {"lake", {24, 6, 78}},
        {"beach resort", {253, 3, 48}}, {"outpost", {148, 6, -168}}, {"hamlet", {-240, 6, -28}},
        {"forest camp", {-195, 15, 160}}, {"ruins", {30, 21, 196}}, {"warm-up islet", {-260, 3, -240}}};
    for (const auto& [name, ground] : places) {
        const auto floor =
            Physics::CastRay({ground + Vec3(0, 1, 0), -Axis::up}, 2, Physics::defaultLayers, Triggers::Skip);
        ASSERT_TRUE(floor) << name;
        EXPECT_NEAR(floor->point.y, ground.y, 0.01f) << name;
        // The element's point is the feet plus the reach ahead, one unit down.
        const float foot =
            BuildInGameElement::roundPrecisionWithOffset(floor->point.y - 1, wall->roundPrecisionByAxis.y, 0)
            + wall->heightOffset;
        EXPECT_FLOAT_EQ(foot, floor->point.y) << name;
    }
}

} // namespace
