/*
 * Implements scalar, vector, quaternion and box arithmetic over plain floats, with GLM supplying
 * the axis-angle, matrix and slerp steps. Input without a direction is settled in one way:
 * Normalized turns a vector no longer than `tiny` into exact zero, and the rotation builders test
 * for that zero or let it lead to no turn. Angles enter and leave in degrees and become radians
 * only around trigonometric calls. The vector overloads share the templates at the top, so a
 * change there affects both dimensions.
 */
#include "platform/base/math.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

namespace {

/// Shorter vectors have no usable direction.
constexpr float tiny = 1e-5f;

// The glm::quat constructor takes w first, while Quat stores it last.
glm::quat ToGlm(Quat q) { return {q.w, q.x, q.y, q.z}; }
Quat FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

template <class Integer>
Integer Saturate(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value))
        return 0;
    // For 64 bits the maximum becomes 2^63 as a double, one more than fits, so the test needs >=
    // to keep 2^63 itself out of the cast.
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

template <class Vector>
Vector Limited(Vector v, float maxLength)
{
    const float length = Length(v);
    // The zero test matters when the limit is negative: a zero vector would then pass the first
    // test and divide by zero.
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

template <class Vector>
Vector Approach(Vector from, Vector to, float maxStep)
{
    const float distance = Distance(from, to);
    // From 0 to 10 with a step of 4 the factor is 0.4. Landing on `to` itself avoids overshoot and
    // rounding drift.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

/// Rounding noise just below zero must read as 0, not as 359.9999.
float PositiveDegrees(double radians)
{
    const auto degrees = static_cast<float>(radians * (180 / M_PI));
    return degrees < -1e-3f ? degrees + 360 : std::max(degrees, 0.f);
}

Vec3 AnyPerpendicular(Vec3 unit)
{
    // Near the vertical, the cross product with up almost vanishes, so forward takes its place.
    return Normalized(Cross(std::abs(unit.y) < 0.99f ? Axis::up : Axis::forward, unit));
}

} // namespace

// Also works downwards: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float MoveTowards(float from, float to, float maxStep)
{
    return std::abs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}

float Repeat(float value, float length)
{
    // Floor makes negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. The clamp
    // catches results that rounding pushes just outside the range.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

// For 7 with length 5, Repeat gives 7 of 10, and 5 - |7 - 5| = 3.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }

float DeltaAngle(float from, float to)
{
    // From 10 to 350 the wrapped turn is 340, which becomes -20. A half turn stays 180, never
    // -180.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

int TruncateToInt(double value) { return Saturate<int>(value); }
std::int64_t TruncateToInt64(double value) { return Saturate<std::int64_t>(value); }
int FloorToInt(double value) { return Saturate<int>(std::floor(value)); }
int CeilToInt(double value) { return Saturate<int>(std::ceil(value)); }
int RoundToInt(double value) { return Saturate<int>(std::nearbyint(value)); }

double Round(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

Vec2 Normalized(Vec2 v)
{
    const float length = Length(v);
    return length > tiny ? v / length : Vec2{};
}

Vec3 Normalized(Vec3 v)
{
    const float length = Length(v);
    return length > tiny ? v / length : Vec3{};
}

Vec2 ClampLength(Vec2 v, float maxLength) { return Limited(v, maxLength); }
Vec3 ClampLength(Vec3 v, float maxLength) { return Limited(v, maxLength); }
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) { return Approach(from, to, maxStep); }
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) { return Approach(from, to, maxStep); }

float Angle(Vec3 a, Vec3 b)
{
    if (Length(a) <= tiny || Length(b) <= tiny)
        return 0;
    // Both arguments carry the same factor of the two lengths, so no normalizing is needed, and
    // atan2 stays accurate near 0 and 180, where acos does not.
    return Degrees(std::atan2(Length(Cross(a, b)), Dot(a, b)));
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 unitNormal) { return v - unitNormal * Dot(v, unitNormal); }
Vec3 Reflect(Vec3 v, Vec3 unitNormal) { return v - unitNormal * (2 * Dot(v, unitNormal)); }
bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Quat Quat::Euler(Vec3 degrees)
{
    // ToEuler takes this order apart again, so the two must change together.
    return AngleAxis(degrees.y, Axis::up) * AngleAxis(degrees.x, Axis::right) * AngleAxis(degrees.z, Axis::forward);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis)
{
    const Vec3 unit = Normalized(axis);
    return degrees == 0 || unit == Vec3{} ? Quat{} : FromGlm(glm::angleAxis(Radians(degrees), unit));
}

Quat Quat::Look(Vec3 forward, Vec3 up)
{
    const Vec3 z = Normalized(forward);
    if (z == Vec3{})
        return {};
    const Vec3 x = Normalized(Cross(up, z));
    // `up` is zero or parallel to `forward`, so it cannot fix the roll.
    if (x == Vec3{})
        return FromTo(Axis::forward, z);
    // Cross(z, x) rebuilds an up axis at right angles to both, since the given one may be slanted.
    return Normalized(FromGlm(glm::quat_cast(glm::mat3(x, Cross(z, x), z))));
}

Quat Quat::FromTo(Vec3 from, Vec3 to)
{
    const Vec3 a = Normalized(from), b = Normalized(to);
    // For opposite directions the sum below shrinks to nothing, so half a turn about some
    // perpendicular axis is used.
    if (Dot(a, b) < -0.999999f)
        return AngleAxis(180, Cross(a, AnyPerpendicular(a)));
    const Vec3 axis = Cross(a, b);
    // Sine and 1 + cosine stand in the ratio of the half angle's sine and cosine, so normalizing
    // yields the rotation without trigonometry.
    return Normalized(Quat{axis.x, axis.y, axis.z, 1 + Dot(a, b)});
}

Vec3 Quat::ToEuler() const
{
    const double qx = x, qy = y, qz = z, qw = w;
    const double sinPitch = 2 * (qw * qx - qy * qz);
    const double forwardX = 2 * (qx * qz + qw * qy), forwardZ = qw * qw - qx * qx - qy * qy + qz * qz;
    // The turned forward axis is (forwardX, -sinPitch, forwardZ). Its horizontal length is never
    // negative, which keeps pitch within 90 degrees of level: 0..90 or 270..360.
    const double cosPitch = std::hypot(forwardX, forwardZ);
    const float pitch = PositiveDegrees(std::atan2(sinPitch, cosPitch));

    // Straight up or down, yaw and roll turn about one axis: all of it counts as yaw.
    if (cosPitch < 1e-4)
        return {pitch, PositiveDegrees(std::atan2(2 * (qw * qy - qx * qz), 1 - 2 * (qy * qy + qz * qz))), 0};
    return {pitch, PositiveDegrees(std::atan2(forwardX, forwardZ)),
        PositiveDegrees(std::atan2(2 * (qx * qy + qw * qz), qw * qw - qx * qx + qy * qy - qz * qz))};
}

Quat Normalized(Quat q)
{
    const float length = std::sqrt(Dot(q, q));
    if (!std::isfinite(length) || length <= tiny)
        return {};
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quat Lerp(Quat from, Quat to, float t)
{
    // A quaternion and its negative are the same rotation; flipping the weight of `to` takes the
    // shorter way.
    const float a = 1 - Clamp01(t), b = Dot(from, to) < 0 ? -Clamp01(t) : Clamp01(t);
    return Normalized(Quat{from.x * a + to.x * b, from.y * a + to.y * b, from.z * a + to.z * b, from.w * a + to.w * b});
}

Quat Slerp(Quat from, Quat to, float t) { return Normalized(FromGlm(glm::slerp(ToGlm(from), ToGlm(to), Clamp01(t)))); }

float Angle(Quat a, Quat b)
{
    const Quat turn = a.Inverse() * b;
    // The absolute value picks the shorter turn: a half angle of 100 reads as 80, giving 160
    // instead of 200.
    return Degrees(2 * std::atan2(Length(Vec3{turn.x, turn.y, turn.z}), std::abs(turn.w)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees)
{
    const float angle = Angle(from, to);
    // With 90 degrees to go and 30 allowed, t is 1/3. A negative limit is clamped to t = 0 and
    // stays at `from`.
    return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

bool Bounds::Intersects(const Bounds& other) const
{
    // Boxes that only touch count as intersecting.
    return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
}

Vec3 Bounds::ClosestPoint(Vec3 point) const { return glm::clamp(point, min, max); }

// Only ever widens the box, so min and max must hold meaningful values before the first call.
void Bounds::Include(Vec3 point)
{
    min = glm::min(min, point);
    max = glm::max(max, point);
}
