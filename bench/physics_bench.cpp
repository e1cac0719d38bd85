/*
 * Times physics steps, ray casts, collision mesh building and navigation baking on generated
 * ground. Terraces makes the triangles, MeshOf turns them into a collision mesh and AddMap puts
 * that into the scene, after the benchmark has made its World. Inputs are prepared before each
 * timed loop, so that only the work under test counts.
 */
#include "platform/navigation/navigation_mesh.h"
#include "platform/physics/body.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collision_mesh.h"
#include "platform/physics/physics.h"
#include "platform/physics/solid.h"
#include "platform/scene/world.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

/// Terraces of half-block steps with a pillar here and there, in columns two blocks wide.
std::vector<Vec3> Terraces(int blocksAcross)
{
    std::vector<Vec3> corners;
    // 100 across gives 50 x 50 columns of 12 triangles, 30,000 in all; 300 gives the 270,000 in
    // the mesh benchmark's name.
    for (int x = 0; x < blocksAcross; x += 2) {
        for (int z = 0; z < blocksAcross; z += 2) {
            const float pillar = (x * 7 + z * 13) % 29 == 0 ? 4 : 0;
            // The floor of a sum between -4 and 4, halved, moves in half-block steps from -2 to 2,
            // so tops lie from 1 to 5, or from 5 to 9 with a pillar. At x = z = 0 the top is 3 + 1
            // + 4 = 8.
            const float top = 3 + std::floor(std::sin(x * 0.13f) * 2 + std::cos(z * 0.11f) * 2) / 2 + pillar;
            Solid::Box({x + 1.f, top / 2, z + 1.f}, {1, top / 2, 1}).VisitTriangles({}, [&](const Triangle& triangle) {
                corners.insert(corners.end(), triangle.begin(), triangle.end());
            });
        }
    }
    return corners;
}

std::shared_ptr<const CollisionMesh> MeshOf(const std::vector<Vec3>& corners)
{
    // Triangles share no corners, so the indices just count up, three to a triangle.
    std::vector<std::uint32_t> indices(corners.size());
    std::iota(indices.begin(), indices.end(), 0u);
    return std::make_shared<CollisionMesh>(corners, std::move(indices));
}

void AddMap() { SceneObject::Create("Map")->Add<MeshCollider>()->SetMesh(MeshOf(Terraces(100))); }

void TwentyCharacters(benchmark::State& state)
{
    World world;
    AddMap();
    std::vector<Ref<CharacterMotor>> motors;
    for (int i = 0; i < 20; ++i) {
        const Ref<SceneObject> walker = SceneObject::Create("Walker");
        // Height 10 clears the tallest column, and x from 20 to 77 and z from 30 to 70 stay inside
        // the map.
        walker->SetPosition({20.f + i * 3, 10, 30.f + i % 5 * 10});
        walker->Add<CharacterController>();
        motors.push_back(walker->Add<CharacterMotor>());
    }
    for (auto _ : state) {
        for (const Ref<CharacterMotor>& motor : motors) {
            const Vec3 fromMiddle = Normalized(motor->Object().Position() - Vec3(50, 0, 50));
            // For fromMiddle (1, 0, 0) this gives (-0.02, 0, -1): a walk round the middle with a
            // slight pull inwards, which works against drifting off the map.
            motor->inputMoveDirection = Cross(Axis::up, fromMiddle) - fromMiddle * 0.02f;
        }
        world.Step(Time::physicsStep);
    }
}

void IdleColliders(benchmark::State& state)
{
    World world;
    for (int i = 0; i < 10000; ++i)
        SceneObject::Create("Block")->Add<BoxCollider>()->SetBox({i % 100, 0, i / 100}, Vec3(1));
    const Ref<SceneObject> ball = SceneObject::Create("Ball");
    ball->SetPosition({50, 5, 50});
    ball->Add<SphereCollider>();
    ball->Add<Body>()->bounce = 1;
    // One step goes untimed, so that the first-step cost of the new colliders does not count.
    world.Step(Time::physicsStep);
    for (auto _ : state)
        world.Step(Time::physicsStep);
}

void RayAcrossMap(benchmark::State& state)
{
    World world;
    AddMap();
    float yaw = 0;
    // 7 and 360 share no factor, so 360 directions in whole degrees pass before one repeats.
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::CastRay({{50, 7, 50}, Quat::Euler(4, yaw += 7, 0) * Axis::forward}, 300));
}

void BuildIsland(benchmark::State& state)
{
    const std::vector<Vec3> corners = Terraces(300);
    for (auto _ : state)
        benchmark::DoNotOptimize(MeshOf(corners));
}

void BakeBattleMap(benchmark::State& state)
{
    const std::vector<Vec3> corners = Terraces(100);
    for (auto _ : state)
        NavigationMesh mesh(corners);
}

BENCHMARK(TwentyCharacters)->Name("physics.20_characters_us")->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleColliders)->Name("physics.10000_idle_colliders_us")->Unit(benchmark::kMicrosecond);
BENCHMARK(RayAcrossMap)->Name("physics.ray_us")->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildIsland)->Name("physics.mesh_270k_triangles_ms")->Unit(benchmark::kMillisecond);
BENCHMARK(BakeBattleMap)->Name("navigation.bake_ms")->Unit(benchmark::kMillisecond);

} // namespace
