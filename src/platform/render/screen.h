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

/// The share of the screen's width and of its height at which the world is drawn, each 0.1 to 1. The interface is
/// always drawn at full resolution.
Vec2 RenderShare();
/// Draws the world at `pixels` while the screen is `screen` pixels, and at the same shares of a screen resized since.
/// A size that is not positive, or not below the screen's, is full resolution.
void SetRenderSize(Vec2 pixels, Vec2 screen);

} // namespace Screen
