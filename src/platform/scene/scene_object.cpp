/*
 * Keeps the scene tree: ownership, poses, components, searches and copies. Each object owns its
 * children and components, and roots hang under a hidden holder, so a root has a `parent` although
 * `Parent()` is absent. World poses are cached: `Moved` marks a subtree stale, and the next read
 * computes them again from the ancestors down. Changes of activity go to the world's lifecycle
 * once the tree has its new shape. Copies are built inactive and outside the tree, then filled,
 * hung in place and refreshed.
 */
#include "platform/scene/scene_object.h"

#include "platform/scene/layers.h"
#include "platform/scene/world_state.h"

#include <algorithm>
#include <unordered_map>

namespace {

/// An axis scaled to nothing has no inverse; everything on it counts as 0.
Vec3 Unscaled(Vec3 v, Vec3 scale)
{
    // (4, 5, 6) over a scale of (2, 0, 1) gives (2, 0, 6). The tests keep infinities and NaN out
    // of the poses.
    return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0, scale.z != 0 ? v.z / scale.z : 0};
}

/// Visits the active descendants in tree order until `visit` answers true.
template <class Visit>
bool VisitActive(const SceneObject& parent, const Visit& visit)
{
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = *parent.Child(i);
        // An inactive child hides its whole subtree, and a parent is visited before its children.
        if (child.IsActive() && (visit(child) || VisitActive(child, visit)))
            return true;
    }
    return false;
}

} // namespace

// Defined here because the header only declares `Component`, and destroying the component list
// needs the complete type.
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::SceneRoot() { return *TheWorld().scene; }

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent)
{
    SceneObject& holder = parent ? *parent : SceneRoot();
    SceneObject& object = holder.Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    // The new object has no components, so no hook has to run and the flag can be copied without
    // the lifecycle.
    object.layer = holder.layer;
    object.active = holder.active;
    return &object;
}

Ref<SceneObject> SceneObject::Find(std::string_view path)
{
    const bool rootsOnly = path.starts_with('/');
    path.remove_prefix(rootsOnly);
    // For "/Root/Child" the slash is dropped, `first` is "Root" and "/Child" is left over.
    // `FindChild` skips the empty step before that slash.
    const std::string_view first = path.substr(0, path.find('/'));
    Ref<SceneObject> found;
    const auto matches = [&](SceneObject& object) {
        if (object.name != first)
            return false;
        const Ref<SceneObject> end = object.FindChild(path.substr(first.size()));
        // A match that is inactive, or lacks the rest of the path, does not end the search: a
        // later object of the same name may still fit.
        found = end && end->active ? end : nullptr;
        return bool(found);
    };

    // Roots are tried first, so a root wins over a deeper object that comes earlier in tree order.
    if (!std::ranges::any_of(SceneRoot().children, [&](const auto& root) { return matches(*root); }) && !rootsOnly)
        VisitActive(SceneRoot(), matches);
    return found;
}

std::vector<Ref<SceneObject>> SceneObject::Roots() { return SceneRoot().Children(); }

std::string SceneObject::Path() const { return (Parent() ? parent->Path() : "") + "/" + name; }

void SceneObject::SetLayer(int value)
{
    if (value < 0 || value >= Layers::count)
        throw std::invalid_argument(fmt::format("there is no layer {}", value));
    // Children keep their own layers, so only this object's components are told.
    if (std::exchange(layer, value) == value)
        return;
    for (const auto& component : components)
        if (component->live)
            component->OnHierarchyChanged();
}

void SceneObject::SetActive(bool value)
{
    // `activeSelf` is stored even on a dying object, but the lifecycle is no longer asked to act
    // on it.
    if (std::exchange(activeSelf, value) != value && !dying)
        TheWorld().lifecycle.Refresh(*this);
}

void SceneObject::Destroy(float delay) { TheWorld().lifecycle.DestroyLater(*this, delay); }
void SceneObject::DestroyNow() { TheWorld().lifecycle.DestroyNow(*this); }
void SceneObject::KeepAcrossScenes() { Root()->persistent = true; }

