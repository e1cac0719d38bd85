#pragma once

#include <cstdint>

/// The world's clocks, in seconds. They move only between frames. Game time is real time times the scale; neither is
/// the wall clock, which tests and gorvash-drive outrun.
namespace Time {

inline constexpr float physicsStep = 0.02f;
/// After a longer frame game time falls behind, so that a stall does not throw things through walls.
inline constexpr float maxDelta = 0.25f;

/// Game time since the last frame; `physicsStep` inside a physics step.
float Delta();
float RealDelta();
/// Game time since the world began.
double Now();
/// Real time since the world began.
double Real();
std::int64_t Frame();

float Scale();
/// 0 stops game time and the physics steps; frames go on.
void SetScale(float scale);

/// Frames a second that the host aims for at most; 0 for no cap.
int FrameRateCap();
void SetFrameRateCap(int framesPerSecond);

} // namespace Time
