/*
 * Runs a world in a window: each turn of the loop passes on SDL's events, steps the world by the
 * wall time since the last turn and draws unless the window is out of sight. Handlers translate
 * SDL's codes and coordinates into calls on InputFeed. Window events set flags from which the
 * frame cap and the world's pause and focus follow. Cursor capture and text entry go the other
 * way: what the game wants is compared with SDL's state before each batch of events.
 */
#include "platform/host/window_host.h"

#include "platform/input/input_feed.h"
#include "platform/render/drawing.h"
#include "platform/render/screen.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"

#include <SDL.h>

#include <thread>
#include <utility>

namespace {

/// Nothing is drawn then, but a match must go on.
constexpr int minimizedFrameRate = 30;
/// A share of the stick's reach within which it counts as at rest, since a released stick seldom reads zero.
constexpr float stickDeadZone = 0.2f;

// Works only where the KeyCode values are consecutive, as KeyAt needs for the letters, the digits
// and F1 to F12.
KeyCode Offset(KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); }

// Goes by the key's place on the keyboard, not by the letter printed on it, so the layout makes no
// difference. An unlisted place gives None, which SetKey drops.
KeyCode KeyAt(SDL_Scancode place)
{
    using enum KeyCode;
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
        return Offset(A, place - SDL_SCANCODE_A);
    // SDL places 0 after 9: the key 1 gives (0 + 1) % 10 = 1, and the key 0 gives (9 + 1) % 10 =
    // 0.
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_0)
        return Offset(Alpha0, (place - SDL_SCANCODE_1 + 1) % 10);
    if (place >= SDL_SCANCODE_F1 && place <= SDL_SCANCODE_F12)
        return Offset(F1, place - SDL_SCANCODE_F1);

    constexpr std::pair<SDL_Scancode, KeyCode> others[] = {{SDL_SCANCODE_SPACE, Space}, {SDL_SCANCODE_RETURN, Return},
        {SDL_SCANCODE_KP_ENTER, KeypadEnter}, {SDL_SCANCODE_ESCAPE, Escape}, {SDL_SCANCODE_TAB, Tab},
        {SDL_SCANCODE_BACKSPACE, Backspace}, {SDL_SCANCODE_DELETE, Delete}, {SDL_SCANCODE_INSERT, Insert},
        {SDL_SCANCODE_HOME, Home}, {SDL_SCANCODE_END, End}, {SDL_SCANCODE_PAGEUP, PageUp},
        {SDL_SCANCODE_PAGEDOWN, PageDown}, {SDL_SCANCODE_UP, UpArrow}, {SDL_SCANCODE_DOWN, DownArrow},
        {SDL_SCANCODE_LEFT, LeftArrow}, {SDL_SCANCODE_RIGHT, RightArrow}, {SDL_SCANCODE_LSHIFT, LeftShift},
        {SDL_SCANCODE_RSHIFT, RightShift}, {SDL_SCANCODE_LCTRL, LeftControl}, {SDL_SCANCODE_RCTRL, RightControl},
        {SDL_SCANCODE_LALT, LeftAlt}, {SDL_SCANCODE_RALT, RightAlt}, {SDL_SCANCODE_MINUS, Minus},
        {SDL_SCANCODE_EQUALS, Equals}, {SDL_SCANCODE_GRAVE, BackQuote}, {SDL_SCANCODE_COMMA, Comma},
        {SDL_SCANCODE_PERIOD, Period}, {SDL_SCANCODE_SLASH, Slash}};
    for (const auto& [known, key] : others)
        if (known == place)
            return key;
    return None;
}

KeyCode MouseButton(int button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    // Further buttons, such as those on the side of a mouse, have no key and are dropped by
    // SetKey.
    default: return KeyCode::None;
    }
}

void SetKey(KeyCode key, bool pressed)
{
    if (key != KeyCode::None)
        pressed ? InputFeed::Press(key) : InputFeed::Release(key);
}

} // namespace

