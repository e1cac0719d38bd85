#pragma once

#include "platform/render/material.h"
#include "platform/scene/component.h"

/// Remembers the scene's materials that have one shader, to give them another.
class MaterialSwap : public Component {
protected:
    void Collect(Shader shader);
    void Give(Shader shader) const;

private:
    std::vector<std::shared_ptr<Material>> found;
};

class ReplaceShaders final : public MaterialSwap {
public:
    void FindSource() { Collect(sourceShader); }
    void Replace() { Give(resultShader); }
    void FindAndReplace();
    void Describe(Fields& fields) override;

private:
    Shader sourceShader{}, resultShader{};
};

/// Switches the map's materials between lit and unlit.
class ArrayMapMaterials final : public MaterialSwap {
public:
    void FindDiffuse() { Collect(diffuseShader); }
    void FindUnlit() { Collect(unlitShader); }
    void SetUnlitMaterial() { Give(unlitShader); }
    void SetDiffuseMaterial() { Give(diffuseShader); }
    void Describe(Fields& fields) override;

private:
    Shader unlitShader = Shader::Unlit, diffuseShader = Shader::Diffuse;
};

/// Gives its object and all below it one material.
class InEditorMaterialChanger final : public Component {
public:
    void ChangeMat();
    void Describe(Fields& fields) override;

private:
    std::shared_ptr<Material> newMaterial;
};

/// Merges the meshes below it, each level of detail by itself.
class CombineStaticMeshes final : public Component {
public:
    void OnStart() override;
};
