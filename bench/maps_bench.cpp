#include "platform/render/content/map_builder.h"
#include "platform/render/content/map_mesher.h"

#include <benchmark/benchmark.h>

namespace {

void MeshBattleMap(benchmark::State& state)
{
    BlockCatalog::Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(MeshBlockGrid(BuildBlockGrid(mapRecipes.Get("Fort"))));
}

BENCHMARK(MeshBattleMap)->Name("maps.mesh_ms")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
