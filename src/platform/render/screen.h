#pragma once

#include "platform/base/math.h"

/// The surface that the game is shown on. It has a size also with drawing off.
namespace Screen {

/// In real pixels, whatever the render scale: the unit of pointer positions and of WorldToScreen.
int Width();
int Height();
Vec2 Size();
float Aspect();

/// The window calls this; without a window, the host or a test. 1280 x 720 until then.
void SetSize(int width, int height);

/// The share of the screen's width and height at which the world is drawn, 0.1 to 1. The interface is always
/// drawn at full resolution.
float RenderScale();
void SetRenderScale(float scale);

} // namespace Screen
