/*
 * Builds a named box model into meshes once for each palette, and sets up the scene objects that
 * show them. Show ends in OnAuthored, which fetches the shared meshes, rebuilds the bones when the
 * name has changed, then gives each piece a renderer, a material and perhaps a collider. A piece's
 * bone numbers look up objects in the skeleton list. TemplatePieces instead flattens a template's
 * objects into posed geometry with tinted pictures.
 */
#include "platform/render/content/model.h"

#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"
#include "platform/render/content/box_model.h"
#include "platform/render/content/picture.h"
#include "platform/render/content/portraits.h"

#include <algorithm>

/// A model's meshes, one a piece, shared by all that show it.
struct ModelMeshes {
    BoxModel model;
    std::vector<std::shared_ptr<Mesh>> meshes;
    mutable std::vector<std::shared_ptr<const CollisionMesh>> collisions; ///< Made when first asked for.
};

namespace {

using Surface = BoxModel::Surface;

const ModelMeshes& LoadMeshes(const std::string& name, const std::string& palette)
{
    // Entries are not removed, and a map keeps its elements in place, so the returned references
    // stay valid.
    static std::map<std::pair<std::string, std::string>, ModelMeshes> loaded;
    if (const auto entry = loaded.find({name, palette}); entry != loaded.end())
        return entry->second;

    ModelMeshes result{BuildBoxModel(modelRecipes.Get(name), Palette(palette))};
    const std::shared_ptr<Texture> atlas = result.model.atlas.ToTexture();
    for (const BoxModel::Piece& piece : result.model.pieces) {
        const auto mesh = std::make_shared<Mesh>(piece.geometry.vertices, piece.geometry.indices);
        mesh->name = name;
        mesh->texture = piece.surface == Surface::Skin ? LoadPicture(result.model.skin) : atlas;
        result.meshes.push_back(mesh);
    }
    result.collisions.resize(result.meshes.size());
    // Stored last, so a build that throws leaves no entry behind.
    return loaded[{name, palette}] = std::move(result);
}

/// Null for the plain diffuse material.
std::shared_ptr<Material> MaterialFor(const BoxModel& model, Surface surface, const std::string& skin)
{
    std::shared_ptr<Material> material;
    if (surface == Surface::Skin && !skin.empty())
        material = std::make_shared<Material>(Shader::Diffuse, LoadPicture(skin));
    else if (surface == Surface::Glass)
        ParseValue("blended", material);
    else if (surface == Surface::Painted && model.hasHoles)
        ParseValue("cutout", material);
    return material;
}

Canvas TintedPicture(const Mesh& mesh, const Material& material)
{
    Canvas picture(1, 1);
    picture.At(0, 0) = {};
    if (const std::shared_ptr<Texture>& texture = material.texture ? material.texture : mesh.texture)
        picture = Canvas(*texture);
    for (Pixel& pixel : picture.pixels)
        pixel = Multiplied(pixel, ToPixel(material.color));
    return picture;
}

/// Nothing is active in a template, so this follows the objects' own flags.
void AddShownPieces(const SceneObject& object, std::vector<StillPiece>& pieces)
{
    for (const Ref<MeshRenderer>& renderer : object.GetAll<MeshRenderer>()) {
        if (!renderer->Enabled() || !renderer->mesh)
            continue;
        const Mesh& mesh = *renderer->mesh;
        const Material material = renderer->material ? *renderer->material : Material();
        StillPiece piece{{mesh.Vertices(), mesh.Indices()}, {TintedPicture(mesh, material)}, material.IsTransparent()};
        for (Vertex& vertex : piece.geometry.vertices) {
            // A renderer without bones fails this test even for bone 0, so its vertices follow the
            // object itself.
            const SceneObject& bone = vertex.bone < renderer->bones.size() ? *renderer->bones[vertex.bone] : object;
            vertex.position = bone.ToWorld(vertex.position);
            vertex.normal = bone.Rotation() * vertex.normal;
            // The piece brings just one picture, so the mesh's own layer numbers no longer apply.
            vertex.layer = 0;
        }
        pieces.push_back(std::move(piece));
    }
    for (const Ref<SceneObject>& child : object.Children())
        if (child->IsActiveSelf())
            AddShownPieces(*child, pieces);
}

} // namespace

std::vector<StillPiece> TemplatePieces(std::string_view name)
{
    const Ref<SceneObject> root = LoadTemplate(name);
    if (!root)
        throw ContentError(fmt::format("there is no \"{}\" in content/templates", name));
    std::vector<StillPiece> pieces;
    AddShownPieces(*root, pieces);
    return pieces;
}

Ref<Model> Model::Create(std::string_view name, Ref<SceneObject> parent, std::string_view palette)
{
    // Without a slash, npos + 1 wraps to 0 and the whole name is used; "props/barrel" gives
    // "barrel".
    const Ref<Model> model = SceneObject::Create(std::string(name.substr(name.rfind('/') + 1)), parent)->Add<Model>();
    model->Show(name, palette);
    return model;
}

