/*
 * Shapes the land of a map: its ground, the roads upon it and the things strewn over it.
 * BuildTerrain gets a height for each column from Relief, cuts it to half blocks and fills the
 * column up to it. BuildRoad and BuildScatter ask the site for the ground cell as it stands, so
 * they act on whatever earlier operations have built there. Random choices are drawn from
 * positions, attempt numbers and seeds rather than from a running generator.
 */
#include "platform/render/content/map_site.h"

#include <algorithm>
#include <cmath>

namespace {

/// The height of a <Terrain> at each point, before it is cut into half blocks.
class Relief {
public:
    Relief(const Recipe& terrain, const MapRegion& region)
        : level(terrain.Number("level", 0)),
          height(terrain.Number("height", 0)),
          scale(std::max(terrain.Number("scale", 24), 1.f)),
          island(terrain.Number("island", 0)),
          seed(terrain.Whole("seed", 1, 0, 1000000)),
          bed(static_cast<float>(region.low.y + 1)),
          half(Vec2(region.Size().x, region.Size().z) / 2.f),
          centre(Vec2(region.low.x, region.low.z) + half)
    {
        for (const Recipe& child : terrain.Children()) {
            if (child.Kind() == "Hill") {
                child.Allow("at radius height");
                // A radius of at least 1 keeps the division in HeightAt finite.
                hills.push_back({child.Pair("at", Vec2(0)), glm::max(child.Pair("radius", Vec2(16)), 1.f),
                    child.Number("height", 4)});
            } else if (child.Kind() == "Flat") {
                child.Allow("from to y blend");
                // Without `to` the flat is a single point with its blend round it. The corners may
                // come in any order.
                const Vec2 from = child.Pair("from", Vec2(0)), to = child.Pair("to", from);
                flats.push_back({glm::min(from, to), glm::max(from, to), child.Number("y", level),
                    std::max(child.Number("blend", 8), 0.1f)});
            } else {
                child.Fail("a terrain holds <Hill> and <Flat>");
            }
        }
    }

    // The order matters: hills add to the waves, the island's rim then pulls both down to the bed,
    // and flats come last so that they are level even on a hill or a shore.
    float HeightAt(Vec2 point) const
    {
        float y = level + height * Waves(point / scale, seed);
        // Adds the full height at the centre, half of it at half the radius and nothing from the
        // rim outward.
        for (const Hill& hill : hills)
            y += hill.height * (1 - glm::smoothstep(0.f, 1.f, glm::length((point - hill.centre) / hill.radii)));
        if (island > 0) {
            // About 1 at the middle of the region's sides. The waves add 0 to 0.14, so the coast
            // wavers inward only; with island 0.3 the slope starts at 0.7 and reaches the bed at
            // 1.
            const float outward =
                glm::length((point - centre) / half) + (Waves(point / half * 4.f, seed + 5) + 1) * 0.07f;
            y = glm::mix(y, bed, glm::smoothstep(1 - island, 1.f, outward));
        }
        // The distance is 0 inside the rectangle, where the flat's own y holds; from `blend`
        // outward the land is unchanged. Where flats overlap, the later one wins.
        for (const Flat& flat : flats)
            y = glm::mix(flat.y, y,
                glm::smoothstep(0.f, flat.blend, glm::distance(point, glm::clamp(point, flat.low, flat.high))));
        return y;
    }

private:
    /// In -1..1.
    static float Waves(Vec2 point, int seed)
    {
        // The weights sum to 2, so grains from 0 to 1 give -1 to 1.
        return SmoothGrain(point.x, point.y, seed) * 1.5f + SmoothGrain(point.x * 2.3f, point.y * 2.3f, seed + 1) * 0.5f
            - 1;
    }

    struct Hill {
        Vec2 centre, radii;
        float height;
    };
    struct Flat {
        Vec2 low, high;
        float y, blend;
    };

    float level, height, scale, island;
    int seed;
    float bed;
    // `half` must be declared before `centre`, whose initialiser uses it.
    Vec2 half, centre;
    std::vector<Hill> hills;
    std::vector<Flat> flats;
};

/// A surface block and the height up to which it is used.
struct Band {
    BlockMix blocks;
    float upTo;
};

std::vector<Band> ReadBands(const Recipe& terrain, const MapSite& site)
{
    const std::vector<std::string> words = Pieces(terrain.Text("top", "grass"));
    // Blocks and heights alternate and the last block has no height, so the count is odd: the
    // example has 5 words. An empty list fails here too.
    if (words.size() % 2 == 0)
        terrain.Fail("top is a block, or blocks with the heights between them: \"sand 1 grass 14 stone\"");
    std::vector<Band> bands;
    // The last band reaches up to 1e9, which lets BuildTerrain use the band it finds without a
    // check. The first band that is high enough wins, so heights belong in ascending order.
    for (std::size_t i = 0; i < words.size(); i += 2)
        bands.push_back(
            {site.ParseBlocks(words[i], terrain), i + 1 < words.size() ? terrain.ToNumber(words[i + 1]) : 1e9f});
    return bands;
}

} // namespace

