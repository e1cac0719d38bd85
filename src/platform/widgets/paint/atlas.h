#pragma once

#include "platform/base/math.h"
#include "platform/render/texture.h"
#include "platform/widgets/paint/font.h"

namespace paint {

struct Recipe;

/// A picture's place in the atlas.
struct Patch {
    Vec2 uvLow{0}, uvHigh{0};
    Vec2 offset{0}; ///< Of the bottom left corner from a glyph's pen, in pixels.
    Vec2 size{0}; ///< In pixels; 0 when there is nothing to draw.
};

/// The one texture that holds every glyph and sprite in use, each painted at the size it is shown at, so that
/// a whole screen is a few draw calls.
namespace Atlas {

Texture& Picture();

/// `outline` is in pixels.
Patch GlyphPatch(const Glyph& glyph, float pixelsPerEm, float outline);
/// The recipe at `width` x `height` pixels with `margin` more on every side.
Patch SpritePatch(const Recipe& recipe, int width, int height, int margin);

/// True once a picture found no room. The caller then clears the atlas and asks again for what it still needs.
bool Overflowed();
/// With `enlarge` the texture also doubles its side, up to a limit.
void Clear(bool enlarge);
/// Changes with every Clear; patches of an earlier generation are void.
unsigned Generation();

} // namespace Atlas
} // namespace paint
