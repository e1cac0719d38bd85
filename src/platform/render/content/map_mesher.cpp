#include "platform/render/content/map_mesher.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

constexpr float liquidDrop = 0.125f;
/// Merged faces meet in T-junctions; this much overlap keeps the sky from sparkling through them.
constexpr float seamOverlap = 0.0008f;
constexpr std::uint8_t lightByOcclusion[] = {255, 200, 172, 146};

MapGeometry::Surface SurfaceOf(BlockKind kind)
{
    if (kind == BlockKind::Solid)
        return MapGeometry::Opaque;
    return kind == BlockKind::Cutout || kind == BlockKind::Plant ? MapGeometry::Cutout : MapGeometry::Blended;
}

bool IsLarge(const BlockGrid& grid)
{
    const glm::ivec3 size = grid.High() - grid.Low();
    return std::max(size.x, size.z) > 192;
}

int AxisOf(glm::ivec3 direction) { return direction.x ? 0 : direction.y ? 1 : 2; }

/// One face of the box from `low` to `high`, with its tile laid by world position.
std::array<Vertex, 4> FaceOfBox(int face, Vec3 low, Vec3 high, const BlockType& type)
{
    const BoxFace& side = boxFaces[face];
    std::array<Vertex, 4> quad;
    for (int corner = 0; corner < 4; ++corner) {
        Vertex& vertex = quad[corner];
        vertex.position = glm::mix(low, high, glm::greaterThan(side.Corner(corner), Vec3(0)));
        vertex.normal = side.normal;
        vertex.uv = {glm::dot(vertex.position, Vec3(side.right)), glm::dot(vertex.position, Vec3(side.up))};
        vertex.layer = type.tiles[face];
        vertex.glow = type.glow;
    }
    const Vec2 wholeTiles = glm::floor(quad[0].uv);
    for (Vertex& vertex : quad)
        vertex.uv -= wholeTiles;
    return quad;
}

/// Meshes a column of the grid. It works on half blocks, so that slabs and stairs merge and shade like the rest.
class ChunkMesher {
public:
    /// With `walls`, the chunk's sides that face other chunks count as open air, so that a neighbour drawn at another
    /// level of detail leaves no gap.
    ChunkMesher(const BlockGrid& grid, glm::ivec3 low, glm::ivec3 high, MapGeometry::Chunk& chunk, Geometry& collision,
        bool walls = false)
        : grid(grid),
          types(BlockCatalog::Get().types),
          low(low),
          high(high),
          chunk(chunk),
          collision(collision),
          walls(walls)
    {
        for (std::size_t type = 0; type < types.size(); ++type) {
            kinds[type] = types[type].kind;
            collides[type] = types[type].Collides();
        }
    }

    void Run()
    {
        TrimHeights();
        if (low.y >= high.y)
            return;
        ReadBlocks();
        for (int face = 0; face < FaceCount; ++face) {
            Merge(face, &ChunkMesher::LookOf, &ChunkMesher::AddVisible);
            Merge(face, &ChunkMesher::SolidityOf, &ChunkMesher::AddSolid);
        }
    }

private:
    /// A half-block cube. On a slab the tile slides down, so that grass keeps its green edge.
    struct Half {
        std::uint8_t type = 0;
        bool slab = false;
        bool shaded = false;
    };

    bool IsWall(Block block) const { return block.Eighths() == 0xFF && kinds[block.type] == BlockKind::Solid; }

    /// Leaves out the buried layers and the empty ones.
    void TrimHeights()
    {
        int firstGap = high.y, lastBlock = low.y - 1;
        for (int x = low.x - 1; x <= high.x; ++x) {
            for (int z = low.z - 1; z <= high.z; ++z) {
                int y = low.y;
                while (y < firstGap && IsWall(grid.At({x, y, z})))
                    ++y;
                firstGap = y;
                for (y = high.y - 1; y > lastBlock && grid.At({x, y, z}).IsAir();)
                    --y;
                lastBlock = y;
            }
        }
        low.y = std::max(low.y, firstGap - 1);
        high.y = lastBlock + 1;
    }

