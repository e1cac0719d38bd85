/*
 * Turns a recipe's child elements into blocks in a grid. BuildOperations looks up each child in a
 * table of names, attributes and build functions, makes the sites that its copies ask for and runs
 * the function once a site. Group and Stamp come back to BuildOperations with a moved site, so the
 * recursion follows the nesting of the recipe. The MapSite carries the shared grid along with axes
 * and palette. Operations run in the order of the recipe and write into that one grid, so later
 * ones build upon, or overwrite, what earlier ones left.
 */
#include "platform/render/content/map_builder.h"

#include "platform/render/content/map_site.h"

#include <algorithm>

namespace {

// Allowed on each operation of the table, because Copies deals with them before the build function
// runs. `palette` is not among them, so an operation takes it only if its own list names it.
constexpr std::string_view copyAttributes = "mirror mirrorPalette repeat step";

/// Sets the blocks of one operation, heeding its `only` and `chance`.
class Mason {
public:
    // Carve takes no `block`: its mix is a single default Block, which is air, and Lay then works
    // as for any other fill.
    Mason(const Recipe& operation, const MapSite& site)
        : site(site),
          region(operation),
          mix(operation.Kind() == "Carve" ? BlockMix{Block{}} : site.Blocks(operation)),
          chance(operation.Number("chance", 1))
    {
        if (operation.Has("only"))
            only = site.Blocks(operation, "only");
    }

    void Lay(glm::ivec3 cell) const
    {
        Lay(cell, mix, region.halfTop && cell.y == region.high.y - 1 ? BlockShape::Slab : BlockShape::Full);
    }
    void Lay(glm::ivec3 cell, BlockShape shape) const { Lay(cell, mix, shape); }

    /// A shape other than Full replaces the mix's own.
    void Lay(glm::ivec3 cell, const BlockMix& blocks, BlockShape shape = BlockShape::Full) const
    {
        // The draw depends on the site's own cell coordinates, so the copies of an operation leave
        // out the same cells. A chance of 0.25 lays the cells whose grain is below 0.25.
        if (chance < 1 && Grain(cell.x, cell.z, cell.y + 7919) >= chance)
            return;
        Block block = site.Pick(blocks, cell);
        if (!only.empty()) {
            const Block present = site.At(cell);
            const auto wanted = [&](std::uint8_t type) { return std::ranges::count(only, type, &Block::type) > 0; };
            if (!wanted(present.type)) {
                // A liquid poured with air among `only` also enters cells that hold less than a
                // full block: a slab keeps its type and shape and takes the liquid as its flood.
                // Type 0 is air.
                if (wanted(0) && BlockCatalog::Get().types[block.type].kind == BlockKind::Liquid
                    && present.shape != BlockShape::Full)
                    site.grid->Set(site.ToGrid(cell), {present.type, present.shape, block.type});
                return;
            }
            // What replaces a block takes over its shape, so repainted stairs stay stairs. The
            // shape was read from the grid and goes back by way of the grid, not through site.Set.
            if (block.shape == BlockShape::Full && !present.IsAir()) {
                site.grid->Set(site.ToGrid(cell), {block.type, present.shape});
                return;
            }
        }
        if (shape != BlockShape::Full)
            block.shape = shape;
        site.Set(cell, block);
    }

