#pragma once

#include "platform/scene/action_list.h"
#include "platform/widgets/pointer.h"
#include "platform/widgets/sprite.h"

enum class KeyCode;

/// Runs its lists when it is pressed and clicked, and shows that it is. It adds a `HitBox` if the object has none.
class Button : public Component, public PointerListener {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnHover(bool over) override;

    /// A button that is not interactable is grey and ignores the pointer, but still covers what lies behind.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);

    State GetState() const { return state; }
    /// Changes the look only. `State::Disabled` stays until the next call.
    void SetState(State value);

    ActionList onClick, onPress, onRelease;
    /// These tint the target, on top of its own colour.
    Color normalColor, hoverColor, pressedColor{0.86f, 0.86f, 0.9f}, disabledColor{0.6f, 0.62f, 0.68f};
    std::string sound = "click"; ///< "none" for silence.

private:
    bool Reacts() const { return interactable && IsLive(); }
    void Follow();
    void Show(float blend);

    Ref<WidgetRect> face; ///< The widget of the object, which grows and shrinks.
    Ref<WidgetRect> target; ///< The face unless given.
    SpriteName disabledSprite; ///< Takes the place of `disabledColor`.
    float hoverGrowth = 4, pressShrink = 5; ///< Units on each side, at most.
    State state = State::Normal;
    bool interactable = true, hovered = false, held = false, lookDisabled = false, swapped = false;
};

/// A key that presses, releases and clicks its object, except while an input field is being typed in.
class KeyBinding final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;
    void OnDisable() override;

    KeyCode key{};

private:
    bool held = false;
};
