#pragma once

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace DesignPatterns {

/// Names the template from which a missing scene singleton is made:
/// `static constexpr PrefabAttribute prefab{"UI/Overlay"};`
struct PrefabAttribute {
    std::string_view Name;
};

/// What a world knows about the singleton of one type.
struct SingletonSlot : System {
    /// Registers the first of `found` and destroys the rest.
    void KeepFirst(const std::vector<Ref<Component>>& found);
    /// The object that a missing singleton lives on. Throws when its template is missing.
    static Ref<SceneObject> MakeObject(const std::type_info& type, std::string_view templateName);
    void Register(Ref<Component> component);

    Ref<Component> instance;
    bool instantiated = false;
    bool destroyed = false;
};

/// The base of a component of which there is one. A subclass that overrides a hook calls the base's.
template <class T>
class SingletonMonoBehavior : public Component {
public:
    /// Found in the scene or made at the first call. Once that one is destroyed this stays absent, so nothing is
    /// made anew while the game shuts down.
    static Ref<T> Instance()
    {
        if (!Instantiated())
            CreateInstance();
        return static_cast<T*>(Slot().instance.Pointer());
    }

    static bool Instantiated() { return Slot().instantiated; }
    static bool Destroyed() { return Slot().destroyed; }

    static void CreateInstance()
    {
        if (Destroyed())
            return;
        const std::vector<Ref<T>> found = SceneObject::FindComponents<T>();
        if (!found.empty())
            return Slot().KeepFirst({found.begin(), found.end()});

        const Ref<SceneObject> object = SingletonSlot::MakeObject(typeid(T), T::prefab.Name);
        if (!Instantiated())
            Slot().Register(object->GetOrAdd<T>());
    }

    void Describe(Fields& fields) override { fields.Add("Persistent", Persistent); }

    void OnCreate() override
    {
        if (Persistent && !Instantiated())
            CreateInstance();
        if (IsDuplicate())
            Object().Destroy();
        else if (Persistent)
            Object().KeepAcrossScenes();
    }

    void OnDestroy() override
    {
        if (Slot().instance.Pointer() != this)
            return;
        Slot().destroyed = true;
        Slot().instantiated = false;
    }

    static constexpr PrefabAttribute prefab{};

protected:
    /// Another component is the instance, and this one is on its way out.
    bool IsDuplicate() const { return Instantiated() && Slot().instance.Pointer() != this; }

    bool Persistent = false; ///< Survives scene loads.

private:
    struct OwnSlot final : SingletonSlot {};
    static SingletonSlot& Slot() { return World::Use<OwnSlot>(); }
};

/// A scene singleton that lives for the process, also when it was made on demand.
template <class T>
class PersistentSingleton : public SingletonMonoBehavior<T> {
public:
    PersistentSingleton() { this->Persistent = true; }
};

} // namespace DesignPatterns
