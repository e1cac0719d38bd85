#pragma once

#include "platform/input/input.h"

#include <optional>

/// The one way in for input: the window's events, gorvash-drive and tests all come through here. Events take effect
/// in order, from the next frame on.
namespace InputFeed {

void Press(KeyCode key);
void Release(KeyCode key);
/// The free cursor goes to a screen position.
void MoveMouseTo(Vec2 position);
/// Relative motion in pixels, y up. A free cursor moves along.
void MoveMouseBy(Vec2 delta);
void TurnWheel(float notches);

/// `finger` is any number that stays the same while it is down.
void TouchDown(std::int64_t finger, Vec2 position);
void TouchMove(std::int64_t finger, Vec2 position);
void TouchUp(std::int64_t finger);

/// A game pad's left stick: each of x and y from -1 to 1, y up, and zero at rest.
void MoveStick(Vec2 position);

void Type(std::string_view text);
void Compose(std::string_view text);

/// Lets go of every key, button, finger and stick.
void ReleaseAll();
/// Whether events still wait for their frame.
bool IsBusy();

/// The caret's place while the game wants text.
std::optional<Rect> WantedTextEntry();

} // namespace InputFeed
