#pragma once

#include "platform/scene/fields.h"

#include <functional>
#include <string>

/// An event list that a template fills with bindings and code with functions: a button's `onClick`.
///
/// Bindings are separated by ";". "Path:Type.Action" calls a component of the object at that path; "Type.Action" the
/// nearest such component on the object or above it; either may end in "(argument)". "Path:Object.SetActive(false)"
/// switches an object.
class ActionList {
public:
    void Add(Owner owner, std::function<void()> function);
    /// Is removed when it first runs.
    void AddOnce(Owner owner, std::function<void()> function);
    /// Replaces the whole list, bindings included.
    void Set(Owner owner, std::function<void()> function);
    /// Removes the owner's functions and the bindings to it.
    void Remove(Owner owner);
    void Clear() { entries.clear(); }
    bool Empty() const;

    /// Runs the entries that it holds now; they may change or destroy the list. A fault in one is logged, and the rest
    /// still run.
    void Invoke();

private:
    friend struct FieldTraits<ActionList>;

    struct Entry {
        Owner owner;
        std::function<void()> function; ///< Empty for a binding, whose target is `owner`.
        std::string action, argument;
        bool once = false;
    };

    std::vector<Entry> entries;
};

/// A copy takes over the bindings, not the functions.
template <>
struct FieldTraits<ActionList> {
    static constexpr bool linked = true;
    static void Load(ActionList& list, const FieldSource& source);
    static void Copy(ActionList& to, ActionList& from, const CopyMap& map);
};
