/*
 * Drives the single world frame by frame and keeps its clocks. World::Step advances the file-wide
 * clock, then runs component hooks, system phases and routines in a fixed order, with as many
 * fixed physics steps as the game time demands. The Time functions read the same clock, which a
 * new World resets. Faults in systems and guarded code are logged with the name of their subject,
 * so the frame goes on.
 */
#include "platform/scene/world.h"

#include "platform/scene/world_state.h"

#include <algorithm>

namespace {

struct Clock {
    double now = 0, real = 0;
    double unstepped = 0; ///< Game time that no physics step has covered yet.
    float delta = 0, realDelta = 0, scale = 1;
    std::int64_t frame = 0;
    int frameRateCap = 0;
    bool inPhysicsStep = false;

    void Advance(float realSeconds)
    {
        ++frame;
        realDelta = realSeconds;
        // The cap comes before the scale: a frame of 1 s at scale 2 moves game time by 0.5 s,
        // while real time gets the full second.
        delta = std::min(realSeconds, Time::maxDelta) * scale;
        real += realDelta;
        now += delta;
        unstepped += delta;
    }
};

Clock worldClock;
World* current = nullptr;

using Moment = RoutineScheduler::Moment;

void RunPhysicsSteps(WorldState& world)
{
    worldClock.inPhysicsStep = true;
    // What is left over waits for the next frame: 0.05 s gives two steps and keeps about 0.01 s.
    // While the flag is set, Time::Delta answers the step's length.
    for (; worldClock.unstepped >= Time::physicsStep; worldClock.unstepped -= Time::physicsStep) {
        world.lifecycle.RunHook(Lifecycle::Physics);
        world.RunPhase(Phase::Physics);
        world.routines.Resume(Moment::PhysicsStep);
    }
    worldClock.inPhysicsStep = false;
}

std::string NameOf(const Tracked* subject)
{
    // A cast of null gives null, so a missing subject falls through to the last line and yields an
    // empty text.
    if (const auto* component = dynamic_cast<const Component*>(subject))
        return fmt::format(" of {} on {}", component->TypeName(), component->Object().Path());
    if (const auto* object = dynamic_cast<const SceneObject*>(subject))
        return " of " + object->Path();
    return subject ? " of " + ComponentType::NameOf(typeid(*subject)) : "";
}

} // namespace

float Time::Delta() { return worldClock.inPhysicsStep ? physicsStep : worldClock.delta; }
float Time::RealDelta() { return worldClock.realDelta; }
double Time::Now() { return worldClock.now; }
double Time::Real() { return worldClock.real; }
std::int64_t Time::Frame() { return worldClock.frame; }
float Time::Scale() { return worldClock.scale; }
// The new scale counts from the next Advance; the current frame's delta is already computed.
void Time::SetScale(float scale) { worldClock.scale = std::max(scale, 0.f); }
int Time::FrameRateCap() { return worldClock.frameRateCap; }
void Time::SetFrameRateCap(int framesPerSecond) { worldClock.frameRateCap = std::max(framesPerSecond, 0); }

void LogFault(const Tracked* subject, std::string_view what, std::exception_ptr fault)
{
    try {
        // Rethrowing is how the stored exception gets sorted by type; it must not be null.
        std::rethrow_exception(fault);
    } catch (const std::exception& known) {
        Log::Error("{}{} failed: {}", what, NameOf(subject), known.what());
    } catch (...) {
        Log::Error("{}{} failed", what, NameOf(subject));
    }
}

void RunGuarded(const Tracked* subject, std::string_view what, const std::function<void()>& code)
{
    // A plain owner, unlike a component, may be freed by the code that fails.
    const AnyRef alive(subject);
    try {
        code();
    } catch (...) {
        // The subject is asked for only after the code has run, since that code may have destroyed
        // it.
        LogFault(alive.Target(), what, std::current_exception());
    }
}

// Only the scene's root is made active here; templates under the other holder are meant to stay
// inactive.
WorldState::WorldState() : scene(new SceneObject("")), templateHolder(new SceneObject("")) { scene->active = true; }

