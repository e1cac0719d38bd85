#pragma once

#include "platform/input/key_code.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/widgets/pointer.h"

class KeyBinding;
class KeyInputButton;
class Label;

/// The process's table of commands and their keys, kept in the preferences. The component listens for the key of a
/// rebinding, so one belongs beside the rebinding buttons.
class KeyInputKeeper final : public Component {
public:
    static constexpr char defaultConfig[] =
        "Up W Down S Left A Right D Jump Space Fire Mouse0 Scope Mouse1 Grenade G Chat T Send Return Reload R "
        "Emotion J Health B Craft I Map M Build E Camera C Menu Tab Observe O Upgrade U";

    static inline bool isSetting = false; ///< A rebinding waits for its key.
    static inline std::string currentCommand;
    static inline Event<> onChanged;

    void Describe(Fields& fields) override;
    void OnUpdate() override;
    void OnDisable() override { isSetting = false; }

    /// From commands and key names in turn; the empty text stands for the default. Throws std::invalid_argument at the
    /// first faulty pair. Whoever first needs the table runs this with the stored text.
    static void Init(std::string_view input);
    /// None for the empty command. Throws std::invalid_argument for an unknown one.
    static KeyCode GetKeyCode(std::string_view command);
    static std::string DictionaryToConfigString();
    /// What a key is called on a button; empty for none.
    static std::string Caption(KeyCode key);

    static void AddButton(const std::string& command, Ref<KeyInputButton> keyInputButton);
    static void StartSettingInput(const std::string& command);
    static void CheckKey();
    static void SetNewCode(KeyCode newCode);
    /// Takes the key from whichever command had it.
    static void SetNewCommand(const std::string& newCommand, KeyCode newCode);
    static void RemoveSameCodes(KeyCode keyCode);
    static void RemoveCommand(const std::string& command);

private:
    void RestoreDefaults();
};

/// Shows a command's key, and starts its rebinding when clicked.
class KeyInputButton final : public Component, public PointerListener {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnClick() override;

    void SetNewCode(KeyCode newKeyCode) { currentKeyCode = newKeyCode; }
    void ResetKeyCode() { currentKeyCode = KeyCode::None; }

    std::string command;
    KeyCode currentKeyCode = KeyCode::None;

private:
    Ref<Label> label;
};

/// Lets a command's key press the button on this object, and writes the key on `caption`. On a phone it does neither.
class CommandKey final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Bind();

    Ref<KeyBinding> binding;
    std::string command;
    Ref<Label> caption;
};
