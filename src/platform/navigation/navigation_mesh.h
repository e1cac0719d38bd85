#pragma once

#include "platform/base/math.h"

#include <memory>
#include <optional>
#include <vector>

/// Where a character of a player's size can walk without jumping.
class NavigationMesh {
public:
    struct Place {
        std::uint64_t polygon = 0;
        Vec3 point;
    };

    /// From three corners a triangle, in any winding. Scenery with nowhere to stand gives a mesh with no places.
    explicit NavigationMesh(const std::vector<Vec3>& triangles);
    ~NavigationMesh();

    /// The nearest place within `reach` along each axis.
    std::optional<Place> Locate(Vec3 point, Vec3 reach) const;
    /// The corners of the shortest way, without the start. It ends as near to `to` as can be reached.
    std::vector<Vec3> FindPath(const Place& from, const Place& to) const;
    /// Goes a short way towards a point, sliding along the edge of the mesh.
    Place Slide(const Place& from, Vec3 towards) const;

private:
    struct Baked;
    std::unique_ptr<Baked> baked; ///< Null when there is nowhere to stand.
};
