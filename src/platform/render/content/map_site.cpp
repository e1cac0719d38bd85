/*
 * Carries the cells that a map operation names over to the shared block grid, and reads the
 * operation's blocks and region from its recipe. A site's shift, turn and mirror are held in its
 * origin and two horizontal axes, and reads and writes of blocks go through ToGrid. ParseBlocks
 * turns text into a mix, from which Pick draws one block for a cell.
 */
#include "platform/render/content/map_site.h"

#include <algorithm>
#include <utility>

MapSite MapSite::Moved(glm::ivec3 offset, int quarterTurns) const
{
    MapSite moved = *this;
    moved.origin += xAxis * offset.x + glm::ivec3(0, offset.y, 0) + zAxis * offset.z;
    // The mask takes -1 to 3, so turns count either way. One turn of the plain axes makes x (0, 0,
    // -1) and z (1, 0, 0).
    for (int turn = 0; turn < (quarterTurns & 3); ++turn)
        moved.zAxis = std::exchange(moved.xAxis, -moved.zAxis);
    return moved;
}

// With x axis (0, 0, -1) and z axis (1, 0, 0), cell (2, 0, 0) lies at origin + (0, 0, -3).
glm::ivec3 MapSite::ToGrid(glm::ivec3 cell) const
{
    // Along an axis that runs backwards, a cell's lowest corner is its far one.
    return origin + xAxis * cell.x + glm::ivec3(0, cell.y, 0) + zAxis * cell.z + glm::min(xAxis + zAxis, 0);
}

void MapSite::Set(glm::ivec3 cell, Block block) const
{
    constexpr int firstStairs = static_cast<int>(BlockShape::StairsRight);
    if (block.shape >= BlockShape::StairsRight && block.shape <= BlockShape::StairsBack) {
        const glm::ivec3 rise = boxFaces[static_cast<int>(block.shape) - firstStairs].normal;
        // The turned rise is looked up among the faces again, which needs the stair shapes in the
        // same order as the first of boxFaces.
        const auto face = std::ranges::find(boxFaces, xAxis * rise.x + zAxis * rise.z, &BoxFace::normal);
        block.shape = static_cast<BlockShape>(firstStairs + (face - boxFaces.begin()));
    }
    grid->Set(ToGrid(cell), block);
}

Block MapSite::Pick(const BlockMix& mix, glm::ivec3 cell) const
{
    if (mix.size() == 1)
        return mix.front();
    const glm::ivec3 place = ToGrid(cell);
    // The place in the grid decides, not the cell in the site. Three blocks and a grain of 0.5
    // give index 1; a grain of 1 would overrun the mix.
    return mix[static_cast<std::size_t>(Grain(place.x, place.z, place.y) * static_cast<float>(mix.size()))];
}

int MapSite::GroundCell(int x, int z) const
{
    const glm::ivec3 column = ToGrid({x, 0, z});
    return grid->GroundCell(column.x, column.z) - origin.y;
}

BlockMix MapSite::ParseBlocks(std::string_view text, const Recipe& blamed) const
{
    // Must keep the order of BlockShape, since a name's index here becomes the shape.
    static const std::vector<std::string> shapes =
        Pieces("full slab top stairs+x stairs+z stairs-x stairs-z fence pane post carpet");
    BlockMix mix;
    for (const std::string& written : Pieces(text, ", ")) {
        const std::size_t colon = written.find(':');
        const std::string shapeForAll = colon == std::string::npos ? "" : written.substr(colon);
        for (const std::string& choice : Pieces(palette.Resolve(written.substr(0, colon)), ",")) {
            const std::vector<std::string> words = Pieces(choice + shapeForAll, ":");
            const std::optional<std::uint8_t> type =
                words.empty() ? std::nullopt : BlockCatalog::Get().Find(words.front());
            // The last shape wins: a palette choice "stone:top" asked for with ":slab" becomes a
            // slab.
            const auto shape = words.size() > 1 ? std::ranges::find(shapes, words.back()) : shapes.begin();
            if (!type || shape == shapes.end())
                blamed.Fail("unknown block \"" + choice + shapeForAll + "\"");
            mix.push_back({*type, static_cast<BlockShape>(shape - shapes.begin())});
        }
    }
    if (mix.empty())
        blamed.Fail("a block is missing");
    return mix;
}

BlockMix MapSite::Blocks(const Recipe& operation, std::string_view attribute) const
{
    return ParseBlocks(operation.Text(attribute), operation);
}

MapRegion::MapRegion(const Recipe& operation)
{
    const std::vector<float> corner = operation.Numbers("from", 3);
    const Vec3 from(corner[0], corner[1], corner[2]);
    const Vec3 to = operation.Triple("to", from + operation.Triple("size", Vec3(1)));
    low = glm::floor(glm::min(from, to));
    high = glm::ceil(glm::max(from, to));
    // Any fraction counts: a top at 1.5 or at 1.2 gives high.y 2 and a half layer.
    halfTop = std::max(from.y, to.y) < static_cast<float>(high.y);
    const Vec3 size = Size();
    if (size.x * size.y * size.z == 0)
        operation.Fail("the region is empty: from and to are opposite corners, not cells");
    if (size.x * size.y * size.z > 1e8f)
        operation.Fail("the region is too large");
}
