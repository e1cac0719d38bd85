/*
 * Gathers small helpers that clean texts, change one axis of a vector, and search, switch, place
 * or test objects in the scene tree. The vector helpers work on a copy and return it, while the
 * scene helpers act on the objects themselves. Both searches by name share FindFirst and differ
 * only in the test they pass.
 */
#include "game/core/util/extenders.h"

#include "platform/base/regex.h"
#include "platform/base/text.h"
#include "platform/physics/physics.h"
#include "platform/scene/component.h"

std::string StringExtender::CleanBBCode(std::string_view text)
{
    // One pass is enough: a group takes in any "[" before its "]", so no tag can form from what is left around it.
    static const Regex group(R"(\[[^]]+\])");
    return group.Replace(text, "");
}

Vec3 VectorExtender::ChangeAxis(Vec3 vector, AxisName axis, float value)
{
    // The enumerators count from 0 and serve as indices: axis y with 5 turns (1, 2, 3) into (1, 5,
    // 3).
    vector[static_cast<int>(axis)] = value;
    return vector;
}

Vec3 VectorExtender::AddAxisValue(Vec3 vector, AxisName axis, float value)
{
    vector[static_cast<int>(axis)] += value;
    return vector;
}

namespace TransformExtender {
namespace {

// Goes through a child's whole subtree before the next child, and returns an empty reference when
// nothing matches. The starting node must not be empty, as its name is read at once.
Ref<SceneObject> FindFirst(Ref<SceneObject> node, const std::function<bool(const std::string&)>& matches)
{
    if (matches(node->Name()))
        return node;
    for (int i = 0; i < node->ChildCount(); ++i) {
        if (const Ref<SceneObject> found = FindFirst(node->Child(i), matches))
            return found;
    }
    return {};
}

} // namespace

void DestroyAllChildren(Ref<SceneObject> node)
{
    for (const Ref<SceneObject>& child : node->Children())
        child->Destroy();
}

void SetActiveAllChildren(Ref<SceneObject> node, bool state)
{
    for (const Ref<SceneObject>& child : node->Children())
        child->SetActive(state);
}

void ActivateOnlyOneChild(Ref<SceneObject> node, int index)
{
    const Ref<SceneObject> chosen = node->Child(index);
    for (const Ref<SceneObject>& child : node->Children())
        child->SetActive(child == chosen);
}

void ActivateOnlyOneChild(Ref<SceneObject> node, std::string_view name)
{
    // Each child is tested for itself: several of the same name all become active, and with no
    // match all are switched off.
    for (const Ref<SceneObject>& child : node->Children())
        child->SetActive(child->Name() == name);
}

Ref<SceneObject> FindTransform(Ref<SceneObject> node, std::string_view name)
{
    return FindFirst(node, [name](const std::string& candidate) { return candidate == name; });
}

Ref<SceneObject> FindTransformByNameContains(Ref<SceneObject> node, std::string_view part)
{
    return FindFirst(node, [part](const std::string& candidate) { return Contains(candidate, part); });
}

void SetParentAndResetCoords(Ref<SceneObject> node, Ref<SceneObject> parent)
{
    node->SetParent(parent, Keep::LocalPose);
    node->SetLocalPosition({});
    node->SetLocalRotation({});
    node->SetLocalScale(Vec3(1));
}

std::vector<Ref<SceneObject>> GetAllChildGameObjects(Ref<SceneObject> node) { return node->Children(); }

bool IsInFrontOf(Ref<SceneObject> target, Ref<SceneObject> looker, bool checkWalls, float fieldOfView)
{
    if (!target || !looker)
        return false;
    const Vec3 direction = target->Position() - looker->Position();
    // The cone reaches half the angle to each side: with 90, a target 40 degrees off the forward
    // direction counts and one at 50 does not.
    if (Angle(direction, looker->Forward()) > fieldOfView / 2)
        return false;
    if (!checkWalls)
        return true;
    const auto hit = Physics::CastRay({looker->Position(), Normalized(direction)});
    // Only a hit on the target object itself counts, not one on a child of it.
    return hit && hit->object == target;
}

} // namespace TransformExtender