    int Offset(glm::ivec3 half) const { return (half.x * size.z + half.z) * size.y + half.y; }

    /// Copies the chunk with a margin of one block, and meshes the thin blocks on the way.
    void ReadBlocks()
    {
        size = (high - low + 2) * 2;
        halves.resize(static_cast<std::size_t>(size.x * size.y * size.z));
        keys.resize(halves.size());
        for (int x = low.x - 1; x <= high.x; ++x)
            for (int z = low.z - 1; z <= high.z; ++z)
                for (int y = low.y - 1; y <= high.y; ++y)
                    ReadBlock({x, y, z});
        std::ranges::sort(exposed);
    }

    /// The block that a face of the chunk's own block looks at. With walls, what lies beyond a side within the grid is
    /// air, but water stays water, so that a sea is not cut into tanks.
    Block Neighbour(glm::ivec3 cell) const
    {
        const Block block = grid.At(cell);
        const bool beyondSide = cell.x < low.x || cell.x >= high.x || cell.z < low.z || cell.z >= high.z;
        if (!walls || !beyondSide || !grid.Contains(cell) || kinds[block.type] == BlockKind::Liquid)
            return block;
        return block.flood ? Block{block.flood} : Block{};
    }

    void ReadBlock(glm::ivec3 cell)
    {
        const Block block = Neighbour(cell);
        if (block.IsAir())
            return;
        const bool own = glm::clamp(cell, low, high - 1) == cell;
        if (block.IsThin() || kinds[block.type] == BlockKind::Plant) {
            if (own)
                AddThin(cell, block);
            return;
        }
        const bool seen = own && std::ranges::any_of(boxFaces, [&](const BoxFace& face) {
            const Block neighbour = Neighbour(cell + face.normal);
            return block.shape != BlockShape::Full || (neighbour != block && !IsWall(neighbour));
        });
        const Half filled{block.type, block.shape == BlockShape::Slab, seen && WantsOcclusion(cell, block)};
        const int first = Offset((cell - low + 1) * 2);
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int index = first + Offset({eighth & 1, eighth >> 1 & 1, eighth >> 2});
            halves[index] = block.Eighths() >> eighth & 1 ? filled : Half{block.flood};
            if (seen && halves[index].type)
                exposed.push_back(index);
        }
    }

    /// Occlusion splits faces, so it is left off where few would see it: beyond the boundary, and in a large map's
    /// woods.
    bool WantsOcclusion(glm::ivec3 cell, Block block) const
    {
        constexpr float margin = 2;
        if (!grid.occlusion || types[block.type].glow == 255)
            return false;
        if (grid.boundary && Distance(grid.boundary->ClosestPoint(cell), Vec3(cell)) > margin)
            return false;
        return kinds[block.type] == BlockKind::Solid || (kinds[block.type] == BlockKind::Cutout && !IsLarge(grid));
    }

    /// Faces with equal keys merge; 0 is no face. The key holds the block, the slab flag and the corners' occlusion.
    std::uint32_t LookOf(int index, int face) const
    {
        const BoxFace& side = boxFaces[face];
        const int before = index + Offset(side.normal);
        const Half half = halves[index];
        const std::uint8_t neighbour = halves[before].type;
        if (kinds[neighbour] == BlockKind::Solid || neighbour == half.type || kinds[half.type] == BlockKind::Invisible)
            return 0;
        std::uint32_t key = half.type | (half.slab && face < TopFace) << 8;
        if (!half.shaded)
            return key;
        const auto occludes = [&](int offset) {
            return static_cast<int>(kinds[halves[before + offset].type] <= BlockKind::Cutout);
        };
        for (int corner = 0; corner < 4; ++corner) {
            const int across = Offset(side.right) * (corner >= 2 ? 1 : -1);
            const int along = Offset(side.up) * (corner == 1 || corner == 2 ? 1 : -1);
            const int sides = occludes(across) + occludes(along);
            key |= (sides == 2 ? 3 : sides + occludes(across + along)) << (9 + corner * 2);
        }
        return key;
    }

    std::uint32_t SolidityOf(int index, int face) const
    {
        return collides[halves[index].type] && !collides[halves[index + Offset(boxFaces[face].normal)].type];
    }

    void Merge(int face, auto keyOf, auto add)
    {
        for (const int index : exposed)
            keys[index] = (this->*keyOf)(index, face);
        const glm::ivec3 across = glm::abs(boxFaces[face].right), along = glm::abs(boxFaces[face].up);
        const int column = Offset(across), row = Offset(along);
        for (const int index : exposed) {
            const std::uint32_t key = keys[index];
            if (!key)
                continue;
            int width = 1, height = 0;
            while (keys[index + width * column] == key)
                ++width;
            while (TakeRow(index + height * row, column, width, key))
                ++height;
            const glm::ivec3 first(index / size.y / size.z, index % size.y, index / size.y % size.z);
            const Vec3 from = Vec3(first) / 2.f + Vec3(low - 1);
            (this->*add)(
                face, from, from + Vec3(across * width + along * height + glm::abs(boxFaces[face].normal)) / 2.f, key);
        }
    }

    bool TakeRow(int first, int stride, int count, std::uint32_t key)
    {
        for (int i = 0; i < count; ++i)
            if (keys[first + i * stride] != key)
                return false;
        for (int i = 0; i < count; ++i)
            keys[first + i * stride] = 0;
        return true;
    }

    void AddVisible(int face, Vec3 from, Vec3 to, std::uint32_t key)
    {
        const BlockType& type = types[key & 0xFF];
        if (type.kind == BlockKind::Liquid && face == TopFace)
            to.y -= liquidDrop;
        std::array<Vertex, 4> quad = FaceOfBox(face, from, to, type);
        for (int corner = 0; corner < 4; ++corner) {
            const std::uint8_t light = lightByOcclusion[key >> (9 + corner * 2) & 3];
            quad[corner].color = {light, light, static_cast<std::uint8_t>(light + (255 - light) / 6), 255};
            quad[corner].uv.y += key >> 8 & 1 ? 0.5f : 0;
            if (type.kind == BlockKind::Solid)
                quad[corner].position += (boxFaces[face].Corner(corner) - quad[corner].normal) * seamOverlap;
        }
        // Cutting between the lighter pair of corners keeps a lone dark corner from streaking across the quad.
        if (quad[0].color.r + quad[2].color.r < quad[1].color.r + quad[3].color.r)
            std::rotate(quad.begin(), quad.begin() + 1, quad.end());
        chunk[SurfaceOf(type.kind)].AddQuad(quad);
    }

    void AddSolid(int face, Vec3 from, Vec3 to, std::uint32_t)
    {
        collision.AddQuad(FaceOfBox(face, from, to, types[0]));
    }

    void AddThin(glm::ivec3 cell, Block block)
    {
        const BlockType& type = types[block.type];
        if (type.kind == BlockKind::Plant)
            return AddPlant(cell, type);
        if (block.shape == BlockShape::Carpet)
            return AddBox(Vec3(cell), Vec3(cell) + Vec3(1, 0.0625f, 1), type, 1 << BottomFace);

        const Vec3 foot = Vec3(cell) + Vec3(0.5f, 0, 0.5f);
        const float radius = block.shape == BlockShape::Post ? 0.25f
            : block.shape == BlockShape::Fence               ? 0.125f
                                                             : 0.0625f;
        const Vec3 postLow = foot - Vec3(radius, 0, radius), postHigh = foot + Vec3(radius, 1, radius);
        bool joined = false;
        for (const int face : {RightFace, FrontFace})
            joined |= block.shape != BlockShape::Post && Join(cell, block, face);
        if (block.shape == BlockShape::Pane && joined)
            return;
        AddBox(postLow, postHigh, type, (grid.At(cell + glm::ivec3(0, 1, 0)) == block) << TopFace);
        AddSolidBox(postLow, postHigh, type);
    }

    /// Runs a pane or a fence's rails along the axis of `face`, to the neighbours that it can hold on to.
    bool Join(glm::ivec3 cell, Block block, int face)
    {
        const glm::ivec3 direction = boxFaces[face].normal;
        const auto holds = [&](Block neighbour) {
            return neighbour.shape == block.shape
                || (block.shape == BlockShape::Pane && neighbour.shape == BlockShape::Fence)
                || (neighbour.Eighths() == 0xFF && collides[neighbour.type]);
        };
        const bool ahead = holds(grid.At(cell + direction)), behind = holds(grid.At(cell - direction));
        if (!ahead && !behind)
            return false;
        Vec3 from = Vec3(cell) + Vec3(0.4375f, 0, 0.4375f), to = Vec3(cell) + Vec3(0.5625f, 1, 0.5625f);
        const int axis = AxisOf(direction);
        from[axis] -= behind ? 0.4375f : 0;
        to[axis] += ahead ? 0.4375f : 0;

        const BlockType& type = types[block.type];
        int hidden = ahead << face | behind << (face + 2);
        AddSolidBox(from, to, type);
        if (block.shape == BlockShape::Pane) {
            AddBox(from, to, type, hidden | (type.kind != BlockKind::Solid) << TopFace | 1 << BottomFace);
            return true;
        }
        for (const float height : {0.3125f, 0.6875f})
            AddBox({from.x, from.y + height, from.z}, {to.x, from.y + height + 0.1875f, to.z}, type, hidden);
        return true;
    }

    void AddBox(Vec3 from, Vec3 to, const BlockType& type, int hiddenFaces)
    {
        for (int face = 0; face < FaceCount && type.kind != BlockKind::Invisible; ++face)
            if (!(hiddenFaces >> face & 1))
                chunk[SurfaceOf(type.kind)].AddQuad(FaceOfBox(face, from, to, type));
    }

    void AddSolidBox(Vec3 from, Vec3 to, const BlockType& type)
    {
        for (int face = 0; face < FaceCount && type.Collides(); ++face)
            AddSolid(face, from, to, 1);
    }

    /// Two crossed sheets, seen from both sides and lit like the ground.
    void AddPlant(glm::ivec3 cell, const BlockType& type)
    {
        const Vec3 foot =
            Vec3(cell) + Vec3(0.35f + Grain(cell.x, cell.z, 1) * 0.3f, 0, 0.35f + Grain(cell.x, cell.z, 2) * 0.3f);
        for (int sheet = 0; sheet < 4; ++sheet) {
            const Vec3 across(sheet & 1 ? 0.7f : -0.7f, 0, sheet & 2 ? 0.7f : -0.7f);
            std::array<Vertex, 4> quad;
            for (int corner = 0; corner < 4; ++corner) {
                const Vec2 uv = BoxFace::CornerUv(corner);
                quad[corner] = {.position = foot + across * (uv.x - 0.5f) + Vec3(0, uv.y, 0),
                    .uv = glm::mix(Vec2(0.01f), Vec2(0.99f, 0.9f), uv),
                    .layer = type.tiles[FrontFace],
                    .glow = type.glow};
            }
            chunk[MapGeometry::Cutout].AddQuad(quad);
        }
    }

    const BlockGrid& grid;
    const std::vector<BlockType>& types;
    glm::ivec3 low, high;
    MapGeometry::Chunk& chunk;
    Geometry& collision;
    bool walls;

    std::array<BlockKind, 256> kinds{};
    std::array<bool, 256> collides{};
    glm::ivec3 size{0};
    std::vector<Half> halves;
    std::vector<int> exposed; ///< The chunk's own halves that may have a face, in ascending order.
    std::vector<std::uint32_t> keys;
};

