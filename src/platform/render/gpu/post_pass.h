#pragma once

#include "platform/render/gpu/objects.h"
#include "platform/render/gpu/view.h"

#include <array>
#include <optional>

class PostEffects;

namespace gpu {

/// Carries a picture of the world to the screen, enlarging it and adding bloom and depth of field on the way.
/// Both effects use one blurred copy at a quarter of the size, so the screen is covered only once.
class PostPass {
public:
    /// `effects` may be null.
    void Draw(const Target& world, const View& view, const PostEffects* effects, const Surface& screen);

private:
    void Blur(const Target& world, float bloomThreshold);

    std::optional<Program> shrink;
    std::optional<Program> blur;
    std::array<std::optional<Program>, 4> compose; ///< By bloom + 2 x depth of field.
    Target small{Target::Holds::Color};
    Target halfBlurred{Target::Holds::Color};
};

} // namespace gpu