void WorldState::RunPhase(Phase phase)
{
    // Counting by index stays valid if a system adopts another during the phase; the newcomer then
    // still takes part in it. A system that throws does not keep the rest from running.
    for (std::size_t i = 0; i < systems.size(); ++i) {
        try {
            systems[i]->OnPhase(phase);
        } catch (...) {
            LogFault(systems[i].get(), "a frame", std::current_exception());
        }
    }
}

World::World() : state(std::make_unique<WorldState>())
{
    // Throwing here leaves the existing world current, because the destructor does not run for an
    // object whose constructor failed.
    if (current)
        throw std::logic_error("there is a world already");
    current = this;
    worldClock = {};
}

World::~World()
{
    // Objects go first, while the systems and the current world that their hooks may ask for still
    // exist.
    for (SceneObject* holder : {state->scene.get(), state->templateHolder.get()})
        state->lifecycle.DestroyRoots(*holder, false);
    state->lifecycle.EndFrame();
    while (!state->systems.empty()) {
        // Systems go in reverse order of adoption. Each leaves the list before it is destroyed at
        // the end of the round, so its destructor does not find itself there.
        const std::unique_ptr<System> last = std::move(state->systems.back());
        state->systems.pop_back();
    }
    current = nullptr;
}

World& World::Current()
{
    if (!current)
        throw std::logic_error("there is no world");
    return *current;
}

bool World::Exists() { return current; }

// The order of adoption is also the order within each phase.
System* World::Adopt(std::unique_ptr<System> system) { return state->systems.emplace_back(std::move(system)).get(); }

void World::Step(float realSeconds)
{
    WorldState& world = *state;
    // The clock moves before everything else, so the whole frame sees the same times. RunStarts
    // comes back after Update and after LateUpdate, so that components made there have started
    // before movement or layout deals with them. EndFrame follows the drawing and the last
    // routines.
    worldClock.Advance(realSeconds);
    world.AdvanceLoads();
    world.lifecycle.RunStarts();
    world.RunPhase(Phase::Input);
    world.RunPhase(Phase::Receive);
    RunPhysicsSteps(world);
    world.lifecycle.RunHook(Lifecycle::Update);
    world.routines.Resume(Moment::Update);
    world.lifecycle.RunStarts();
    world.RunPhase(Phase::Movement);
    world.RunPhase(Phase::Animation);
    world.lifecycle.RunHook(Lifecycle::LateUpdate);
    world.lifecycle.RunStarts();
    world.RunPhase(Phase::Layout);
    world.RunPhase(Phase::Sound);
    world.RunPhase(Phase::Draw);
    world.routines.Resume(Moment::EndOfFrame);
    world.lifecycle.EndFrame();
    world.RunPhase(Phase::Send);
}

Pace World::WantedPace() const
{
    Pace pace = Pace::Free;
    for (const auto& system : state->systems)
        pace = std::max(pace, system->WantedPace());
    return pace;
}

void World::SetPaused(bool paused)
{
    // The state changes before the broadcast, and setting the same value again tells no one.
    if (std::exchange(state->paused, paused) != paused)
        Lifecycle::Broadcast("OnPause", [paused](Component& component) { component.OnPause(paused); });
}

void World::SetFocused(bool focused)
{
    if (std::exchange(state->focused, focused) != focused)
        Lifecycle::Broadcast("OnFocus", [focused](Component& component) { component.OnFocus(focused); });
}

// Sets a flag that Step does not look at; frames go on until the caller of QuitRequested stops
// them.
void World::RequestQuit() { state->quitRequested = true; }
bool World::QuitRequested() const { return state->quitRequested; }

void World::AnnounceQuit()
{
    // Marked before the broadcast, so a call from within OnQuit does not announce it twice.
    if (!std::exchange(state->quitAnnounced, true))
        Lifecycle::Broadcast("OnQuit", &Component::OnQuit);
}
