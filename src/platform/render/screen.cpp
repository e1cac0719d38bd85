/*
 * Holds the screen's size and the share of it that is rendered, for the whole program.
 */
#include "platform/render/screen.h"

#include <algorithm>

namespace Screen {
namespace {

int width = 1280;
int height = 720;
Vec2 renderShare{1, 1};

} // namespace

int Width() { return width; }
int Height() { return height; }
Vec2 Size() { return {width, height}; }
float Aspect() { return Size().x / Size().y; }
Vec2 RenderShare() { return renderShare; }

void SetSize(int newWidth, int newHeight)
{
    // At least 1, so that Aspect never divides by zero.
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
}

void SetRenderSize(Vec2 pixels, Vec2 screen)
{
    const bool lowered = pixels.x > 0 && pixels.y > 0 && screen.x > 0 && screen.y > 0;
    // 960 of 1920 pixels gives 0.5; results are held within 0.1..1. Any size not above zero means
    // full resolution.
    const auto share = [](float part, float whole) { return std::clamp(part / whole, 0.1f, 1.f); };
    renderShare = lowered ? Vec2(share(pixels.x, screen.x), share(pixels.y, screen.y)) : Vec2(1, 1);
}

} // namespace Screen
