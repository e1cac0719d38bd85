/*
 * Turns a map's recipe into meshes and collision, and draws its chunks by distance. BuildMapAhead
 * offers ShapeMap's work under a key for other threads to do; LoadMap claims that result, or
 * shapes the map itself, and then makes the meshes and materials. OnCreate takes the finished map,
 * which is shared between users of the same name, and Collect picks a level of detail for each
 * chunk.
 */
#include "platform/render/content/block_map.h"

#include "platform/base/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"
#include "platform/render/content/ahead.h"
#include "platform/render/content/map_builder.h"
#include "platform/render/content/map_mesher.h"
#include "platform/render/draw_list.h"

#include <glm/matrix.hpp>

#include <mutex>

struct BuiltMap {
    /// A column of the map at each level of detail, the finest first.
    struct Chunk {
        // In the map's own space, measured from the finest level alone.
        Extent extent;
        std::vector<std::vector<MeshRenderer::Part>> levels;
    };

    std::string name;
    BlockGrid grid;
    std::vector<Chunk> chunks;
    std::vector<MeshRenderer::Part> horizon;
    /// Made from the faces when a solid map first asks for it: a backdrop never does.
    mutable std::shared_ptr<const CollisionMesh> collision;
    mutable std::vector<Vec3> collisionVertices;
    mutable std::vector<std::uint32_t> collisionIndices;

    const std::shared_ptr<const CollisionMesh>& Collision() const
    {
        // The exchange leaves both vectors empty, so the faces are not kept twice; later calls get
        // the same mesh.
        if (!collision)
            collision = std::make_shared<const CollisionMesh>(
                std::exchange(collisionVertices, {}), std::exchange(collisionIndices, {}));
        return collision;
    }
};

namespace {

/// Rays pass through this layer, so shots fly on over a boundary.
constexpr int boundaryLayer = 2;

// `surface` is an index from 0 to 2, and the order of the array must match the surfaces of
// MapGeometry. The three materials share one texture, made on the first call.
const std::shared_ptr<Material>& TileMaterial(int surface)
{
    static const auto materials = [] {
        std::vector<Pixel> pixels;
        // The tiles follow each other in the order of their catalog numbers, by which block types
        // refer to them.
        for (const Canvas& tile : BlockCatalog::Get().tiles)
            for (const Pixel pixel : tile.BottomUp())
                pixels.push_back(pixel);
        const std::shared_ptr<Texture> tiles = Texture::Tiles(BlockCatalog::tileSide, BlockCatalog::tileSide, pixels);
        return std::array{std::make_shared<Material>(Shader::Diffuse, tiles),
            std::make_shared<Material>(Shader::Cutout, tiles), std::make_shared<Material>(Shader::Blended, tiles)};
    }();
    return materials[surface];
}

/// What any thread can make of a map.
struct MapShape {
    BlockGrid grid;
    MapGeometry geometry;
};

MapShape ShapeMap(std::string_view name)
{
    BlockGrid grid = BuildBlockGrid(mapRecipes.Get(name));
    // The number of far levels comes from the table of distances, so that the two stay in step.
    // The grid is meshed before it is moved away.
    MapGeometry geometry = MeshBlockGrid(grid, static_cast<int>(BlockMap::farDetailDistances.size()));
    return {std::move(grid), std::move(geometry)};
}

// Offering and claiming must use the same key: "harbour" gives "map harbour".
std::string AheadKey(std::string_view name) { return "map " + std::string(name); }

/// The threads that build ahead ask for it, as they leave the last map alone.
std::mutex lastNameMutex;
// Repeats the name of LoadMap's `last`, so that other threads need not touch that pointer.
std::string lastName;

/// The last map is kept, as the next scene is often the same one again.
std::shared_ptr<const BuiltMap> LoadMap(const std::string& name)
{
    static std::shared_ptr<const BuiltMap> last;
    if (last && last->name == name)
        return last;
    // Lets go of the old map first, so that this cache does not keep it in memory while the next
    // is built.
    last = nullptr;

    // Empty when nothing was offered or the work failed; shaping the map again here then lets its
    // error reach the caller.
    std::optional<MapShape> shape = Ahead::Claim<MapShape>(AheadKey(name));
    if (!shape)
        shape = ShapeMap(name);
    BuiltMap map{name, std::move(shape->grid)};
    MapGeometry geometry = std::move(shape->geometry);
    const auto partsOf = [](MapGeometry::Chunk& chunk, Extent* extent) {
        std::vector<MeshRenderer::Part> parts;
        for (int surface = 0; surface < MapGeometry::SurfaceCount; ++surface) {
            // The arrays are moved out below, so a chunk can go through here just once.
            auto& [vertices, indices] = chunk[surface];
            if (indices.empty())
                continue;
            const auto mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
            // The mesher lays each side's faces together, row by row.
            mesh->CutIntoPieces();
            parts.push_back({mesh, TileMaterial(surface)});
            if (extent)
                extent->Include(parts.back().mesh->GetExtent());
        }
        return parts;
    };
    for (std::size_t i = 0; i < geometry.chunks.size(); ++i) {
        BuiltMap::Chunk& chunk = map.chunks.emplace_back();
        chunk.levels.push_back(partsOf(geometry.chunks[i], &chunk.extent));
        // Levels are matched to the finest by chunk index, so one with a different number of
        // chunks, such as an empty one, is left out.
        for (std::vector<MapGeometry::Chunk>& level : geometry.farChunks)
            if (level.size() == geometry.chunks.size())
                chunk.levels.push_back(partsOf(level[i], nullptr));
    }
    map.horizon = partsOf(geometry.horizon, nullptr);
    map.collisionVertices = std::move(geometry.collisionVertices);
    map.collisionIndices = std::move(geometry.collisionIndices);
    const std::lock_guard lock(lastNameMutex);
    lastName = name;
    return last = std::make_shared<const BuiltMap>(std::move(map));
}

void AddBoundary(SceneObject& parent, const Bounds& inside)
{
    constexpr float thickness = 4;
    const Ref<SceneObject> boundary = SceneObject::Create("Boundary", &parent);
    boundary->SetLayer(boundaryLayer);
    const Vec3 centre = inside.Center(), size = inside.Size();
    // Stops before the bottom face, which gets no wall.
    for (int face = 0; face < BottomFace; ++face) {
        const Vec3 outward = boxFaces[face].normal;
        const Ref<BoxCollider> wall = boundary->Add<BoxCollider>();
        wall->shapesPaths = face != TopFace;
        // With a size of 20 along x, the wall's centre is (20 + 4) / 2 = 12 from the middle and it
        // spans 10 to 14, so its inner side lies on the boundary. Across, it is 8 longer than the
        // space, which closes the corners.
        wall->SetBox(centre + outward * (size + thickness) / 2,
            glm::mix(size + 2 * thickness, Vec3(thickness), glm::abs(outward)));
    }
}

} // namespace

