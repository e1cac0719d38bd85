#pragma once

#include "platform/render/content/geometry.h"

/// A body part on a skin: its four sides in a row (right, front, left, back), with top and bottom above them.
struct SkinPart {
    std::string_view name;
    int x, y; ///< The top left corner of the unfolded box.
    int width, height, depth;

    /// Counted from the skin's top left corner.
    constexpr PixelRect Face(int face) const
    {
        switch (face) {
        case RightFace: return {x, y + depth, depth, height};
        case FrontFace: return {x + depth, y + depth, width, height};
        case LeftFace: return {x + depth + width, y + depth, depth, height};
        case BackFace: return {x + 2 * depth + width, y + depth, width, height};
        case TopFace: return {x + depth, y, width, depth};
        default: return {x + depth + width, y, width, depth};
        }
    }
};

inline constexpr int skinWidth = 128;
inline constexpr int skinHeight = 64;

inline constexpr std::array<SkinPart, 6> skinParts{{
    {"head", 2, 2, 14, 12, 12},
    {"body", 60, 8, 12, 12, 6},
    {"armR", 2, 36, 4, 12, 4},
    {"armL", 22, 36, 4, 12, 4},
    {"legR", 44, 34, 6, 12, 6},
    {"legL", 72, 34, 6, 12, 6},
}};
