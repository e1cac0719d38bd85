#pragma once

#include "platform/base/math.h"
#include "platform/input/key_code.h"

#include <string>
#include <string_view>
#include <vector>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Positions are screen pixels from the bottom left.
struct Touch {
    int id = 0; ///< The lowest number that was free when the finger came down.
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta; ///< Since the last frame.
    bool fromMouse = false;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// What the player is doing in this frame. However short a press is, it is down in one frame and up in a later one;
/// a key let go in the frame in which another went down is let go in the next, so that a chord stays whole.
namespace Input {

bool KeyDown(KeyCode key); ///< Pressed in this frame.
bool KeyHeld(KeyCode key);
bool KeyUp(KeyCode key); ///< Released in this frame.
/// Pressed in this frame, or repeated by the keyboard: for editing text.
bool KeyRepeated(KeyCode key);
bool AnyKeyDown();

/// "Horizontal" and "Vertical": -1, 0 or 1 from the steering keys and the arrows, and 0 during text entry.
/// "Mouse X" and "Mouse Y": this frame's motion in units of 25 pixels, y up.
/// "JoystickHorizontal" and "JoystickVertical": a game pad's left stick, -1 to 1, y up; 0 without one. Any other name
/// throws.
float Axis(std::string_view name);
/// W, S, A and D at first.
void SetSteeringKeys(KeyCode up, KeyCode down, KeyCode left, KeyCode right);

Vec2 MousePosition();
/// Notches turned in this frame; positive is away from the player.
float Wheel();

/// The fingers on the screen. While the cursor is free, the left mouse button is one too.
const std::vector<Touch>& Touches();

/// Switches typing, and the input method, on and off. `caret` is where the input method shows its candidates.
void StartTextEntry(Rect caret = {});
void StopTextEntry();
bool IsTextEntryOn();
/// What was typed in this frame, as UTF-8.
const std::string& TypedText();
/// What the input method is still putting together.
const std::string& Composition();

std::string Clipboard();
void SetClipboard(std::string_view text);

} // namespace Input

namespace Cursor {

/// A locked cursor is hidden and reports only motion. The host frees it while the window has no focus.
bool IsLocked();
void SetLocked(bool locked);

} // namespace Cursor
