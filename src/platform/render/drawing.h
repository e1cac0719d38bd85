#pragma once

#include <memory>

class Camera;
class Texture;

/// What the last frame cost.
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
};

/// Turns the scene into pixels. Nothing else in the engine needs it to be on.
namespace Drawing {

/// The window calls these while its context is current. With `offscreen`, frames go to a buffer of the
/// Screen's size instead of the context's own surface.
void Start(bool offscreen);
void Stop();
bool IsOn();

/// Draws every enabled camera, lowest depth first; does nothing while drawing is off. No state of the game
/// depends on it, so the host may skip frames.
void DrawFrame();

/// Draws a frame and reads it back. Throws std::logic_error while drawing is off.
std::shared_ptr<Texture> Screenshot();

/// Draws one camera, enabled or not, into the pixels of `picture`. With drawing off the picture is filled with
/// the camera's background colour.
void DrawToPicture(Camera& camera, Texture& picture);

FrameStats LastFrame();

} // namespace Drawing
