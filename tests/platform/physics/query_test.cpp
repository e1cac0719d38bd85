/*
 * Checks what casts and overlap queries report for small scenes made from XML, from Block or from
 * meshes built by hand. The queries are static calls that look at whatever the test's scene holds
 * at that moment. The tests run no frames themselves, so a change must show in the very next
 * query. Most expected numbers follow from the size and placement of the shapes.
 */
#include "physics_test.h"

#include "platform/physics/body.h"
#include "platform/physics/physics.h"

namespace {

using Queries = PhysicsTest;

TEST_F(Queries, CastsMeetEveryShapeAtItsSurface)
{
    // Scale and rotation move the surface. The second box is 4 long in x and turned by 90 degrees,
    // so it starts at 5 - 2 = 3. The sphere grows by its largest scale, so its surface is at 5 -
    // 0.5 * 3 = 3.5.
    const struct {
        const char* object;
        Vec3 point, normal;
    } cases[] = {
        {R"(<Object name="A" position="0 0 5"><BoxCollider size="2 2 2"/></Object>)", {0, 0, 4}, {0, 0, -1}},
        {R"(<Object name="A" position="0 0 5" rotation="0 90 0" scale="4 1 1"><BoxCollider/></Object>)", {0, 0, 3},
            {0, 0, -1}},
        {R"(<Object name="A" position="0 0 5" scale="1 3 1"><SphereCollider/></Object>)", {0, 0, 3.5f}, {0, 0, -1}},
        {R"(<Object name="A" position="0 0 5"><CapsuleCollider center="0 0.3 0"/></Object>)", {0, 0, 4.5f}, {0, 0, -1}},
        {R"(<Object name="A" position="0 0 5" rotation="90 0 0"><CapsuleCollider/></Object>)", {0, 0, 4}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        const Ref<SceneObject> object = BuildFromXml(c.object);
        for (const float radius : {0.f, 0.6f}) {
            // The direction is 7 long, yet distances are in world units: with radius 0.6 the first
            // box stops the centre after 4 - 0.6 = 3.4.
            const auto hit = Physics::CastSphere({{}, {0, 0, 7}}, radius);
            ASSERT_TRUE(hit);
            EXPECT_TRUE(IsNear(hit->point, c.point));
            EXPECT_TRUE(IsNear(hit->normal, c.normal));
            EXPECT_NEAR(hit->distance, c.point.z - radius, 1e-3);
            EXPECT_TRUE(hit->object == object);
            EXPECT_FALSE(Physics::CastSphere({{}, Axis::forward}, radius, hit->distance - 0.01f));
            EXPECT_FALSE(Physics::CastSphere({{0, 0, 5}, Axis::forward}, radius)) << "it starts inside";
        }
        object->DestroyNow();
    }
}

TEST_F(Queries, AMeshIsHitWhereItsObjectPutsItAndACopySharesIt)
{
    const Ref<SceneObject> object = SceneObject::Create("Island");
    object->Add<MeshCollider>()->SetMesh(
        std::make_shared<CollisionMesh>(std::vector<Vec3>{{0, 0, 0}, {250, 0, 0}, {250, 0, 250}, {0, 0, 250}},
            std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}, std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    object->SetLocalScale(Vec3(2));
    // The copy is doubled and turned by 180 degrees, so it covers x and z from -500 to 0. The
    // point hit below is (62.5, 187.5) in mesh units, and dividing by 250 gives the uv (0.25,
    // 0.75).
    Instantiate(object, {0, 3, 0}, Quat::Euler(0, 180, 0));

    const auto hit = Physics::CastRay({{-125, 400, -375}, -Axis::up});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(IsNear(hit->point, {-125, 3, -375}));
    EXPECT_TRUE(IsNear(hit->normal, Axis::up));
    EXPECT_LT(Distance(hit->uv, {0.25f, 0.75f}), 1e-3);
    EXPECT_FALSE(Physics::CastRay({hit->point, {1, 1, 0}})) << "a bounce leaves the surface";

    // The two triangles share the diagonal x = z. Each line has its midpoint at (along, 0, along),
    // exactly on it, where rounding could let it slip through.
    for (float along = 1; along < 499; along += 7.31f)
        EXPECT_TRUE(Physics::CastLine({along - 3, 9, along + 1}, {along + 3, -9, along - 1}))
            << "the seam at " << along;
    // The rim at x = 0 is 0.3 beside the centre and so 0.4 below it at contact; (-0.3, 0.4) / 0.5
    // is the normal.
    EXPECT_TRUE(IsNear(Physics::CastSphere({{-0.3f, 50, 100}, -Axis::up}, 0.5f)->normal, {-0.6f, 0.8f, 0}, 5e-3f));
    EXPECT_THROW(CollisionMesh({{0, 0, 0}}, {0, 0, 1}), std::invalid_argument);
}

TEST_F(Queries, LayersAndTriggersChooseWhatIsHit)
{
    BuildFromXml(R"(<Object name="Row">
        <Object name="Far" position="0 0 9"><Body kinematic="true"/><Object name="Zone" layer="Bot"><BoxCollider/></Object></Object>
        <Object name="Hidden" position="0 0 2" layer="NoRays"><BoxCollider/></Object>
        <Object name="Trigger" position="0 0 4"><BoxCollider trigger="true"/></Object>
        <Object name="Wall" position="0 0 6"><BoxCollider/></Object></Object>)");
    std::string names;
    // Hits come by distance and not by creation: Far is built first, but its Zone comes last.
    for (const RayHit& hit : Physics::CastRayAll({}))
        names += hit.object->Name() + " ";
    EXPECT_EQ(names, "Trigger Wall Zone ");
    EXPECT_EQ(Physics::CastRay({}, 20, Physics::defaultLayers, Triggers::Skip)->object->Name(), "Wall");
    EXPECT_EQ(Physics::CastRay({}, 20, LayerMask::Of("Bot"))->body->Name(), "Far");
    EXPECT_FALSE(Physics::CastRay({{}, {}}));
    EXPECT_FALSE(Physics::CastRay({Vec3(NAN), Axis::forward}));
}

TEST_F(Queries, ChangesAreSeenInTheSameFrame)
{
    const Ref<SceneObject> arm = SceneObject::Create("Arm");
    const Ref<SceneObject> hand = Block({-1, -1, 4}, {1, 1, 6}, arm);
    const auto reach = [](LayerMask layers = Physics::defaultLayers) {
        const auto hit = Physics::CastRay({{}, Axis::right}, 50, layers);
        return hit ? hit->distance : -1;
    };
    EXPECT_EQ(reach(), -1);
    // This swings the hand from z onto x, with its near face at 4. The scale then moves that face
    // to 8, and the shift to 9.
    arm->SetEuler({0, 90, 0});
    EXPECT_NEAR(reach(), 4, 1e-3);
    arm->SetLocalScale(Vec3(2));
    EXPECT_NEAR(reach(), 8, 1e-3);
    hand->SetLayer(Layers::Find("Player"));
    EXPECT_EQ(reach(LayerMask::Of("Default")), -1);
    arm->SetPosition(Vec3(NAN));
    EXPECT_EQ(reach(), -1);
    arm->SetPosition(Axis::right);
    EXPECT_NEAR(reach(), 9, 1e-3);
    arm->SetActive(false);
    EXPECT_EQ(reach(), -1);
}

TEST_F(Queries, OverlapsFollowTheShapesAndNotTheirBounds)
{
    const Ref<SceneObject> root = SceneObject::Create("Root");
    Block(Vec3(-1), Vec3(1), root)->SetEuler({0, 45, 0});
    for (const bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "mesh" : "box");
        if (mesh)
            TurnIntoMesh(root);
        // The turned box shows this point a flat side, 1.2 * 1.414 - 1 = 0.70 away, although the
        // point is within its bounds, which reach 1.41.
        EXPECT_EQ(Physics::OverlapSphere({1.2f, 0, 1.2f}, 0.65f).size(), 0u);
        EXPECT_EQ(Physics::OverlapSphere({1.2f, 0, 1.2f}, 0.75f).size(), 1u);
        EXPECT_EQ(Physics::OverlapBox({1.2f, 0, 1.2f}, Vec3(0.45f)).size(), 0u);
        EXPECT_EQ(Physics::OverlapBox({1.2f, 0, 1.2f}, Vec3(0.55f)).size(), 1u);
        EXPECT_EQ(Physics::OverlapBox({0, 2, 0}, Vec3(1)).size(), 0u) << "it only touches";
        EXPECT_EQ(Physics::OverlapBox({}, Vec3(5)).size(), 1u);
        // A mesh consists of its faces alone, so a small box inside meets nothing, while a box
        // collider is solid.
        EXPECT_EQ(Physics::OverlapBox({}, Vec3(0.01f)).size(), mesh ? 0u : 1u);
    }
}

} // namespace
