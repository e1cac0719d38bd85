#pragma once

#include "platform/base/math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Texture;

/// Draws for this frame only, over the world and under every widget of the first `InterfaceRoot`. Call it from
/// `OnLateUpdate`. Rectangles are in pixels from the screen's bottom left corner.
namespace Overlay {

/// A null texture fills the rectangle with the colour.
void DrawPicture(const Rect& area, std::shared_ptr<Texture> texture, Color color = Colors::white);
void DrawSprite(const Rect& area, std::string_view sprite, Color color = Colors::white);
/// One outlined line in the middle of the rectangle, without mark-up. `fontSize` is in pixels.
void DrawText(const Rect& area, std::string_view text, float fontSize, Color color = Colors::white);
float TextWidth(std::string_view text, float fontSize);

/// What the last frame drew, for tests and tools.
struct Drawn {
    std::string text; ///< Empty for a picture.
    std::string sprite; ///< Empty for a text or a texture.
    Rect area;
};
/// In drawing order.
std::vector<Drawn> LastFrame();

} // namespace Overlay
