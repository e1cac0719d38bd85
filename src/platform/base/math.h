#pragma once

#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>

#include <cmath>
#include <cstdint>

// Space is left-handed: x right, y up, z forward. Angles are degrees.

inline constexpr float pi = 3.14159265358979f;
inline constexpr float infinity = HUGE_VALF;

constexpr float Radians(float degrees) { return degrees * (pi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / pi); }

/// Unlike std::clamp, this allows `low` above `high`: a value under `low` gives `low`.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high)
{
    return value < low ? low : (value > high ? high : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

/// Every `Lerp` and `Slerp` clamps `t` to 0..1.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
/// Where `value` lies between the two, 0..1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float MoveTowards(float from, float to, float maxStep);
/// `value` wrapped into 0..length.
float Repeat(float value, float length);
/// Rises from 0 to `length` and falls back, for ever.
float PingPong(float value, float length);
/// The shortest turn between two angles, -180..180.
float DeltaAngle(float from, float to);

// Checked conversions: NaN gives 0 and a value out of range the nearest end of the range.
int TruncateToInt(double value);
std::int64_t TruncateToInt64(double value);
int FloorToInt(double value);
int CeilToInt(double value);
/// Halves go to the even neighbour.
int RoundToInt(double value);
/// Halves go to the even neighbour.
double Round(double value, int decimals = 0);

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

namespace Axis {
inline constexpr Vec3 right{1.f, 0.f, 0.f};
inline constexpr Vec3 up{0.f, 1.f, 0.f};
inline constexpr Vec3 forward{0.f, 0.f, 1.f};
} // namespace Axis

// GLM's own operators take only a float; these also take an int or a double.
inline Vec2 operator*(const Vec2& v, float scale) { return {v.x * scale, v.y * scale}; }
inline Vec2 operator*(float scale, const Vec2& v) { return v * scale; }
inline Vec2 operator/(const Vec2& v, float divisor) { return {v.x / divisor, v.y / divisor}; }
inline Vec3 operator*(const Vec3& v, float scale) { return {v.x * scale, v.y * scale, v.z * scale}; }
inline Vec3 operator*(float scale, const Vec3& v) { return v * scale; }
inline Vec3 operator/(const Vec3& v, float divisor) { return {v.x / divisor, v.y / divisor, v.z / divisor}; }

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float LengthSquared(Vec2 v) { return Dot(v, v); }
inline float LengthSquared(Vec3 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
inline float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }

/// Zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 ClampLength(Vec3 v, float maxLength);
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
/// 0..180; 0 when either has no direction.
float Angle(Vec3 a, Vec3 b);
Vec3 ProjectOnPlane(Vec3 v, Vec3 unitNormal);
Vec3 Reflect(Vec3 v, Vec3 unitNormal);
bool IsFinite(Vec3 v);

/// A rotation. `a * b` turns by `b`, then by `a`.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    /// Turns about z (roll), then x (pitch; positive looks down), then y (yaw; positive turns right).
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Points z along `forward`; no turn when that is zero.
    static Quat Look(Vec3 forward, Vec3 up = Axis::up);
    static Quat FromTo(Vec3 from, Vec3 to);

    /// Each angle in 0..360.
    Vec3 ToEuler() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    bool operator==(const Quat&) const = default;
};

inline Quat operator*(const Quat& a, const Quat& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Vec3 operator*(const Quat& q, const Vec3& v)
{
    const Vec3 axis{q.x, q.y, q.z};
    const Vec3 twice = Cross(axis, v) * 2;
    return v + twice * q.w + Cross(axis, twice);
}

/// No turn for a zero or non-finite quaternion.
Quat Normalized(Quat q);
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
/// 0..180.
float Angle(Quat a, Quat b);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

/// Channels are 0..1, and alpha is not multiplied in. White by default.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1)
    {
        return {(rgb >> 16 & 255) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f, alpha};
    }
    static constexpr Color Bytes(int r, int g, int b, int a = 255)
    {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color white{1, 1, 1}, black{0, 0, 0}, gray{0.5f, 0.5f, 0.5f}, clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, yellow{1, 0.92f, 0.02f};
} // namespace Colors

constexpr Color operator*(Color c, Color d) { return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a}; }
/// Scales the brightness; alpha stays.
constexpr Color operator*(Color c, float scale) { return {c.r * scale, c.g * scale, c.b * scale, c.a}; }
constexpr Color Lerp(Color c, Color d, float t)
{
    return {Lerp(c.r, d.r, t), Lerp(c.g, d.g, t), Lerp(c.b, d.b, t), Lerp(c.a, d.a, t)};
}

/// (x, y) is the corner with the smallest coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds {
    Vec3 min, max;

    Vec3 Center() const { return (min + max) / 2; }
    Vec3 Size() const { return max - min; }
    bool Contains(Vec3 point) const { return ClosestPoint(point) == point; }
    bool Intersects(const Bounds& other) const;
    Vec3 ClosestPoint(Vec3 point) const;
    /// Grows to hold the point.
    void Include(Vec3 point);
};

struct Ray {
    Vec3 origin;
    Vec3 direction = Axis::forward; ///< Of length 1.

    Vec3 At(float distance) const { return origin + direction * distance; }
};
