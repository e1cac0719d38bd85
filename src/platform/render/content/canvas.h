#pragma once

#include "platform/render/texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

/// Plain pixels that any thread may paint. Unlike a Texture, row 0 is the top row, as recipes are written.
struct Canvas {
    Canvas() = default;
    /// Transparent.
    Canvas(int width, int height);
    explicit Canvas(const Texture& texture);

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    /// Lays `other` over this canvas with its top left corner at x, y.
    void Draw(const Canvas& other, int x, int y);
    /// Surrounds what is painted with a band of `color`.
    void Outline(Pixel color, float thickness);
    /// Averages each square of `factor` pixels a side into one.
    Canvas Shrunk(int factor) const;
    /// Without smoothing.
    Canvas Stretched(int newWidth, int newHeight) const;

    /// In a Texture's row order.
    std::vector<Pixel> BottomUp() const;
    std::shared_ptr<Texture> ToTexture() const;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

inline constexpr Pixel clearPixel{0, 0, 0, 0};

/// `top` laid over `bottom`.
Pixel Over(Pixel top, Pixel bottom);
/// Scales the brightness and keeps the alpha.
Pixel Shaded(Pixel pixel, float factor);
Pixel Mixed(Pixel from, Pixel to, float share);
Pixel Multiplied(Pixel a, Pixel b);

/// A number in 0..1 that looks random but depends only on the arguments, so that content is the same everywhere.
float Grain(int x, int y, int seed);
/// Grain smoothed between whole coordinates.
float SmoothGrain(float x, float y, int seed);
