#pragma once

#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

/// Thrown by using a `Ref` whose target is absent.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::type_info& wanted);
};

/// Something that a `Ref` can point to, and that can own event handlers and callbacks. Objects and components are
/// tracked; a plain class inherits this to be.
class Tracked {
public:
    Tracked();
    /// A copy has an identity of its own.
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    /// An owner that never goes, for the handlers of static classes.
    static Tracked* Process();

protected:
    /// Makes every `Ref` to this absent before the memory goes.
    void Retire();

private:
    friend class AnyRef;

    /// Slots are reused but never freed, so a stale `Ref` can always ask its slot.
    struct Slot {
        Tracked* target = nullptr;
        std::uint64_t generation = 0;
        Slot* nextFree = nullptr;
    };
    friend struct SlotPool;

    Slot* slot;
};

/// The part of `Ref` that does not depend on the target's type.
class AnyRef {
public:
    AnyRef() = default;
    AnyRef(const Tracked* target) : slot(target ? target->slot : nullptr), generation(slot ? slot->generation : 0) {}

    Tracked* Target() const { return slot && slot->generation == generation ? slot->target : nullptr; }
    explicit operator bool() const { return Target(); }

    /// Identity, which outlives the target. The order is that of creation, so a `Ref` can be a map's key.
    friend bool operator==(const AnyRef& a, const AnyRef& b) { return a.generation == b.generation; }
    friend bool operator<(const AnyRef& a, const AnyRef& b) { return a.generation < b.generation; }
    friend bool operator==(const AnyRef& ref, std::nullptr_t) { return !ref; }

private:
    Tracked::Slot* slot = nullptr;
    std::uint64_t generation = 0;
};

/// A handle that tests false once its target is destroyed; using it then throws `MissingReference`. This is the only
/// way to keep an object or component across frames. `T` may be incomplete wherever the target is not used.
template <class T>
class Ref : public AnyRef {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : AnyRef(target) {}

    /// A template, so that merely copying a `Ref` never needs `T` to be complete.
    template <class Derived>
        requires(!std::is_same_v<Derived, T> && std::is_base_of_v<T, Derived>)
    Ref(const Ref<Derived>& other) : AnyRef(other)
    {
    }

    /// Null when absent. Good until the end of the frame.
    T* Pointer() const { return static_cast<T*>(Target()); }
    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (T* target = Pointer())
            return target;
        throw MissingReference(typeid(T));
    }

    /// Absent when the target is not a `Derived`.
    template <class Derived>
    Ref<Derived> As() const
    {
        return dynamic_cast<Derived*>(Target());
    }
};

/// Whoever a handler or callback belongs to: `this`, a `Ref`, or `Tracked::Process()`.
using Owner = AnyRef;
