/*
 * Builds pose matrices and keeps boxes along the axes round points, other boxes and transformed
 * boxes.
 */
#include "platform/render/matrix.h"

#include "platform/scene/component.h"

#include <glm/common.hpp>

Mat4 PoseMatrix(Vec3 position, Quat rotation, Vec3 scale)
{
    // The columns are where the three axes end up, then the position.
    return {Vec4(rotation * Axis::right * scale.x, 0), Vec4(rotation * Axis::up * scale.y, 0),
        Vec4(rotation * Axis::forward * scale.z, 0), Vec4(position, 1)};
}

Mat4 WorldMatrix(const SceneObject& object) { return PoseMatrix(object.Position(), object.Rotation(), object.Scale()); }

void Extent::Include(const Vec3& point)
{
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Extent::Include(const Extent& other)
{
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

Extent Extent::Moved(const Mat4& transform) const
{
    // An empty box has its centre at 0 and no size, so it would come out as a real point at the
    // transform's origin.
    if (Empty())
        return {};
    const Vec3 center(transform * Vec4(Center(), 1));
    const Vec3 half = Size() / 2;
    // Absolute values add up the farthest that any corner gets along each axis: a unit cube turned
    // by 45 degrees about z reaches 0.707 in x and y, and still 0.5 in z.
    const Vec3 reach(
        glm::abs(transform[0]) * half.x + glm::abs(transform[1]) * half.y + glm::abs(transform[2]) * half.z);
    return {center - reach, center + reach};
}
