/*
 * Turns the text of template attributes into scene objects, components and action bindings, and
 * holds the lists of fields and actions that a component describes. Follow resolves a path,
 * FieldSource builds on it for references, and Binding for the entries of an ActionList. Bindings
 * are checked while they load, then stored as a target with the action's name and argument; Invoke
 * looks the action up again through CallAction.
 */
#include "platform/scene/fields.h"

#include "platform/scene/action_list.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace {

// Searches the subtree of the origin, then that of each ancestor in turn, so the closest enclosing
// subtree wins. An ancestor's own name is tried after its descendants. Null when nothing matches
// up to the root.
Ref<SceneObject> Nearest(SceneObject& origin, std::string_view name)
{
    for (Ref<SceneObject> around = &origin; around; around = around->Parent()) {
        if (const Ref<SceneObject> found = around->FindDescendant(name))
            return found;
        if (around->Name() == name)
            return around;
    }
    return nullptr;
}

SceneObject& Follow(SceneObject& origin, std::string_view path)
{
    Ref<SceneObject> found;
    if (path.starts_with('@')) {
        found = LoadTemplate(path.substr(1));
    } else if (path.starts_with('#')) {
        // "#Panel/Title" splits into the head "#Panel", looked up by Nearest, and "/Title", which
        // is followed from the object found.
        const std::string_view head = path.substr(0, path.find('/'));
        found = Nearest(origin, head.substr(1));
        found = found ? found->FindChild(path.substr(head.size())) : nullptr;
    } else {
        found = (path.starts_with('/') ? *origin.Root() : origin).FindChild(path);
    }
    if (!found)
        throw std::invalid_argument(fmt::format("\"{}\" leads nowhere from {}", path, origin.Path()));
    return *found;
}

/// "[path:]Type.Action[(argument)]".
struct Binding {
    explicit Binding(std::string_view text)
    {
        // The argument is cut off first, so that colons and dots inside it do not count.
        // "Menu/Door:Game.Door.Open(1.5)" gives the argument "1.5", the path "Menu/Door", the type
        // "Game.Door" and, after the last dot, the action "Open".
        if (const std::size_t open = text.find('('); open != text.npos && text.ends_with(')')) {
            argument = text.substr(open + 1, text.size() - open - 2);
            text = text.substr(0, open);
        }
        if (const std::size_t colon = text.find(':'); colon != text.npos) {
            path = text.substr(0, colon);
            text.remove_prefix(colon + 1);
        }
        const std::size_t dot = text.rfind('.');
        if (dot == text.npos)
            throw std::invalid_argument(fmt::format("expected Type.Action, not \"{}\"", text));
        type = text.substr(0, dot);
        action = text.substr(dot + 1);
    }

    Tracked* Resolve(SceneObject& origin) const
    {
        SceneObject& start = Follow(origin, path);
        // The parsed value is discarded here; the binding keeps the text, which Invoke compares
        // with "true".
        if (type == "Object" && action == "SetActive") {
            bool checked = false;
            ParseValue(argument, checked);
            return &start;
        }
        // Without a path the search climbs through the parents; with one it stays on that object.
        // The first component of the type decides: if it lacks the action, Checked throws and the
        // search does not go on.
        for (Ref<SceneObject> object = &start; object; object = path.empty() ? object->Parent() : nullptr)
            for (const Ref<Component>& component : object->GetAll<Component>())
                if (component->Type().IsNamed(type))
                    return Checked(*component);
        throw std::invalid_argument(
            fmt::format("there is no {} {} {}", type, path.empty() ? "on or above" : "on", start.Path()));
    }

    Component* Checked(Component& component) const
    {
        Fields fields;
        component.Describe(fields);
        const Fields::NamedAction* found = fields.FindAction(action);
        if (!found)
            throw std::invalid_argument(fmt::format("{} has no action \"{}\"", type, action));
        // The component passed here is null, whereas CallAction passes a real one, so the function
        // behind an action has to cope with both.
        found->call(*found, nullptr, argument);
        return &component;
    }

    // Views into the text given to the constructor, which must outlive the binding. Load therefore
    // copies the action and argument into strings.
    std::string_view path, type, action, argument;
};

} // namespace

std::vector<SceneObject*> FieldSource::Objects() const
{
    if (element)
        throw std::invalid_argument("a reference is written as an attribute");
    // One null entry, not an empty list, so that Target accepts "none" as a single reference.
    if (text == "none")
        return {nullptr};
    if (!text.ends_with('*'))
        return {&Follow(*origin, text)};

    std::vector<SceneObject*> children;
    for (const Ref<SceneObject>& child : Follow(*origin, text.substr(0, text.size() - 1)).Children())
        children.push_back(child.Pointer());
    return children;
}

