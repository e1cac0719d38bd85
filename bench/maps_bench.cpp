/*
 * Times two stages of getting a block map ready: meshing its block grid alone, and building the
 * whole map object with a walker that must stand on its navigation mesh.
 */
#include "platform/navigation/navigation_agent.h"
#include "platform/register.h"
#include "platform/render/content/map_builder.h"
#include "platform/render/content/map_mesher.h"
#include "platform/scene/world.h"

#include <benchmark/benchmark.h>

namespace {

void MeshBattleMap(benchmark::State& state)
{
    // Called before the loop, so that whatever the first call costs stays out of the timing.
    BlockCatalog::Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(MeshBlockGrid(BuildBlockGrid(mapRecipes.Get("Fort"))));
}

/// Blocks, mesh, collider and navigation mesh. The maps take turns, because the last one built is kept.
void LoadAndBakeBattleMap(benchmark::State& state)
{
    // Six iterations go through the list twice, with indices 0, 1, 2, 0, 1, 2, so no map follows
    // itself.
    constexpr const char* maps[] = {"Fort", "DerarEvezo", "Laboratory"};
    RegisterPlatformComponents();
    BlockCatalog::Get();
    int turn = 0;
    for (auto _ : state) {
        World world;
        BuildFromXml(fmt::format(R"(<Object><BlockMap name="{}"/></Object>)", maps[turn++ % 3]));
        // This one point has to be walkable on all three maps, or the run is reported as an error.
        const Ref<SceneObject> walker = BuildFromXml(R"(<Object position="0 0 39"><NavigationAgent/></Object>)");
        if (!walker->Get<NavigationAgent>()->IsOnMesh())
            state.SkipWithError("the walker stands off the navigation mesh");
    }
}

BENCHMARK(LoadAndBakeBattleMap)
    ->Name("maps.load_and_bake_ms")
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(MeshBattleMap)->Name("maps.mesh_ms")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
