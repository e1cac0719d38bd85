#pragma once

#include "platform/render/material.h"
#include "platform/scene/component.h"

#include <climits>
#include <optional>

class Mesh;
struct DrawList;

/// Something that cameras draw while it is live. A subclass that overrides `OnEnable` or `OnDisable` must call these.
class Renderer : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Makes `material` a copy that only this renderer uses, unless it is one already, and returns it.
    const std::shared_ptr<Material>& OwnMaterial();

    /// Offers what there is to draw. Called only for frames that are drawn, once for each camera that sees the layer.
    virtual void Collect(DrawList& list) = 0;
    /// Round what is drawn, in the world; a point at the object when that is nothing.
    Bounds WorldBounds();

    /// Shared: changing it changes every renderer that uses it. Null stands for the renderer's usual one.
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
    /// It hardly ever moves, so its shadow is kept from frame to frame. Moving it is right but slow.
    bool scenery = false;
    /// Under an interface camera it is drawn over the flat batches up to this order, and under the rest.
    int flatOrder = INT_MAX;
    /// Under an interface camera, the part of the screen it may draw on, in pixels from the bottom left; none for all.
    std::optional<Rect> flatClip;
    /// The interface camera whose widgets hold it, set with `flatOrder`. Other interface cameras that see its layer
    /// leave it out, so that a model of one screen does not show through another screen's widgets drawn over it.
    AnyRef flatCamera;

protected:
    virtual const Material& UsualMaterial() const;
    static const Material& UnlitBlended();
    const Material& CurrentMaterial() const { return material ? *material : UsualMaterial(); }

private:
    std::weak_ptr<Material> own;
    std::size_t place = 0; ///< In the stage's list.
};

/// Draws a mesh, rigid or on bones, with one draw call; or a large thing as parts that are culled one by one.
class MeshRenderer : public Renderer {
public:
    struct Part {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material; ///< The renderer's own `material`, when set, goes before it.
    };

    void Describe(Fields& fields) override;
    void Collect(DrawList& list) override;

    /// Of the mesh and all parts.
    int TriangleCount() const;

    std::shared_ptr<Mesh> mesh;
    /// What `Vertex::bone` of `mesh` counts in. The vertices of an absent or inactive bone are hidden. With no bones,
    /// all vertices are in this object's space.
    std::vector<Ref<SceneObject>> bones;
    std::vector<Part> parts;
};

/// The name of a `Mesh::Shape`.
void ParseValue(std::string_view name, std::shared_ptr<Mesh>& mesh);
/// The name of a `Mesh::Shape` and a material, as in "cube diffuse #ff0000".
void ParseValue(std::string_view text, MeshRenderer::Part& part);

/// Merges the meshes of these renderers into few, which new children of `root` draw as scenery. The renderers
/// are disabled; those that are not live, or on bones, are left alone.
void CombineMeshes(SceneObject& root, const std::vector<Ref<MeshRenderer>>& renderers);
