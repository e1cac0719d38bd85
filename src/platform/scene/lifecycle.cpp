/*
 * Takes scene components through their hooks, from creation to destruction. Refresh sets the
 * active flags of a whole tree before Settle runs the hooks, and SyncLive derives from the flags
 * whether a component is live and so belongs in the lists that RunHook walks. Destruction marks a
 * tree as dying, runs its last hooks, makes references to it absent and parks the memory in `dead`
 * until EndFrame frees it. Hooks may call back into this code, so a flag changes before the hook
 * that goes with it runs.
 */
#include "platform/scene/world_state.h"

#include <algorithm>

namespace {

using Sort = RoutineScheduler::Sort;

// A fault in a hook is logged and ends here, so the components after it still get their turn.
void Call(Component& component, void (Component::*hook)(), std::string_view name)
{
    try {
        (component.*hook)();
    } catch (...) {
        LogFault(&component, name, std::current_exception());
    }
}

} // namespace

void Lifecycle::Refresh(SceneObject& object)
{
    std::vector<Component*> affected;
    Propagate(object, affected);
    Settle(affected);
}

void Lifecycle::Refresh(const std::vector<SceneObject*>& objects)
{
    std::vector<Component*> affected;
    for (SceneObject* object : objects)
        Propagate(*object, affected);
    Settle(affected);
}

void Lifecycle::Propagate(SceneObject& object, std::vector<Component*>& affected)
{
    const bool active = object.activeSelf && object.parent && object.parent->active;
    // Below this object, only its `active` flag could have changed anything, so an unchanged one
    // ends the walk.
    if (active == object.active)
        return;
    object.active = active;
    for (const auto& component : object.components)
        affected.push_back(component.get());
    for (const auto& child : object.children)
        Propagate(*child, affected);
}

/// Any hook may switch or destroy the components that follow it, so each step looks at the state of that moment.
void Lifecycle::Settle(const std::vector<Component*>& components)
{
    for (Component* component : components)
        if (!component->object->active)
            RoutineScheduler::Stop(*component, Sort::Routine);
    // A pass of its own, so that the batch gets its OnCreate calls before SyncLive brings the
    // first OnEnable. `enabled` is not asked: a disabled component is created too.
    for (Component* component : components) {
        if (component->object->active && !component->created && !component->dying) {
            component->created = true;
            Call(*component, &Component::OnCreate, "OnCreate");
        }
    }
    for (Component* component : components)
        SyncLive(*component);
}

void Lifecycle::SyncLive(Component& component)
{
    const bool live = component.enabled && component.created && !component.dying && component.object->active;
    if (live == component.live)
        return;
    // Set before the hook, so that a hook which leads back here finds nothing changed and isn't
    // called again.
    component.live = live;
    if (!live) {
        Unlist(component);
        return Call(component, &Component::OnDisable, "OnDisable");
    }

    // A component switched off and on again before its start is queued twice; RunStarts skips the
    // second entry because of `started`.
    if (component.started)
        List(component);
    else
        unstarted.emplace_back(&component);
    Call(component, &Component::OnEnable, "OnEnable");
}

void Lifecycle::List(Component& component)
{
    const bool wanted[hookCount] = {component.type->stepsPhysics, component.type->updates, component.type->updatesLate};
    for (int hook = 0; hook < hookCount; ++hook) {
        if (wanted[hook]) {
            component.listPositions[hook] = static_cast<int>(lists[hook].components.size());
            lists[hook].components.push_back(&component);
        }
    }
}

// Leaves a null instead of erasing, as RunHook may be walking the same list by index.
void Lifecycle::Unlist(Component& component)
{
    for (int hook = 0; hook < hookCount; ++hook) {
        if (const int position = std::exchange(component.listPositions[hook], -1); position >= 0) {
            lists[hook].components[position] = nullptr;
            lists[hook].hasGaps = true;
        }
    }
}

void Lifecycle::CloseGaps(Hook hook)
{
    HookList& list = lists[hook];
    if (!std::exchange(list.hasGaps, false))
        return;
    // [A, null, C] becomes [A, C], and C's stored position goes from 2 to 1, where Unlist will
    // look for it.
    std::erase(list.components, nullptr);
    for (int position = 0; Component * component : list.components)
        component->listPositions[hook] = position++;
}

void Lifecycle::RunStarts()
{
    // By index, because OnStart may enable further components, which are appended here and start
    // in the same pass.
    for (std::size_t i = 0; i < unstarted.size(); ++i) {
        Component* component = unstarted[i].Pointer();
        if (component && component->live && !component->started) {
            component->started = true;
            // Listed before OnStart, so that disabling the component within OnStart takes the
            // entry out again.
            List(*component);
            Call(*component, &Component::OnStart, "OnStart");
        }
    }
    unstarted.clear();
}

