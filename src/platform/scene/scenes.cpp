/*
 * Queues scene loads and carries them out from `WorldState::AdvanceLoads`, never inside the call
 * that asked. Both `Load` and `LoadAsync` put an entry in the world's list and differ in the
 * progress it starts with. Once an entry is ready and allowed to activate, it leaves the list, its
 * scene is built and put in place, and components and listeners are told.
 */
#include "platform/scene/scenes.h"

#include "platform/base/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/world_state.h"

#include <algorithm>
#include <climits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr std::string_view kind = "scenes";
/// The progress at which a load is ready to take effect.
constexpr float ready = 0.9f;
constexpr float progressPerFrame = 0.31f;

std::vector<std::string> NamesByIndex()
{
    std::vector<std::string> names = Resources::Names(kind);
    // Scenes without an index come last, and equal ones keep their order. `Load(int)` takes the
    // place in this list: with indices 0, 5 and 10, `Load(1)` picks the one with 5.
    std::ranges::stable_sort(
        names, {}, [](const std::string& name) { return Resources::Get(kind, name).Get("index", INT_MAX); });
    return names;
}

std::shared_ptr<SceneLoad> Queue(std::string_view name, Scenes::Mode mode, float progress)
{
    Resources::Get(kind, name);
    const std::shared_ptr<SceneLoad> load = TheWorld().loads.emplace_back(
        new SceneLoad{.name = std::string(name), .additive = mode == Scenes::Mode::Additive, .progress = progress});
    // Listeners run before `LoadAsync` returns, with the entry already in the list.
    Scenes::OnQueued().Raise(load);
    return load;
}

/// The new scene is built first, so that a mistake in it leaves the old one standing.
void CarryOut(WorldState& world, const SceneLoad& load)
{
    SceneObject& built = TemplateBuilder().BuildScene(Resources::Get(kind, load.name));
    if (!load.additive) {
        world.lifecycle.DestroyRoots(*world.scene, true);
        world.lifecycle.EndFrame();
        // Set before `Refresh`, so the new scene's hooks read the new name. An additive load
        // leaves it, and `Reload` keeps to the scene below.
        world.activeScene = load.name;
    }
    world.lifecycle.Refresh(TemplateBuilder::Unpack(built, *world.scene, world.scene->ChildCount()));
    Lifecycle::Broadcast("OnSceneLoaded", [&](Component& component) { component.OnSceneLoaded(load.name); });
    Scenes::OnLoaded().Raise(load.name);
}

/// A replaced scene leaves much of the heap free. The system gets those pages back, or the game would keep the high
/// mark of every scene it has been through.
void ReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

void WorldState::AdvanceLoads()
{
    // Walks a copy, since entries are erased on the way and hooks may queue more loads, which wait
    // for the next call.
    for (const std::shared_ptr<SceneLoad>& load : std::vector(loads)) {
        if (load->progress < ready || !load->allowActivation) {
            // From 0 the steps are 0.31, 0.62 and 0.9, and the fourth call carries the load out.
            // Without permission it stays at 0.9.
            load->progress = std::min(load->progress + progressPerFrame, ready);
            continue;
        }
        // Removed first, so a load that fails is not tried again. Its progress still becomes 1.
        std::erase(loads, load);
        RunGuarded(nullptr, "loading " + load->name, [&] { CarryOut(*this, *load); });
        load->progress = 1;
        if (!load->additive)
            ReturnFreedMemory();
    }
}

namespace Scenes {

void Load(std::string_view name, Mode mode) { Queue(name, mode, ready); }
void Reload() { Load(ActiveName()); }
std::shared_ptr<SceneLoad> LoadAsync(std::string_view name, Mode mode) { return Queue(name, mode, 0); }
bool Exists(std::string_view name) { return Resources::Find(kind, name); }
bool IsLoading() { return !TheWorld().loads.empty(); }
const std::string& ActiveName() { return TheWorld().activeScene; }

void Load(int index)
{
    const std::vector<std::string> names = NamesByIndex();
    if (index < 0 || index >= std::ssize(names))
        throw std::invalid_argument(fmt::format("there is no scene {}", index));
    Load(names[index]);
}

Event<const std::string&>& OnLoaded()
{
    // Created on first use, so it can be subscribed to during static initialization.
    static Event<const std::string&> event;
    return event;
}

Event<const std::shared_ptr<SceneLoad>&>& OnQueued()
{
    static Event<const std::shared_ptr<SceneLoad>&> event;
    return event;
}

void Survey(std::string_view name, const SurveyVisit& visit) { SurveyScene(Resources::Get(kind, name), visit); }

} // namespace Scenes