/// The places where the plane round the grid is cut along one axis: at the grid's edges, and often enough
/// to keep texture coordinates small.
std::vector<int> HorizonCuts(int low, int high, int reach)
{
    constexpr int longest = 64;
    std::vector<int> cuts;
    for (const auto& [from, to] : {std::pair(low - reach, low), std::pair(low, high), std::pair(high, high + reach)})
        for (int cut = from; cut < to; cut += longest)
            cuts.push_back(cut);
    cuts.push_back(high + reach);
    return cuts;
}

void MeshHorizon(const BlockGrid& grid, const BlockGrid::Horizon& horizon, MapGeometry::Chunk& chunk)
{
    const BlockType& type = BlockCatalog::Get().types[horizon.block.type];
    const float y = static_cast<float>(horizon.level) - (type.kind == BlockKind::Liquid ? liquidDrop : 0);
    const std::vector<int> xs = HorizonCuts(grid.Low().x, grid.High().x, horizon.reach);
    const std::vector<int> zs = HorizonCuts(grid.Low().z, grid.High().z, horizon.reach);
    for (std::size_t x = 1; x < xs.size(); ++x)
        for (std::size_t z = 1; z < zs.size(); ++z)
            if (!grid.Contains({xs[x - 1], grid.Low().y, zs[z - 1]}))
                chunk[SurfaceOf(type.kind)].AddQuad(
                    FaceOfBox(TopFace, Vec3(xs[x - 1], y, zs[z - 1]), Vec3(xs[x], y, zs[z]), type));
}

} // namespace

