#pragma once

#include "platform/base/parse_value.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

#include <cstring>
#include <string_view>
#include <vector>

class Component;
class CopyMap;
class Fields;
class SceneObject;
struct TemplateNode;

/// A field's value as a template gives it.
struct FieldSource {
    std::string_view text; ///< An attribute's value, or...
    const TemplateNode* element = nullptr; ///< ...a child element named like the field.
    SceneObject* origin = nullptr; ///< Where paths in the text start.

    /// The objects that a path names: one, or for "Path/*" all children. Throws when it leads nowhere.
    std::vector<SceneObject*> Objects() const;
    /// Per named object, that object or its first component that `accepts`. Throws when there is none.
    std::vector<Tracked*> Targets(bool (*accepts)(Tracked*), const std::type_info& wanted) const;
    Tracked* Target(bool (*accepts)(Tracked*), const std::type_info& wanted) const;
    /// Fills a nested record from `element`.
    void LoadRecord(Fields& record) const;
};

/// Leads from the things in a tree to their counterparts in its copy; whatever lies outside leads to itself.
Tracked* Counterpart(const CopyMap& map, Tracked* original);

/// How a type is loaded and copied. By default: by `ParseValue` and by assignment.
template <class T>
struct FieldTraits {
    /// Set for a type that points into the tree: it is loaded once the whole tree stands.
    static constexpr bool linked = false;
    static void Load(T& value, const FieldSource& source) { ParseValue(source.text, value); }
    static void Copy(T& to, T& from, const CopyMap&) { to = from; }
};

/// What a component tells about itself in `Describe`. It serves loading, copying and calls by name. A copy of an object
/// takes over the described fields and nothing else.
///
/// A field is anything with a `ParseValue`, a `Ref`, an `ActionList`, a record with a `Describe` of its own, or a
/// std::vector of these. Names are string literals.
class Fields {
public:
    struct Kind {
        bool linked;
        void (*load)(void* value, const FieldSource& source);
        void (*copy)(void* to, void* from, const CopyMap& map);
    };

    struct Field {
        std::string_view name;
        void* value;
        const Kind* kind;
    };

    struct NamedAction {
        std::string_view name;
        /// With a null target it only checks the argument.
        void (*call)(const NamedAction& action, Component* target, std::string_view argument);
        alignas(void*) char method[2 * sizeof(void*)];
    };

    template <class T>
    void Add(std::string_view name, T& value)
    {
        static constexpr Kind kind{FieldTraits<T>::linked,
            [](void* target, const FieldSource& source) { FieldTraits<T>::Load(*static_cast<T*>(target), source); },
            [](void* to, void* from, const CopyMap& map) {
                FieldTraits<T>::Copy(*static_cast<T*>(to), *static_cast<T*>(from), map);
            }};
        Append({name, &value, &kind});
    }

    /// Lets bindings and messages call a method by name. It takes nothing, or one value that has a `ParseValue`.
    template <class Class, class Result, class... Argument>
        requires(sizeof...(Argument) <= 1 && !std::is_same_v<Result, Routine>)
    void Action(std::string_view name, Result (Class::*method)(Argument...))
    {
        NamedAction action{
            name, [](const NamedAction& self, Component* target, [[maybe_unused]] std::string_view text) {
                decltype(method) stored;
                std::memcpy(&stored, self.method, sizeof stored);
                if (target)
                    (static_cast<Class*>(target)->*stored)(Parsed<std::decay_t<Argument>>(text)...);
                else
                    ((void)Parsed<std::decay_t<Argument>>(text), ...);
            }};
        std::memcpy(action.method, &method, sizeof method);
        Append(action);
    }

    const Field* FindField(std::string_view name) const;
    const NamedAction* FindAction(std::string_view name) const;
    /// Both were described by the same type.
    void CopyFrom(const Fields& source, const CopyMap& map) const;

private:
    template <class T>
    static T Parsed(std::string_view text)
    {
        T value{};
        if constexpr (std::is_same_v<T, std::string_view>)
            value = text;
        else
            ParseValue(text, value);
        return value;
    }

    void Append(const Field& field);
    void Append(const NamedAction& action);

    std::vector<Field> fields;
    std::vector<NamedAction> actions;
};

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr bool linked = true;
    static bool Accepts(Tracked* target) { return dynamic_cast<T*>(target); }

    static void Load(Ref<T>& value, const FieldSource& source)
    {
        value = static_cast<T*>(source.Target(Accepts, typeid(T)));
    }

    static void Copy(Ref<T>& to, Ref<T>& from, const CopyMap& map)
    {
        to = static_cast<T*>(Counterpart(map, from.Target()));
    }
};

template <class Record>
    requires requires(Record record, Fields fields) { record.Describe(fields); }
struct FieldTraits<Record> {
    static constexpr bool linked = true;

    static void Load(Record& record, const FieldSource& source)
    {
        Fields fields;
        record.Describe(fields);
        source.LoadRecord(fields);
    }

    static void Copy(Record& to, Record& from, const CopyMap& map)
    {
        Fields target, source;
        to.Describe(target);
        from.Describe(source);
        target.CopyFrom(source, map);
    }
};

/// An attribute replaces the list with its comma-separated items; each child element adds one record.
template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool linked = FieldTraits<T>::linked;

    static void Load(std::vector<T>& list, const FieldSource& source)
    {
        if (source.element)
            return FieldTraits<T>::Load(list.emplace_back(), source);
        list.clear();
        for (std::string_view text : ParseList(source.text)) {
            const FieldSource item{text, nullptr, source.origin};
            if constexpr (std::is_base_of_v<AnyRef, T>) {
                using Pointer = decltype(list[0].Pointer());
                for (Tracked* target : item.Targets(FieldTraits<T>::Accepts, typeid(std::remove_pointer_t<Pointer>)))
                    list.emplace_back(static_cast<Pointer>(target));
            } else {
                FieldTraits<T>::Load(list.emplace_back(), item);
            }
        }
    }

    static void Copy(std::vector<T>& to, std::vector<T>& from, const CopyMap& map)
    {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            FieldTraits<T>::Copy(to[i], from[i], map);
    }
};
