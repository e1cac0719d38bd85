/*
 * Turns queued input events into a picture of the keys, mouse, touches and text that holds still
 * for one frame. The `InputFeed` functions append closures to a queue, and the first access to the
 * shared `InputState` in a new frame clears the per-frame fields and runs the queue from the
 * front. An event that answers false stays at the front and holds back those behind it, so order
 * is kept and a quick press and release spread over two frames. The `Input` functions read the
 * result, while cursor lock, text entry and steering keys change at once, without the queue.
 */
#include "platform/input/input.h"

#include "platform/input/input_feed.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <deque>
#include <map>
#include <utility>

namespace {

// One unit for 25 pixels: a motion of 50 pixels reads as 2.
constexpr float axisPerPixel = 0.04f;
// Shares the map with the real fingers, so no feeder may use this number for one.
constexpr std::int64_t mouseFinger = INT64_MIN;

// Relies on the order of the enum: a key placed between Return and RightArrow becomes an editing
// key.
bool IsEditingKey(KeyCode key) { return key >= KeyCode::Return && key <= KeyCode::RightArrow; }
bool IsMouseButton(KeyCode key) { return key >= KeyCode::Mouse0; }

class InputState final : public System {
public:
    /// Answers false when it would hide something that already happened in this frame; it then waits for the next.
    using Event = std::function<bool(InputState&)>;
    using Keys = std::bitset<keyCodeCount>;

    /// Up to date whoever asks first in a frame.
    static InputState& Now()
    {
        InputState& state = World::Use<InputState>();
        if (state.frame != Time::Frame())
            state.BeginFrame();
        return state;
    }

    // Starts the frame even when nobody asks for input, so that the queue keeps moving.
    void OnPhase(Phase) override { Now(); }

    // An event that is refused runs again in the next frame, so every refusal has to come before
    // the first change to the state.
    bool SetKey(KeyCode key, bool pressed)
    {
        // A key changes once a frame at most: press, release, press takes three frames. An editing
        // key also waits for text typed before it, so "ab" and then Backspace arrive in that
        // order; `Type` does the reverse with `edited`.
        const auto bit = static_cast<std::size_t>(key);
        // A release waits while any key went down in this frame, so that a quick Control+A still shows Control held.
        if (repeated[bit] || up[bit] || (!pressed && down.any()) || (IsEditingKey(key) && !typed.empty()))
            return false;
        if (key == KeyCode::Mouse0 && pressed != held[bit] && !SetMouseFinger(pressed))
            return false;
        // A press of a key that is already held is a keyboard repeat: it sets `repeated` but not
        // `down`. `held` must change last, because the two lines before it compare with its old
        // value.
        repeated[bit] = pressed;
        down[bit] = pressed && !held[bit];
        up[bit] = !pressed && held[bit];
        held[bit] = pressed;
        edited |= pressed && IsEditingKey(key);
        clicked |= IsMouseButton(key);
        return true;
    }

    bool MoveMouse(Vec2 delta)
    {
        // Motion after a click waits, so that in the click's frame `MousePosition` still tells
        // where it happened.
        if (clicked && !locked)
            return false;
        motion += delta;
        if (!locked) {
            mouse += delta;
            MoveFinger(mouseFinger, mouse);
        }
        return true;
    }

    bool AddFinger(std::int64_t finger, Vec2 position)
    {
        // A second touch-down of a live finger is dropped; one whose touch has just ended waits
        // until `BeginFrame` has removed that.
        if (const Touch* known = TouchOf(finger))
            return !known->IsOver();
        // With ids 0 and 2 in use the new touch gets 1. A touch that is over keeps its id until
        // the next frame.
        int id = 0;
        while (std::ranges::find(touches, id, &Touch::id) != touches.end())
            ++id;
        touches.push_back({.id = id, .position = position, .fromMouse = finger == mouseFinger});
        fingers[finger] = id;
        return true;
    }

    bool MoveFinger(std::int64_t finger, Vec2 position)
    {
        Touch* touch = TouchOf(finger);
        if (!touch || touch->IsOver() || touch->position == position)
            return true;
        // The first frame of a touch shows where it came down.
        if (touch->phase == TouchPhase::Began)
            return false;
        // Several moves in a frame add up: from x 10 to 13 to 17 gives a delta of 7.
        touch->delta += position - std::exchange(touch->position, position);
        touch->phase = TouchPhase::Moved;
        return true;
    }

