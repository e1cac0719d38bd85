/*
 * Finds, switches, changes, clears and creates objects in the scene tree. The searches and the
 * recursive setters walk down from the object they are given, which must exist; ActivateChildrens
 * and DestroyAllChildren do nothing for an empty reference. FindTransformList keeps its results
 * between calls, in one table for all callers.
 */
#include "game/core/util/scene_helpers.h"

#include "game/core/util/extenders.h"
#include "platform/base/text.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

namespace PropManager {
namespace {

// Each level of FindTransformList's recursion adds to this table, and callers get a reference to
// it, so a later call can change what an earlier caller sees.
NamedObjects listTransformsLocal;

Ref<SceneObject> DirectChild(const SceneObject& parent, std::string_view name)
{
    for (int i = 0; i < parent.ChildCount(); ++i) {
        if (parent.Child(i)->Name() == name)
            return parent.Child(i);
    }
    return {};
}

void Select(Ref<SceneObject> child, int mode, bool active) { (mode == 1 ? child->Child(0) : child)->SetActive(active); }

} // namespace

Ref<SceneObject> FindTransform(Ref<SceneObject> parent, std::string_view name)
{
    // Direct children come first, but then each branch is searched to its bottom: with A/B/X and
    // C/X, the X under A is returned though the other is nearer to the parent.
    Ref<SceneObject> found = DirectChild(*parent, name);
    for (int i = 0; !found && i < parent->ChildCount(); ++i)
        found = FindTransform(parent->Child(i), name);
    return found;
}

const NamedObjects& FindTransformList(Ref<SceneObject> parent, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (const Ref<SceneObject> child = DirectChild(*parent, name))
            listTransformsLocal[name] = child;
    }
    for (const Ref<SceneObject>& child : parent->Children())
        FindTransformList(child, names);
    return listTransformsLocal;
}

void SelectChildByNumber(Ref<SceneObject> parent, int number, int childsCount, int mode)
{
    // A number outside the range, such as -1, switches all of these children off; children from
    // childsCount on keep their state.
    for (int i = 0; i < childsCount; ++i)
        Select(parent->Child(i), mode, i == number);
}

void SelectChildByName(Ref<SceneObject> parent, std::string_view name, int childsCount, int mode)
{
    // The child's own name decides even when mode 1 switches the object below it, and children
    // sharing the name all become active.
    for (int i = 0; i < childsCount; ++i)
        Select(parent->Child(i), mode, parent->Child(i)->Name() == name);
}

void ActivateChildrens(Ref<SceneObject> parent, bool state)
{
    if (parent)
        TransformExtender::SetActiveAllChildren(parent, state);
}

void DestroyAllChildren(Ref<SceneObject> parent)
{
    if (!parent)
        return;
    for (const Ref<SceneObject>& child : parent->Children()) {
        // As a root, the child of a hidden parent would come to life for the rest of the frame.
        if (!parent->IsActive())
            child->SetActive(false);
        // Destroy() leaves the child in existence for the rest of the frame, so detaching it is
        // what empties the parent now.
        child->SetParent({});
        child->Destroy();
    }
}

void SetLayerRecursively(Ref<SceneObject> object, int layer, const std::vector<std::string>& excludeNames)
{
    // Only the root can be excluded here, as children are tested before the recursive call.
    if (!ListExtender::Contains(excludeNames, object->Name()))
        object->SetLayer(layer);
    for (const Ref<SceneObject>& child : object->Children()) {
        if (!ListExtender::Contains(excludeNames, child->Name()))
            SetLayerRecursively(child, layer, excludeNames);
    }
}

void SetCollidersRecursively(Ref<SceneObject> object, bool enabled)
{
    const Ref<Collider> collider = object->Get<Collider>();
    // The cast singles out a character controller, which is left as it is; the walk still goes on
    // below it.
    if (collider && !collider.As<CharacterController>())
        collider->SetEnabled(enabled);
    for (const Ref<SceneObject>& child : object->Children())
        SetCollidersRecursively(child, enabled);
}

void SetMaterialRecursively(
    Ref<SceneObject> object, const std::shared_ptr<Material>& material, const std::vector<std::string>& excludeNames)
{
    // Matching works both ways: Arm in the list excludes ArmLeft, and ArmLeft in the list excludes
    // an object called Arm.
    for (const std::string& excluded : excludeNames) {
        if (Contains(excluded, object->Name()) || Contains(object->Name(), excluded))
            return;
    }
    if (const Ref<Renderer> renderer = object->Get<Renderer>())
        renderer->material = material;
    for (const Ref<SceneObject>& child : object->Children())
        SetMaterialRecursively(child, material, excludeNames);
}

Ref<SceneObject> InstantiateGO(std::string_view path, Ref<SceneObject> parent, Vec3 position, Vec3 euler, Vec3 scale)
{
    const Ref<SceneObject> original = LoadTemplate(path);
    if (!original)
        return {};
    return Instantiate(original, parent, [&](SceneObject& copy) {
        copy.SetLocalPosition(position);
        copy.SetLocalEuler(euler);
        copy.SetLocalScale(scale);
    });
}

Ref<SceneObject> InstantiateGO(Ref<SceneObject> original, Ref<SceneObject> parent)
{
    if (!original)
        return {};
    return Instantiate(original, parent, [](SceneObject& copy) {
        copy.SetLocalPosition({});
        copy.SetLocalRotation({});
    });
}

} // namespace PropManager
