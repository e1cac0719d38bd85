#include "platform/render/content/blocks.h"

#include "platform/render/content/picture_painter.h"

#include <algorithm>
#include <cmath>

namespace {

BlockCatalog LoadCatalog()
{
    BlockCatalog catalog;
    catalog.types.push_back({.name = "air"});
    std::map<std::string, std::uint8_t> tileNumbers;
    for (const std::string& name : blockRecipes.Names()) {
        const Recipe recipe = blockRecipes.Get(name);
        recipe.Allow("name kind glow tile top side bottom");
        BlockType type{.name = name,
            .kind = static_cast<BlockKind>(recipe.Choice("kind", "solid cutout glass liquid plant invisible"))};
        type.glow = static_cast<std::uint8_t>(std::clamp(recipe.Number("glow", 0), 0.f, 1.f) * 255);
        for (int face = 0; face < FaceCount && type.kind != BlockKind::Invisible; ++face) {
            const std::string tile =
                recipe.Text(face < TopFace ? "side" : boxFaces[face].name, recipe.Text("tile", name));
            const auto [entry, isNew] = tileNumbers.try_emplace(tile, static_cast<std::uint8_t>(catalog.tiles.size()));
            if (isNew)
                catalog.tiles.push_back(PaintPicture(pictureRecipes.Get("blocks/" + tile, &recipe))
                        .Stretched(BlockCatalog::tileSide, BlockCatalog::tileSide));
            type.tiles[face] = entry->second;
        }
        catalog.types.push_back(std::move(type));
        if (catalog.types.size() > 256 || catalog.tiles.size() > 256)
            recipe.Fail("there is room for 255 blocks and 256 tiles");
    }
    return catalog;
}

} // namespace

const BlockCatalog& BlockCatalog::Get()
{
    static const BlockCatalog catalog = LoadCatalog();
    return catalog;
}

std::optional<std::uint8_t> BlockCatalog::Find(std::string_view name) const
{
    const auto type = std::ranges::find(types, name, &BlockType::name);
    if (type == types.end())
        return std::nullopt;
    return static_cast<std::uint8_t>(type - types.begin());
}

BlockGrid::BlockGrid(glm::ivec3 low, glm::ivec3 high)
    : low(low), high(high), blocks(static_cast<std::size_t>((high.x - low.x) * (high.y - low.y) * (high.z - low.z)))
{
}

Block BlockGrid::Outside(glm::ivec3 cell) const
{
    if (cell.y < low.y)
        return At({cell.x, low.y, cell.z});
    for (const Horizon& horizon : horizons)
        if (cell.y < horizon.level)
            return horizon.block;
    return {};
}

int BlockGrid::GroundCell(int x, int z, int below) const
{
    const std::vector<BlockType>& types = BlockCatalog::Get().types;
    for (int y = std::min(below, high.y) - 1; y >= low.y; --y) {
        const Block block = At({x, y, z});
        if (block.Eighths() && types[block.type].Collides())
            return y;
    }
    return low.y - 1;
}

float BlockGrid::GroundHeight(float x, float z, int below) const
{
    glm::ivec3 cell(std::floor(x), 0, std::floor(z));
    cell.y = GroundCell(cell.x, cell.z, below);
    return static_cast<float>(cell.y) + (At(cell).shape == BlockShape::Slab ? 0.5f : 1.f);
}
