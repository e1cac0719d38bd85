#pragma once

#include "platform/base/math.h"
#include "platform/render/texture.h"

#include <glm/ext/vector_float4.hpp>

#include <string_view>
#include <vector>

namespace paint {

using Vec4 = glm::vec4;

/// Recipes are written in interface units from the top left corner, y down.
struct Shape {
    enum class Kind { Box, Circle, Polygon, Line, Rays };

    Kind kind = Kind::Box;
    Vec2 center{0};
    Vec2 half{0};
    float radius = 0; ///< Of a box's corners; half the width of a line.
    float grow = 0;
    float stroke = 0; ///< Above 0 only a band this wide inside the edge is filled.
    int count = 0; ///< Of rays.
    std::vector<Vec2> points;
};

/// The union of some shapes, filled with one gradient.
struct Layer {
    enum class Gradient { Down, Across, Radial };

    std::vector<Shape> shapes;
    std::vector<Vec4> fill; ///< Evenly spaced stops.
    Gradient gradient = Gradient::Down;
    float reach = 1; ///< Where a radial gradient ends; 1 is the edge of the shapes.
    Vec2 offset{0};
    float blur = 0;
    float outline = 0;
    Vec4 outlineColor{0};
};

/// A sprite as layers of shapes, so that it can be painted at any size.
struct Recipe {
    Vec2 size{0};
    Vec4 border{0}; ///< Left, top, right, bottom: the parts that do not stretch.
    float margin = 0; ///< Painted round the size, for shadows.
    bool soft = false; ///< Has no sharp edges, so one small picture serves every size.
    bool hollow = false; ///< The stretched middle is empty.
    bool opaque = false;
    std::vector<Layer> layers;

    bool Sliced() const { return border != Vec4(0); }
};

/// Reads content/sprites on first use. Null for an unknown name.
const Recipe* FindRecipe(std::string_view name);

/// Paints `width` x `height` pixels, bottom row first. `corner` is the recipe's point at the picture's top
/// left corner and `unitsPerPixel` the step from there.
std::vector<Pixel> PaintRecipe(const Recipe& recipe, int width, int height, Vec2 corner, Vec2 unitsPerPixel);

} // namespace paint
