#pragma once

#include "support/journey.h"

#include <cmath>
#include <sstream>
#include <vector>

/// Position, then angles, out of "pose", after the commands before it.
inline std::vector<float> Pose(Player& player, const std::string& path, const std::string& before = "")
{
    std::istringstream text(player.Do(before + "pose " + path));
    std::vector<float> values(6);
    for (float& value : values)
        text >> value;
    return values;
}

/// Across the ground, between two poses.
inline float Distance(const std::vector<float>& a, const std::vector<float>& b)
{
    return std::hypot(a[0] - b[0], a[2] - b[2]);
}