    const MapSite& site;
    const MapRegion region;

private:
    // An empty `only` means no restriction.
    BlockMix mix, only;
    float chance;
};

// Holds for the side faces 0 to 3 alone: the stairs shapes follow StairsRight in the order of
// FaceIndex.
BlockShape StairsToward(int face) { return static_cast<BlockShape>(static_cast<int>(BlockShape::StairsRight) + face); }

/// How many cells lie between `cell` and the side from which one walks toward `face`.
int StepsToward(int face, glm::ivec3 cell, const MapRegion& region)
{
    // In the order of FaceIndex: +x, +z, -x, -z. With x from 0 to 4, the cell at x = 1 is 1 step
    // along toward +x and 2 toward -x. `high` is exclusive, hence the -1.
    const int steps[] = {
        cell.x - region.low.x, cell.z - region.low.z, region.high.x - 1 - cell.x, region.high.z - 1 - cell.z};
    return steps[face];
}

void Fill(const Recipe& operation, const MapSite& site)
{
    const Mason mason(operation, site);
    mason.region.Each([&](glm::ivec3 cell) { mason.Lay(cell); });
}

// Walls go round the four sides through the full height; the inside is cleared unless `keep` is
// set. Clearing calls site.Set directly, so `only` and `chance` hold for what is laid but not for
// what is removed.
void Hollow(const Recipe& operation, const MapSite& site)
{
    const Mason mason(operation, site);
    const MapRegion& region = mason.region;
    // An empty mix marks a part that was not asked for: corners then become wall, and the ceiling
    // layer counts as inside.
    const auto optional = [&](std::string_view name) {
        return operation.Has(name) ? site.Blocks(operation, name) : BlockMix{};
    };
    const BlockMix floor = optional("floor"), ceiling = optional("ceiling"), corners = optional("corners");
    const bool keepInside = operation.Flag("keep");
    region.Each([&](glm::ivec3 cell) {
        const bool xWall = cell.x == region.low.x || cell.x == region.high.x - 1;
        const bool zWall = cell.z == region.low.z || cell.z == region.high.z - 1;
        // The floor goes one layer beneath the region, so it takes nothing from the height of the
        // room, and it runs under the walls as well.
        if (!floor.empty() && cell.y == region.low.y)
            mason.Lay(cell - glm::ivec3(0, 1, 0), floor);
        if (xWall && zWall && !corners.empty())
            mason.Lay(cell, corners);
        else if (xWall || zWall)
            mason.Lay(cell);
        else if (!ceiling.empty() && cell.y == region.high.y - 1)
            mason.Lay(cell, ceiling);
        else if (!keepInside)
            site.Set(cell, {});
    });
}

/// Cylinders, cones and spheres that fit their region.
void Round(const Recipe& operation, const MapSite& site)
{
    const Mason mason(operation, site);
    const Vec3 half = Vec3(mason.region.Size()) / 2.f;
    const float taper = operation.Number("taper", 1), wall = operation.Number("wall", 1e6f);
    // Turns the choice into a vector index: y is 0 and becomes 1, z becomes 2, x becomes 0. A
    // sphere has no axis, and -1 skips the taper.
    const int axis = operation.Kind() == "Sphere" ? -1 : (operation.Choice("axis", "y z x") + 1) % 3;
    mason.region.Each([&](glm::ivec3 cell) {
        Vec3 offset = Vec3(cell - mason.region.low) + 0.5f - half;
        Vec3 radii = half;
        if (axis >= 0) {
            // The share is the cell's layer over the length, from 0 at the low end. With length 4
            // and taper 0 the radii are 1, 0.75, 0.5 and 0.25 of the full size, so the last layer
            // still has some width.
            radii *= glm::mix(1.f, taper, (offset[axis] + half[axis] - 0.5f) / (2 * half[axis]));
            offset[axis] = 0;
            // So large that it stays positive less any ordinary wall, which leaves a hollow
            // cylinder open at both ends.
            radii[axis] = 2e6f;
        }
        // A reach of zero or less must count as outside, since the length hides the sign. This
        // also makes shapes solid by default: a wall of 1e6 turns the inner radii negative, and
        // nothing is cut out.
        const auto within = [&](Vec3 reach) {
            return std::min({reach.x, reach.y, reach.z}) > 0 && glm::length(offset / reach) <= 1;
        };
        if (within(radii) && !within(radii - wall))
            mason.Lay(cell);
    });
}

void Stairs(const Recipe& operation, const MapSite& site)
{
    const Mason mason(operation, site);
    const MapRegion& region = mason.region;
    const int face = operation.Choice("up", "+x +z -x -z");
    const int length = boxFaces[face].normal.x ? region.Size().x : region.Size().z;
    // Heights are counted in half blocks: a size of 3 with a half top gives 5.
    const int halves = region.Size().y * 2 - region.halfTop;
    // Beyond this a column would have to climb more than one block.
    if (halves > length * 2)
        operation.Fail("stairs must be at least as long as they are high");
    // The height of the flight at a half step, rounded up so that the last one reaches the top.
    // With 8 halves over 4 blocks, half steps 0, 1 and 2 stand 1, 2 and 3 halves high.
    const auto heightAt = [&](int halfStep) { return (halves * (halfStep + 1) + length * 2 - 1) / (length * 2); };
    const bool steep = halves > length, open = operation.Flag("open");
    region.Each([&](glm::ivec3 cell) {
        const int steps = StepsToward(face, cell, region), below = (cell.y - region.low.y) * 2;
        const int far = heightAt(steps * 2 + 1) - below;
        // A gentle flight has one height per column and gets by with slabs and full blocks; a
        // steep one may rise within the column, which is where stairs shapes come in.
        const int near = steep ? heightAt(steps * 2) - below : far;
        // A near of 3 is the block beneath a tread; with `open`, whatever lies deeper is left out.
        if (near <= 0 || (open && near > 3))
            return;
        mason.Lay(cell, far == 1 ? BlockShape::Slab : near == 1 ? StairsToward(face) : BlockShape::Full);
    });
}

/// Rises from the eaves by one block a block, or by half a block with `low`, up to the region's top.
void Roof(const Recipe& operation, const MapSite& site)
{
    const Mason mason(operation, site);
    const MapRegion& region = mason.region;
    const int ridge = operation.Choice("ridge", "none x z");
    const bool low = operation.Flag("low");
    const BlockMix gable = operation.Has("gable") ? site.Blocks(operation, "gable") : BlockMix{};
    region.Each([&](glm::ivec3 cell) {
        // The large values stand for no side found yet. Without gable ends `fromEnd` keeps its
        // own, so no gable is laid.
        int face = 0, steps = 1 << 20, fromEnd = 1 << 20;
        for (int side = 0; side < TopFace; ++side) {
            const int distance = StepsToward(side, cell, region);
            // Choice 1 makes the two x sides the gable ends, choice 2 the z sides; with none, all
            // four sides slope. On equal distances the earlier face wins, which settles the
            // corners of such a roof.
            if (ridge != 0 && (boxFaces[side].normal.x != 0) == (ridge == 1)) {
                fromEnd = std::min(fromEnd, distance);
            } else if (distance < steps) {
                steps = distance;
                face = side;
            }
        }
        const int layer = cell.y - region.low.y, rise = low ? steps / 2 : steps;
        // A region too low for the full rise cuts the roof off flat, and there full blocks take
        // the place of stairs.
        const int surface = std::min(rise, region.Size().y - 1);
        // True in the middle of an odd span: of 5 cells the third is 2 steps from both sides and
        // gets a slab. A span of 4 ends in two stairs that face each other.
        const bool onRidge = steps == StepsToward((face + 2) % 4, cell, region);
        // Gables stand one cell in from each end, so the roof overhangs them. With `low`, steps 0
        // to 3 give slab, full, slab, full on layers 0, 0, 1, 1; a Top beneath each raised slab
        // joins it to the full block beside.
        if (layer < surface && fromEnd == 1 && !gable.empty())
            mason.Lay(cell, gable);
        else if (layer == surface && rise > surface)
            mason.Lay(cell, BlockShape::Full);
        else if (layer == surface && low)
            mason.Lay(cell, steps % 2 ? BlockShape::Full : BlockShape::Slab);
        else if (layer == surface)
            mason.Lay(cell, onRidge ? BlockShape::Slab : StairsToward(face));
        else if (layer == surface - 1 && (!low || steps % 2 == 0 || rise > surface))
            mason.Lay(cell, BlockShape::Top);
    });
}

/// Rows of letters: a floor plan with +z at the top, or a wall seen from -z.
void Plan(const Recipe& operation, const MapSite& site)
{
    const glm::ivec3 from = operation.Triple("from", Vec3(0));
    const bool upright = operation.Flag("upright");
    const int thickness = operation.Whole("thickness", 1, 1, 256);
    const std::vector<std::string> rows = operation.Rows();
    for (int row = 0; row < std::ssize(rows); ++row) {
        // The last row is 0: of three rows the first lands on 2.
        const int up = static_cast<int>(rows.size()) - 1 - row;
        for (int x = 0; x < std::ssize(rows[row]); ++x) {
            const char letter = rows[row][x];
            // A dot leaves the cell as it was, whereas an underscore writes air and so cuts into
            // earlier work.
            if (letter == '.')
                continue;
            const BlockMix mix = site.ParseBlocks(letter == '_' ? "air" : std::string(1, letter), operation);
            for (int layer = 0; layer < thickness; ++layer) {
                const glm::ivec3 cell = from + (upright ? glm::ivec3(x, up, layer) : glm::ivec3(x, layer, up));
                site.Set(cell, site.Pick(mix, cell));
            }
        }
    }
}

/// The site that `at` and `turn` lead to. An `at` of two numbers is on the ground.
MapSite Placed(const Recipe& operation, const MapSite& site)
{
    const int degrees = operation.Whole("turn", 0, -360, 360);
    if (degrees % 90)
        operation.Fail("turn is a multiple of 90");
    if (!operation.Has("at") || operation.Numbers("at").size() != 2)
        return site.Moved(operation.Triple("at", Vec3(0)), degrees / 90);
    const glm::ivec2 column = operation.Pair("at", Vec2(0));
    // The column is placed first, so that the ground is asked for at the new site's own origin. On
    // a slab the site sinks into the slab's cell: ground 5 gives 6 on a full block but 5 on a
    // slab.
    const MapSite turned = site.Moved({column.x, 0, column.y}, degrees / 90);
    const int ground = turned.GroundCell(0, 0);
    return turned.Moved({0, turned.At({0, ground, 0}).shape == BlockShape::Slab ? ground : ground + 1, 0});
}

void Group(const Recipe& operation, const MapSite& site) { BuildOperations(operation, Placed(operation, site)); }

void Stamp(const Recipe& operation, const MapSite& site)
{
    BuildStamp(stampRecipes.Get(operation.Text("name"), &operation), Placed(operation, site));
}

// Of a mix only the first block counts, and the level is taken as written: the site does not move
// it.
void Horizon(const Recipe& operation, const MapSite& site)
{
    std::vector<BlockGrid::Horizon>& horizons = site.grid->horizons;
    horizons.push_back(
        {site.Blocks(operation).front(), operation.Whole("y", 0, -999, 999), operation.Whole("reach", 400, 1, 4000)});
    // Ascending by level; equal levels stay in the order in which they were added.
    std::ranges::stable_sort(horizons, {}, &BlockGrid::Horizon::level);
}

void Boundary(const Recipe& operation, const MapSite& site)
{
    const MapRegion region(operation);
    // Taken as written too, whatever the site. A later boundary replaces an earlier one.
    site.grid->boundary = {Vec3(region.low), Vec3(region.high)};
}

/// The site of each copy that `repeat` and `mirror` ask for.
std::vector<MapSite> Copies(const Recipe& operation, const MapSite& site)
{
    const int count = operation.Whole("repeat", 1, 1, 1024);
    const glm::ivec3 step = operation.Triple("step", Vec3(0));
    std::vector<MapSite> sides{site};
    // Comes before the images are made, so that they inherit these overrides and mirrorPalette
    // goes on top.
    sides.front().palette = site.palette.Overridden(operation);

    // Choices 1 to 3 work as bits, 1 for x and 2 for z. Choice 4 has neither bit and flips both
    // axes at once, which is a half turn.
    const int mirror = operation.Choice("mirror", "none x z xz turn");
    const auto addImages = [&](int xSign, int zSign) {
        // Goes through a copy of the list, which grows meanwhile. With xz the second pass thus
        // makes four sides of two.
        for (MapSite image : std::vector(sides)) {
            image.xAxis *= xSign;
            image.zAxis *= zSign;
            // With xz the second palette goes to the two sides across z alone; the x image keeps
            // the first.
            if (mirror != 3 || zSign < 0)
                image.palette = image.palette.Overridden(operation, "mirrorPalette");
            sides.push_back(std::move(image));
        }
    };
    if (mirror & 1)
        addImages(-1, 1);
    if (mirror & 2)
        addImages(1, -1);
    if (mirror == 4)
        addImages(-1, -1);

    // One full row after another, side by side: mirror xz with repeat 3 gives 12 sites.
    std::vector<MapSite> copies;
    for (const MapSite& side : sides)
        for (int i = 0; i < count; ++i)
            copies.push_back(side.Moved(step * i));
    return copies;
}

struct Operation {
    std::string_view name, attributes;
    void (*build)(const Recipe&, const MapSite&);
};

// A new operation needs a row here and a function of this signature. Where two names share a
// function, the code tells them apart by Kind.
constexpr Operation operations[] = {
    {"Fill", "from to size block only chance", Fill},
    {"Carve", "from to size only chance", Fill},
    {"Hollow", "from to size block only chance floor ceiling corners keep", Hollow},
    {"Cylinder", "from to size block only chance wall taper axis", Round},
    {"Sphere", "from to size block only chance wall", Round},
    {"Stairs", "from to size block only up open", Stairs},
    {"Roof", "from to size block only ridge low gable", Roof},
    {"Plan", "from upright thickness palette", Plan},
    {"Group", "at turn palette", Group},
    {"Stamp", "name at turn palette", Stamp},
    {"Scatter", "from to size stamp block count on spacing seed palette", BuildScatter},
    {"Terrain", "from to size top under level height scale cell island seed", BuildTerrain},
    {"Road", "points width block", BuildRoad},
    {"Horizon", "block y reach", Horizon},
    {"Boundary", "from to", Boundary},
};

} // namespace