std::vector<Tracked*> FieldSource::Targets(bool (*accepts)(Tracked*), const std::type_info& wanted) const
{
    std::vector<Tracked*> targets;
    for (SceneObject* object : Objects()) {
        // Null passes through as it is. Otherwise the object itself is preferred, then its first
        // component that fits, so the result has one entry for each object, in the same order.
        if (!object || accepts(object)) {
            targets.push_back(object);
            continue;
        }
        const std::vector<Ref<Component>> components = object->GetAll<Component>();
        const auto found = std::ranges::find_if(components, accepts, &AnyRef::Target);
        if (found == components.end())
            throw std::invalid_argument(fmt::format("{} has no {}", object->Path(), ComponentType::NameOf(wanted)));
        targets.push_back(found->Target());
    }
    return targets;
}

Tracked* FieldSource::Target(bool (*accepts)(Tracked*), const std::type_info& wanted) const
{
    const std::vector<Tracked*> targets = Targets(accepts, wanted);
    // A path ending in "*" passes too if the object has exactly one child.
    if (targets.size() != 1)
        throw std::invalid_argument(fmt::format("\"{}\" must name one object", text));
    return targets.front();
}

void Fields::Append(const Field& field)
{
    // Makes room for 16 fields at the first call; later calls change nothing, and a longer list
    // grows as usual.
    fields.reserve(16);
    fields.push_back(field);
}

void Fields::Append(const NamedAction& action) { actions.push_back(action); }

const Fields::Field* Fields::FindField(std::string_view name) const
{
    const auto found = std::ranges::find(fields, name, &Field::name);
    return found != fields.end() ? &*found : nullptr;
}

const Fields::NamedAction* Fields::FindAction(std::string_view name) const
{
    const auto found = std::ranges::find(actions, name, &NamedAction::name);
    return found != actions.end() ? &*found : nullptr;
}

void Fields::CopyFrom(const Fields& source, const CopyMap& map) const
{
    // Fields are paired by position, so both sides must have been described in the same order. A
    // source with fewer fields makes at() throw.
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i].kind->copy(fields[i].value, source.fields.at(i).value, map);
}

void ActionList::Add(Owner owner, std::function<void()> function)
{
    // Entries of vanished owners are cleared here, so a long-lived list does not pile them up.
    std::erase_if(entries, [](const Entry& entry) { return !entry.owner; });
    entries.push_back({owner, std::move(function)});
}

void ActionList::AddOnce(Owner owner, std::function<void()> function)
{
    Add(owner, std::move(function));
    entries.back().once = true;
}

void ActionList::Set(Owner owner, std::function<void()> function) { entries = {{owner, std::move(function)}}; }

void ActionList::Remove(Owner owner)
{
    std::erase_if(entries, [&](const Entry& entry) { return entry.owner == owner; });
}

bool ActionList::Empty() const
{
    return std::ranges::none_of(entries, [](const Entry& entry) { return bool(entry.owner); });
}

void ActionList::Invoke()
{
    // The loop works on a copy and does not touch the list again, since an entry may destroy it.
    // An entry removed by an earlier one still runs in this round.
    const std::vector<Entry> running = entries;
    // One-time entries go before anything runs, so a handler that invokes the list again does not
    // repeat them.
    std::erase_if(entries, [](const Entry& entry) { return entry.once; });
    for (const Entry& entry : running) {
        // Asked right before each call, so an entry whose owner went during an earlier one is
        // skipped.
        Tracked* target = entry.owner.Target();
        if (target && entry.function)
            RunGuarded(target, "an event handler", entry.function);
        else if (auto* component = dynamic_cast<Component*>(target))
            component->CallAction(entry.action, entry.argument);
        else if (auto* object = dynamic_cast<SceneObject*>(target); object && !entry.action.empty())
            object->SetActive(entry.argument == "true");
    }
}

void FieldTraits<ActionList>::Load(ActionList& list, const FieldSource& source)
{
    list.Clear();
    for (std::string_view text : ParseList(source.text, ';')) {
        // Allows a trailing or doubled ";".
        if (text.empty())
            continue;
        const Binding binding(text);
        list.entries.push_back(
            {binding.Resolve(*source.origin), {}, std::string(binding.action), std::string(binding.argument)});
    }
}

void FieldTraits<ActionList>::Copy(ActionList& to, ActionList& from, const CopyMap& map)
{
    to.Clear();
    // The target is mapped through Counterpart, so that a binding can follow its object into the
    // copied tree.
    for (const ActionList::Entry& entry : from.entries)
        if (!entry.function)
            to.entries.push_back({Counterpart(map, entry.owner.Target()), {}, entry.action, entry.argument});
}
