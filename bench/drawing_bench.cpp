/*
 * Times whole frames of one fixed battle scene, each a world step, a draw and a present to an
 * offscreen window. The scene is built once from XML, and the loop itself moves only the camera.
 * The three registrations share that loop: one draws the scene plain, two add shadows, bloom and
 * depth of field, and the last of these reports draw calls instead of frames per second.
 */
#include "platform/host/window.h"
#include "platform/register.h"
#include "platform/render/drawing.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

#include <benchmark/benchmark.h>

namespace {

/// A battle map and ten characters, seen by a camera that walks and turns.
void DrawBattle(benchmark::State& state, bool everything, bool countCalls)
{
    RegisterPlatformComponents();
    Window window({.offscreen = true});
    World world;
    // fmt turns each doubled brace into a single one, so the position expressions reach the XML
    // builder, while the empty braces take the arguments in order.
    const Ref<SceneObject> scene = BuildFromXml(fmt::format(R"(<Object><BlockMap name="Fort"/>
        <Object rotation="50 -35 0"><Light {}/></Object>
        <Object name="Eye" position="5 2.4 -35"><Camera fieldOfView="85"/><PostEffects bloom="{}" depthOfField="{}"/></Object>
        <Repeat count="10"><Object position="${{i * 1.2 - 3}} 0 ${{i * 0.3 - 30}}"><Model name="character"/></Object></Repeat>
        </Object>)",
        everything ? R"(shadows="VeryHigh")" : "", everything, everything));
    const Ref<SceneObject> eye = scene->FindChild("Eye");

    int mostCalls = 0;
    for (auto _ : state) {
        const auto phase = static_cast<float>(Time::Now());
        eye->SetPosition({5 * std::cos(phase), 2.4f, -35});
        eye->SetEuler({0, 40 * std::sin(phase), 0});
        world.Step(1 / 60.f);
        Drawing::DrawFrame();
        window.Present();
        // The view turns, so the count can differ between frames; the peak is kept.
        mostCalls = std::max(mostCalls, Drawing::LastFrame().drawCalls);
    }
    if (countCalls)
        state.counters["calls"] = mostCalls;
    else
        state.counters["fps"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
}

BENCHMARK_CAPTURE(DrawBattle, plain, false, false)->Name("drawing.fps_plain")->Iterations(300)->UseRealTime();
BENCHMARK_CAPTURE(DrawBattle, all, true, false)->Name("drawing.fps_everything")->Iterations(300)->UseRealTime();
BENCHMARK_CAPTURE(DrawBattle, calls, true, true)->Name("drawing.draw_calls")->Iterations(100);

} // namespace
