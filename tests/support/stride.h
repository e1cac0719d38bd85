#pragma once

#include "platform/base/parse_value.h"
#include "support/journey.h"

#include <cmath>
#include <utility>

/// How far the player gets walking to one side for 0.8 s and back for 0.8 s: each leg on its own.
inline std::pair<float, float> StrideLegs(Player& player)
{
    const auto where = [&] { return ParseNumbers(player.Do("pose /Player0")); };
    const std::vector<float> start = where();
    player.Do("tap D 0.8");
    const std::vector<float> middle = where();
    player.Do("tap A 0.8");
    const std::vector<float> end = where();
    return {std::hypot(middle[0] - start[0], middle[2] - start[2]), std::hypot(end[0] - middle[0], end[2] - middle[2])};
}

/// How far the player gets walking to one side and back in 1.6 s; a bot in the way only makes it shorter, so the
/// longest of a few is the player's pace.
inline float Stride(Player& player)
{
    const auto [there, back] = StrideLegs(player);
    return there + back;
}