void Model::Describe(Fields& fields)
{
    MeshRenderer::Describe(fields);
    fields.Add("name", name);
    fields.Add("palette", palette);
    fields.Add("skin", skin);
    fields.Add("collider", collider);
    // Listed beside the authored fields so that a restored model finds its bones already built and
    // OnAuthored does not make a second set.
    fields.Add("builtName", builtName);
    fields.Add("skeleton", skeleton);
}

void Model::Show(std::string_view newName, std::string_view newPalette)
{
    name = newName;
    palette = newPalette;
    OnAuthored();
}

// Can run again on a model already set up: renderers and colliders are looked for before one is
// added.
void Model::OnAuthored()
{
    if (name.empty())
        return;
    const ModelMeshes& meshes = LoadMeshes(name, palette);
    // Another palette keeps the bones, and so whatever a template has hung on them.
    if (name != builtName)
        BuildBones(meshes);
    builtName = name;

    for (std::size_t piece = 0; piece < meshes.meshes.size(); ++piece) {
        const BoxModel::Piece& source = meshes.model.pieces[piece];
        MeshRenderer& renderer = RendererOf(meshes, piece);
        renderer.mesh = meshes.meshes[piece];
        renderer.bones.clear();
        // A piece moved by its owner alone keeps an empty list. Otherwise the list follows the
        // order of source.bones, which Vertex::bone counts in.
        if (source.bones != std::vector{source.owner})
            for (const int bone : source.bones)
                renderer.bones.push_back(skeleton[bone]);

        const std::shared_ptr<Material> usual = MaterialFor(meshes.model, source.surface, skin);
        // Other renderers take over the model's own material only where no special one is needed
        // and the surface matches the first piece's.
        if (&renderer != this)
            renderer.material =
                material && !usual && source.surface == meshes.model.pieces[0].surface ? material : usual;
        else if (usual && (!material || source.surface == Surface::Skin))
            material = usual;
        renderer.castShadows = castShadows;
        renderer.receiveShadows = receiveShadows;
        renderer.scenery = scenery;
        renderer.flatOrder = flatOrder;
        if (collider != Collision::None)
            AddCollider(renderer.Object(), meshes, piece);
    }
}

void Model::BuildBones(const ModelMeshes& meshes)
{
    // Deeper bones hang below the direct children found here. Children that are not in the
    // skeleton are left alone.
    for (const Ref<SceneObject>& child : Object().Children())
        if (std::ranges::count(skeleton, child))
            child->DestroyNow();
    // The new model may have no piece on bone 0, and then nothing later would replace the old
    // mesh.
    mesh = nullptr;
    // Bone 0 is this object itself, so creation starts at bone 1. Parents must come before their
    // children, as skeleton[bone.parent] is read while the list grows.
    skeleton = {&Object()};
    for (const BoxModel::Bone& bone : std::span(meshes.model.bones).subspan(1)) {
        const Ref<SceneObject> object = SceneObject::Create(bone.name, skeleton[bone.parent]);
        object->SetLocalPosition(bone.position);
        object->SetLocalRotation(bone.rotation);
        object->SetActive(!bone.hidden);
        skeleton.push_back(object);
    }
}

MeshRenderer& Model::RendererOf(const ModelMeshes& meshes, std::size_t piece)
{
    const BoxModel::Piece& source = meshes.model.pieces[piece];
    const Ref<SceneObject> owner = skeleton[source.owner];
    // An owner's first piece sits on the owner's object, later ones on a child named after their
    // surface: a bone with a Painted and then a Glass piece gets one child, "Glass".
    if (&*std::ranges::find(meshes.model.pieces, source.owner, &BoxModel::Piece::owner) == &source)
        return source.owner == 0 ? *this : *owner->GetOrAdd<MeshRenderer>();

    constexpr const char* childNames[] = {"Painted", "Skin", "Glass"};
    const char* childName = childNames[static_cast<int>(source.surface)];
    Ref<SceneObject> child = owner->FindChild(childName);
    // Appended after the bones, so bone numbers still hold and BuildBones can recognise the child.
    if (!child)
        child = skeleton.emplace_back(SceneObject::Create(childName, owner));
    return *child->GetOrAdd<MeshRenderer>();
}

void Model::AddCollider(SceneObject& object, const ModelMeshes& meshes, std::size_t piece) const
{
    const BoxModel::Piece& source = meshes.model.pieces[piece];
    // Vertices are stored relative to their own bone. They go through its rest pose into the
    // owner's space, so for a vertex on the owner the two matrices cancel out.
    const Mat4 toOwner = glm::inverse(meshes.model.RestPose(source.owner));
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    Extent extent;
    for (const Vertex& vertex : source.geometry.vertices) {
        positions.emplace_back(toOwner * meshes.model.RestPose(source.bones[vertex.bone]) * Vec4(vertex.position, 1));
        uvs.push_back(vertex.uv);
        extent.Include(positions.back());
    }
    if (collider == Collision::Box)
        return object.GetOrAdd<BoxCollider>()->SetBox(extent.Center(), extent.Size());
    // The shape depends on the rest pose alone, so one collision mesh can serve every model of
    // this name and palette.
    if (!meshes.collisions[piece])
        meshes.collisions[piece] = std::make_shared<const CollisionMesh>(positions, source.geometry.indices, uvs);
    object.GetOrAdd<MeshCollider>()->SetMesh(meshes.collisions[piece]);
}
