#include "platform/render/screen.h"

#include <algorithm>

namespace Screen {
namespace {

int width = 1280;
int height = 720;
float renderScale = 1;

} // namespace

int Width() { return width; }
int Height() { return height; }
Vec2 Size() { return {width, height}; }
float Aspect() { return Size().x / Size().y; }
float RenderScale() { return renderScale; }

void SetSize(int newWidth, int newHeight)
{
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
}

void SetRenderScale(float scale) { renderScale = scale < 1 ? std::max(scale, 0.1f) : 1; }

} // namespace Screen
