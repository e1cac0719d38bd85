#pragma once

#include "support/journey.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/// A widget's place on the screen in pixels: left, bottom, right, top.
using ScreenBox = std::array<int, 4>;

/// The place that a line of "tree" gives, if it gives one.
inline std::optional<ScreenBox> LineBox(const std::string& line)
{
    ScreenBox box{};
    const std::size_t at = line.find(" at="), size = line.find(" size=");
    if (at == std::string::npos || size == std::string::npos
        || std::sscanf(line.c_str() + at, " at=%d,%d", &box[0], &box[1]) != 2
        || std::sscanf(line.c_str() + size, " size=%dx%d", &box[2], &box[3]) != 2)
        return std::nullopt;
    box[2] += box[0];
    box[3] += box[1];
    return box;
}

/// The place of the widget at `path`, from its line of "tree".
inline ScreenBox WidgetBox(Player& player, const std::string& path)
{
    const std::string line = player.Do("tree " + path + " 0");
    if (const std::optional<ScreenBox> box = LineBox(line))
        return *box;
    throw std::runtime_error("no place in: " + line);
}

inline bool Overlap(const ScreenBox& a, const ScreenBox& b)
{
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

/// The strip along the top of a `width` x `height` screen where the message banner rests while a result panel is
/// open: 66 of the interface's units, of which the screen shows at least 1280 x 720.
inline ScreenBox MessageStrip(int width, int height)
{
    const float pixelsPerUnit = std::min(width / 1280.f, height / 720.f);
    return {0, height - static_cast<int>(66 * pixelsPerUnit + 1), width, height};
}

/// At each window shape, in turn, none of a result panel's `parts` reaches into the banner's strip; ends at 1280 x 720.
inline void ExpectClearOfTheMessageStrip(Player& player, const std::vector<std::string>& parts)
{
    for (const auto [width, height] : {std::pair(1024, 768), std::pair(2560, 1080), std::pair(1280, 720)}) {
        player.Do("size " + std::to_string(width) + " " + std::to_string(height) + "\n run 0.3");
        for (const std::string& part : parts)
            EXPECT_FALSE(Overlap(MessageStrip(width, height), WidgetBox(player, part)))
                << part << " at " << width << " x " << height;
    }
}