void BuildOperations(const Recipe& parent, const MapSite& site)
{
    for (const Recipe& child : parent.Children()) {
        const auto operation = std::ranges::find(operations, child.Kind(), &Operation::name);
        if (operation == std::end(operations))
            child.Fail("unknown map operation <" + child.Kind() + ">");
        child.Allow(operation->attributes, copyAttributes);
        for (const MapSite& copy : Copies(child, site))
            operation->build(child, copy);
    }
}

// Takes the site by value: depth and palette change for this stamp and what it holds, not for the
// caller.
void BuildStamp(const Recipe& stamp, MapSite site)
{
    stamp.Allow("name palette");
    // Stamps within this one hand a greater depth to the check, so a stamp that contains itself
    // shows up as ever deeper nesting.
    stamp.CheckDepth(site.depth++);
    site.palette = site.palette.WithDefaults(stamp);
    BuildOperations(stamp, site);
}

BlockGrid BuildBlockGrid(const Recipe& map)
{
    map.Allow("name from to palette occlusion");
    const MapRegion region(map);
    BlockGrid grid(region.low, region.high);
    grid.occlusion = map.Flag("occlusion", true);
    BuildOperations(map, {.grid = &grid, .palette = Palette().WithDefaults(map)});
    return grid;
}

BlockGrid BuildStampGrid(const Recipe& stamp)
{
    // A fixed space of 80 by 56 by 80 cells, with the origin in the middle of its plan. The 8
    // layers below 0 take what reaches underground, such as the floor of a Hollow.
    BlockGrid grid({-40, -8, -40}, {40, 48, 40});
    BuildStamp(stamp, {.grid = &grid, .palette = {}});
    return grid;
}
