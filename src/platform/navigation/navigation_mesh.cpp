/*
 * Bakes scenery triangles into a walkable mesh with Recast when constructed, then answers place
 * and path queries on it with Detour. The constructor runs a chain: triangles become a grid of
 * cells with room to stand, the cells become polygons, and the polygons are loaded into a Detour
 * mesh with a query bound to it. A failed stage stops the chain and leaves `baked` null. The
 * queries only read the result, and a `Place` from `Locate` is what `FindPath` and `Slide` start
 * from.
 */
#include "platform/navigation/navigation_mesh.h"

#include "platform/base/log.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>

namespace {

constexpr float walkerHeight = 1.7f, walkerRadius = 0.4f, walkerStep = 0.65f, steepestSlope = 50;
constexpr float finestCell = 0.25f, cellHeight = 0.1f;
/// Wider scenery gets coarser cells, which bounds the time that baking takes.
constexpr float maxCellsAcross = 700;
constexpr int maxPathPolygons = 512, maxSearchNodes = 4096;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

struct Grid {
    Bounds bounds;
    float cell = 0;
    int width = 0, depth = 0;
};

Grid GridFor(const std::vector<Vec3>& corners)
{
    // Bounds start at the first corner, so there must be at least one; the constructor sees to
    // that.
    Grid grid{{corners[0], corners[0]}};
    for (const Vec3& corner : corners)
        grid.bounds.Include(corner);
    const Vec3 size = grid.bounds.Size();
    // Scenery 100 across keeps the finest cell of 0.25, since 100 / 700 is less; at 350 across the
    // cell is 0.5.
    grid.cell = std::max(finestCell, std::max(size.x, size.z) / maxCellsAcross);
    // Block faces then run through the middle of cells, and no rounding decides on which side they fall.
    grid.bounds.min -= Vec3(grid.cell, cellHeight, grid.cell) / 2;
    grid.bounds.max += Vec3(grid.cell, walkerHeight, grid.cell);
    rcCalcGridSize(&grid.bounds.min.x, &grid.bounds.max.x, grid.cell, &grid.width, &grid.depth);
    return grid;
}

/// The cells on which the walker fits. Null when that fails.
Owned<rcCompactHeightfield> FindStandingRoom(rcContext& context, const std::vector<Vec3>& corners)
{
    const Grid grid = GridFor(corners);
    // Rounded against the walker: 1.7 becomes 17 cells of headroom, while a step of 0.65 becomes 6
    // cells, or 0.6.
    const int height = CeilToInt(walkerHeight / cellHeight), step = FloorToInt(walkerStep / cellHeight);

    std::vector<unsigned char> areas(corners.size() / 3);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Vec3 normal = Cross(corners[i * 3 + 1] - corners[i * 3], corners[i * 3 + 2] - corners[i * 3]);
        // The absolute value accepts either winding. Scaling the cosine by the length saves
        // normalizing, and a triangle without area fails because 0 > 0 is false.
        const bool walkable = std::abs(normal.y) > Length(normal) * std::cos(Radians(steepestSlope));
        areas[i] = walkable ? RC_WALKABLE_AREA : RC_NULL_AREA;
    }

    const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    Owned<rcCompactHeightfield> room(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    // Recast reads the corners as one run of floats, so Vec3 must be exactly three packed floats.
    bool ok = rcCreateHeightfield(&context, *solid, grid.width, grid.depth, &grid.bounds.min.x, &grid.bounds.max.x,
                  grid.cell, cellHeight)
        && rcRasterizeTriangles(&context, &corners[0].x, areas.data(), static_cast<int>(areas.size()), *solid, 1);
    if (ok) {
        // The first filter makes obstacles within a step's height walkable; the second takes away
        // cells without headroom. In the other order, the first could bring back cells that are
        // too low.
        rcFilterLowHangingWalkableObstacles(&context, step, *solid);
        rcFilterWalkableLowHeightSpans(&context, height, *solid);
    }
    // Erosion keeps the walker's centre away from walls, in whole cells rounded up: 0.4 is 2 cells
    // of 0.25.
    ok = ok && rcBuildCompactHeightfield(&context, height, step, *solid, *room)
        && rcErodeWalkableArea(&context, CeilToInt(walkerRadius / grid.cell), *room);
    if (!ok)
        room.reset();
    return room;
}

bool BuildPolygons(rcContext& context, rcCompactHeightfield& room, rcPolyMesh& polygons, rcPolyMeshDetail& heights)
{
    constexpr int smallestIsland = 16, mergedRegion = 400; // Cells.
    constexpr float outlineError = 1.1f; // Cells.
    constexpr float longestEdge = 12, heightSampleSpacing = 2, heightError = 0.25f;
    const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
    // Each stage feeds on the one before, and a failure skips the rest. Recast takes the edge
    // length in cells, hence the division (12 / 0.25 = 48), but the height sampling in world
    // units.
    return rcBuildDistanceField(&context, room) && rcBuildRegions(&context, room, 0, smallestIsland, mergedRegion)
        && rcBuildContours(&context, room, outlineError, FloorToInt(longestEdge / room.cs), *outlines)
        && rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, polygons)
        && rcBuildPolyMeshDetail(&context, polygons, room, heightSampleSpacing, heightError, heights);
}