    bool EndFinger(std::int64_t finger)
    {
        Touch* touch = TouchOf(finger);
        // A touch that began or moved in this frame ends in the next one; one that is already over
        // needs nothing more.
        if (touch && touch->phase != TouchPhase::Stationary)
            return touch->IsOver();
        if (touch)
            touch->phase = TouchPhase::Ended;
        return true;
    }

    bool ReleaseAll()
    {
        if (down.any())
            return false;
        // Every held key reports its release in this same frame. A release event that follows for
        // one of them finds it no longer held and reports nothing.
        up |= std::exchange(held, {});
        for (Touch& touch : touches)
            touch.phase = TouchPhase::Canceled;
        stick = {};
        composition.clear();
        return true;
    }

    float Steering(KeyCode positive, KeyCode positiveArrow, KeyCode negative, KeyCode negativeArrow) const
    {
        const auto either = [](KeyCode a, KeyCode b) { return Input::KeyHeld(a) || Input::KeyHeld(b); };
        // Opposite keys cancel out to 0, and a key together with its arrow still counts as 1.
        return textEntry ? 0 : either(positive, positiveArrow) - either(negative, negativeArrow);
    }

    std::deque<Event> queue;
    Keys held, down, up, repeated;
    Vec2 mouse, motion;
    Vec2 stick; ///< Each -1 to 1, y up.
    float wheel = 0;
    std::vector<Touch> touches;
    std::string typed, composition, clipboard;
    std::optional<Rect> textEntry;
    KeyCode steerUp = KeyCode::W, steerDown = KeyCode::S, steerLeft = KeyCode::A, steerRight = KeyCode::D;
    bool locked = false, edited = false, clicked = false;

private:
    void BeginFrame()
    {
        frame = Time::Frame();
        down = up = repeated = {};
        motion = {};
        wheel = 0;
        typed.clear();
        edited = clicked = false;

        // The fingers go first: `TouchOf` looks up the touch of each entry, which must still be in
        // the list.
        std::erase_if(fingers, [this](const auto& entry) { return TouchOf(entry.first)->IsOver(); });
        std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
        for (Touch& touch : touches) {
            // Locking the cursor with the button down cancels the mouse's touch at the start of
            // the next frame.
            touch.phase = touch.fromMouse && locked ? TouchPhase::Canceled : TouchPhase::Stationary;
            touch.delta = {};
        }

        while (!queue.empty() && queue.front()(*this))
            queue.pop_front();
    }

    bool SetMouseFinger(bool pressed)
    {
        // A press under a locked cursor succeeds without a touch, but a release still ends one
        // that began before the lock.
        return pressed ? locked || AddFinger(mouseFinger, mouse) : EndFinger(mouseFinger);
    }

    Touch* TouchOf(std::int64_t finger)
    {
        const auto known = fingers.find(finger);
        // Each entry in `fingers` has its touch in `touches`, so the search succeeds. The pointer
        // lasts only until the list next grows or shrinks.
        return known != fingers.end() ? &*std::ranges::find(touches, known->second, &Touch::id) : nullptr;
    }

    std::map<std::int64_t, int> fingers; ///< To the touch's id.
    std::int64_t frame = -1;
};

InputState& State() { return InputState::Now(); }
// `State` starts a due frame before the event is added, so the event cannot take part in the
// current frame.
void Post(InputState::Event event) { State().queue.push_back(std::move(event)); }
bool Test(const InputState::Keys& keys, KeyCode key)
{
    return key != KeyCode::None && keys.test(static_cast<std::size_t>(key));
}

} // namespace

