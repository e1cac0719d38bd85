#include "game/battle_royale/loot/loot_places.h"
#include "platform/base/resources.h"
#include "platform/physics/physics.h"
#include "platform/render/content/map_builder.h"
#include "platform/scene/scenes.h"
#include "support/game_test.h"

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

} // namespace
