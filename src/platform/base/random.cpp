/*
 * Draws repeatable random numbers: every result derives from NextBits, which advances the 64-bit
 * state, so the order and number of calls decide what comes next. Random keeps one generator per
 * thread.
 */
#include "platform/base/random.h"

#include <bit>
#include <cmath>
#include <random>

RandomGenerator::RandomGenerator(uint64_t seed)
{
    NextBits();
    state += seed;
    NextBits();
}

uint32_t RandomGenerator::NextBits()
{
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top five bits of the old state choose the rotation.
    return std::rotr(static_cast<uint32_t>(((old >> 18) ^ old) >> 27), static_cast<int>(old >> 59));
}

// A float holds 24 bits exactly; converting all 32 could round up to 1.
float RandomGenerator::Value() { return static_cast<float>(NextBits() >> 8) * 0x1p-24f; }

int RandomGenerator::Range(int min, int max)
{
    const int64_t span = int64_t{max} - min;
    // Scales 32 bits to the span: for Range(0, 6), 0x80000000 gives 3. Reversed bounds count down
    // from min.
    const auto offset = static_cast<int64_t>((NextBits() * static_cast<uint64_t>(std::abs(span))) >> 32);
    return static_cast<int>(span < 0 ? min - offset : min + offset);
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 RandomGenerator::InsideUnitCircle()
{
    while (true) {
        const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Length(point) <= 1)
            return point;
    }
}

Vec3 RandomGenerator::InsideUnitSphere()
{
    while (true) {
        const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Length(point) <= 1)
            return point;
    }
}

RandomGenerator& Random::Shared()
{
    thread_local RandomGenerator generator(std::random_device{}());
    return generator;
}

// Reseeds the calling thread alone.
void Random::Seed(uint64_t seed) { Shared() = RandomGenerator(seed); }
