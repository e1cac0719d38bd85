#pragma once

#include "platform/render/mesh.h"

#include <glm/glm.hpp>

/// Plain triangles that any thread may build; they become a Mesh on the main thread.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Corners run clockwise as seen from the front; the quad is cut from the first to the third.
    void AddQuad(const std::array<Vertex, 4>& corners)
    {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), corners.begin(), corners.end());
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
};

/// One side of a box: where it faces, and which ways are right and up in its picture.
struct BoxFace {
    const char* name;
    glm::ivec3 normal, right, up;

    /// Corners 0 to 3 run clockwise from the bottom left.
    static Vec2 CornerUv(int corner) { return {corner >= 2 ? 1 : 0, corner == 1 || corner == 2 ? 1 : 0}; }
    /// On the cube from -1 to 1.
    Vec3 Corner(int corner) const
    {
        const Vec2 side = CornerUv(corner) * 2.f - 1.f;
        return Vec3(normal) + Vec3(right) * side.x + Vec3(up) * side.y;
    }
};

enum FaceIndex { RightFace, FrontFace, LeftFace, BackFace, TopFace, BottomFace, FaceCount };

inline constexpr std::array<BoxFace, FaceCount> boxFaces{{
    {"right", {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {"front", {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {"left", {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {"back", {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {"top", {0, 1, 0}, {-1, 0, 0}, {0, 0, -1}},
    {"bottom", {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
}};

inline float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b)
{
    const float share = a == b ? 0 : glm::clamp(glm::dot(point - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
    return glm::distance(point, glm::mix(a, b, share));
}
