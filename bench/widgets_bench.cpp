/*
 * Measures a screen of cards on which nothing changes: the time of one frame and the number of
 * batches it takes. Both benchmarks build the same screen before their loop, so building is not
 * timed, and then call the same frame method, which steps the world and gathers the batches
 * without drawing them.
 */
#include "platform/register.h"
#include "platform/render/camera.h"
#include "platform/render/flat.h"
#include "platform/scene/world.h"
#include "platform/widgets/root.h"

#include <benchmark/benchmark.h>

namespace {

/// A page with 60 cards of five widgets each, all in view.
constexpr std::string_view screen = R"(
<Use template="Skin/Root">
  <Use template="Skin/Page" titleText="Shop">
    <Use template="Skin/List" anchor="fill" cell="120 96" wrap="true">
      <Repeat count="60">
        <Use template="Skin/Card" size="116 92">
          <Use template="Skin/Icon" icon="crown" size="32" anchor="top 8 left 8"/>
          <Use template="Skin/Text" text="Item $i" size="66 32" anchor="top 8 right 6"/>
          <Use template="Skin/PriceButton" text="${i * 25}" size="100 44" anchor="bottom 8"/>
        </Use>
      </Repeat>
    </Use>
  </Use>
</Use>)";

/// Everything that a frame of the screen costs, up to handing its batches to the renderer.
class StillScreen {
public:
    StillScreen()
    {
        RegisterPlatformComponents();
        camera = BuildFromXml(screen)->Get<InterfaceRoot>()->GetCamera();
        // Thirty frames pass before the first measured one, so work done only while a new screen
        // settles does not count.
        for (int i = 0; i < 30; ++i)
            Frame();
    }

    /// The number of batches.
    std::size_t Frame()
    {
        world.Step(1 / 60.f);
        // Clearing keeps the vector's capacity, so a frame with no more batches than an earlier
        // one does not make it allocate again.
        batches.clear();
        for (FlatSource* source : FlatSource::All())
            source->CollectBatches(*camera, batches);
        return batches.size();
    }

private:
    // Declared first, so it exists before the constructor's body builds the screen, and is
    // destroyed after the camera reference.
    World world;
    Ref<Camera> camera;
    std::vector<FlatBatch> batches;
};

void StillFrame(benchmark::State& state)
{
    StillScreen still;
    for (auto _ : state)
        benchmark::DoNotOptimize(still.Frame());
}

void DrawCalls(benchmark::State& state)
{
    StillScreen still;
    for (auto _ : state)
        state.counters["calls"] = static_cast<double>(still.Frame());
}

BENCHMARK(StillFrame)->Name("widgets.still_frame_us")->Unit(benchmark::kMicrosecond);
// One iteration will do, since the counter is overwritten on each pass and not summed.
BENCHMARK(DrawCalls)->Name("widgets.draw_calls")->Iterations(1);

} // namespace