void BuildTerrain(const Recipe& operation, const MapSite& site)
{
    const MapRegion region(operation);
    const Relief relief(operation, region);
    const std::vector<Band> bands = ReadBands(operation, site);
    const BlockMix under = site.ParseBlocks(operation.Text("under", "dirt"), operation);
    const auto cell = static_cast<float>(operation.Whole("cell", 2, 1, 32));
    for (int x = region.low.x; x < region.high.x; ++x) {
        for (int z = region.low.z; z < region.high.z; ++z) {
            // Columns share the height at the middle of their patch: with cell 2, x = 4 and x = 5
            // both ask at 5. Floor keeps the patches equally large below zero.
            const float height = relief.HeightAt((glm::floor(Vec2(x, z) / cell) + 0.5f) * cell);
            // Rounds to the nearest half block, at most the region's top: 3.3 gives 7 halves.
            const int halves = std::min(static_cast<int>(std::floor(height * 2 + 0.5f)), region.high.y * 2);
            // The cell that holds the surface: 7 halves put a slab in cell 3, 8 a full block
            // there. The shift rounds down, so 0 halves give cell -1, where a division would give
            // 0.
            const int top = (halves - 1) >> 1;
            if (top < region.low.y)
                continue;
            for (int y = region.low.y; y < top; ++y)
                site.Set({x, y, z}, site.Pick(under, {x, y, z}));
            const auto band =
                std::ranges::find_if(bands, [&](const Band& b) { return static_cast<float>(halves) / 2 <= b.upTo; });
            site.Set({x, top, z},
                {site.Pick(band->blocks, {x, top, z}).type, halves & 1 ? BlockShape::Slab : BlockShape::Full});
        }
    }
}

void BuildRoad(const Recipe& operation, const MapSite& site)
{
    const std::vector<float> numbers = operation.Numbers("points");
    if (numbers.size() < 4 || numbers.size() % 2)
        operation.Fail("points needs at least two pairs of x and z");
    const BlockMix mix = site.Blocks(operation);
    const float reach = static_cast<float>(operation.Whole("width", 4, 1, 128)) / 2;
    for (std::size_t i = 2; i < numbers.size(); i += 2) {
        const Vec2 a(numbers[i - 2], numbers[i - 1]), b(numbers[i], numbers[i + 1]);
        const glm::ivec2 low = glm::floor(glm::min(a, b) - reach), high = glm::ceil(glm::max(a, b) + reach);
        for (int x = low.x; x < high.x; ++x) {
            for (int z = low.y; z < high.y; ++z) {
                // Measured from the cell's centre, so width 4 covers four cells across a straight
                // road. The segments have round ends, which close the outer side of a bend.
                if (DistanceToSegment(Vec2(x, z) + 0.5f, a, b) > reach)
                    continue;
                const glm::ivec3 cell(x, site.GroundCell(x, z), z);
                // Swaps the type and keeps the shape, so the road follows the half steps of the
                // ground.
                site.grid->Set(site.ToGrid(cell), {site.Pick(mix, cell).type, site.At(cell).shape});
            }
        }
    }
}

void BuildScatter(const Recipe& operation, const MapSite& site)
{
    const MapRegion region(operation);
    std::vector<Recipe> stamps;
    for (const std::string& name : Pieces(operation.Text("stamp", "")))
        stamps.push_back(stampRecipes.Get(name, &operation));
    const BlockMix mix = stamps.empty() ? site.Blocks(operation) : BlockMix{};
    const BlockMix soils = site.ParseBlocks(operation.Text("on", "grass"), operation);
    const int count = operation.Whole("count", 10, 0, 100000);
    // Defaults to the count, so without a seed a changed count moves everything.
    const int seed = operation.Whole("seed", count, 0, 1000000);
    const float spacing = operation.Number("spacing", 0);

    std::vector<Vec2> taken;
    // Twelve tries for each thing wanted; where room runs out, fewer are placed and nothing fails.
    for (int attempt = 0, placed = 0; attempt < count * 12 && placed < count; ++attempt) {
        // `which` separates the numbers of one attempt: 0 and 1 give the column, 2 the stamp, 3
        // the turn.
        const auto draw = [&](int which, auto choices) {
            return static_cast<int>(Grain(attempt, which, seed) * static_cast<float>(choices));
        };
        glm::ivec3 cell = region.low + glm::ivec3(draw(0, region.Size().x), 0, draw(1, region.Size().z));
        cell.y = site.GroundCell(cell.x, cell.z) + 1;
        const Block soil = site.At(cell - glm::ivec3(0, 1, 0));
        const bool halfSunk = soil.shape == BlockShape::Slab;
        const bool fertile = std::ranges::find(soils, soil.type, &Block::type) != soils.end() && site.At(cell).IsAir();
        // A lone block would hover half a block above a slab, so only stamps may stand there; they
        // are let down by one cell.
        if (!fertile || cell.y < region.low.y || cell.y >= region.high.y || (halfSunk && stamps.empty()))
            continue;
        const Vec2 column(cell.x, cell.z);
        if (std::ranges::any_of(taken, [&](Vec2 other) { return glm::distance(other, column) < spacing; }))
            continue;
        if (spacing > 0)
            taken.push_back(column);
        ++placed;
        if (stamps.empty()) {
            site.Set(cell, site.Pick(mix, cell));
            continue;
        }
        // Turning about a corner would move the stamp's first cell off the column that was tested.
        constexpr glm::ivec3 cornerByTurn[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
        // A half turn takes the cell 0, 0 to -1, -1, and the corner 1, 1 brings it back.
        const int turn = draw(3, 4);
        BuildStamp(
            stamps[draw(2, stamps.size())], site.Moved(cell + cornerByTurn[turn] - glm::ivec3(0, halfSunk, 0), turn));
    }
}
