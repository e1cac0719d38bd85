#pragma once

#include "platform/render/content/blocks.h"
#include "platform/render/content/recipe.h"

/// One block, or several to draw from at random.
using BlockMix = std::vector<Block>;

/// Where a map operation works: the grid, seen through the shifts, turns and mirrors of the groups and
/// stamps around the operation.
struct MapSite {
    BlockGrid* grid;
    Palette palette;
    glm::ivec3 origin{0};
    glm::ivec3 xAxis{1, 0, 0}, zAxis{0, 0, 1};
    int depth = 0;

    /// This site moved to `offset`, then turned clockwise as seen from above.
    MapSite Moved(glm::ivec3 offset, int quarterTurns = 0) const;
    glm::ivec3 ToGrid(glm::ivec3 cell) const;

    Block At(glm::ivec3 cell) const { return grid->At(ToGrid(cell)); }
    /// Turns stairs with the site.
    void Set(glm::ivec3 cell, Block block) const;
    /// The block of the mix that falls to this cell.
    Block Pick(const BlockMix& mix, glm::ivec3 cell) const;
    int GroundCell(int x, int z) const;

    /// Reads "name", "name:shape" or several of those joined by commas.
    BlockMix ParseBlocks(std::string_view text, const Recipe& blamed) const;
    BlockMix Blocks(const Recipe& operation, std::string_view attribute = "block") const;
};

/// The cells between `from` and `to` (or `from` + `size`).
struct MapRegion {
    explicit MapRegion(const Recipe& operation);

    glm::ivec3 Size() const { return high - low; }
    void Each(auto visit) const
    {
        for (int x = low.x; x < high.x; ++x)
            for (int z = low.z; z < high.z; ++z)
                for (int y = low.y; y < high.y; ++y)
                    visit(glm::ivec3(x, y, z));
    }

    glm::ivec3 low, high;
    bool halfTop; ///< The region ends half way up its top layer.
};

/// Carries out the children of a map, stamp or group.
void BuildOperations(const Recipe& parent, const MapSite& site);
/// `site` is where the stamp's origin goes.
void BuildStamp(const Recipe& stamp, MapSite site);

void BuildTerrain(const Recipe& operation, const MapSite& site);
void BuildRoad(const Recipe& operation, const MapSite& site);
void BuildScatter(const Recipe& operation, const MapSite& site);