void BlockMap::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    fields.Add("name", name);
    fields.Add("solid", solid);
}

void BlockMap::OnAuthored()
{
    if (!name.empty())
        mapRecipes.Get(name);
}

void BlockMap::OnCreate()
{
    map = LoadMap(name);
    // The base class draws `parts`, so the horizon goes through MeshRenderer::Collect and the
    // chunks through the loop in this class.
    parts = map->horizon;
    if (!solid)
        return;
    Object().GetOrAdd<MeshCollider>()->SetMesh(map->Collision());
    // A "Boundary" child that is there already is kept, and no second one is added.
    if (map->grid.boundary && !Object().FindChild("Boundary"))
        AddBoundary(Object(), *map->grid.boundary);
}

void BlockMap::Collect(DrawList& list)
{
    MeshRenderer::Collect(list);
    if (!map)
        return;
    const Mat4 toWorld = WorldMatrix(Object());
    // The chunks' extents are in map space, so the eye is brought there too.
    const Vec3 eye = glm::inverse(toWorld) * Vec4(list.eye, 1);
    for (const BuiltMap::Chunk& chunk : map->chunks) {
        // The nearest point of the chunk's box, so that a camera inside or above it has distance 0
        // and gets the finest level.
        const Vec3 nearest = glm::clamp(eye, chunk.extent.min, chunk.extent.max);
        const float distance = glm::length(Vec2(nearest.x - eye.x, nearest.z - eye.z));
        std::size_t level = 0;
        // A distance of 100 passes 96 but not 224 and gives level 1. A map without far levels
        // stays at 0.
        while (level + 1 < chunk.levels.size() && distance > farDetailDistances[level])
            ++level;
        for (const Part& part : chunk.levels[level])
            list.AddMesh(*this, *part.mesh, material ? CurrentMaterial() : *part.material, toWorld);
    }
}

// Works before OnCreate too; the map loaded for it then becomes the last one, ready for OnCreate
// to reuse.
float BlockMap::GroundHeight(float x, float z) const { return (map ? map : LoadMap(name))->grid.GroundHeight(x, z); }

std::shared_ptr<AheadWork> BuildMapAhead(std::string_view name)
{
    if (!Resources::Find(mapRecipes.folder, name))
        return nullptr;
    {
        const std::lock_guard lock(lastNameMutex);
        if (name == lastName)
            return nullptr;
    }
    // The task holds its own copy of the name, as the view may be gone when it runs.
    const auto work = std::make_shared<AheadTask<MapShape>>([name = std::string(name)] { return ShapeMap(name); });
    return Ahead::Offer(AheadKey(name), work) ? work : nullptr;
}
