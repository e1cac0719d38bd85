#pragma once

#include "platform/scene/component.h"

class Renderer;
struct Material;

/// Paints a tree red for a moment, or shows its shield instead.
class isHit final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnStart() override;

    void DoSetMaterial(Ref<SceneObject> go);
    void ResetGO(Ref<SceneObject> go);
    /// Remembers the character's own material.
    void GetMaterial();

private:
    void Flash() { DoSetMaterial(&Object()); }
    bool IsExcluded(Ref<SceneObject> go) const;
    void Paint(Ref<SceneObject> go, const std::shared_ptr<Material>& material);

    Ref<SceneObject> objectForFind;
    std::shared_ptr<Material> materialRed, materialOrig, CharacterMat;
    Ref<SceneObject> shield_Sphere;
    bool isCharacter = false;
    std::vector<Ref<SceneObject>> Body;
    std::vector<Ref<Renderer>> bodyRenderers;
    std::vector<std::string> exclusions; ///< Names whose whole subtree is left alone.
};
