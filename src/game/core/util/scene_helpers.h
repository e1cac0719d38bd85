#pragma once

#include "platform/base/math.h"
#include "platform/scene/ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Material;
class SceneObject;

namespace PropManager {

using NamedObjects = std::map<std::string, Ref<SceneObject>, std::less<>>;

/// A direct child of that name, or else the first one found in the same way below each child in turn.
Ref<SceneObject> FindTransform(Ref<SceneObject> parent, std::string_view name);
/// Looks for all the names at once; of several hits the last wins. The table is shared and keeps earlier calls' hits.
const NamedObjects& FindTransformList(Ref<SceneObject> parent, const std::vector<std::string>& names);

// Of the first `childsCount` children these leave one active. With `mode` 1 they switch each child's first child.
void SelectChildByNumber(Ref<SceneObject> parent, int number, int childsCount, int mode = 0);
void SelectChildByName(Ref<SceneObject> parent, std::string_view name, int childsCount, int mode = 0);

void ActivateChildrens(Ref<SceneObject> parent, bool state);
/// The parent is empty at once.
void DestroyAllChildren(Ref<SceneObject> parent);

/// An excluded child keeps its layer with all below it; an excluded root only its own.
void SetLayerRecursively(Ref<SceneObject> object, int layer, const std::vector<std::string>& excludeNames = {});
/// Switches each object's first collider, unless that is a character controller.
void SetCollidersRecursively(Ref<SceneObject> object, bool enabled);
/// Skips, with all below it, an object whose name contains an excluded name or is contained in one.
void SetMaterialRecursively(Ref<SceneObject> object, const std::shared_ptr<Material>& material,
    const std::vector<std::string>& excludeNames = {});

/// A copy of a template at that local pose. Absent when there is no such template.
Ref<SceneObject> InstantiateGO(
    std::string_view path, Ref<SceneObject> parent, Vec3 position = {}, Vec3 euler = {}, Vec3 scale = Vec3(1));
/// At the parent's origin, with the original's scale.
Ref<SceneObject> InstantiateGO(Ref<SceneObject> original, Ref<SceneObject> parent);

} // namespace PropManager
