/*
 * Keeps the current stage's list of live renderers and supplies what they draw. Enabling enters a
 * renderer in the list and disabling takes it out; Collect then offers its meshes to a draw list,
 * which WorldBounds also uses to measure it. CombineMeshes builds merged meshes under a root and
 * disables their sources.
 */
#include "platform/render/renderer.h"

#include "platform/render/draw_list.h"
#include "platform/render/stage.h"

#include <glm/matrix.hpp>

#include <map>
#include <tuple>

void Renderer::Describe(Fields& fields)
{
    fields.Add("material", material);
    fields.Add("castShadows", castShadows);
    fields.Add("receiveShadows", receiveShadows);
    fields.Add("scenery", scenery);
    fields.Add("flatOrder", flatOrder);
}

void Renderer::OnEnable()
{
    std::vector<Renderer*>& all = Stage::Current().renderers;
    place = all.size();
    all.push_back(this);
}

void Renderer::OnDisable()
{
    std::vector<Renderer*>& all = Stage::Current().renderers;
    // Covers a renderer that is not in this list, such as one already removed.
    if (place >= all.size() || all[place] != this)
        return;
    // The last entry fills the gap, so removal needs no search but changes the order: taking A
    // from A, B, C leaves C, B. The moved renderer must learn its new place, or its own removal
    // would fail.
    all[place] = all.back();
    all[place]->place = place;
    all.pop_back();
}

const std::shared_ptr<Material>& Renderer::OwnMaterial()
{
    // `own` remembers the copy made here. Once `material` is assigned something else the two
    // differ, and the next call copies again. A null material yields a copy of the usual one.
    if (!material || material != own.lock()) {
        material = CurrentMaterial().Copy();
        own = material;
    }
    return material;
}

Bounds Renderer::WorldBounds()
{
    // A scratch list that is never drawn; just the extents of its items are read.
    DrawList list;
    Collect(list);
    Extent extent;
    for (const DrawItem& item : list.items)
        extent.Include(item.extent);
    return extent.Empty() ? Bounds{Object().Position(), Object().Position()} : Bounds{extent.min, extent.max};
}

const Material& Renderer::UsualMaterial() const
{
    static const Material diffuse;
    return diffuse;
}

const Material& Renderer::UnlitBlended()
{
    static const Material blended = [] {
        Material material(Shader::Blended);
        material.lit = false;
        return material;
    }();
    return blended;
}

void MeshRenderer::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    fields.Add("mesh", mesh);
    fields.Add("bones", bones);
    fields.Add("parts", parts);
}

void MeshRenderer::Collect(DrawList& list)
{
    const Mat4 toWorld = WorldMatrix(Object());
    for (const Part& part : parts) {
        // The renderer's own material wins, then the part's, then the usual one.
        if (part.mesh)
            list.AddMesh(*this, *part.mesh, material || !part.material ? CurrentMaterial() : *part.material, toWorld);
    }
    if (!mesh)
        return;
    if (bones.empty())
        return list.AddMesh(*this, *mesh, CurrentMaterial(), toWorld);

    // Bones start as zero matrices, which collapse their vertices to nothing. Missing bones stay
    // that way, and bones beyond the mesh's count are ignored.
    std::vector<Mat4> matrices(mesh->BoneCount(), Mat4(0));
    for (std::size_t i = 0; i < std::min(matrices.size(), bones.size()); ++i) {
        // If this object is itself inactive, the bones' own state is disregarded, so WorldBounds
        // can still pose them.
        if (bones[i] && (bones[i]->IsActive() || !Object().IsActive()))
            matrices[i] = WorldMatrix(*bones[i]);
    }
    list.AddMesh(*this, *mesh, CurrentMaterial(), matrices);
}

int MeshRenderer::TriangleCount() const
{
    int count = mesh ? mesh->TriangleCount() : 0;
    for (const Part& part : parts)
        count += part.mesh ? part.mesh->TriangleCount() : 0;
    return count;
}

void ParseValue(std::string_view name, std::shared_ptr<Mesh>& mesh)
{
    // An unknown name leaves the mesh null as well as throwing.
    mesh = Mesh::Shape(name);
    if (!mesh)
        throw std::invalid_argument("expected cube, sphere, cylinder, tube, quad or plane");
}

void ParseValue(std::string_view text, MeshRenderer::Part& part)
{
    // Splits at the first blank only: "cube diffuse #ff0000" gives "cube" and "diffuse #ff0000". A
    // name alone leaves the part's material untouched.
    const std::size_t blank = text.find(' ');
    ParseValue(text.substr(0, blank), part.mesh);
    if (blank != text.npos)
        ParseValue(text.substr(blank + 1), part.material);
}

namespace {

/// Gathers meshes that can be drawn together. Far-apart ones stay apart, so that they can still be culled.
class MeshCombiner {
public:
    // Merged vertices are stored in the root's space, so the "Combined" children must not be moved
    // relative to it.
    explicit MeshCombiner(SceneObject& root) : root(root), toRoot(glm::inverse(WorldMatrix(root))) {}

    void Add(const MeshRenderer& source, const Mesh& mesh, const std::shared_ptr<Material>& material)
    {
        constexpr float cellSize = 48;
        const SceneObject& object = source.Object();
        MeshRenderer& target = RendererLike(source);
        // Cells go by the object's position, with height ignored: x 50 and z -10 fall in cell 1,
        // -1.
        const Vec3 cell = object.Position() / cellSize;
        // The raw pointers in the key stay valid because the stored part and merged mesh hold the
        // material and texture.
        std::shared_ptr<Mesh>& merged =
            meshes[{&target, material.get(), mesh.texture.get(), FloorToInt(cell.x), FloorToInt(cell.z)}];
        if (!merged) {
            merged = std::make_shared<Mesh>();
            merged->texture = mesh.texture;
            target.parts.push_back({merged, material});
        }
        merged->Append(mesh, toRoot * WorldMatrix(object));
    }

private:
    MeshRenderer& RendererLike(const MeshRenderer& source)
    {
        // Layer and shadow flags belong to a whole renderer, so each combination needs its own.
        Ref<MeshRenderer>& target = renderers[{source.Object().Layer(), source.castShadows, source.receiveShadows}];
        if (!target) {
            target = SceneObject::Create("Combined", &root)->Add<MeshRenderer>();
            target->Object().SetLayer(source.Object().Layer());
            target->castShadows = source.castShadows;
            target->receiveShadows = source.receiveShadows;
            target->scenery = true;
        }
        return *target;
    }

    SceneObject& root;
    Mat4 toRoot;
    std::map<std::tuple<int, bool, bool>, Ref<MeshRenderer>> renderers;
    std::map<std::tuple<MeshRenderer*, Material*, Texture*, int, int>, std::shared_ptr<Mesh>> meshes;
};

} // namespace

void CombineMeshes(SceneObject& root, const std::vector<Ref<MeshRenderer>>& renderers)
{
    MeshCombiner combiner(root);
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (!renderer || !renderer->Enabled() || !renderer->Object().IsActive() || !renderer->bones.empty())
            continue;
        if (renderer->mesh)
            combiner.Add(*renderer, *renderer->mesh, renderer->material);
        for (const MeshRenderer::Part& part : renderer->parts) {
            if (part.mesh)
                combiner.Add(*renderer, *part.mesh, renderer->material ? renderer->material : part.material);
        }
        // Disabled only after its mesh and parts are taken, so nothing is drawn twice.
        renderer->SetEnabled(false);
    }
}
