#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"
#include "platform/physics/solid.h"
#include "support/scene_test.h"

/// A scene with a few ways to put scenery into it.
class PhysicsTest : public SceneTest {
protected:
    static Ref<SceneObject> Block(Vec3 min, Vec3 max, Ref<SceneObject> parent = {})
    {
        const Ref<SceneObject> block = SceneObject::Create("Block", parent);
        block->SetPosition((min + max) / 2);
        block->Add<BoxCollider>()->SetBox({}, max - min);
        return block;
    }

    /// Its top is at height 0.
    static Ref<SceneObject> Ground(Ref<SceneObject> parent = {}) { return Block({-30, -1, -30}, {30, 0, 30}, parent); }

    /// A slab whose top rises along x from `foot`.
    static Ref<SceneObject> Ramp(Vec3 foot, float degrees, float length, Ref<SceneObject> parent = {})
    {
        const Ref<SceneObject> ramp = SceneObject::Create("Ramp", parent);
        ramp->SetPosition(foot);
        ramp->SetEuler({0, 0, degrees});
        ramp->Add<BoxCollider>()->SetBox({length / 2, -0.5f, 0}, {length, 1, 8});
        return ramp;
    }

    /// Replaces the boxes below `root` by one mesh of their faces.
    static void TurnIntoMesh(Ref<SceneObject> root)
    {
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> indices;
        for (const Ref<BoxCollider>& box : root->GetAllInChildren<BoxCollider>()) {
            box->Place().VisitTriangles(box->WorldBounds(), [&](const Triangle& triangle) {
                for (const Vec3& corner : triangle) {
                    indices.push_back(static_cast<std::uint32_t>(vertices.size()));
                    vertices.push_back(root->ToLocal(corner));
                }
            });
            box->SetEnabled(false);
        }
        root->Add<MeshCollider>()->SetMesh(std::make_shared<CollisionMesh>(vertices, indices));
    }
};
