#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Four bytes a pixel (red, green, blue, alpha), the top row first.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

/// The bytes of a PNG file. Throws std::invalid_argument when the pixels do not fill the size.
std::string EncodePng(const PngImage& image);
/// Nothing for bytes that are not a whole PNG file (a chunk cut short or with a wrong checksum among them), or for a
/// picture wider or higher than `maxSide`.
std::optional<PngImage> DecodePng(std::string_view bytes, int maxSide = 4096);
