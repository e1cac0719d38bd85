#pragma once

#include "platform/render/renderer.h"

struct ModelMeshes;

/// A box model of content/models (see docs/art.md). Its bones become child objects, and it draws them in one call.
/// Each `<Part>` of the model has a MeshRenderer of its own on its bone. Where a model or part mixes skin, painted and
/// glass boxes, the later kinds are drawn by children named "Skin", "Painted" and "Glass".
class Model final : public MeshRenderer {
public:
    enum class Collision { None, Box, Mesh };

    /// A new object, named like the model, that shows it. Throws ContentError for an unknown or malformed model.
    static Ref<Model> Create(std::string_view name, Ref<SceneObject> parent = {}, std::string_view palette = {});

    void Describe(Fields& fields) override;
    void OnAuthored() override;

    /// Another model destroys the present bones, with whatever hangs on them.
    void Show(std::string_view newName, std::string_view newPalette = {});
    /// A new object that shows the same model, in its rest pose and without anything that hangs on it.
    Ref<Model> CreateTwin(Ref<SceneObject> parent) const { return Create(name, parent, palette); }

private:
    void BuildBones(const ModelMeshes& meshes);
    MeshRenderer& RendererOf(const ModelMeshes& meshes, std::size_t piece);
    void AddCollider(SceneObject& object, const ModelMeshes& meshes, std::size_t piece) const;

    std::string name;
    std::string palette;
    std::string skin; ///< A picture for the skin boxes, in place of the model's own.
    Collision collider = Collision::None; ///< For the model and each part, in the rest pose.
    std::string builtName; ///< The model that `skeleton` was made for.
    std::vector<Ref<SceneObject>> skeleton; ///< This object, the bones in the model's order, then the drawing children.
};
