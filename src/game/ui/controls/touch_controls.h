#pragma once

#include "platform/input/key_code.h"
#include "platform/scene/action_list.h"
#include "platform/scene/component.h"
#include "platform/widgets/pointer.h"

/// A switch for one setting. Its first child shows on, its second off.
class Wiz_ButtonTrigger final : public Component, public PointerListener {
public:
    enum class ButtonType { hideJoy, music, everyplay, economy, chat, vibro, autoshoot, SocialServices, AutoAim };

    /// Changes the setting.
    void Switch();
    /// Changes only the look.
    void DirectSwitch(bool value);

    void Describe(Fields& fields) override;
    void OnEnable() override { DirectSwitch(Stored()); }
    void OnPress(bool pressed) override;

private:
    const char* PreferenceKey() const;
    bool Stored() const;
    void Apply() const;

    ButtonType buttonType = ButtonType::hideJoy;
    bool state = false;
};

/// A button that acts on the press.
class TS_MobileButton final : public Component, public PointerListener {
public:
    enum class ButtonType {
        hudSetItem,
        reload,
        switch_flags,
        slider_plus,
        slider_minus,
        send_stringX2,
        send_string,
        send_string_name,
        string_GO
    };

    void Describe(Fields& fields) override;
    void OnPress(bool pressed) override;

private:
    void Slide(float step) const;
    void SendUp(std::string_view argument, bool needsReceiver) const;

    ButtonType buttonType = ButtonType::hudSetItem;
    std::string MessageToMainMenu = "none", MessageToMainMenu2 = "none";
    Ref<SceneObject> GOtoSend; ///< Travels as its path.
};

/// Tells quick swipes and taps that begin on its widget.
class TS_SwipeDetector final : public Component, public PointerListener {
public:
    void Describe(Fields& fields) override;
    void OnPress(bool pressed) override;

    ActionList OnSwipeRight, OnSwipeLeft, OnSwipeUp, OnSwipeDown, OnTap;

private:
    /// `fromMouse` gestures are also written to the log.
    void Judge(Vec2 way, bool fromMouse);

    float minSwipeDist = 50; ///< Pixels.
    float maxSwipeTime = 0.5f;
    double fingerStartTime = 0;
};

/// A key that clicks its object as it goes down.
class UIKeyBindingSimple final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    KeyCode key = KeyCode::None;
};

/// Writes the key of the command `title` on the first label below it.
class UIHintWebGL final : public Component {
public:
    void SetKeyButtonText();
    void Describe(Fields& fields) override;

private:
    std::string title;
};

class UIInputOnGUI final : public Component {};

/// Offers to restore the account: its first child asks, its second confirms.
class ButtonRestoreAccount final : public Component {
public:
    void Restore();
    void NoRestore() { Restore(); }
    void RestoreConfirm();

    void Describe(Fields& fields) override;
    void OnStart() override;
};
