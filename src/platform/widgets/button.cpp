/*
 * Turns presses, clicks and hovering into one `State`, runs the matching action lists, and shows
 * the state through the scale of the face and the tint of the target. Pointer events and
 * `SetInteractable` change flags, from which `Follow` derives the state; the late update then
 * moves the look towards it. `KeyBinding` takes the other way in: it sends the object presses and
 * clicks through `Pointers`, as if from a key.
 */
#include "platform/widgets/button.h"

#include "platform/audio/sound.h"
#include "platform/input/input.h"

#include <algorithm>

namespace {

/// Per second, as an exponent.
constexpr float responsiveness = 28;
// The limit of growing and shrinking, as a share of the size; it matters for small buttons.
constexpr float largestScaleChange = 0.07f;

} // namespace

void Button::Describe(Fields& fields)
{
    fields.Add("onClick", onClick);
    fields.Add("onPress", onPress);
    fields.Add("onRelease", onRelease);
    fields.Add("interactable", interactable);
    fields.Add("sound", sound);
    fields.Add("target", target);
    fields.Add("normalColor", normalColor);
    fields.Add("hoverColor", hoverColor);
    fields.Add("pressedColor", pressedColor);
    fields.Add("disabledColor", disabledColor);
    fields.Add("disabledSprite", disabledSprite);
    fields.Add("hoverGrowth", hoverGrowth);
    fields.Add("pressShrink", pressShrink);
    fields.Action("SetInteractable", &Button::SetInteractable);
}

void Button::OnEnable()
{
    Object().GetOrAdd<HitBox>();
    Follow();
    Show(1);
}

// The flags are cleared before `Follow`, or the button would come back pressed or hovered. A
// release that arrives later finds `held` false and is ignored.
void Button::OnDisable()
{
    hovered = held = false;
    Follow();
    Show(1);
}

// The step depends on the time passed, so the speed does not depend on the frame rate: after 1/60
// of a second, 1 - exp(-28 / 60) covers about 0.37 of the remaining way.
void Button::OnLateUpdate()
{
    // The colours are plain fields, which code may change at any time.
    Show(1 - std::exp(-responsiveness * Time::RealDelta()));
}

void Button::OnPress(bool pressed)
{
    // A press needs a button that reacts, a release only a press that was accepted. So `onRelease`
    // still runs when the button is made uninteractable while held.
    if (pressed ? !Reacts() : !held)
        return;
    held = pressed;
    Follow();
    (pressed ? onPress : onRelease).Invoke();
}

void Button::OnClick()
{
    if (!Reacts())
        return;
    Sound::Play(SoundClip::Find(sound));
    onClick.Invoke();
}

void Button::OnHover(bool over)
{
    hovered = over;
    Follow();
}

void Button::SetInteractable(bool value)
{
    interactable = value;
    Follow();
}

// Only the disabled look is remembered, in `lookDisabled`. Another state lasts until `Follow` next
// derives it from the flags.
void Button::SetState(State value)
{
    lookDisabled = value == State::Disabled;
    state = value;
    Show(1);
}

// The order is a ranking: disabled hides pressed, and pressed hides hover.
void Button::Follow()
{
    state = !interactable || lookDisabled ? State::Disabled
        : held                            ? State::Pressed
        : hovered                         ? State::Hover
                                          : State::Normal;
}

void Button::Show(float blend)
{
    if (!face)
        face = Get<WidgetRect>();
    if (!target)
        target = face;

    if (face) {
        const float units = state == State::Hover ? hoverGrowth : state == State::Pressed ? -pressShrink : 0;
        // The units count on both sides, hence the 2. With `hoverGrowth` 4, a button 200 long gets
        // 8 / 200 = 0.04 and grows to 1.04; one 60 long would get 0.13 and is held at 0.07.
        const float share = 2 * units / std::max({face->Width(), face->Height(), 1.f});
        const float scale = 1 + Clamp(share, -largestScaleChange, largestScaleChange);
        float& shown = face->flourish.scale;
        // `Lerp` alone would only creep towards the goal, so the last 0.001 is jumped.
        shown = std::abs(shown - scale) < 0.001f ? scale : Lerp(shown, scale, blend);
    }
    if (target) {
        const bool disabled = state == State::Disabled, swaps = !disabledSprite.text.empty();
        // Indexed by `State`, so the order must be that of the enum. With a `disabledSprite` the
        // picture tells the state, and the tint stays normal.
        const Color colors[] = {normalColor, hoverColor, pressedColor, swaps ? normalColor : disabledColor};
        target->flourish.tint = colors[static_cast<int>(state)];
        if (swaps && std::exchange(swapped, disabled) != disabled)
            target.As<Sprite>()->SetStandIn(disabled ? disabledSprite : SpriteName{});
    }
}

void KeyBinding::Describe(Fields& fields) { fields.Add("key", key); }

void KeyBinding::OnUpdate()
{
    // Text entry blocks only the start of a press. A key already held is still released below if
    // typing begins meanwhile.
    if (!held && Input::KeyDown(key) && !Input::IsTextEntryOn()) {
        held = true;
        Pointers::SendPress(&Object(), true);
    } else if (held && !Input::KeyHeld(key)) {
        // The release goes before the click, so a button has left its pressed state by the time
        // `onClick` runs.
        held = false;
        Pointers::SendPress(&Object(), false);
        Pointers::SendClick(&Object());
    }
}

void KeyBinding::OnDisable()
{
    // Ends a press that is cut short, without a click.
    if (std::exchange(held, false))
        Pointers::SendPress(&Object(), false);
}
