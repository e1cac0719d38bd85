/*
 * Loads the block types and their tiles from recipes, and stores the blocks of a map compactly.
 * The catalog is made once, and a type's or tile's number is its position there. A BlockGrid keeps
 * one byte a cell, pointing into a table of the distinct blocks met so far; when that table is
 * full, Store changes the grid over to whole blocks for good. The ground searches combine the grid
 * with the catalog's types.
 */
#include "platform/render/content/blocks.h"

#include "platform/render/content/picture_painter.h"

#include <algorithm>
#include <cmath>

namespace {

BlockCatalog LoadCatalog()
{
    BlockCatalog catalog;
    // Air goes first, so that its number is 0.
    catalog.types.push_back({.name = "air"});
    std::map<std::string, std::uint8_t> tileNumbers;
    for (const std::string& name : blockRecipes.Names()) {
        const Recipe recipe = blockRecipes.Get(name);
        recipe.Allow("name kind glow tile top side bottom");
        BlockType type{.name = name,
            .kind = static_cast<BlockKind>(recipe.Choice("kind", "solid cutout glass liquid plant invisible"))};
        // Clamped before the cast, so it fits a byte: 0.5 gives 127.
        type.glow = static_cast<std::uint8_t>(std::clamp(recipe.Number("glow", 0), 0.f, 1.f) * 255);
        for (int face = 0; face < FaceCount && type.kind != BlockKind::Invisible; ++face) {
            // Looks for the face's own entry, then "tile", then the block's name: a block "grass"
            // that sets just top to "turf" has "turf" above and "grass" elsewhere.
            const std::string tile =
                recipe.Text(face < TopFace ? "side" : boxFaces[face].name, recipe.Text("tile", name));
            // The size before the push is the index that a new tile is about to get. A known tile
            // keeps its number and is not painted again, so the recipe of the first block to name
            // it counts.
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
    // Threads that ask at the same time wait for a single load.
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

// `high` is exclusive: from (0, 0, 0) to (16, 8, 16) there are 2048 cells.
BlockGrid::BlockGrid(glm::ivec3 low, glm::ivec3 high)
    : low(low), high(high), cells(static_cast<std::size_t>((high.x - low.x) * (high.y - low.y) * (high.z - low.z)))
{
}

std::optional<std::uint8_t> BlockGrid::KindOf(Block block)
{
    const auto key = static_cast<std::uint32_t>(block.type) | static_cast<std::uint32_t>(block.shape) << 8
        | static_cast<std::uint32_t>(block.flood) << 16;
    // A slot holds one more than the kind's number; 0 is free.
    for (std::uint32_t slot = key * 2654435761u >> 22;; slot = (slot + 1) % kindSlots.size()) {
        if (kindSlots[slot] == 0) {
            if (kinds.size() > UINT8_MAX)
                return std::nullopt;
            kinds.push_back(block);
            kindSlots[slot] = static_cast<std::uint16_t>(kinds.size());
            return static_cast<std::uint8_t>(kinds.size() - 1);
        }
        if (kinds[kindSlots[slot] - 1] == block)
            return static_cast<std::uint8_t>(kindSlots[slot] - 1);
    }
}

void BlockGrid::Store(std::size_t index, Block block)
{
    if (blocks.empty()) {
        // Relies on kind 0 being the empty block.
        if (block == Block{}) {
            cells[index] = 0;
            return;
        }
        if (const std::optional<std::uint8_t> kind = KindOf(block)) {
            cells[index] = *kind;
            return;
        }
        // Copies the cells out before they are dropped. From then on `blocks` is not empty, which
        // sends later calls straight to the last line.
        blocks.reserve(cells.size());
        for (const std::uint8_t kind : cells)
            blocks.push_back(kinds[kind]);
        cells = {};
    }
    blocks[index] = block;
}

Block BlockGrid::Outside(glm::ivec3 cell) const
{
    // The lowest layer goes on downwards without end.
    if (cell.y < low.y)
        return At({cell.x, low.y, cell.z});
    // The first level above the cell wins, so the horizons must be in rising order: with levels 3
    // and 5, y = 4 gets the second.
    for (const Horizon& horizon : horizons)
        if (cell.y < horizon.level)
            return horizon.block;
    return {};
}

int BlockGrid::GroundCell(int x, int z, int below) const
{
    const std::vector<BlockType>& types = BlockCatalog::Get().types;
    // `below` is exclusive. Without ground the answer is one under the lowest layer.
    for (int y = std::min(below, high.y) - 1; y >= low.y; --y) {
        const Block block = At({x, y, z});
        if (block.Eighths() && types[block.type].Collides())
            return y;
    }
    return low.y - 1;
}

float BlockGrid::GroundHeight(float x, float z, int below) const
{
    // Rounds down and not towards zero, so -0.5 falls in cell -1.
    glm::ivec3 cell(std::floor(x), 0, std::floor(z));
    cell.y = GroundCell(cell.x, cell.z, below);
    // The top of the cell: 5 for a full block at y = 4, and 4.5 for a slab.
    return static_cast<float>(cell.y) + (At(cell).shape == BlockShape::Slab ? 0.5f : 1.f);
}