bool Load(dtNavMesh& mesh, rcPolyMesh& polygons, const rcPolyMeshDetail& heights)
{
    // Detour's default filter passes only polygons with some flag set, so with flags of 0 no query
    // would find anything.
    std::fill_n(polygons.flags, polygons.npolys, 1);
    dtNavMeshCreateParams tile{};
    tile.verts = polygons.verts;
    tile.vertCount = polygons.nverts;
    tile.polys = polygons.polys;
    tile.polyAreas = polygons.areas;
    tile.polyFlags = polygons.flags;
    tile.polyCount = polygons.npolys;
    tile.nvp = polygons.nvp;
    tile.detailMeshes = heights.meshes;
    tile.detailVerts = heights.verts;
    tile.detailVertsCount = heights.nverts;
    tile.detailTris = heights.tris;
    tile.detailTriCount = heights.ntris;
    tile.walkableHeight = walkerHeight;
    tile.walkableRadius = walkerRadius;
    tile.walkableClimb = walkerStep;
    rcVcopy(tile.bmin, polygons.bmin);
    rcVcopy(tile.bmax, polygons.bmax);
    tile.cs = polygons.cs;
    tile.ch = polygons.ch;
    tile.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&tile, &data, &size))
        return false;
    // With DT_TILE_FREE_DATA the mesh owns the data once this succeeds. After a failure it is
    // still ours to free.
    if (dtStatusSucceed(mesh.init(data, size, DT_TILE_FREE_DATA)))
        return true;
    dtFree(data);
    return false;
}

} // namespace

// The query keeps a pointer to the mesh, so the two live in one heap object whose address stays
// put when `baked` takes it over. Members are destroyed in reverse, the query before the mesh.
struct NavigationMesh::Baked {
    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
};

NavigationMesh::NavigationMesh(const std::vector<Vec3>& triangles)
{
    if (triangles.size() < 3)
        return;
    rcContext context(false);
    const Owned<rcCompactHeightfield> room = FindStandingRoom(context, triangles);
    const Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    const Owned<rcPolyMeshDetail> heights(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    const bool built = room && BuildPolygons(context, *room, *polygons, *heights);
    // Nowhere to stand is a valid outcome, so it leaves `baked` null without logging an error.
    if (built && polygons->npolys == 0)
        return;

    auto result = std::make_unique<Baked>();
    if (built && Load(result->mesh, *polygons, *heights)
        && dtStatusSucceed(result->query.init(&result->mesh, maxSearchNodes)))
        baked = std::move(result);
    else
        Log::Error("Cannot bake a navigation mesh from {} triangles", triangles.size() / 3);
}

// Defined here because the unique_ptr needs the complete `Baked` to delete it.
NavigationMesh::~NavigationMesh() = default;

std::optional<NavigationMesh::Place> NavigationMesh::Locate(Vec3 point, Vec3 reach) const
{
    dtPolyRef polygon = 0;
    Vec3 nearest;
    // The polygon stays 0, which Detour never uses for a real one, when there is no mesh, the
    // point is not finite or nothing lies within reach.
    if (baked && IsFinite(point))
        baked->query.findNearestPoly(&point.x, &reach.x, &baked->filter, &polygon, &nearest.x);
    return polygon ? std::optional(Place{polygon, nearest}) : std::nullopt;
}

// Both places must come from this mesh's `Locate` or `Slide`: `baked` is used without a check.
std::vector<Vec3> NavigationMesh::FindPath(const Place& from, const Place& to) const
{
    dtPolyRef polygons[maxPathPolygons];
    int polygonCount = 0, cornerCount = 0;
    baked->query.findPath(static_cast<dtPolyRef>(from.polygon), static_cast<dtPolyRef>(to.polygon), &from.point.x,
        &to.point.x, &baked->filter, polygons, &polygonCount, maxPathPolygons);
    if (polygonCount == 0)
        return {};

    Vec3 end = to.point;
    // When the goal cannot be reached, Detour's corridor stops at the polygon nearest to it, so
    // the end is moved onto the last polygon found.
    baked->query.closestPointOnPoly(polygons[polygonCount - 1], &to.point.x, &end.x, nullptr);
    // Room for the start, the end and a corner at each crossing between polygons.
    std::vector<Vec3> corners(polygonCount + 2);
    baked->query.findStraightPath(&from.point.x, &end.x, polygons, polygonCount, &corners[0].x, nullptr, nullptr,
        &cornerCount, static_cast<int>(corners.size()));
    // The first corner is the start and is dropped; the minimum keeps the range valid when there
    // are no corners.
    return {corners.begin() + std::min(cornerCount, 1), corners.begin() + cornerCount};
}

NavigationMesh::Place NavigationMesh::Slide(const Place& from, Vec3 towards) const
{
    constexpr int maxCrossed = 16;
    dtPolyRef crossed[maxCrossed];
    int count = 0;
    Vec3 reached;
    baked->query.moveAlongSurface(static_cast<dtPolyRef>(from.polygon), &from.point.x, &towards.x, &baked->filter,
        &reached.x, crossed, &count, maxCrossed);
    if (count == 0)
        return from;
    // The last polygon crossed holds the end point. Detour does not fit that point's height to the
    // surface, so the next call does.
    Place place{crossed[count - 1], reached};
    baked->query.closestPointOnPoly(crossed[count - 1], &reached.x, &place.point.x, nullptr);
    return place;
}
