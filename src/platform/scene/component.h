#pragma once

#include "platform/base/log.h"
#include "platform/scene/fields.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

#include <string>

/// A behaviour or a piece of data on a scene object. It is made by `SceneObject::Add` or by a template, with its
/// default constructor, which must not touch the scene.
///
/// An exception from a hook is logged with the object's path, and the frame goes on. A hook that is not overridden
/// costs nothing. Other components may call this one before its `OnCreate`, for instance while it is still inactive.
class Component : public Tracked {
public:
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual void Describe(Fields& fields) {}

    /// While a template loads, after this component's element was read: the place to build child objects that the rest
    /// of the template may refer to. References are not set yet. Runs again when `Use` or `Edit` amends the component,
    /// and never for a copy, which gets the children by copying.
    virtual void OnAuthored() {}

    /// Once, when the object is first active, even if this component is disabled. In a tree that becomes active
    /// together, every `OnCreate` runs before any `OnEnable`.
    virtual void OnCreate() {}
    /// Whenever this becomes live: enabled, on an active object.
    virtual void OnEnable() {}
    /// Once, while live, before the first of the three hooks below.
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    /// After all updates, routines and animation.
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Only after an `OnCreate`. References into the tree that is going still work here.
    virtual void OnDestroy() {}

    // These reach every live component.
    virtual void OnPause(bool paused) {}
    virtual void OnFocus(bool focused) {}
    virtual void OnQuit() {}
    virtual void OnSceneLoaded(const std::string& scene) {}

    // These two are for live components that mirror the object in another structure. They should only take note.
    /// The object's place in the world changed. Not repeated until somebody has read its world pose.
    virtual void OnMoved() {}
    /// The object's layer changed, or it or an ancestor got another parent or another place among its siblings.
    virtual void OnHierarchyChanged() {}

    SceneObject& Object() const { return *object; }
    const std::string& Name() const { return object->Name(); }
    /// The class name with its namespace.
    const std::string& TypeName() const;
    const ComponentType& Type() const { return *type; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an active object.
    bool IsLive() const { return live; }

    /// Removes this component from its object at the end of the frame, or of the frame `delay` game seconds from now.
    void DestroyComponent(float delay = 0);

    /// The first such component of the same object.
    template <class T>
    Ref<T> Get() const
    {
        return object->Get<T>();
    }

    /// Runs the routine up to its first wait, and on from there in later frames. It ends early when this component is
    /// destroyed or its object deactivated, but not when the component is disabled. On an inactive object it never
    /// runs.
    RoutineHandle Run(Routine routine, std::string_view name = {});
    void StopRoutines(std::string_view name);
    /// Leaves delayed calls alone.
    void StopAllRoutines();

    /// A delayed call, in game seconds. Unlike a routine it also runs while the object is inactive.
    RoutineHandle CallAfter(float delay, std::function<void()> function, std::string_view name = {});
    RoutineHandle CallEvery(float delay, float interval, std::function<void()> function, std::string_view name = {});
    void CancelCalls(std::string_view name);
    void CancelAllCalls();

    /// Calls an action of `Describe` by name; false when there is none.
    bool CallAction(std::string_view name, std::string_view argument = {});

private:
    friend class Lifecycle;
    friend class RoutineScheduler;
    friend class SceneObject;

    SceneObject* object = nullptr;
    const ComponentType* type = nullptr;
    std::vector<std::shared_ptr<RunningRoutine>> routines;
    int listPositions[3] = {-1, -1, -1}; ///< In the lists of the three per-frame hooks.
    bool enabled = true, created = false, live = false, started = false, dying = false;
};

/// What the runtime knows of a component class.
struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*make)();
    bool stepsPhysics, updates, updatesLate, watchesMoves;

    template <class T>
    static const ComponentType& Of()
    {
        using Inherited = void (Component::*)();
        static const ComponentType& type = Keep({NameOf(typeid(T)), [] {
            return std::unique_ptr<Component>(new T()); },
            !requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), Inherited>;
    }
    , !requires { requires std::is_same_v<decltype(&T::OnUpdate), Inherited>; }, !requires {
        requires std::is_same_v<decltype(&T::OnLateUpdate), Inherited>;
    }, !requires { requires std::is_same_v<decltype(&T::OnMoved), Inherited>; }});
return type;
}

static std::string NameOf(const std::type_info& type);
/// Whether XML that writes this name can mean this class.
bool IsNamed(std::string_view written) const;

private:
static const ComponentType& Keep(ComponentType type);
}
;

template <class T>
const ComponentType& ComponentTypeOf()
{
    return ComponentType::Of<T>();
}

/// The component classes that templates can name. In XML a class goes by its bare name, or with its namespace and dots
/// (`BattleRoyale.CraftPanel`) when two share one.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class... T>
    void Add()
    {
        (Add(ComponentType::Of<T>()), ...);
    }

    /// Throws std::invalid_argument for an unknown or ambiguous name.
    const ComponentType& Get(std::string_view name) const;

private:
    void Add(const ComponentType& type);

    std::vector<const ComponentType*> types;
};
