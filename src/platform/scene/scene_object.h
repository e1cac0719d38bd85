#pragma once

#include "platform/base/math.h"
#include "platform/scene/ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Component;
struct ComponentType;

template <class T>
const ComponentType& ComponentTypeOf();

/// Whether a search also looks at inactive objects.
enum class Inactive { Skip, Include };
/// What stays the same when an object gets another parent.
enum class Keep { WorldPose, LocalPose };

/// A node of the scene: a name, a pose, ordered children and components. Main thread only.
class SceneObject final : public Tracked {
public:
    /// An empty, active object at its parent's origin and on its parent's layer.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});

    /// The first active object of that name, or at a path below one. "/Name" looks among the roots only.
    static Ref<SceneObject> Find(std::string_view path);
    /// Inactive ones too.
    static std::vector<Ref<SceneObject>> Roots();

    /// These walk the whole scene: not for every frame.
    template <class T>
    static Ref<T> FindComponent(Inactive inactive = Inactive::Skip)
    {
        return SceneRoot().GetInChildren<T>(inactive);
    }

    template <class T>
    static std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip)
    {
        return SceneRoot().GetAllInChildren<T>(inactive);
    }

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// "/Root/Child/This".
    std::string Path() const;
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value);

    /// The object's own flag.
    bool IsActiveSelf() const { return activeSelf; }
    /// The object and all its ancestors are active. Never so for a template.
    bool IsActive() const { return active; }
    void SetActive(bool value);

    /// Destroys the object with its children at the end of the frame, or of the frame `delay` game seconds from now.
    void Destroy(float delay = 0);
    /// Runs the hooks and makes all references absent at once. The memory still lasts to the end of the frame.
    void DestroyNow();
    /// Makes the object's root survive scene loads.
    void KeepAcrossScenes();

    // Hierarchy.

    /// Absent for a root.
    Ref<SceneObject> Parent() const;
    Ref<SceneObject> Root();
    /// Becomes the last child, or with no parent a root. Throws std::invalid_argument for a cycle.
    void SetParent(Ref<SceneObject> newParent, Keep keep = Keep::WorldPose);
    /// Also true for the object itself.
    bool IsUnder(Ref<SceneObject> ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    int ChildCount() const { return static_cast<int>(children.size()); }
    /// Absent when out of range.
    Ref<SceneObject> Child(int index) const;
    /// A snapshot, safe to walk while the hierarchy changes.
    std::vector<Ref<SceneObject>> Children() const;
    /// By name or by a path such as "Body/Head" or "../Other", active or not.
    Ref<SceneObject> FindChild(std::string_view path) const;
    /// The least deep descendant of that name, active or not.
    Ref<SceneObject> FindDescendant(std::string_view wanted) const;

    // Pose. World scale is the product of the local scales, axis by axis: there is no shear.

    Vec3 LocalPosition() const { return local.position; }
    Quat LocalRotation() const { return local.rotation; }
    Vec3 LocalEuler() const { return local.rotation.ToEuler(); }
    Vec3 LocalScale() const { return local.scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return WorldPose().position; }
    Quat Rotation() const { return WorldPose().rotation; }
    Vec3 Euler() const { return Rotation().ToEuler(); }
    Vec3 Scale() const { return WorldPose().scale; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

    Vec3 Right() const { return Rotation() * Axis::right; }
    Vec3 Up() const { return Rotation() * Axis::up; }
    Vec3 Forward() const { return Rotation() * Axis::forward; }
    /// Moves along the object's own axes.
    void Translate(Vec3 offset) { SetPosition(Position() + Rotation() * offset); }
    /// Turns about the object's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(local.rotation * Quat::Euler(degrees)); }
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 point, Vec3 up = Axis::up);

    Vec3 ToWorld(Vec3 localPoint) const;
    Vec3 ToLocal(Vec3 worldPoint) const;

    // Components. `T` may be a base class. Searches go in tree order and include the object itself.

    /// On an active object the component's `OnCreate` and `OnEnable` run before this returns.
    template <class T>
    Ref<T> Add()
    {
        return static_cast<T*>(Add(ComponentTypeOf<T>()));
    }

    template <class T>
    Ref<T> GetOrAdd()
    {
        const Ref<T> found = Get<T>();
        return found ? found : Add<T>();
    }

    template <class T>
    Ref<T> Get() const
    {
        return static_cast<T*>(First(Reach::Self, Inactive::Include, Is<T>));
    }

    template <class T>
    Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const
    {
        return static_cast<T*>(First(Reach::Down, inactive, Is<T>));
    }

    template <class T>
    Ref<T> GetInParents() const
    {
        return static_cast<T*>(First(Reach::Up, Inactive::Include, Is<T>));
    }

    template <class T>
    std::vector<Ref<T>> GetAll() const
    {
        return Typed<T>(All(Reach::Self, Inactive::Include, Is<T>));
    }

    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const
    {
        return Typed<T>(All(Reach::Down, inactive, Is<T>));
    }

    /// Calls `notify(listener)` for each component of an active object that inherits the interface, disabled ones too.
    /// A fault in one is logged, and the rest are still called.
    template <class Listener, class Function>
    void Notify(Function notify) const
    {
        NotifyEach(Is<Listener>, [&](Component* component) { notify(*dynamic_cast<Listener*>(component)); });
    }

    /// Calls the action of that name on every component that has one, if the object is active. True if any had.
    bool Send(std::string_view action, std::string_view argument = {});
    /// The same for the object and each of its ancestors.
    bool SendUpwards(std::string_view action, std::string_view argument = {});

private:
    friend class Lifecycle;
    friend class TemplateBuilder;
    friend class TreeCopier;
    friend struct WorldState;

    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1.f};
    };

    enum class Reach { Self, Down, Up };
    using Filter = bool (*)(Component*);

    template <class T>
    static bool Is(Component* component)
    {
        return dynamic_cast<T*>(component);
    }

    template <class T>
    static std::vector<Ref<T>> Typed(const std::vector<Component*>& found)
    {
        std::vector<Ref<T>> typed(found.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            typed[i] = static_cast<T*>(found[i]);
        return typed;
    }

    explicit SceneObject(std::string name) : name(std::move(name)) {}
    static SceneObject& SceneRoot();

    Component* Add(const ComponentType& type);
    Component& Attach(const ComponentType& type);
    Component* First(Reach reach, Inactive inactive, Filter filter) const;
    std::vector<Component*> All(Reach reach, Inactive inactive, Filter filter) const;
    void Collect(Reach reach, Inactive inactive, Filter filter, std::vector<Component*>& found) const;
    void NotifyEach(Filter filter, const std::function<void(Component*)>& notify) const;

    SceneObject& Adopt(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> Detach();
    void HierarchyChanged();
    void Moved();
    void RefreshWorldPose() const;

    const Pose& WorldPose() const
    {
        if (worldIsStale)
            RefreshWorldPose();
        return world;
    }

    std::string name, tag;
    SceneObject* parent = nullptr; ///< Roots hang under a hidden holder, which has no parent.
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Pose local;
    mutable Pose world;
    mutable bool worldIsStale = true; ///< When set, it is set for all descendants too.
    int layer = 0;
    bool activeSelf = true, active = false, persistent = false, dying = false;
};

/// Copies a template or an object with its children, and names it with "(Clone)" appended. References inside the copy
/// point into the copy. It keeps the original's local pose, and its hooks run before this returns if it is active.
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent = {});
/// The same at a pose in the world.
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vec3 position, Quat rotation, Ref<SceneObject> parent = {});
/// The same, but `prepare` sees the copy, in its place, before any of its hooks has run.
Ref<SceneObject> Instantiate(
    Ref<SceneObject> original, Ref<SceneObject> parent, const std::function<void(SceneObject&)>& prepare);

/// A template of content/templates: a tree outside the scene, whose hooks never run, to be read and instantiated.
/// Absent when there is none of that name. Throws ContentError for a mistake in it.
Ref<SceneObject> LoadTemplate(std::string_view name);
/// Builds a tree from template XML given as text, under `parent` or as a root. For tests and tools.
Ref<SceneObject> BuildFromXml(std::string_view document, Ref<SceneObject> parent = {});