namespace {

/// Meshes the grid in square columns `side` blocks wide, on up to four threads. Collision is kept only when asked for.
std::vector<MapGeometry::Chunk> MeshColumns(
    const BlockGrid& grid, int side, bool walls, std::vector<Geometry>* collisions)
{
    const glm::ivec3 size = grid.High() - grid.Low();
    const int columns = (size.x + side - 1) / side, count = columns * ((size.z + side - 1) / side);
    std::vector<MapGeometry::Chunk> chunks(count);
    std::vector<Geometry> unwanted(collisions ? 0 : count);
    std::vector<Geometry>& collision = collisions ? *collisions : unwanted;
    collision.resize(count);
    std::atomic<int> next = 0;
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            const glm::ivec3 low = grid.Low() + glm::ivec3(i % columns, 0, i / columns) * side;
            ChunkMesher(
                grid, low, glm::min(low + glm::ivec3(side, size.y, side), grid.High()), chunks[i], collision[i], walls)
                .Run();
        }
    };
    std::vector<std::jthread> workers;
    for (int i = 1; i < std::min({count, 4, static_cast<int>(std::thread::hardware_concurrency())}); ++i)
        workers.emplace_back(work);
    work();
    return chunks;
}

/// Brings a coarse level's geometry to the world's scale. Its pictures stretch over the larger cubes, but the surface
/// of water stays as far below the top of its cube as in the fine level, or a step would show at the seam.
void Enlarge(MapGeometry::Chunk& chunk, int factor)
{
    const auto scale = static_cast<float>(factor);
    for (int surface = 0; surface < MapGeometry::SurfaceCount; ++surface) {
        for (Vertex& vertex : chunk[surface].vertices) {
            const bool waterTop = surface == MapGeometry::Blended && vertex.normal.y > 0.5f
                && std::abs(vertex.position.y - std::round(vertex.position.y) + liquidDrop) < 1e-3f;
            vertex.position *= scale;
            if (waterTop)
                vertex.position.y += liquidDrop * (scale - 1);
        }
    }
}

} // namespace

