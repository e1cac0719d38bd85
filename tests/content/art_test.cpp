#include "platform/render/content/box_model.h"
#include "platform/render/content/map_builder.h"
#include "platform/render/content/model.h"
#include "platform/render/content/picture.h"
#include "platform/render/content/skin_layout.h"
#include "support/scene_test.h"

#include <algorithm>
#include <set>

namespace {

using ArtTest = SceneTest;

/// Runs `load` for every name, so that one mistake does not hide the next.
void ExpectAllLoad(const RecipeLibrary& library, const std::function<void(const std::string&)>& load)
{
    EXPECT_FALSE(library.Names().empty());
    for (const std::string& name : library.Names()) {
        try {
            load(name);
        } catch (const std::exception& fault) {
            ADD_FAILURE() << name << ": " << fault.what();
        }
    }
}

TEST_F(ArtTest, EveryPictureCanBePainted)
{
    ExpectAllLoad(pictureRecipes, [](const std::string& name) { LoadPicture(name); });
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
    Canvas layout(skinWidth, skinHeight);
    for (const SkinPart& part : skinParts) {
        for (int face = 0; face < FaceCount; ++face) {
            const PixelRect area = part.Face(face);
            for (int i = 0; i < area.width * area.height; ++i)
                layout.At(area.x + i % area.width, area.y + i / area.width).a = 255;
        }
    }
    for (const std::string& name : Pieces("blank skin1 skin2 skin3 skin4 skin5 skin6 skin7 skin8"))
        EXPECT_TRUE(
            std::ranges::equal(Canvas(*LoadPicture("Skins/" + name)).pixels, layout.pixels, {}, &Pixel::a, &Pixel::a))
            << name;
}

TEST_F(ArtTest, ARaisedArmHoldsItsWeaponAheadAndUpright)
{
    SceneObject& character = Model::Create("character")->Object();
    for (const std::string side : {"Right", "Left"}) {
        character.FindDescendant("Arm_" + side.substr(0, 1))->SetLocalEuler({-90, 0, 0});
        const Ref<SceneObject> mount = character.FindDescendant("Weapon_Point_" + side);
        EXPECT_TRUE(IsNear(mount->Position(), {side == "Right" ? 0.4f : -0.4f, 1.1f, 0.45f}));
        EXPECT_TRUE(IsNear(mount->Forward(), Axis::forward));
        EXPECT_TRUE(IsNear(mount->Up(), Axis::up));
    }
}

/// Where someone one block wide and two tall can walk from a point and back, by half-block steps.
class Walk {
public:
    Walk(const BlockGrid& grid, Vec3 start) : grid(grid)
    {
        std::vector<glm::ivec3> open{Vec3(start.x, start.y * 2, start.z)};
        while (!open.empty()) {
            const glm::ivec3 here = open.back();
            open.pop_back();
            if (!CanStand(here) || !reached.insert({here.x, here.y, here.z}).second)
                continue;
            for (int side = 0; side < TopFace; ++side)
                for (const int rise : {-1, 0, 1})
                    open.push_back(here + boxFaces[side].normal + glm::ivec3(0, rise, 0));
        }
    }

    bool Reaches(Vec3 point) const
    {
        return reached.contains({FloorToInt(point.x), FloorToInt(point.y * 2), FloorToInt(point.z)});
    }

private:
    /// `half.y` counts half blocks. Stairs count as slabs.
    bool IsSolid(glm::ivec3 half) const
    {
        const Block block = grid.At({half.x, half.y >> 1, half.z});
        if (!BlockCatalog::Get().types[block.type].Collides() || block.shape == BlockShape::Carpet)
            return false;
        const int layer = half.y & 1 ? 0xCC : 0x33;
        return block.IsThin() || (block.Eighths() & layer) == layer;
    }

    bool CanStand(glm::ivec3 half) const
    {
        const Vec3 point(half.x + 0.5f, half.y / 2.f, half.z + 0.5f);
        bool free = grid.boundary->Contains(point);
        for (int up = 0; up < 4; ++up)
            free = free && !IsSolid(half + glm::ivec3(0, up, 0));
        return free && IsSolid(half - glm::ivec3(0, 1, 0));
    }

    const BlockGrid& grid;
    std::set<std::array<int, 3>> reached;
};

TEST_F(ArtTest, EveryLevelOfTheBattleMapsCanBeWalkedTo)
{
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
        const BlockGrid grid = BuildBlockGrid(mapRecipes.Get(map));
        const Walk walk(grid, {0, 0, -39});
        for (const Vec3& place : places)
            EXPECT_TRUE(walk.Reaches(place)) << map << ": " << place.x << ' ' << place.y << ' ' << place.z;
    }
}

} // namespace
