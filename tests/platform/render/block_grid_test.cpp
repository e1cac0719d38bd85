#include "platform/render/content/blocks.h"

#include <gtest/gtest.h>

namespace {

/// A different block for every `i`: with `i` above 255 more than a cell's number can tell apart.
Block Nth(int i)
{
    return {
        static_cast<std::uint8_t>(i % 256), static_cast<BlockShape>(i / 256 % 11), static_cast<std::uint8_t>(i / 2816)};
}

glm::ivec3 CellOf(int i, glm::ivec3 size) { return {i % size.x, i / size.x % size.y, i / (size.x * size.y)}; }

TEST(BlockGridTest, EveryCellKeepsItsBlockWhetherAMapUsesAFewKindsOrMoreThanTheCellsCanNumber)
{
    const glm::ivec3 size(10, 10, 12);
    for (const int kinds : {3, 256, 257, 1200}) {
        SCOPED_TRACE(kinds);
        BlockGrid grid({0, 0, 0}, size);
        const int cells = size.x * size.y * size.z;
        for (int i = 0; i < cells; ++i)
            grid.Set(CellOf(i, size), Nth(i % kinds));
        // Overwritten after the grid has had to make room, and air with water left in it is not plain air.
        grid.Set({1, 2, 3}, {});
        grid.Set({3, 2, 1}, {0, BlockShape::Full, 7});
        for (int i = 0; i < cells; ++i) {
            const glm::ivec3 cell = CellOf(i, size);
            const Block expected = cell == glm::ivec3(1, 2, 3) ? Block{}
                : cell == glm::ivec3(3, 2, 1)                  ? Block{0, BlockShape::Full, 7}
                                                               : Nth(i % kinds);
            ASSERT_EQ(grid.At(cell), expected) << cell.x << " " << cell.y << " " << cell.z;
        }
        // A copy reads the same, and changes apart from the original.
        BlockGrid copy = grid;
        copy.Set({0, 0, 0}, Nth(5));
        EXPECT_EQ(copy.At({9, 9, 11}), grid.At({9, 9, 11}));
        EXPECT_EQ(grid.At({0, 0, 0}), Nth(0));
    }
}

} // namespace