BlockGrid CoarsenBlockGrid(const BlockGrid& grid, int factor)
{
    const std::vector<BlockType>& types = BlockCatalog::Get().types;
    const auto down = [&](glm::ivec3 cell) { return glm::ivec3(glm::floor(Vec3(cell) / static_cast<float>(factor))); };
    BlockGrid coarse(down(grid.Low()), down(grid.High() + factor - 1));
    for (BlockGrid::Horizon horizon : grid.horizons) {
        horizon.level = FloorToInt(static_cast<float>(horizon.level) / static_cast<float>(factor) + 0.5f);
        horizon.reach = (horizon.reach + factor - 1) / factor;
        coarse.horizons.push_back(horizon);
    }
    coarse.occlusion = false;
    for (int x = coarse.Low().x; x < coarse.High().x; ++x) {
        for (int z = coarse.Low().z; z < coarse.High().z; ++z) {
            for (int y = coarse.High().y - 1; y >= coarse.Low().y; --y) {
                Block solid, liquid;
                for (int i = 0; i < factor * factor * factor && !solid.type; ++i) {
                    // From the top down, so that the highest solid block gives the type.
                    const glm::ivec3 cell = glm::ivec3(x, y, z) * factor
                        + glm::ivec3(i % factor, factor - 1 - i / (factor * factor), i / factor % factor);
                    const Block block = grid.At(cell);
                    const BlockKind kind = types[block.type].kind;
                    if (block.Eighths() && kind <= BlockKind::Glass)
                        solid = {block.type};
                    else if (kind == BlockKind::Liquid || block.flood)
                        liquid = {kind == BlockKind::Liquid ? block.type : block.flood};
                }
                coarse.Set({x, y, z}, solid.type ? solid : liquid);
            }
        }
    }
    return coarse;
}

