#include "measures.h"

#include "game/register.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "platform/host/window.h"
#include "platform/render/content/block_map.h"
#include "platform/render/content/picture.h"
#include "platform/render/drawing.h"
#include "platform/scene/world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

/// What the loot of a match puts on a place: a container where resources lie, an item on a glowing pad elsewhere.
std::string LootFor(const SceneObject& place)
{
    const Vec3 at = place.Position();
    const std::string position = fmt::format(R"(position="{} {} {}")", at.x, at.y, at.z);
    if (place.Name() == "Resource")
        return fmt::format(R"(<Use template="BattleRoyalRes/Objects/WoodBox_R" {}/>)", position);
    return fmt::format(R"(<Object {}><Use template="BattleRoyale/LootMarker"/>
        <Object position="0 0.7 0"><Model name="{}"/></Object></Object>)",
        position, place.Name() == "equip" ? "props/rifle" : "items/ammo");
}

/// The island at medium quality, with loot on every place and a few players, seen by a player who walks the road from
/// the village toward the castle and looks about.
void WalkTheIsland(benchmark::State& state)
{
    RegisterGameComponents();
    Window window({.width = 1280, .height = 720, .offscreen = true});
    World world;
    QualityEffectsController::currentQualityLevel = QualityEffectsController::QualityLevel::Medium;
    const Ref<SceneObject> island =
        BuildFromXml(R"(<Object><Use template="BattleRoyale/Island" unpack="true"/></Object>)");
    std::string loot = "<Object>";
    for (const Ref<SceneObject>& place : island->FindDescendant("ShowBox")->Children())
        loot += LootFor(*place);
    BuildFromXml(loot + "</Object>");
    const Ref<BlockMap> ground = island->FindDescendant("Map")->Get<BlockMap>();
    const auto onGround = [&](float x, float z) { return Vec3(x, ground->GroundHeight(x, z), z); };
    for (int i = 0; i < 6; ++i)
        BuildFromXml(R"(<Object><Model name="character"/></Object>)")
            ->SetPosition(onGround(-118 + i * 5.f, 28 - i * 3.f));
    const Ref<SceneObject> eye = BuildFromXml(R"(<Object><Camera fieldOfView="85" nearClip="0.08" farClip="650"
        layers="all -UI"/><PostEffects/></Object>)");
    world.Step(1 / 60.f);
    FinishPictures();

    const auto walk = [&] {
        const auto phase = static_cast<float>(Time::Now()) * 0.3f;
        const Vec3 foot = onGround(-125 + 30 * std::sin(phase), 30 - 12 * std::sin(phase));
        eye->SetPosition(foot + Vec3(0, 1.58f, 0));
        eye->SetEuler({4, 100 + 35 * std::sin(phase * 2.3f), 0});
        world.Step(1 / 60.f);
        Drawing::DrawFrame();
        window.Present();
    };
    // The first frame sends every mesh and picture to the rasteriser and prepares its shaders: that belongs to the
    // match's start, not to the walk.
    walk();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto begun = std::chrono::steady_clock::now();
        walk();
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
    }
    state.counters["fps"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
    // As the battle's: the 99.9th-percentile frame over the median frame.
    state.counters["royale.worst_frame_ratio"] = Percentile(frames, 0.999) / Percentile(frames, 0.5);
}

BENCHMARK(WalkTheIsland)->Name("royale.fps_medium")->Iterations(200)->UseRealTime();

} // namespace
