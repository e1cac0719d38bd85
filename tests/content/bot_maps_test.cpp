/*
 * Checks, for every scene with a BOT_NODES object, that its nodes and its bot and deathmatch spawn
 * points are connected on the navigation mesh of its map. The points are read from the scene's
 * XML, while the mesh comes from the physics triangles of the map built for the purpose. Paths are
 * searched from the first bot node to each point.
 */
#include "platform/base/resources.h"
#include "platform/navigation/navigation_mesh.h"
#include "platform/physics/physics.h"
#include "support/game_test.h"

namespace {

using BotMaps = GameTest;

// Matches the "name" attribute, not the element's tag, and gives the first match among direct
// children. The pointer leads into `scene` and is valid only as long as that is.
const XmlElement* ChildNamed(const XmlElement& scene, std::string_view name)
{
    for (const XmlElement& child : scene.children)
        if (child.Get("name", "") == name)
            return &child;
    return nullptr;
}

std::vector<Vec3> PointsOf(const XmlElement& scene, std::string_view group)
{
    const XmlElement* element = ChildNamed(scene, group);
    const std::string list = element ? element->Get("at") : "";
    std::vector<Vec3> points;
    for (std::string_view text : ParseList(list))
        ParseValue(text, points.emplace_back());
    return points;
}

/// A bot that is sent to a node that it cannot reach would stand still for the rest of the match.
TEST_F(BotMaps, EveryNodeAndSpawnPointCanBeWalkedTo)
{
    int maps = 0;
    for (const std::string& name : Resources::Names("scenes")) {
        const XmlElement& scene = Resources::Get("scenes", name);
        if (!ChildNamed(scene, "BOT_NODES"))
            continue;
        ++maps;
        const Ref<SceneObject> ground = BuildFromXml(fmt::format(
            R"(<Object><BlockMap name="{}"/></Object>)", ChildNamed(scene, "Map")->Child("BlockMap")->Get("name")));
        // Takes whatever scenery physics holds at this moment, so the map must be built before
        // this line and destroyed before the next one is built.
        const NavigationMesh mesh(Physics::SceneryTriangles());
        const auto start = mesh.Locate(PointsOf(scene, "BOT_NODES").front(), Vec3(1));
        ASSERT_TRUE(start) << name;
        for (const char* group : {"BOT_NODES", "Respawn_Bots", "Respawn_Deathmatch"}) {
            for (Vec3 point : PointsOf(scene, group)) {
                const auto place = mesh.Locate(point, Vec3(1));
                const std::vector<Vec3> path = place ? mesh.FindPath(*start, *place) : std::vector<Vec3>();
                // Without a path, the distance is measured from the start instead: a point 10
                // units away then gives about 10 and fails, while one right at the start still
                // passes.
                EXPECT_LT(Distance(path.empty() ? start->point : path.back(), point), 0.9f)
                    << fmt::format("{} {} {} {} {}", name, group, point.x, point.y, point.z);
            }
        }
        ground->DestroyNow();
    }
    // Scenes without bot nodes are skipped above, so this keeps the test from passing when hardly
    // any scene was checked.
    EXPECT_GE(maps, 3);
}

} // namespace