WindowHost::WindowHost(Window& window, World& world) : window(window), world(world)
{
    // The input layer makes its own touch of the mouse, and a finger is never a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL may start with text input on. It stays off until SyncCursorAndText finds that a field
    // wants it.
    SDL_StopTextInput();
    Device::SetBrowser([](const std::string& address) { SDL_OpenURL(address.c_str()); });
    // Without game pads the game plays as well; the pads found later announce themselves.
    gamePads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

WindowHost::~WindowHost()
{
    Device::SetBrowser(nullptr);
    // SDL counts the starts of a subsystem, so only a successful start is given back.
    if (gamePads)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowHost::Run()
{
    // The wait is the loop's step, after one frame and before the next events, so input that
    // arrives during the wait counts for the coming frame.
    for (Clock::time_point last = Clock::now(); !world.QuitRequested(); WaitForFrameCap()) {
        PumpEvents();
        const Clock::time_point now = Clock::now();
        // exchange stores the new time and yields the old one, so the step covers all that the
        // last turn took, drawing and waiting included.
        world.Step(std::chrono::duration<float>(now - std::exchange(last, now)).count());
        Preferences::Flush();
        if (!minimized && !hidden) {
            RunGuarded(nullptr, "drawing", Drawing::DrawFrame);
            window.Present();
        }
    }
}

void WindowHost::WaitForFrameCap()
{
    const int cap = minimized || hidden ? minimizedFrameRate : Time::FrameRateCap();
    // A cap of zero or less means no limit.
    if (cap <= 0)
        return;
    // A little fast, so that at the display's own rate it is vertical sync that sets the beat.
    nextFrame = std::max(nextFrame + std::chrono::microseconds(990'000 / cap), Clock::now());
    // At a cap of 60 the beat is 16500 microseconds, a little under the true 16667. After a late
    // frame nextFrame is the present moment, so the sleep ends at once and lost time is not made
    // up by a burst of short frames.
    std::this_thread::sleep_until(nextFrame);
}

void WindowHost::PumpEvents()
{
    // Done before polling, so that HandlePointer sees the mouse mode the game last asked for.
    SyncCursorAndText();
    for (SDL_Event event; SDL_PollEvent(&event);)
        Handle(event);
}

void WindowHost::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: return world.RequestQuit();
    case SDL_WINDOWEVENT: return HandleWindowChange(event.window.event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(event);
    case SDL_TEXTINPUT: return InputFeed::Type(event.text.text);
    case SDL_TEXTEDITING: return InputFeed::Compose(event.edit.text);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION: return HandleGamePad(event);
    // HandlePointer ignores the types it does not know, so unhandled events end there.
    default: return HandlePointer(event);
    }
}

void WindowHost::HandleKey(const SDL_Event& event)
{
    const KeyCode key = KeyAt(event.key.keysym.scancode);
    // SDL repeats the key-down of a held key. Repeats pass only during text entry, where a held
    // Backspace should go on deleting; elsewhere they would look like new presses.
    if (event.key.repeat && !Input::IsTextEntryOn())
        return;
    if (key == KeyCode::F11 && event.type == SDL_KEYDOWN)
        window.SetFullScreen(!window.IsFullScreen());
    SetKey(key, event.type == SDL_KEYDOWN);
}

void WindowHost::HandleGamePad(const SDL_Event& event)
{
    switch (event.type) {
    // For an added pad `which` is a device index, but for a removed one it is an instance id,
    // hence the lookup before closing.
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED:
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
        // A pad pulled out while its stick is tilted would otherwise steer on; the call below
        // passes the rest position along.
        stick = {};
        break;
    case SDL_CONTROLLERAXISMOTION:
        // The two axes arrive as separate events, so `stick` keeps the other one's last value.
        // SDL's vertical axis points down and is negated.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            stick.x = event.caxis.value / 32767.f;
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            stick.y = -event.caxis.value / 32767.f;
        else
            return;
        break;
    }
    // The dead zone is a circle: (0.19, 0) reads as rest, while (0.15, 0.15), about 0.21 long,
    // passes.
    InputFeed::MoveStick(Length(stick) < stickDeadZone ? Vec2() : stick);
}

void WindowHost::HandlePointer(const SDL_Event& event)
{
    const auto moveTo = [this](int x, int y) {
        // Half a unit aims at the middle of the unit, and the height is then counted from the
        // bottom. At density 2 and a screen height of 1440, the unit (10, 20) becomes the pixel
        // (21, 41) and so the position (21, 1399).
        const Vec2 pixel = Vec2(x + 0.5f, y + 0.5f) * window.PixelDensity();
        InputFeed::MoveMouseTo({pixel.x, Screen::Height() - pixel.y});
    };
    // SDL gives fingers as shares of the window from 0 to 1, counted from the top, so pixel
    // density plays no part.
    const auto finger = [&] { return Vec2(event.tfinger.x, 1 - event.tfinger.y) * Screen::Size(); };

    switch (event.type) {
    case SDL_MOUSEMOTION:
        // A captured pointer has no useful position, only movement.
        if (SDL_GetRelativeMouseMode())
            return InputFeed::MoveMouseBy(Vec2(event.motion.xrel, -event.motion.yrel));
        return moveTo(event.motion.x, event.motion.y);
    // Moving first makes a click land where it was made, even when no motion event came before it.
    case SDL_MOUSEBUTTONDOWN: moveTo(event.button.x, event.button.y); [[fallthrough]];
    case SDL_MOUSEBUTTONUP: return SetKey(MouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
    case SDL_MOUSEWHEEL: return InputFeed::TurnWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN: return InputFeed::TouchDown(event.tfinger.fingerId, finger());
    case SDL_FINGERMOTION: return InputFeed::TouchMove(event.tfinger.fingerId, finger());
    case SDL_FINGERUP: return InputFeed::TouchUp(event.tfinger.fingerId);
    }
}

void WindowHost::HandleWindowChange(int change)
{
    switch (change) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: return window.SyncSize();
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The release of a key still held may go to another window, which would leave the key
        // stuck here.
        InputFeed::ReleaseAll();
        focused = false;
        return SyncForeground();
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; return SyncForeground();
    case SDL_WINDOWEVENT_HIDDEN: hidden = true; return SyncForeground();
    case SDL_WINDOWEVENT_SHOWN: hidden = false; return SyncForeground();
    case SDL_WINDOWEVENT_MINIMIZED: minimized = true; return SyncForeground();
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: minimized = false; return SyncForeground();
    }
}

void WindowHost::SyncForeground()
{
    // A phone takes the focus from an application that it sends to the background. On a desktop another window may
    // have the keys while this one is still in sight and plays on: there only a window out of sight is in the
    // background.
    const bool touch =
        Device::CurrentPlatform() == Device::Platform::Android || Device::CurrentPlatform() == Device::Platform::Ios;
    const bool inSight = !minimized && !hidden;
    // Coming into sight, the pause ends before the focus is set; going out of sight, the focus is
    // taken first and the pause follows.
    if (inSight)
        world.SetPaused(false);
    // A desktop window in sight counts as focused even without the keys; on a phone it needs the
    // focus as well.
    world.SetFocused(inSight && (focused || !touch));
    if (!inSight)
        world.SetPaused(true);
}

void WindowHost::SyncCursorAndText()
{
    // Capture also needs the window's focus, so the pointer is free while another window has the
    // keys and is taken again on return. SDL is called only on a change.
    if (const SDL_bool captured = Cursor::IsLocked() && focused ? SDL_TRUE : SDL_FALSE;
        captured != SDL_GetRelativeMouseMode())
        SDL_SetRelativeMouseMode(captured);

    const std::optional<Rect> caret = InputFeed::WantedTextEntry();
    // An empty caret means that no field wants text. The switch is made only when SDL's state
    // differs.
    if (caret.has_value() != bool(SDL_IsTextInputActive()))
        caret ? SDL_StartTextInput() : SDL_StopTextInput();
    if (caret) {
        const auto units = [this](float pixels) { return RoundToInt(pixels / window.PixelDensity()); };
        // SDL wants the top edge, counted from the top. With a screen height of 1440 and density
        // 2, a caret at y 400 with height 40 ends at 440, so its top is (1440 - 440) / 2 = 500
        // units.
        const SDL_Rect place{
            units(caret->x), units(Screen::Height() - caret->Max().y), units(caret->width), units(caret->height)};
        // Sent on each pass while a field is active, so an input method's window can follow the
        // caret.
        SDL_SetTextInputRect(&place);
    }
}
