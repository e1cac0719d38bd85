#pragma once

// The scene runtime's own machinery. Nothing outside this folder includes it.

#include "platform/scene/component.h"
#include "platform/scene/scenes.h"
#include "platform/scene/world.h"

#include <map>

void LogFault(const Tracked* subject, std::string_view what, std::exception_ptr fault);

/// Runs the components' hooks and destroys things.
class Lifecycle {
public:
    enum Hook { Physics, Update, LateUpdate, hookCount };

    /// Brings the tree's active state in line with its flags and its parent, and runs the hooks that follow.
    void Refresh(SceneObject& object);
    /// The same for trees that become active together.
    void Refresh(const std::vector<SceneObject*>& objects);
    void Settle(const std::vector<Component*>& components);

    void RunStarts();
    void RunHook(Hook hook);
    /// Calls `notify` for every live component, in tree order.
    static void Broadcast(std::string_view what, const std::function<void(Component&)>& notify);

    void DestroyLater(Tracked& target, float delay);
    void DestroyNow(SceneObject& object);
    /// Destroys every root, or those not kept across scenes.
    void DestroyRoots(SceneObject& holder, bool keepPersistent);
    /// Destroys what is due and frees the frame's dead.
    void EndFrame();

private:
    /// Entries are nulled rather than removed, because hooks change the list that is being walked.
    struct HookList {
        std::vector<Component*> components;
        bool hasGaps = false;
    };

    struct Doomed {
        AnyRef target;
        double due;
    };

    static void Propagate(SceneObject& object, std::vector<Component*>& affected);
    static void MarkDying(SceneObject& object, std::vector<Component*>& marked);
    static void RetireTree(SceneObject& object);
    void SyncLive(Component& component);
    void List(Component& component);
    void Unlist(Component& component);
    void CloseGaps(Hook hook);
    void Wind(const std::vector<Component*>& dying);
    void DestroyNow(Component& component);

    HookList lists[hookCount];
    std::vector<Ref<Component>> unstarted;
    std::vector<Doomed> doomed;
    std::vector<std::unique_ptr<Tracked>> dead;
};

class RoutineScheduler {
public:
    enum class Moment { Update, PhysicsStep, EndOfFrame };
    /// Delayed calls are routines that outlast a deactivation.
    enum class Sort { Routine, Call };

    RoutineHandle Start(Component& host, Routine routine, std::string_view name, Sort sort);
    void Resume(Moment moment);

    /// With no name, all of that sort.
    static void Stop(Component& host, Sort sort, std::optional<std::string_view> name = {});
    static void Stop(RunningRoutine& routine);

private:
    static void Continue(RunningRoutine& routine);
    static bool IsDue(RunningRoutine& routine, Moment moment);

    std::vector<std::shared_ptr<RunningRoutine>> routines;
};

struct WorldState {
    WorldState();

    /// Carries out the scene loads that are ready.
    void AdvanceLoads();
    void RunPhase(Phase phase);

    /// The holders of the scene's roots and of the templates. Only the first is active.
    std::unique_ptr<SceneObject> scene, templateHolder;
    std::map<std::string, Ref<SceneObject>, std::less<>> templates;
    Lifecycle lifecycle;
    RoutineScheduler routines;
    std::vector<std::unique_ptr<System>> systems;

    std::vector<std::shared_ptr<SceneLoad>> loads;
    std::string activeScene;
    bool paused = false, focused = true, quitRequested = false, quitAnnounced = false;
};

inline WorldState& TheWorld() { return World::Current().State(); }