// The hidden holder is the parent without a parent of its own, and is not given out.
Ref<SceneObject> SceneObject::Parent() const { return parent && parent->parent ? parent : nullptr; }
Ref<SceneObject> SceneObject::Root() { return Parent() ? parent->Root() : this; }

void SceneObject::SetParent(Ref<SceneObject> newParent, Keep keep)
{
    SceneObject& holder = newParent ? *newParent : SceneRoot();
    if (dying || &holder == parent)
        return;
    // `IsUnder` counts the object itself, so this also refuses to make an object its own parent.
    if (holder.IsUnder(this))
        throw std::invalid_argument(fmt::format("{} cannot go under {}", Path(), holder.Path()));

    // Must come before `Detach`, while the world pose still follows from the old parent. A world
    // scale of 2 under a holder of scale 4 becomes a local scale of 0.5; on an axis where the
    // holder's scale is 0 it becomes 0.
    if (keep == Keep::WorldPose) {
        const Pose pose = WorldPose();
        local = {holder.ToLocal(pose.position), Normalized(holder.Rotation().Inverse() * pose.rotation),
            Unscaled(pose.scale, holder.Scale())};
    }
    // A root that is moved under another object loses its mark. A root asked to be a root again
    // has already returned above and keeps it.
    persistent = false;
    holder.Adopt(Detach());
    Moved();
    HierarchyChanged();
    // Last, so `HierarchyChanged` still goes by the active flag from before the move, and hooks
    // run by the lifecycle find the object in its new place.
    TheWorld().lifecycle.Refresh(*this);
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child)
{
    // Only links the two. Layer, activity and the stale flag are left to the caller.
    child->parent = this;
    return *children.emplace_back(std::move(child));
}

std::unique_ptr<SceneObject> SceneObject::Detach()
{
    const auto place = parent->children.begin() + SiblingIndex();
    // Ownership leaves the slot first, so that erasing it destroys an empty pointer and not this
    // object. The caller must keep the result, or the object dies with it. Needs a parent.
    std::unique_ptr<SceneObject> self = std::move(*place);
    std::exchange(parent, nullptr)->children.erase(place);
    return self;
}

void SceneObject::HierarchyChanged()
{
    if (!active)
        return;
    for (const auto& component : components)
        if (component->live)
            component->OnHierarchyChanged();
    for (const auto& child : children)
        child->HierarchyChanged();
}

bool SceneObject::IsUnder(Ref<SceneObject> ancestor) const
{
    return this == ancestor.Pointer() || (parent && parent->IsUnder(ancestor));
}

int SceneObject::SiblingIndex() const
{
    // Searches from the back, where new children are added. Without a parent the answer is 0.
    int index = parent ? parent->ChildCount() - 1 : 0;
    while (index > 0 && parent->children[index].get() != this)
        --index;
    return index;
}

void SceneObject::SetSiblingIndex(int index)
{
    if (!parent)
        return;
    SceneObject& holder = *parent;
    index = Clamp(index, 0, holder.ChildCount() - 1);
    if (index == SiblingIndex())
        return;
    holder.Adopt(Detach());
    // Adopting put the object last; the rotation brings it forward and shifts the rest by one.
    // Moving A to 2 in A B C D gives B C D A, then B C A D.
    std::rotate(holder.children.begin() + index, holder.children.end() - 1, holder.children.end());
    HierarchyChanged();
}

Ref<SceneObject> SceneObject::Child(int index) const
{
    return index >= 0 && index < ChildCount() ? children[index].get() : nullptr;
}

std::vector<Ref<SceneObject>> SceneObject::Children() const
{
    std::vector<Ref<SceneObject>> snapshot;
    snapshot.reserve(children.size());
    for (const auto& child : children)
        snapshot.emplace_back(child.get());
    return snapshot;
}

