/*
 * Swaps shaders and materials in the scene and merges static meshes. The shader tools work in two
 * steps that share one list: a find step fills it with materials, and a later step writes a shader
 * to whatever it holds. Since the list keeps the materials and not their shader, the second step
 * can be repeated with another shader without a new search. A new find step replaces the list.
 */
#include "game/ui/scenery/material_tools.h"

#include "game/core/util/scene_helpers.h"
#include "platform/render/renderer.h"

void MaterialSwap::Collect(Shader shader)
{
    found.clear();
    for (const Ref<MeshRenderer>& renderer : SceneObject::FindComponents<MeshRenderer>()) {
        // A material shared by several renderers is listed once for each of them; Give then merely
        // repeats the same assignment.
        if (renderer->material && renderer->material->shader == shader)
            found.push_back(renderer->material);
    }
}

void MaterialSwap::Give(Shader shader) const
{
    for (const std::shared_ptr<Material>& material : found)
        material->shader = shader;
}

void ReplaceShaders::FindAndReplace()
{
    // The search has to come first: after Replace the materials no longer have sourceShader, so a
    // search would miss them.
    FindSource();
    Replace();
}

void ReplaceShaders::Describe(Fields& fields)
{
    fields.Add("sourceShader", sourceShader);
    fields.Add("resultShader", resultShader);
    fields.Action("FindSource", &ReplaceShaders::FindSource);
    fields.Action("Replace", &ReplaceShaders::Replace);
    fields.Action("FindAndReplace", &ReplaceShaders::FindAndReplace);
}

void ArrayMapMaterials::Describe(Fields& fields)
{
    fields.Add("unlitShader", unlitShader);
    fields.Add("diffuseShader", diffuseShader);
    fields.Action("FindDiffuse", &ArrayMapMaterials::FindDiffuse);
    fields.Action("FindUnlit", &ArrayMapMaterials::FindUnlit);
    fields.Action("SetUnlitMaterial", &ArrayMapMaterials::SetUnlitMaterial);
    fields.Action("SetDiffuseMaterial", &ArrayMapMaterials::SetDiffuseMaterial);
}

void InEditorMaterialChanger::ChangeMat() { PropManager::SetMaterialRecursively(&Object(), newMaterial); }

void InEditorMaterialChanger::Describe(Fields& fields)
{
    fields.Add("newMaterial", newMaterial);
    fields.Action("ChangeMat", &InEditorMaterialChanger::ChangeMat);
}

void CombineStaticMeshes::OnStart()
{
    std::vector<Ref<MeshRenderer>> levels[3];
    for (const Ref<MeshRenderer>& renderer : Object().GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        const std::string path = renderer->Object().Path();
        const auto under = [&](const char* name) { return path.find(name) != std::string::npos; };
        // Path text with LOD1 gives level 1, otherwise LOD2 gives level 2, and anything else, such
        // as LOD0, falls to level 0.
        levels[under("LOD1") ? 1 : under("LOD2") ? 2 : 0].push_back(renderer);
    }
    for (const auto& level : levels)
        CombineMeshes(Object(), level);
}
