/*
 * Keeps a picture as bytes, bottom row first, and converts between those bytes, Color values and
 * PNG data. Edits of the pixels end in Write, which checks the area and the byte count, copies row
 * by row and calls MarkChanged to widen the pending rectangle and raise the revision. TakeChanges
 * hands that rectangle over and empties it. Tiles are stored as one tall picture, so bounds are
 * checked against Rows, not the height alone.
 */
#include "platform/render/texture.h"

#include "platform/base/png.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

std::span<const std::uint8_t> BytesOf(std::span<const Pixel> pixels)
{
    return {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size_bytes()};
}

std::size_t PixelBytes(Texture::Format format) { return format == Texture::Format::Rgba ? 4 : 1; }

/// PNG files start with the top row.
void FlipRows(std::span<Pixel> pixels, std::size_t width)
{
    // Swaps the outermost rows and works inwards: three rows of width 4 swap offsets 0 and 8, then
    // stop at 4 and 4.
    for (std::size_t low = 0, high = pixels.size() - width; low < high; low += width, high -= width)
        std::swap_ranges(&pixels[low], &pixels[low] + width, &pixels[high]);
}

} // namespace

Pixel ToPixel(const Color& color)
{
    const auto channel = [](float value) {
        // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The test for
        // > 0 also turns NaN into 0.
        return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.f) * 255 + 0.5f : 0);
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Color ToColor(Pixel pixel) { return Color::Bytes(pixel.r, pixel.g, pixel.b, pixel.a); }

// Rectangles that do not overlap give a size of 0, not a negative one: x 0..4 against x 6..8 has
// left 6 and right 4, so -2 becomes 0.
PixelRect Intersection(const PixelRect& a, const PixelRect& b)
{
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
    return {x, y, std::max(right - x, 0), std::max(top - y, 0)};
}

Texture::Texture(int width, int height, Format format) : width(width), height(height), format(format)
{
    if (width < 1 || height < 1 || width > maxSide || height > maxSide)
        throw std::invalid_argument("a texture cannot be " + std::to_string(width) + " x " + std::to_string(height));
    bytes.resize(PixelBytes(format) * width * height);
}

Texture::Texture(int width, int height, std::span<const Pixel> pixels) : Texture(width, height) { SetPixels(pixels); }

std::shared_ptr<Texture> Texture::Tiles(int width, int height, std::span<const Pixel> pixels)
{
    auto tiles = std::make_shared<Texture>(width, height);
    // 4 x 4 tiles take 64 bytes, so 48 pixels, or 192 bytes, make 3 tiles. Surplus pixels vanish
    // in this division, but Write then finds the sizes unequal and throws.
    const std::size_t count = pixels.size_bytes() / tiles->bytes.size();
    if (count < 1 || count > 256)
        throw std::invalid_argument("a texture holds 1 to 256 tiles");
    // Has to be set before SetPixels, which takes the rows to fill from Rows.
    tiles->layers = static_cast<int>(count);
    tiles->bytes.resize(tiles->bytes.size() * count);
    tiles->mipmaps = true;
    tiles->SetPixels(pixels);
    return tiles;
}

std::shared_ptr<Texture> Texture::FromPng(std::string_view file)
{
    std::optional<PngImage> image = DecodePng(file);
    if (!image)
        return nullptr;
    const std::span pixels(reinterpret_cast<Pixel*>(image->rgba.data()), image->rgba.size() / sizeof(Pixel));
    FlipRows(pixels, image->width);
    return std::make_shared<Texture>(image->width, image->height, pixels);
}

std::string Texture::ToPng() const
{
    std::vector<Pixel> pixels = GetPixels();
    FlipRows(pixels, width);
    const std::span<const std::uint8_t> rgba = BytesOf(pixels);
    return EncodePng({width, Rows(), {rgba.begin(), rgba.end()}});
}

void Texture::SavePng(const std::string& path) const
{
    const std::string png = ToPng();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose writes out what is still buffered, so its result counts too. It also runs after a
    // short write, so that the file does not stay open.
    const bool closed = file && std::fclose(file) == 0;
    if (!written || !closed)
        throw std::runtime_error("cannot write " + path);
}

