#pragma once

#include "platform/scene/action_list.h"
#include "platform/widgets/label.h"
#include "platform/widgets/pointer.h"

/// A text field. While it is selected it mirrors the keyboard into its label, through a filter and a length limit. The
/// label's authored text is the hint that shows while the field is empty. The caret is always at the end. On a
/// keyboard, Control+A (or Shift+Home) selects the whole text, which Control+C copies, Control+X cuts, and a key, a
/// paste, Backspace or Delete replaces; Home, End and the arrows drop the selection. A password is never copied.
class UIInput1 : public Component, public PointerListener {
public:
    enum class InputType { Standard, AutoCorrect, Password };
    enum class KeyboardType {
        Default,
        ASCIICapable,
        NumbersAndPunctuation,
        URL,
        NumberPad,
        PhonePad,
        NamePhonePad,
        EmailAddress,
    };
    enum class Validation { None, Integer, Float, Alphanumeric, Username, Name };
    /// Given the text so far, the new character's index and that character: the character to keep, or 0 to drop it.
    using OnValidate = std::function<char32_t(const std::u32string& text, int index, char32_t character)>;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnSelect(bool selected) override;

    const std::string& Value() const { return mValue; }
    /// Is neither filtered nor cut.
    void SetValue(std::string text);
    /// The hint, which shows while the field is empty and not selected.
    void SetDefaultText(std::string text);
    void SetDefaultColor(Color color);
    bool IsSelected() const { return selection.Target() == this; }
    void SetSelected(bool selected);
    int CursorPosition() const;

    void Submit();
    void UpdateLabel();
    /// The built-in filter.
    char32_t Validate(const std::u32string& text, int position, char32_t character) const;

    /// The field whose `onChange` or `onSubmit` is running.
    static inline Ref<UIInput1> current;
    /// The field that is being typed in; while there is one, keys are not commands.
    static inline Ref<UIInput1> selection;
    /// The first character drawn while the selected field scrolls its text.
    static inline int mDrawStart = 0;

    Ref<Label> label;
    InputType inputType = InputType::Standard;
    KeyboardType keyboardType = KeyboardType::Default; ///< For a device that has an on-screen keyboard.
    Validation validation = Validation::None;
    int characterLimit = 0; ///< 0 or less for none.
    std::string savedAs; ///< The preference that keeps the text; empty for none.
    Color activeTextColor;
    ActionList onSubmit, onChange;
    OnValidate onValidate; ///< Replaces `validation`.

private:
    void Init();
    void OpenKeyboard();
    void CloseKeyboard();
    bool BreaksLine() const;
    std::string ReadKeys();
    /// Copying, cutting and what drops or makes the selection; gives the text as they leave it.
    std::string ReadSelectionKeys();
    std::string Filtered(std::string_view typed) const;
    void SaveToPlayerPrefs(const std::string& text) const;
    void ExecuteOnChange();
    /// Keeps the caret in view: the text's start moves only as far as it must.
    void ScrollToCaret(const std::string& shown, int typed);
    void SetPivotToLeft();
    void SetPivotToRight();
    void RestoreLabelPivot();

    std::string mValue, mDefaultText, hintKey;
    Color mDefaultColor;
    Pivot mPivot = Pivot::Left;
    bool mDoInit = true;
    bool allSelected = false; ///< The whole text is selected.
    std::int64_t openedInFrame = -1;
    double typedAt = 0; ///< Real time; the caret blinks from then on.
};
