#pragma once

#include "support/journey.h"

#include <array>
#include <cstdio>
#include <stdexcept>

/// A widget's place on the screen in pixels: left, bottom, right, top.
using ScreenBox = std::array<int, 4>;

/// The place of the widget at `path`, from its line of "tree".
inline ScreenBox WidgetBox(Player& player, const std::string& path)
{
    const std::string line = player.Do("tree " + path + " 0");
    ScreenBox box{};
    const std::size_t at = line.find(" at="), size = line.find(" size=");
    if (at == std::string::npos || size == std::string::npos
        || std::sscanf(line.c_str() + at, " at=%d,%d", &box[0], &box[1]) != 2
        || std::sscanf(line.c_str() + size, " size=%dx%d", &box[2], &box[3]) != 2)
        throw std::runtime_error("no place in: " + line);
    box[2] += box[0];
    box[3] += box[1];
    return box;
}

inline bool Overlap(const ScreenBox& a, const ScreenBox& b)
{
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}