int Texture::Rows() const { return height * std::max(layers, 1); }

Color Texture::GetPixel(int x, int y) const
{
    const auto inside = [&](int at, int size) {
        // The second % brings negative coordinates into range: with size 4, -1 % 4 is -1, and
        // adding 4 gives 3.
        return wrap == Wrap::Repeat ? (at % size + size) % size : std::clamp(at, 0, size - 1);
    };
    const std::size_t index = static_cast<std::size_t>(inside(y, Rows())) * width + inside(x, width);
    if (format == Format::Coverage)
        return ToColor({.a = bytes[index]});
    return ToColor({bytes[index * 4], bytes[index * 4 + 1], bytes[index * 4 + 2], bytes[index * 4 + 3]});
}

void Texture::SetPixel(int x, int y, const Color& color)
{
    if (x < 0 || y < 0 || x >= width || y >= Rows())
        return;
    const Pixel pixel = ToPixel(color);
    Write({x, y, 1, 1}, format == Format::Coverage ? std::span(&pixel.a, 1) : BytesOf({&pixel, 1}));
}

std::vector<Pixel> Texture::GetPixels() const
{
    std::vector<Pixel> pixels(bytes.size() / PixelBytes(format));
    if (format == Format::Rgba)
        std::memcpy(static_cast<void*>(pixels.data()), bytes.data(), bytes.size());
    else
        std::transform(
            bytes.begin(), bytes.end(), pixels.begin(), [](std::uint8_t alpha) { return Pixel{.a = alpha}; });
    return pixels;
}

void Texture::SetPixels(std::span<const Pixel> pixels) { SetPixels({0, 0, width, Rows()}, pixels); }

// Pixels carry four bytes each, so for a non-empty area of a Coverage texture the size check in
// Write throws.
void Texture::SetPixels(const PixelRect& area, std::span<const Pixel> pixels) { Write(area, BytesOf(pixels)); }

void Texture::SetCoverage(const PixelRect& area, std::span<const std::uint8_t> coverage) { Write(area, coverage); }

void Texture::Fill(const Color& color)
{
    const Pixel pixel = ToPixel(color);
    if (format == Format::Coverage)
        SetCoverage({0, 0, width, height}, std::vector(bytes.size(), pixel.a));
    else
        SetPixels(std::vector(bytes.size() / 4, pixel));
}

void Texture::Write(const PixelRect& area, std::span<const std::uint8_t> source)
{
    const std::size_t pixelBytes = PixelBytes(format), rowBytes = pixelBytes * area.width;
    if (area.Empty() && source.empty())
        return;
    // An area lies inside the picture exactly when cutting it to the picture leaves it unchanged.
    // Together with the exact byte count this keeps the copy below within both buffers.
    if (Intersection(area, {0, 0, width, Rows()}) != area || source.size() != rowBytes * area.height)
        throw std::invalid_argument("the pixels do not fit the texture");
    for (std::size_t row = 0; row < static_cast<std::size_t>(area.height); ++row)
        std::memcpy(&bytes[((area.y + row) * width + area.x) * pixelBytes], &source[row * rowBytes], rowBytes);
    MarkChanged(area);
}

void Texture::MarkChanged(const PixelRect& area)
{
    // An empty pending rectangle is replaced, not merged, or it would stretch the result to the
    // corner at 0, 0. Otherwise the box around both is kept: {0, 0, 2, 2} and {5, 5, 1, 1} give
    // {0, 0, 6, 6}.
    const PixelRect& before = changes.Empty() ? area : changes;
    const int x = std::min(before.x, area.x), y = std::min(before.y, area.y);
    const int right = std::max(before.x + before.width, area.x + area.width);
    const int top = std::max(before.y + before.height, area.y + area.height);
    changes = {x, y, right - x, top - y};
    ++revision;
}

PixelRect Texture::TakeChanges() { return std::exchange(changes, {}); }