void Lifecycle::RunHook(Hook hook)
{
    constexpr void (Component::* methods[])() = {
        &Component::OnPhysicsStep, &Component::OnUpdate, &Component::OnLateUpdate};
    constexpr std::string_view names[] = {"OnPhysicsStep", "OnUpdate", "OnLateUpdate"};

    RunStarts();
    CloseGaps(hook);
    const std::vector<Component*>& components = lists[hook].components;
    // The count is fixed, so a component listed during the pass waits for the next one. An entry
    // that a hook has emptied meanwhile is skipped.
    for (std::size_t i = 0, count = components.size(); i < count; ++i)
        if (Component* component = components[i])
            Call(*component, methods[hook], names[hook]);
}

void Lifecycle::Broadcast(std::string_view what, const std::function<void(Component&)>& notify)
{
    for (const Ref<Component>& component : SceneObject::FindComponents<Component>())
        if (component && component->live)
            RunGuarded(component.Pointer(), what, [&] { notify(*component); });
}

void Lifecycle::DestroyLater(Tracked& target, float delay) { doomed.push_back({&target, Time::Now() + delay}); }

void Lifecycle::MarkDying(SceneObject& object, std::vector<Component*>& marked)
{
    object.dying = true;
    // Only newly marked components are handed on, so walking the tree again doesn't repeat their
    // last hooks.
    for (const auto& component : object.components)
        if (!std::exchange(component->dying, true))
            marked.push_back(component.get());
    for (const auto& child : object.children)
        MarkDying(*child, marked);
}

// A dying component can't be live, so SyncLive unlists it and calls OnDisable. OnDestroy follows
// in a second pass, and only for those that had their OnCreate.
void Lifecycle::Wind(const std::vector<Component*>& dying)
{
    for (Component* component : dying) {
        RoutineScheduler::Stop(*component, Sort::Routine);
        RoutineScheduler::Stop(*component, Sort::Call);
        SyncLive(*component);
    }
    for (Component* component : dying)
        if (component->created)
            Call(*component, &Component::OnDestroy, "OnDestroy");
}

void Lifecycle::RetireTree(SceneObject& object)
{
    object.active = false;
    object.Retire();
    for (const auto& component : object.components)
        component->Retire();
    for (const auto& child : object.children)
        RetireTree(*child);
}

void Lifecycle::DestroyNow(SceneObject& object)
{
    if (object.dying)
        return;
    // A last hook may hang something new into the tree.
    std::vector<Component*> marked;
    do {
        marked.clear();
        MarkDying(object, marked);
        Wind(marked);
    } while (!marked.empty());
    // References turn absent only now, so the last hooks could still use them.
    RetireTree(object);
    dead.push_back(object.Detach());
}

void Lifecycle::DestroyNow(Component& component)
{
    if (std::exchange(component.dying, true))
        return;
    Wind({&component});
    component.Retire();
    auto& siblings = component.object->components;
    // Looked up after the hooks, which may have changed the siblings.
    const auto owner = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    dead.push_back(std::move(*owner));
    siblings.erase(owner);
}

/// All roots go together, so that their last hooks still find each other.
void Lifecycle::DestroyRoots(SceneObject& holder, bool keepPersistent)
{
    for (;;) {
        std::vector<SceneObject*> roots;
        std::vector<Component*> marked;
        for (const auto& root : holder.children) {
            if (!keepPersistent || !root->persistent) {
                roots.push_back(root.get());
                MarkDying(*root, marked);
            }
        }
        Wind(marked);
        // Once a pass marks nothing, no last hook has run since `roots` was filled, so its
        // pointers still hold.
        if (!marked.empty())
            continue;

        // From the back, where detaching is cheap.
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
            RetireTree(**root);
            dead.push_back((*root)->Detach());
        }
        return;
    }
}

void Lifecycle::EndFrame()
{
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        // A target that went earlier reads as null, and its entry is dropped below. Entries that
        // hooks add during the loop are reached too.
        Tracked* target = doomed[i].due <= Time::Now() ? doomed[i].target.Target() : nullptr;
        // Whatever is not an object is taken for a component, so DestroyLater must be given one or
        // the other.
        if (auto* object = dynamic_cast<SceneObject*>(target))
            DestroyNow(*object);
        else if (target)
            DestroyNow(*static_cast<Component*>(target));
    }
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.target; });

    // A destructor may destroy more.
    while (!dead.empty())
        std::exchange(dead, {});
}
