#pragma once

#include "platform/base/math.h"

#include <optional>
#include <string_view>

/// One of the nine points of a rectangle.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// (0, 0) is the bottom left corner and (1, 1) the top right one.
constexpr Vec2 PivotPoint(Pivot pivot)
{
    return {static_cast<int>(pivot) % 3 * 0.5f, 1 - static_cast<int>(pivot) / 3 * 0.5f};
}

/// How a rectangle holds on to another one. See docs/widgets.md for the spelling: "top 16 right 16", "fill 8".
struct Anchor {
    /// A share of the target's extent plus some units.
    struct Distance {
        float share = 0, units = 0;
    };

    /// `low` and `high` count inwards from the target's edges; with both, the rectangle stretches.
    struct Span {
        std::optional<Distance> low, high, middle;

        bool IsSet() const { return low || high || middle; }
        bool Stretches() const { return low && high; }
    };

    Span axes[2];
    bool toScreen = false;

    bool IsSet() const { return axes[0].IsSet() || axes[1].IsSet(); }
    /// Where a rectangle of `size` goes. Along an axis that is not anchored it starts at 0.
    Rect Place(const Rect& target, Vec2 size) const;
};

void ParseValue(std::string_view text, Anchor& anchor);
