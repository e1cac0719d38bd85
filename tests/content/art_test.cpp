/*
 * Builds every picture, model, stamp and map recipe through the loaders, then checks finer points
 * of a few of them. The four recipe libraries go through ExpectAllLoad, where a load passes if it
 * does not throw. The later tests look at results: the alpha of the skins against the skin layout,
 * the pose of the weapon mounts on a turned arm, and walks by navigation agents over three maps.
 */
#include "platform/base/resources.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/render/content/map_builder.h"
#include "platform/render/content/model.h"
#include "platform/render/content/picture.h"
#include "platform/render/content/skin_layout.h"
#include "platform/scene/scenes.h"
#include "support/game_test.h"

#include <algorithm>

namespace {

using ArtTest = GameTest;

/// Runs `load` for every name, so that one mistake does not hide the next.
void ExpectAllLoad(const RecipeLibrary& library, const std::function<void(const std::string&)>& load)
{
    // A library without names would leave the loop with nothing to do and the test would pass, so
    // emptiness counts as a failure.
    EXPECT_FALSE(library.Names().empty());
    for (const std::string& name : library.Names()) {
        try {
            load(name);
        } catch (const std::exception& fault) {
            // ADD_FAILURE records the fault and lets the loop go on, where a fatal assertion would
            // return at once.
            ADD_FAILURE() << name << ": " << fault.what();
        }
    }
}

TEST_F(ArtTest, EveryPictureCanBePainted)
{
    ExpectAllLoad(pictureRecipes, [](const std::string& name) { LoadPicture(name); });
    // This runs outside ExpectAllLoad, so an exception from here fails the test without the name
    // of a recipe.
    FinishPictures();
}

TEST_F(ArtTest, EveryModelCanBeBuilt)
{
    ExpectAllLoad(modelRecipes, [](const std::string& name) { Model::Create(name); });
}

TEST_F(ArtTest, EveryStampAndMapCanBeBuilt)
{
    ExpectAllLoad(stampRecipes, [](const std::string& name) { BuildStampGrid(stampRecipes.Get(name)); });
    ExpectAllLoad(mapRecipes, [](const std::string& name) { BuildBlockGrid(mapRecipes.Get(name)); });
}

TEST_F(ArtTest, SkinsCoverTheLayoutAndNothingElse)
{
    // Serves as a mask: the loops set the alpha of every pixel that belongs to a face of a part,
    // and colours play no role.
    Canvas layout(skinWidth, skinHeight);
    for (const SkinPart& part : skinParts) {
        for (int face = 0; face < FaceCount; ++face) {
            const PixelRect area = part.Face(face);
            // Walks the area row by row: with a width of 8, i = 11 is column 3 of row 1. An area
            // of width 0 runs no step, so nothing is divided by zero.
            for (int i = 0; i < area.width * area.height; ++i)
                layout.At(area.x + i % area.width, area.y + i / area.width).a = 255;
        }
    }
    // Only alpha is compared, and it must be equal everywhere: a see-through pixel inside a face
    // fails just as a painted one outside all faces does. A picture with another number of pixels
    // fails too.
    for (const std::string& name : Pieces("blank skin1 skin2 skin3 skin4 skin5 skin6 skin7 skin8"))
        EXPECT_TRUE(
            std::ranges::equal(Canvas(*LoadPicture("Skins/" + name)).pixels, layout.pixels, {}, &Pixel::a, &Pixel::a))
            << name;
}

TEST_F(ArtTest, ARaisedArmHoldsItsWeaponAheadAndUpright)
{
    SceneObject& character = Model::Create("character")->Object();
    for (const std::string side : {"Right", "Left"}) {
        // The arm's name takes only the first letter of the side, while the mount's takes the
        // whole word: Arm_R goes with Weapon_Point_Right. The two mounts must mirror each other in
        // x, at 0.4 and -0.4.
        character.FindDescendant("Arm_" + side.substr(0, 1))->SetLocalEuler({-90, 0, 0});
        const Ref<SceneObject> mount = character.FindDescendant("Weapon_Point_" + side);
        EXPECT_TRUE(IsNear(mount->Position(), {side == "Right" ? 0.4f : -0.4f, 1.1f, 0.45f}));
        EXPECT_TRUE(IsNear(mount->Forward(), Axis::forward));
        EXPECT_TRUE(IsNear(mount->Up(), Axis::up));
    }
}

TEST_F(ArtTest, BotsCanWalkToEveryLevelOfTheBattleMaps)
{
    // Places are the low corners of columns. Two entries may share x and z and differ in height,
    // as {0, 4, 0} and {0, 0, 0} do, which checks both levels of one column.
    const struct {
        const char* map;
        std::vector<Vec3> places;
    } cases[] = {
        {"Fort",
            {{0, 0, 39}, {0, 0.5f, 0}, {-22, 0, -35}, {23, 0, -35}, {-30, 5, -8}, {18, 5, -16}, {-18, 5, -16},
                {-11, 0, -9}, {0, 5, -16}, {11, 5, 0}, {0, 5, 4}, {30, 0, 3}, {12, -1, -24}, {18, 0, 7}, {-32, 0, -41},
                {21, 5, 0}}},
        {"DerarEvezo",
            {{0, 0, 39}, {0, 4, 0}, {0, 0, 0}, {-15, 0, -26}, {16, 0, -26}, {-29, 0, -24}, {29, 0, -33}, {25, 0, -8},
                {-15, 4, -26}, {-29, 4, -24}, {16, 4, -26}, {29, 8, 0}, {-15, 4, -10}, {-25, -1, 0}, {13, 0, -9}}},
        {"Laboratory",
            {{0, 0, 39}, {0, 0.5f, 0}, {26, 0, -9}, {26, 0, 9}, {26, 5, -6}, {-26, 0, -28}, {24, 0, -36}, {-13, 5, -15},
                {26, 0, 0}, {0, 5, -15}, {30, 5, 0}, {17, 5, 0}, {6, -0.5f, 5}, {31, 0, -39}, {-22, 0, -21}}},
    };
    for (const auto& [map, places] : cases) {
        // The same scene name is defined anew for each map, so this must come before the load that
        // looks it up.
        Resources::Define(
            "scenes", "walk", fmt::format(R"(<Scene><Object name="Map"><BlockMap name="{}"/></Object></Scene>)", map));
        Scenes::Load("walk");
        Step(2);
        for (const Vec3& place : places) {
            // Each place gets a fresh bot from the same start, so a walk that fails does not
            // change where the next one begins.
            const Ref<SceneObject> bot = BuildFromXml(
                R"(<Object name="Bot" position="0 0 -39"><NavigationAgent speed="12" acceleration="200"/></Object>)");
            // Moves the target from the corner to the middle of the column: {-22, 0, -35} becomes
            // (-21.5, 0, -34.5).
            const Vec3 middle = place + Vec3(0.5f, 0, 0.5f);
            bot->Get<NavigationAgent>()->SetDestination(middle);
            // The distance includes height, so a bot that stands right below a place 4 units up
            // has not arrived.
            EXPECT_TRUE(RunUntil([&] { return Distance(bot->Position(), middle) < 1; }, 40))
                << map << ": " << place.x << ' ' << place.y << ' ' << place.z;
            bot->DestroyNow();
        }
    }
}

} // namespace
