/*
 * Times one world step over ten thousand objects that carry the same component, once with a
 * per-frame update and once without, so the second figure shows what the objects cost by
 * themselves.
 */
#include "platform/scene/component.h"
#include "platform/scene/world.h"

#include <benchmark/benchmark.h>

namespace {

struct Ageing final : Component {
    void OnUpdate() override { age += Time::Delta(); }
    float age = 0;
};

struct Idle final : Component {};

template <class T>
void TenThousand(benchmark::State& state)
{
    World world;
    for (int i = 0; i < 10'000; ++i)
        SceneObject::Create("Thing")->Add<T>();
    // This step goes untimed, so work that only a first step does stays out of the figure.
    world.Step(1 / 60.f);
    for (auto _ : state)
        world.Step(1 / 60.f);
}

BENCHMARK(TenThousand<Ageing>)->Name("scene.update_us")->Unit(benchmark::kMicrosecond);
BENCHMARK(TenThousand<Idle>)->Name("scene.idle_us")->Unit(benchmark::kMicrosecond);

} // namespace
