/*
 * Paints and combines pixels in plain memory, with the top row first. Conversions from and to a
 * Texture flip the row order, and nothing else here has to think about it. Drawing and outlining
 * both blend through Over, which builds on Mixed, and Channel brings their results back into a
 * byte. The grain functions keep no state, so the same arguments give the same pattern again.
 */
#include "platform/render/content/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest value and clamps: 63.75 becomes 64, and anything below 0 becomes 0.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.f, 255.f)); }

// Flipping twice restores the order, so one function serves both directions. The pixel count must
// be a multiple of `width`.
std::vector<Pixel> FlippedRows(const std::vector<Pixel>& pixels, int width)
{
    std::vector<Pixel> flipped;
    flipped.reserve(pixels.size());
    for (auto rowEnd = pixels.end(); rowEnd != pixels.begin(); rowEnd -= width)
        flipped.insert(flipped.end(), rowEnd - width, rowEnd);
    return flipped;
}

} // namespace

Canvas::Canvas(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width * height), clearPixel)
{
}

// `pixels` reads the member `width`, which must stay declared before it in the class.
Canvas::Canvas(const Texture& texture)
    : width(texture.Width()), height(texture.Height()), pixels(FlippedRows(texture.GetPixels(), width))
{
}

void Canvas::Draw(const Canvas& other, int x, int y)
{
    for (int row = 0; row < other.height; ++row)
        for (int column = 0; column < other.width; ++column)
            if (Contains(x + column, y + row))
                At(x + column, y + row) = Over(other.At(column, row), At(x + column, y + row));
}

void Canvas::Outline(Pixel color, float thickness)
{
    const int reach = static_cast<int>(std::ceil(thickness));
    Canvas band(width, height);
    // Beyond the border counts as painted, so a shape that touches the canvas edge gets no outline
    // along it.
    const auto painted = [&](int x, int y) { return !Contains(x, y) || At(x, y).a >= 128; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inner = painted(x - 1, y) && painted(x + 1, y) && painted(x, y - 1) && painted(x, y + 1);
            if (!painted(x, y) || inner)
                continue;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (Contains(x + dx, y + dy) && static_cast<float>(dx * dx + dy * dy) <= thickness * thickness)
                        band.At(x + dx, y + dy) = color;
        }
    }
    // The band also reaches inwards, but the picture is laid on top and hides it wherever it is
    // opaque.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Over(pixels[i], band.pixels[i]);
}

Canvas Canvas::Shrunk(int factor) const
{
    Canvas small(width / factor, height / factor);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            glm::vec4 sum{0};
            for (int i = 0; i < factor * factor; ++i) {
                const Pixel pixel = At(x * factor + i % factor, y * factor + i / factor);
                // Weighting by alpha keeps clear pixels from darkening edges: one opaque red pixel
                // and three clear ones give pure red with alpha 64.
                sum += glm::vec4(pixel.r, pixel.g, pixel.b, 1) * static_cast<float>(pixel.a);
            }
            if (sum.w > 0)
                small.At(x, y) = {Channel(sum.x / sum.w), Channel(sum.y / sum.w), Channel(sum.z / sum.w),
                    Channel(sum.w / static_cast<float>(factor * factor))};
        }
    }
    return small;
}

Canvas Canvas::Stretched(int newWidth, int newHeight) const
{
    Canvas stretched(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x)
            stretched.At(x, y) = At(x * width / newWidth, y * height / newHeight);
    return stretched;
}

std::vector<Pixel> Canvas::BottomUp() const { return FlippedRows(pixels, width); }

std::shared_ptr<Texture> Canvas::ToTexture() const { return std::make_shared<Texture>(width, height, BottomUp()); }

Pixel Over(Pixel top, Pixel bottom)
{
    // Also catches two clear pixels, which would make the division by `alpha` below 0 / 0.
    if (top.a == 255 || bottom.a == 0)
        return top;
    const float alpha = top.a + bottom.a * (1 - top.a / 255.f);
    Pixel result = Mixed(bottom, top, top.a / alpha);
    // Mixed has blended the alphas as well, which is not how layers add up: 128 over 128 must give
    // 192.
    result.a = Channel(alpha);
    return result;
}

Pixel Shaded(Pixel pixel, float factor)
{
    return {Channel(pixel.r * factor), Channel(pixel.g * factor), Channel(pixel.b * factor), pixel.a};
}

Pixel Mixed(Pixel from, Pixel to, float share)
{
    const auto mix = [share](float a, float b) { return Channel(a + (b - a) * share); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

Pixel Multiplied(Pixel a, Pixel b)
{
    const auto product = [](int x, int y) { return static_cast<std::uint8_t>(x * y / 255); };
    return {product(a.r, b.r), product(a.g, b.g), product(a.b, b.b), product(a.a, b.a)};
}

float Grain(int x, int y, int seed)
{
    std::uint32_t hash = static_cast<std::uint32_t>(x) * 0x9E3779B1u + static_cast<std::uint32_t>(y) * 0x85EBCA77u
        + static_cast<std::uint32_t>(seed) * 0xC2B2AE3Du + 0x27D4EB2Fu;
    hash = (hash ^ (hash >> 16)) * 0x7FEB352Du;
    hash = (hash ^ (hash >> 15)) * 0x846CA68Bu;
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>((hash ^ (hash >> 16)) >> 8) / static_cast<float>(1 << 24);
}

float SmoothGrain(float x, float y, int seed)
{
    // Floor rather than a plain cast, so that -0.25 falls in column -1 with a fraction of 0.75 and
    // the pattern runs on evenly through zero.
    const int column = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(y));
    const float across = glm::smoothstep(0.f, 1.f, x - std::floor(x));
    const float along = glm::smoothstep(0.f, 1.f, y - std::floor(y));
    return glm::mix(glm::mix(Grain(column, row, seed), Grain(column + 1, row, seed), across),
        glm::mix(Grain(column, row + 1, seed), Grain(column + 1, row + 1, seed), across), along);
}
