#pragma once

#include "platform/base/math.h"

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/vector_float4.hpp>

class SceneObject;

using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

/// Scales, then turns, then moves.
Mat4 PoseMatrix(Vec3 position, Quat rotation = {}, Vec3 scale = Vec3(1));
/// From the object's space to the world.
Mat4 WorldMatrix(const SceneObject& object);

/// A box along the axes that starts empty and grows round what it is given.
struct Extent {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};

    bool Empty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return Empty() ? Vec3(0) : max - min; }
    void Include(const Vec3& point);
    void Include(const Extent& other);
    /// The box round this one after `transform`.
    Extent Moved(const Mat4& transform) const;
};
