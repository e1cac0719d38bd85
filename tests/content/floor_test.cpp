#include "game/player_data/maps.h"
#include "platform/render/content/map_builder.h"
#include "support/game_test.h"

namespace {

using PlayMaps = GameTest;

/// A player who falls below his map's lowest height is taken back to a spawn point. On these maps no place of play lets
/// him fall that far: walls keep him in, and every column within them has a floor above that height.
TEST_F(PlayMaps, EveryColumnWithinTheirWallsHasAFloorAboveTheHeightWhereAPlayerIsLost)
{
    const struct {
        const char* map;
        const char* scene;
        bool walled;
    } maps[] = {{"Fort", "Fort", true}, {"DerarEvezo", "DerarEvezo", true}, {"Laboratory", "Laboratory", true},
        {"Story1", "Mission1", true}, {"BattleRoyale1", "BattleRoyale1", false}};
    for (const auto& [name, scene, walled] : maps) {
        const BlockGrid grid = BuildBlockGrid(mapRecipes.Get(name));
        const float lost = DataTransfer::Maps::GetHeight(scene);
        ASSERT_EQ(grid.boundary.has_value(), walled) << name;
        const glm::ivec3 low = walled ? glm::ivec3(grid.boundary->min) : grid.Low();
        const glm::ivec3 high = walled ? glm::ivec3(grid.boundary->max) : grid.High();
        int holes = 0;
        for (int x = low.x; x < high.x; ++x)
            for (int z = low.z; z < high.z; ++z)
                holes += grid.GroundCell(x, z) < grid.Low().y || grid.GroundHeight(x + 0.5f, z + 0.5f) <= lost;
        EXPECT_EQ(holes, 0) << name << ", lost below " << lost;
        EXPECT_GT(static_cast<float>(grid.Low().y), lost) << name;
    }
}

} // namespace