namespace Input {

bool KeyDown(KeyCode key) { return Test(State().down, key); }
bool KeyHeld(KeyCode key) { return Test(State().held, key); }
bool KeyUp(KeyCode key) { return Test(State().up, key); }
bool KeyRepeated(KeyCode key) { return Test(State().repeated, key); }
bool AnyKeyDown() { return State().down.any(); }

float Axis(std::string_view name)
{
    const InputState& state = State();
    if (name == "Horizontal")
        return state.Steering(state.steerRight, KeyCode::RightArrow, state.steerLeft, KeyCode::LeftArrow);
    if (name == "Vertical")
        return state.Steering(state.steerUp, KeyCode::UpArrow, state.steerDown, KeyCode::DownArrow);
    if (name == "Mouse X")
        return state.motion.x * axisPerPixel;
    if (name == "Mouse Y")
        return state.motion.y * axisPerPixel;
    if (name == "JoystickHorizontal")
        return state.stick.x;
    if (name == "JoystickVertical")
        return state.stick.y;
    throw std::invalid_argument("there is no axis \"" + std::string(name) + '"');
}

void SetSteeringKeys(KeyCode up, KeyCode down, KeyCode left, KeyCode right)
{
    InputState& state = State();
    // The arrows are not affected; `Axis` passes them separately.
    std::tie(state.steerUp, state.steerDown, state.steerLeft, state.steerRight) = std::tie(up, down, left, right);
}

Vec2 MousePosition() { return State().mouse; }
float Wheel() { return State().wheel; }
const std::vector<Touch>& Touches() { return State().touches; }

void StartTextEntry(Rect caret) { State().textEntry = caret; }

void StopTextEntry()
{
    State().textEntry.reset();
    State().composition.clear();
}

bool IsTextEntryOn() { return State().textEntry.has_value(); }
const std::string& TypedText() { return State().typed; }
const std::string& Composition() { return State().composition; }

std::string Clipboard()
{
    // Without SDL's video there is no system clipboard, and the copy kept here serves instead.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return State().clipboard;
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void SetClipboard(std::string_view text)
{
    State().clipboard = text;
    // SDL needs a terminated string, which a view does not promise, so it gets the stored copy.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetClipboardText(State().clipboard.c_str());
}

} // namespace Input

bool Cursor::IsLocked() { return State().locked; }
void Cursor::SetLocked(bool locked) { State().locked = locked; }

namespace InputFeed {

void Press(KeyCode key)
{
    Post([key](InputState& state) { return state.SetKey(key, true); });
}
void Release(KeyCode key)
{
    Post([key](InputState& state) { return state.SetKey(key, false); });
}
void MoveMouseBy(Vec2 delta)
{
    Post([delta](InputState& state) { return state.MoveMouse(delta); });
}

void MoveMouseTo(Vec2 position)
{
    // The difference is taken when the event runs, after the moves queued before it. From x 10,
    // moves to 30 and 35 give 20 and 5.
    Post([position](InputState& state) { return state.locked || state.MoveMouse(position - state.mouse); });
}

void TurnWheel(float notches)
{
    Post([notches](InputState& state) {
        state.wheel += notches;
        return true;
    });
}

void TouchDown(std::int64_t finger, Vec2 position)
{
    Post([=](InputState& state) { return state.AddFinger(finger, position); });
}

void TouchMove(std::int64_t finger, Vec2 position)
{
    Post([=](InputState& state) { return state.MoveFinger(finger, position); });
}

void TouchUp(std::int64_t finger)
{
    Post([finger](InputState& state) { return state.EndFinger(finger); });
}

void Type(std::string_view text)
{
    // Owns a copy, since the caller's text may be gone by the time the event runs.
    Post([text = std::string(text)](InputState& state) {
        if (state.edited)
            return false;
        state.typed += text;
        state.composition.clear();
        return true;
    });
}

void Compose(std::string_view text)
{
    Post([text = std::string(text)](InputState& state) {
        state.composition = text;
        return true;
    });
}

void MoveStick(Vec2 position)
{
    Post([position](InputState& state) {
        state.stick = {Clamp(position.x, -1.f, 1.f), Clamp(position.y, -1.f, 1.f)};
        return true;
    });
}

void ReleaseAll() { Post(&InputState::ReleaseAll); }
// Asking can itself start the frame and run the queue, so this counts what is left after that.
bool IsBusy() { return !State().queue.empty(); }
std::optional<Rect> WantedTextEntry() { return State().textEntry; }

} // namespace InputFeed
