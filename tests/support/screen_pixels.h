#pragma once

#include "support/journey.h"

#include "platform/base/png.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

/// The player's screen as it is now.
inline PngImage TakeShot(Player& player)
{
    // Named by the game's process, for journeys run side by side take shots at the same time.
    const std::string file = testing::TempDir() + "/screen-" + std::to_string(player.Id()) + ".png";
    player.Do("shot " + file);
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    std::remove(file.c_str());
    std::optional<PngImage> picture = DecodePng(bytes.str());
    if (!picture)
        throw std::runtime_error("the shot is no picture");
    return std::move(*picture);
}

/// The red, green and blue of a pixel, counted from the top left.
inline const uint8_t* PixelAt(const PngImage& picture, int x, int y)
{
    return &picture.rgba.at((static_cast<size_t>(y) * picture.width + x) * 4);
}

/// How many pixels of a box round a point pass the test, which is given red, green and blue.
template <class Test>
int CountPixels(const PngImage& picture, int centreX, int centreY, int halfWidth, int halfHeight, Test test)
{
    int count = 0;
    for (int y = centreY - halfHeight; y < centreY + halfHeight; ++y)
        for (int x = centreX - halfWidth; x < centreX + halfWidth; ++x) {
            const uint8_t* pixel = PixelAt(picture, x, y);
            count += test(pixel[0], pixel[1], pixel[2]);
        }
    return count;
}

/// A strong red, as of a warning or of the red team.
inline bool IsStrongRed(int red, int green, int blue) { return red > 170 && green < 110 && blue < 110; }
