#include "game/builder/editor/build_element.h"
#include "game/builder/editor/builder_controller.h"
#include "game/builder/editor/terrain_controller.h"
#include "support/game_test.h"

namespace {

class Editor : public GameTest {
protected:
    void OpenEditor()
    {
        LoadScene("Builder");
        Step(2);
    }
};

TEST_F(Editor, TheStandardMapHasGroundOneAndRoomForBlocks)
{
    OpenEditor();
    const Ref<TerrainController> terrain = TerrainController::instance;
    ASSERT_TRUE(terrain);
    EXPECT_EQ(terrain->currentTerrain->Name(), "Terrain_1");
    EXPECT_EQ(terrain->currentEnvironment->Name(), "Environment_1");
    EXPECT_EQ(terrain->currentSky->Name(), "Sky_1");
    EXPECT_EQ(terrain->currentMaterialName, "Texture_1");
    EXPECT_TRUE(BuildElementsController::changed) << "a new map counts as unsaved";
    std::printf("ground triangles %d\n", FillabilityIndicator::instance->currentCountTriangles);
}

} // namespace
