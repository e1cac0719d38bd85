#pragma once

#include "platform/render/content/canvas.h"
#include "platform/render/content/geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

enum class BlockKind : std::uint8_t { Solid, Cutout, Glass, Liquid, Plant, Invisible, Air };

struct BlockType {
    std::string name;
    BlockKind kind = BlockKind::Air;
    std::array<std::uint8_t, FaceCount> tiles{};
    std::uint8_t glow = 0;

    bool Collides() const { return kind <= BlockKind::Glass || kind == BlockKind::Invisible; }
};

/// Every block of content/blocks, with its tiles.
struct BlockCatalog {
    static constexpr int tileSide = 16;

    /// Any thread may call it.
    static const BlockCatalog& Get();

    std::optional<std::uint8_t> Find(std::string_view name) const;

    std::vector<BlockType> types; ///< Type 0 is air.
    std::vector<Canvas> tiles;
};

/// Stairs are named for the way they rise, in the order of the side faces. Shapes from Fence on are thin.
enum class BlockShape : std::uint8_t {
    Full,
    Slab,
    Top,
    StairsRight,
    StairsFront,
    StairsLeft,
    StairsBack,
    Fence,
    Pane,
    Post,
    Carpet
};

struct Block {
    std::uint8_t type = 0;
    BlockShape shape = BlockShape::Full;
    std::uint8_t flood = 0; ///< The liquid in the rest of the cell of a slab or stairs.

    bool operator==(const Block&) const = default;
    bool IsAir() const { return type == 0; }
    bool IsThin() const { return shape >= BlockShape::Fence; }
    /// Which eighths of the cell it fills: bit x + 2 y + 4 z. None for a thin shape.
    std::uint8_t Eighths() const
    {
        constexpr std::uint8_t byShape[] = {0xFF, 0x33, 0xCC, 0xBB, 0xF3, 0x77, 0x3F};
        return IsThin() || IsAir() ? 0 : byShape[static_cast<int>(shape)];
    }
};

/// The blocks of a map. The cell x, y, z fills the cube from that point to one more on each axis.
class BlockGrid {
public:
    /// Flat land or sea that goes on beyond the grid.
    struct Horizon {
        Block block;
        int level;
        int reach;
    };

    BlockGrid(glm::ivec3 low, glm::ivec3 high);

    glm::ivec3 Low() const { return low; }
    glm::ivec3 High() const { return high; }
    bool Contains(glm::ivec3 cell) const
    {
        return cell.x >= low.x && cell.y >= low.y && cell.z >= low.z && cell.x < high.x && cell.y < high.y
            && cell.z < high.z;
    }

    /// Beside the grid are its horizons, and its lowest layer goes on downwards.
    Block At(glm::ivec3 cell) const { return Contains(cell) ? Stored(Index(cell)) : Outside(cell); }
    /// Ignored outside the grid.
    void Set(glm::ivec3 cell, Block block)
    {
        if (Contains(cell))
            Store(Index(cell), block);
    }

    /// The highest cell of a column under `below` that can be stood on; one under the grid when there is none.
    int GroundCell(int x, int z, int below = 1 << 20) const;
    /// The height of that cell's upper face.
    float GroundHeight(float x, float z, int below = 1 << 20) const;

    std::vector<Horizon> horizons; ///< Lowest first.
    std::optional<Bounds> boundary; ///< Invisible walls and a lid keep people inside it.
    bool occlusion = true;

private:
    std::size_t Index(glm::ivec3 cell) const
    {
        const glm::ivec3 offset = cell - low, size = high - low;
        return static_cast<std::size_t>((offset.x * size.z + offset.z) * size.y + offset.y);
    }
    Block Outside(glm::ivec3 cell) const;
    Block Stored(std::size_t index) const { return blocks.empty() ? kinds[cells[index]] : blocks[index]; }
    void Store(std::size_t index, Block block);
    /// The place of `block` in `kinds`, added if it is new; none once `kinds` is full.
    std::optional<std::uint8_t> KindOf(Block block);

    glm::ivec3 low, high;
    // A map uses far fewer than 256 different blocks, so each cell holds the number of its block in `kinds`: the large
    // island takes a third of the memory. A grid that needs more than 256 moves to `blocks`, a whole block per cell.
    std::vector<std::uint8_t> cells;
    std::vector<Block> kinds{Block{}};
    std::vector<Block> blocks;
    /// Where each block is in `kinds`: a few slots for every kind, so that a lookup rarely looks twice.
    std::array<std::uint16_t, 1024> kindSlots{};
};
