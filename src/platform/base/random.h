#pragma once

#include "platform/base/math.h"

#include <cstdint>
#include <utility>

/// A seeded generator (PCG32) that gives the same numbers on every machine. Not for secrets: see RandomBytes.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed);

    uint32_t NextBits();
    /// From 0 up to, but not including, 1.
    float Value();
    /// `max` is never drawn; equal bounds give `min`.
    int Range(int min, int max);
    float Range(float min, float max);

    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

    template <class List>
    void Shuffle(List& list)
    {
        for (int last = static_cast<int>(list.size()) - 1; last > 0; --last)
            std::swap(list[static_cast<size_t>(last)], list[static_cast<size_t>(Range(0, last + 1))]);
    }

private:
    uint64_t state = 0;
};

/// The calling thread's shared generator. It starts from a fresh seed in every run; tests call Seed.
namespace Random {

RandomGenerator& Shared();
void Seed(uint64_t seed);

inline float Value() { return Shared().Value(); }
/// `max` is never drawn; equal bounds give `min`.
inline int Range(int min, int max) { return Shared().Range(min, max); }
inline float Range(float min, float max) { return Shared().Range(min, max); }
inline Vec2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
inline Vec3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }

/// Throws std::out_of_range for an empty list.
template <class List>
decltype(auto) Element(List& list)
{
    return list.at(static_cast<size_t>(Range(0, static_cast<int>(list.size()))));
}

} // namespace Random