Ref<SceneObject> SceneObject::FindChild(std::string_view path) const
{
    const std::string_view step = path.substr(0, path.find('/'));
    // "Body/Head" splits into "Body" and "Head". For a last step such as "Head" the minimum is 4,
    // not 5, which leaves an empty rest where `substr` would throw.
    const std::string_view rest = path.substr(std::min(step.size() + 1, path.size()));
    if (step.empty() || step == ".")
        return rest.empty() ? const_cast<SceneObject*>(this) : FindChild(rest);
    if (step == "..")
        return Parent() ? parent->FindChild(rest) : nullptr;
    // Siblings may share a name, so each one is tried until the rest of the path is found below
    // it.
    for (const auto& child : children)
        if (child->name == step)
            if (const Ref<SceneObject> found = child->FindChild(rest))
                return found;
    return nullptr;
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view wanted) const
{
    std::vector<const SceneObject*> queue{this};
    // Goes level by level, which finds the least deep match. It counts by index because
    // `push_back` may move the queue's storage.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->children) {
            if (child->name == wanted)
                return child.get();
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

void SceneObject::SetLocalPosition(Vec3 position)
{
    if (std::exchange(local.position, position) != position)
        Moved();
}

void SceneObject::SetLocalRotation(Quat rotation)
{
    if (rotation == local.rotation)
        return;
    // Normalizing keeps rounding errors from building up over many small turns.
    local.rotation = Normalized(rotation);
    Moved();
}

void SceneObject::SetLocalScale(Vec3 scale)
{
    if (std::exchange(local.scale, scale) != scale)
        Moved();
}

void SceneObject::SetPosition(Vec3 position) { SetLocalPosition(parent ? parent->ToLocal(position) : position); }

void SceneObject::SetRotation(Quat rotation)
{
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

void SceneObject::RotateAround(Vec3 point, Vec3 axis, float degrees)
{
    const Quat turn = Quat::AngleAxis(degrees, axis);
    // Half a turn about the up axis through (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0). `turn` is
    // multiplied from the left, so the axis is one of the world, not of the object.
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void SceneObject::LookAt(Vec3 point, Vec3 up)
{
    if (const Vec3 direction = Normalized(point - Position()); direction != Vec3{})
        SetRotation(Quat::Look(direction, up));
}

Vec3 SceneObject::ToWorld(Vec3 localPoint) const
{
    const Pose& pose = WorldPose();
    // Scale, then rotation, then position; `ToLocal` undoes them in reverse. At (10, 0, 0),
    // unrotated and with scale 2, the local point (1, 0, 0) is (12, 0, 0) in the world.
    return pose.position + pose.rotation * (localPoint * pose.scale);
}

Vec3 SceneObject::ToLocal(Vec3 worldPoint) const
{
    const Pose& pose = WorldPose();
    return Unscaled(pose.rotation.Inverse() * (worldPoint - pose.position), pose.scale);
}

void SceneObject::Moved()
{
    // If this object is stale, its descendants are too, so the walk can stop. It also means that
    // `OnMoved` does not come again until somebody has read the world pose.
    if (std::exchange(worldIsStale, true))
        return;
    for (const auto& child : children)
        child->Moved();
    for (const auto& component : components)
        if (component->live && component->type->watchesMoves)
            component->OnMoved();
}

void SceneObject::RefreshWorldPose() const
{
    world = local;
    if (parent) {
        // Reading the parent's pose refreshes stale ancestors first, so no object becomes fresh
        // under a stale parent.
        const Pose& above = parent->WorldPose();
        world = {parent->ToWorld(local.position), above.rotation * local.rotation, above.scale * local.scale};
    }
    worldIsStale = false;
}

Component& SceneObject::Attach(const ComponentType& type)
{
    // Runs no hooks, so `TreeCopier` can fill in the fields first. The type is kept by address and
    // must outlive the component.
    Component& component = *components.emplace_back(type.make());
    component.object = this;
    component.type = &type;
    return component;
}

Component* SceneObject::Add(const ComponentType& type)
{
    Component* component = &Attach(type);
    if (active)
        TheWorld().lifecycle.Settle({component});
    return component;
}

Component* SceneObject::First(Reach reach, Inactive inactive, Filter filter) const
{
    for (const auto& component : components)
        if (filter(component.get()))
            return component.get();
    if (reach == Reach::Up && parent)
        return parent->First(reach, inactive, filter);
    if (reach == Reach::Down)
        for (const auto& child : children)
            if (child->activeSelf || inactive == Inactive::Include)
                if (Component* found = child->First(reach, inactive, filter))
                    return found;
    return nullptr;
}

std::vector<Component*> SceneObject::All(Reach reach, Inactive inactive, Filter filter) const
{
    std::vector<Component*> found;
    Collect(reach, inactive, filter, found);
    return found;
}

void SceneObject::Collect(Reach reach, Inactive inactive, Filter filter, std::vector<Component*>& found) const
{
    for (const auto& component : components)
        if (filter(component.get()))
            found.push_back(component.get());
    if (reach == Reach::Down)
        for (const auto& child : children)
            if (child->activeSelf || inactive == Inactive::Include)
                child->Collect(reach, inactive, filter, found);
}

void SceneObject::NotifyEach(Filter filter, const std::function<void(Component*)>& notify) const
{
    if (!active)
        return;
    // `All` returns a separate list, so a notified component may add others. `dying` is tested
    // just before each call, because an earlier one may have destroyed the component.
    for (Component* component : All(Reach::Self, Inactive::Include, filter))
        if (!component->dying)
            RunGuarded(component, "a notification", [&] { notify(component); });
}

bool SceneObject::Send(std::string_view action, std::string_view argument)
{
    bool received = false;
    NotifyEach(Is<Component>, [&](Component* component) { received |= component->CallAction(action, argument); });
    return received;
}

bool SceneObject::SendUpwards(std::string_view action, std::string_view argument)
{
    // Taken before the actions run, since one of them may move or destroy this object.
    const Ref<SceneObject> above = Parent();
    const bool received = Send(action, argument);
    // The ancestors stand on the left of `||`, or an action received here would keep the call from
    // reaching them.
    return (above && above->SendUpwards(action, argument)) || received;
}

class CopyMap : public std::unordered_map<Tracked*, Tracked*> {};

// A reference out of the copied tree has no entry and goes on pointing to the original target.
Tracked* Counterpart(const CopyMap& map, Tracked* original)
{
    const auto found = map.find(original);
    return found != map.end() ? found->second : original;
}

class TreeCopier {
public:
    /// The copy hangs in its place, but is not active yet.
    SceneObject& Copy(SceneObject& original, Ref<SceneObject> parent)
    {
        std::unique_ptr<SceneObject> copy = CopyStructure(original);
        // Fields wait until the whole structure exists, because a component may refer to an object
        // that is copied after it.
        for (const auto& [from, to] : components) {
            Fields source, target;
            from->Describe(source);
            to->Describe(target);
            target.CopyFrom(source, counterparts);
        }
        copy->name += "(Clone)";
        // Hung in place only when complete, so a parent inside the original does not make the copy
        // include itself.
        return (parent ? *parent : SceneObject::SceneRoot()).Adopt(std::move(copy));
    }

private:
    std::unique_ptr<SceneObject> CopyStructure(SceneObject& original)
    {
        std::unique_ptr<SceneObject> copy(new SceneObject(original.name));
        copy->tag = original.tag;
        copy->layer = original.layer;
        copy->local = original.local;
        copy->activeSelf = original.activeSelf;
        counterparts[&original] = copy.get();
        for (const auto& component : original.components) {
            Component& twin = copy->Attach(component->Type());
            twin.SetEnabled(component->Enabled());
            counterparts[component.get()] = &twin;
            components.emplace_back(component.get(), &twin);
        }
        for (const auto& child : original.children)
            copy->Adopt(CopyStructure(*child));
        return copy;
    }

    CopyMap counterparts;
    std::vector<std::pair<Component*, Component*>> components;
};

Ref<SceneObject> Instantiate(
    Ref<SceneObject> original, Ref<SceneObject> parent, const std::function<void(SceneObject&)>& prepare)
{
    SceneObject& copy = TreeCopier().Copy(*original, parent);
    // The copy already has its parent here, so world poses set by `prepare` convert correctly, and
    // the hooks run by `Refresh` see its changes.
    if (prepare)
        prepare(copy);
    TheWorld().lifecycle.Refresh(copy);
    return &copy;
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent)
{
    return Instantiate(original, parent, nullptr);
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Vec3 position, Quat rotation, Ref<SceneObject> parent)
{
    return Instantiate(original, parent, [&](SceneObject& copy) {
        copy.SetPosition(position);
        copy.SetRotation(rotation);
    });
}
