#pragma once

#include "platform/physics/solid.h"

#include <vector>

class Collider;

inline Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

/// The surfaces near a character, as an upright cylinder feels them. Floors and ceilings are heights over its
/// footprint. Walls are whatever reaches into the band between its knees and its crown, flattened to the ground plan.
/// The floor never takes part in a sideways test, which is why no seam can catch the character.
class Surroundings {
public:
    struct Level {
        float height = 0;
        Collider* collider = nullptr;
        bool sloped = false;
    };

    /// The heights between which things are walls.
    struct Band {
        float low = 0, high = 0;
    };

    Surroundings(float radius, float slopeLimit);

    /// `mobile` things may push the character, but never through those that are not.
    void Add(const Solid& solid, const Bounds& region, Collider& collider, bool mobile);

    /// The highest floor under the footprint that is not above `limit`.
    std::optional<Level> Floor(Vec2 at, float limit) const;
    /// The same for the centre of the footprint alone, and for what is not `mobile`: a character put into another one
    /// is pushed aside, never lifted onto it.
    std::optional<Level> FloorAtCenter(Vec2 at, float limit) const;
    /// The lowest ceiling over the footprint that is not below `limit`; infinite under the open sky.
    float Ceiling(Vec2 at, float limit) const;

    /// Pushes the cylinder out of the walls, and returns how deep it still is in one.
    float PushOut(Vec2& at, Band band) const;

private:
    struct Face {
        Triangle corners;
        Vec3 normal; ///< Never points down.
        Bounds bounds;
        Collider* collider;
        bool walkable, mobile;
    };

    /// A sphere or a capsule.
    struct Round {
        Vec3 bottom, top;
        float radius;
        Collider* collider;
        bool mobile;
    };

    std::optional<Level> HighestFace(Vec2 at, float reach, float limit, bool fixedOnly) const;
    /// The move that frees the cylinder from the wall that it is deepest in.
    Vec2 DeepestPush(Vec2 at, Band band, bool withMobile) const;
    Vec2 PushFrom(const Face& face, Vec2 at, Band band) const;
    Vec2 PushFrom(const Round& round, Vec2 at, Band band) const;

    float radius, footRadius, minNormalY;
    std::vector<Face> faces;
    std::vector<Round> rounds;
};