MapGeometry MeshForPicture(const BlockGrid& grid, int factor)
{
    const int side = IsLarge(grid) ? 64 : 32;
    BlockCatalog::Get(); // A fault in it must be thrown on this thread.
    MapGeometry geometry;
    if (factor > 1) {
        geometry.chunks = MeshColumns(CoarsenBlockGrid(grid, factor), std::max(side / factor, 1), false, nullptr);
        for (MapGeometry::Chunk& chunk : geometry.chunks)
            Enlarge(chunk, factor);
    } else {
        geometry.chunks = MeshColumns(grid, side, false, nullptr);
    }
    for (const BlockGrid::Horizon& horizon : grid.horizons)
        MeshHorizon(grid, horizon, geometry.horizon);
    return geometry;
}

MapGeometry MeshBlockGrid(const BlockGrid& grid, int farLevels)
{
    const int side = IsLarge(grid) ? 64 : 32;
    BlockCatalog::Get(); // A fault in it must be thrown on this thread.
    MapGeometry geometry;
    std::vector<Geometry> collisions;
    geometry.chunks = MeshColumns(grid, side, false, &collisions);
    for (int level = 0; level < farLevels && IsLarge(grid); ++level) {
        const int factor = 2 << level;
        std::vector<MapGeometry::Chunk> chunks =
            MeshColumns(CoarsenBlockGrid(grid, factor), side / factor, true, nullptr);
        for (MapGeometry::Chunk& chunk : chunks)
            Enlarge(chunk, factor);
        geometry.farChunks.push_back(std::move(chunks));
    }

    for (const Geometry& collision : collisions) {
        const auto first = static_cast<std::uint32_t>(geometry.collisionVertices.size());
        for (const Vertex& vertex : collision.vertices)
            geometry.collisionVertices.push_back(vertex.position);
        for (const std::uint32_t index : collision.indices)
            geometry.collisionIndices.push_back(first + index);
    }
    for (const BlockGrid::Horizon& horizon : grid.horizons)
        MeshHorizon(grid, horizon, geometry.horizon);
    return geometry;
}
