#pragma once

#include "platform/base/math.h"
#include "platform/render/gpu_slot.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A colour with eight bits a channel, as textures and vertices store it. Alpha is not premultiplied.
struct Pixel {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    bool operator==(const Pixel&) const = default;
};

/// Clamps each channel to 0..1.
Pixel ToPixel(const Color& color);
Color ToColor(Pixel pixel);

/// Whole pixels, from the bottom left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

PixelRect Intersection(const PixelRect& a, const PixelRect& b);

/// A picture in memory. Row 0 is the bottom row, as v = 0 is the bottom edge. Changes reach the screen by
/// themselves: the changed rectangle is uploaded when the texture is next drawn.
class Texture {
public:
    enum class Format {
        Rgba,
        Coverage, ///< One byte a pixel, drawn as white with that alpha: for glyphs.
    };
    enum class Filter { Nearest, Linear };
    enum class Wrap { Repeat, Clamp };

    static constexpr int maxSide = 8192;

    /// Transparent black. Throws std::invalid_argument for a side outside 1..maxSide.
    Texture(int width, int height, Format format = Format::Rgba);
    /// `pixels` holds width x height entries, bottom row first.
    Texture(int width, int height, std::span<const Pixel> pixels);

    /// An array of equally sized tiles, of which Vertex::layer picks one, so that each can repeat across a
    /// large face. `pixels` holds the tiles one after another; pixel access sees them stacked upwards.
    static std::shared_ptr<Texture> Tiles(int width, int height, std::span<const Pixel> pixels);

    /// Null when the bytes are not a PNG picture of an acceptable size.
    static std::shared_ptr<Texture> FromPng(std::string_view bytes);
    std::string ToPng() const;
    /// Throws std::runtime_error when the file cannot be written.
    void SavePng(const std::string& path) const;

    int Width() const { return width; }
    int Height() const { return height; }
    /// The number of tiles; 0 for a plain picture.
    int Layers() const { return layers; }
    Format GetFormat() const { return format; }

    /// Coordinates outside the picture follow `wrap`.
    Color GetPixel(int x, int y) const;
    /// Ignored outside the picture.
    void SetPixel(int x, int y, const Color& color);
    std::vector<Pixel> GetPixels() const;
    void SetPixels(std::span<const Pixel> pixels);
    /// Throws std::invalid_argument when the area leaves the picture or the pixel count does not match it.
    void SetPixels(const PixelRect& area, std::span<const Pixel> pixels);
    /// SetPixels for Format::Coverage.
    void SetCoverage(const PixelRect& area, std::span<const std::uint8_t> coverage);
    void Fill(const Color& color);

    /// The stored rows: four bytes a pixel, or one for Format::Coverage.
    std::span<const std::uint8_t> Bytes() const { return bytes; }
    /// For the uploader: what changed since it last asked.
    PixelRect TakeChanges();
    /// Differs after every change of the pixels.
    std::uint64_t Revision() const { return revision; }

    std::string name;
    Filter filter = Filter::Nearest; ///< Nearest is crisp and much the cheaper.
    Wrap wrap = Wrap::Repeat;
    bool mipmaps = false; ///< Keeps distant or shrunken pictures from shimmering; on for Tiles.
    gpu::Slot slot;

private:
    int Rows() const;
    void Write(const PixelRect& area, std::span<const std::uint8_t> source);
    void MarkChanged(const PixelRect& area);

    int width;
    int height;
    int layers = 0;
    Format format;
    std::vector<std::uint8_t> bytes;
    PixelRect changes;
    std::uint64_t revision = 0;
};

/// The name of a picture in content/pictures, or of a soft white shape: "dot", "ring", "star" or "beam".
void ParseValue(std::string_view name, std::shared_ptr<Texture>& texture);
