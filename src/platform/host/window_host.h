#pragma once

#include "platform/base/math.h"
#include "platform/host/window.h"

#include <chrono>

class World;
union SDL_Event;

/// Runs a world in a window: events in, a frame, the picture out.
class WindowHost {
public:
    WindowHost(Window& window, World& world);
    ~WindowHost();

    /// Until the world asks to quit or the window is closed.
    void Run();
    /// Passes on the window's events, and gives the window the cursor and text state that the game wants.
    void PumpEvents();

private:
    using Clock = std::chrono::steady_clock;

    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    /// The left stick of any game pad.
    void HandleGamePad(const SDL_Event& event);
    void HandlePointer(const SDL_Event& event);
    void HandleWindowChange(int change);
    /// The world is in the background, paused and without the focus, while the window is out of sight.
    void SyncForeground();
    void SyncCursorAndText();
    void WaitForFrameCap();

    Window& window;
    World& world;
    Clock::time_point nextFrame = Clock::now();
    Vec2 stick; ///< As the pads last reported it, y up.
    bool focused = true, minimized = false, hidden = false; ///< `focused`: it has the keys.
    bool gamePads = false;
};
