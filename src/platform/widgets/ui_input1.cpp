/*
 * Runs a text field from the keyboard to its label. Selecting it through `Pointers` reaches
 * `OnSelect`, which makes it the one `selection` and starts text entry. From then on, each frame's
 * keys are turned into a whole new text, which is filtered, stored, saved to the preferences if
 * the field has a key there, drawn and announced. `Init` has to read the hint, colour and
 * alignment off the label before anything is written to it, so the methods that touch the label
 * call it first.
 */
#include "platform/widgets/ui_input1.h"

#include "platform/base/text.h"
#include "platform/input/input.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace {

constexpr double blinkSeconds = 1;
/// Of a field with no limit of its own, against a huge paste.
constexpr std::size_t mostCharacters = 4000;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLower(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }
char32_t Lowered(char32_t c) { return IsUpper(c) ? c - U'A' + U'a' : c; }
bool Holds(const std::u32string& text, char32_t c) { return text.find(c) != text.npos; }

char32_t ValidateName(const std::u32string& text, int position, char32_t c)
{
    // `Filtered` passes the text's length as `position`, so the clamp makes both `last` and `next`
    // the final character kept so far.
    const auto at = [&](int index) { return text[Clamp(index, 0, static_cast<int>(text.size()) - 1)]; };
    const char32_t last = text.empty() ? U' ' : at(position), next = text.empty() ? U'\n' : at(position + 1);
    const bool afterBreak = last == U' ' || last == U'\'';
    // An empty text counts as following a space, so the first letter becomes a capital: "mARY ann"
    // turns into "Mary Ann". After an apostrophe a letter keeps the case it was typed in.
    if (IsLower(c))
        return last == U' ' ? c - U'a' + U'A' : c;
    if (IsUpper(c))
        return afterBreak ? c : Lowered(c);
    // One apostrophe per text, and neither at the start nor after a space.
    if (c == U'\'')
        return !afterBreak && !Holds(text, c) ? c : 0;
    return c == U' ' && !afterBreak && next != U' ' && next != U'\'' ? c : 0;
}

bool EnterPressed() { return Input::KeyDown(KeyCode::Return) || Input::KeyDown(KeyCode::KeypadEnter); }
bool ShiftHeld() { return Input::KeyHeld(KeyCode::LeftShift) || Input::KeyHeld(KeyCode::RightShift); }
bool ControlHeld() { return Input::KeyHeld(KeyCode::LeftControl) || Input::KeyHeld(KeyCode::RightControl); }
bool ControlAnd(KeyCode key) { return ControlHeld() && Input::KeyDown(key); }
bool AnyDown(std::initializer_list<KeyCode> keys)
{
    return std::ranges::any_of(keys, [](KeyCode key) { return Input::KeyDown(key); });
}

} // namespace

void UIInput1::Describe(Fields& fields)
{
    fields.Add("label", label);
    fields.Add("value", mValue);
    fields.Add("inputType", inputType);
    fields.Add("keyboardType", keyboardType);
    fields.Add("validation", validation);
    fields.Add("characterLimit", characterLimit);
    fields.Add("savedAs", savedAs);
    fields.Add("activeTextColor", activeTextColor);
    fields.Add("onSubmit", onSubmit);
    fields.Add("onChange", onChange);
    fields.Action("Submit", &UIInput1::Submit);
    fields.Action("SetSelected", &UIInput1::SetSelected);
}

void UIInput1::OnEnable() { Object().GetOrAdd<HitBox>(); }

void UIInput1::OnStart()
{
    // A value of the field's own wins over the saved one. Its line breaks may be written as a
    // backslash and an n.
    if (!mValue.empty())
        SetValue(Replace(mValue, "\\n", "\n"));
    else if (!savedAs.empty() && Preferences::HasKey(savedAs))
        SetValue(Preferences::GetString(savedAs));
    Init();
}

void UIInput1::OnDisable()
{
    SetSelected(false);
    // Should the field still be the selection after that, it is closed directly, so that
    // `selection` does not go on naming a disabled field.
    if (IsSelected())
        OnSelect(false);
}

void UIInput1::Init()
{
    if (!mDoInit || !label)
        return;
    // Cleared before `UpdateLabel`, which calls `Init` again and would otherwise recurse without
    // end.
    mDoInit = false;
    mDefaultText = label->Text();
    hintKey = label->Key();
    mDefaultColor = label->GetColor();
    mPivot = label->Alignment();
    // What is typed shows as it is, not as formatting.
    label->SetMarkup(false);
    UpdateLabel();
}

void UIInput1::SetValue(std::string text)
{
    Init();
    mDrawStart = 0;
    allSelected = false;
    // The same text still redraws: the scroll and the selection have just been dropped, and the hint may have
    // changed while the field showed it.
    if (text == mValue)
        return UpdateLabel();
    mValue = std::move(text);
    SaveToPlayerPrefs(mValue);
    UpdateLabel();
    ExecuteOnChange();
}

void UIInput1::SetDefaultText(std::string text)
{
    Init();
    mDefaultText = std::move(text);
    // A key would win over the text in `UpdateLabel`.
    hintKey.clear();
    UpdateLabel();
}

void UIInput1::SetDefaultColor(Color color)
{
    Init();
    mDefaultColor = color;
    UpdateLabel();
}

void UIInput1::SetSelected(bool selected)
{
    // `selection` is not set here but in `OnSelect`. Deselecting does nothing unless this field is
    // the selected one, so another field keeps its selection.
    if (selected)
        Pointers::Select(&Object());
    else if (IsSelected())
        Pointers::Select({});
}

int UIInput1::CursorPosition() const { return CharacterCount(mValue); }

void UIInput1::OnSelect(bool selected)
{
    Init();
    if (selected && label && IsLive()) {
        selection = this;
        // `selection` is set by now, so `UpdateLabel` below already draws the field as selected.
        OpenKeyboard();
    } else if (IsSelected()) {
        // Reached just by the field that holds the selection. One told late that it lost it does
        // not close the keyboard of its successor.
        CloseKeyboard();
        selection = nullptr;
    }
    allSelected = false;
    UpdateLabel();
}

void UIInput1::OpenKeyboard()
{
    openedInFrame = Time::Frame();
    typedAt = Time::Real();
    Input::StartTextEntry(label->ScreenRect());
}

void UIInput1::CloseKeyboard() { Input::StopTextEntry(); }

void UIInput1::OnUpdate()
{
    // The key that opened the field is not typed into it.
    if (!IsSelected() || openedInFrame == Time::Frame())
        return;
    if (const std::string typed = ReadKeys(); typed != mValue) {
        typedAt = Time::Real();
        // Typing keeps the scroll, unlike a value set from outside. A key that the filter drops still counts as a
        // change, so that listeners see the field refuse it.
        if (std::string kept = Filtered(typed); kept != mValue) {
            mValue = std::move(kept);
            SaveToPlayerPrefs(mValue);
        }
        UpdateLabel();
        ExecuteOnChange();
    }
    // Redraws on frames without a change too, for the blinking caret, the composition and the
    // selection.
    UpdateLabel();

    // An Enter pressed during a composition belongs to the composition and does not submit.
    const bool done = EnterPressed() && !BreaksLine() && Input::Composition().empty();
    if (done)
        Submit();
    // Comes after `Submit`, so its listeners still find the field selected. Escape leaves without
    // submitting, and the typed text stays.
    if (done || Input::KeyDown(KeyCode::Escape))
        SetSelected(false);
}

bool UIInput1::BreaksLine() const
{
    return EnterPressed() && ShiftHeld() && label->MaxLines() != 1 && inputType != InputType::Password;
}

/// The text as this frame's keys leave it.
std::string UIInput1::ReadKeys()
{
    std::string text = ReadSelectionKeys();
    const bool composing = !Input::Composition().empty();
    // Removes one character, not one byte: "abc" keeps its first 2. With Control held or
    // everything selected, it clears the text. During a composition the key is left to that.
    if (Input::KeyRepeated(KeyCode::Backspace) && !composing)
        text = ControlHeld() || allSelected ? "" : Substring(text, 0, std::max(0, CursorPosition() - 1));
    else if (Input::KeyRepeated(KeyCode::Delete) && allSelected && !composing)
        text.clear();
    std::string added = Input::TypedText();
    if (ControlAnd(KeyCode::V))
        added += Input::Clipboard();
    const bool multiLine = label->MaxLines() != 1;
    // Tabs, carriage returns and other control characters go, and line breaks too in a single-line
    // field: a pasted "a", break, "b" becomes "ab". Bytes are compared unsigned, so those of
    // multi-byte characters, 128 and up, stay.
    std::erase_if(added, [&](unsigned char byte) { return byte < ' ' && !(byte == '\n' && multiLine); });
    added += BreaksLine() ? "\n" : "";
    // With everything selected, new input replaces the text instead of following it: "old" and a
    // typed "n" give "n". Cutting or deleting without new input leaves the emptied text.
    if (allSelected && (!added.empty() || text != mValue)) {
        allSelected = false;
        return added.empty() ? text : added;
    }
    return text + added;
}

std::string UIInput1::ReadSelectionKeys()
{
    // Tested before the plain keys below, where Home would drop the selection.
    if (ControlAnd(KeyCode::A) || (ShiftHeld() && Input::KeyDown(KeyCode::Home)))
        allSelected = !mValue.empty();
    else if (AnyDown({KeyCode::Home, KeyCode::End, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                 KeyCode::DownArrow}))
        allSelected = false;
    // A password leaves here, so Control+X does not empty it either.
    if (!allSelected || inputType == InputType::Password)
        return mValue;
    if (ControlAnd(KeyCode::C) || ControlAnd(KeyCode::X))
        Input::SetClipboard(mValue);
    return ControlAnd(KeyCode::X) ? "" : mValue;
}

std::string UIInput1::Filtered(std::string_view typed) const
{
    const std::size_t limit = characterLimit > 0 ? characterLimit : mostCharacters;
    std::u32string text;
    // Runs over the whole text and not just the new key, so a value from `SetValue` is filtered at
    // the next edit. Each character is judged against those already kept: as an integer, "1-2"
    // becomes "12", because the minus is not first. The limit counts characters, not bytes.
    for (const char32_t character : DecodeUtf8(typed)) {
        const int position = static_cast<int>(text.size());
        if (text.size() >= limit)
            break;
        if (const char32_t kept =
                onValidate ? onValidate(text, position, character) : Validate(text, position, character))
            text += kept;
    }
    return EncodeUtf8(text);
}

char32_t UIInput1::Validate(const std::u32string& text, int position, char32_t character) const
{
    const bool isInteger = IsDigit(character) || (character == U'-' && position == 0 && !Holds(text, U'-'));
    const bool isAlphanumeric = IsDigit(character) || IsLower(character) || IsUpper(character);
    // A disabled field filters nothing.
    switch (Enabled() ? validation : Validation::None) {
    case Validation::None: return character;
    case Validation::Integer: return isInteger ? character : 0;
    case Validation::Float: return isInteger || (character == U'.' && !Holds(text, U'.')) ? character : 0;
    case Validation::Alphanumeric: return isAlphanumeric ? character : 0;
    // Capitals are lowered rather than refused: "Bob_7" becomes "bob7".
    case Validation::Username: return isAlphanumeric ? Lowered(character) : 0;
    case Validation::Name: return ValidateName(text, position, character);
    }
    return 0;
}

void UIInput1::Submit()
{
    if (!IsLive())
        return;
    current = this;
    onSubmit.Invoke();
    // Saved after the listeners have run, so a text they set is the one that is kept.
    SaveToPlayerPrefs(mValue);
    current = nullptr;
}

void UIInput1::SaveToPlayerPrefs(const std::string& text) const
{
    if (savedAs.empty())
        return;
    // With the key gone, `OnStart` finds nothing to restore.
    if (text.empty())
        Preferences::DeleteKey(savedAs);
    else
        Preferences::SetString(savedAs, text);
}

void UIInput1::ExecuteOnChange()
{
    // Changes can nest: when a listener sets another field, `current` names that one meanwhile and
    // then this one again.
    const Ref<UIInput1> before = std::exchange(current, this);
    onChange.Invoke();
    current = before;
}

void UIInput1::UpdateLabel()
{
    if (!label)
        return;
    Init();
    const bool selected = IsSelected(), showsHint = !selected && mValue.empty();
    label->SetColor(showsHint ? mDefaultColor : activeTextColor);
    // Shown for the first half of each second since `typedAt`, so the caret is visible right after
    // a key.
    label->SetCaretShown(selected && std::fmod(Time::Real() - typedAt, blinkSeconds) < blinkSeconds / 2);
    label->SetHighlighted(selected && allSelected && !mValue.empty());
    if (showsHint) {
        RestoreLabelPivot();
        return hintKey.empty() ? label->SetText(mDefaultText) : label->SetKey(hintKey);
    }

    // The composition stands at the caret, which is always at the end; a password hides it too.
    const int typed = selected ? CursorPosition() : 0;
    std::string shown = mValue + (selected ? Input::Composition() : "");
    // One star for each character, however many bytes it takes.
    if (inputType == InputType::Password)
        shown.assign(CharacterCount(shown), '*');
    if (selected && label->GetOverflow() == Label::Overflow::Clamp)
        ScrollToCaret(shown, typed);
    else {
        // The text is scrolled just in a selected field whose label clamps; otherwise it is drawn
        // from its first character.
        mDrawStart = 0;
        RestoreLabelPivot();
    }
    label->SetText(Substring(shown, mDrawStart));
}

// Say 10 of 12 characters fit and `OffsetToFit` gives 2. The caret has run out on the right, so
// the start moves from 0 to 2 and the text is aligned right. After a Backspace the offset is 1,
// below the start, which moves back to 1 with the text aligned left. Once everything fits, the
// authored alignment returns.
void UIInput1::ScrollToCaret(const std::string& shown, int typed)
{
    const int cut = label->OffsetToFit(shown);
    if (cut == 0) {
        mDrawStart = 0;
        RestoreLabelPivot();
    } else if (typed < mDrawStart) {
        mDrawStart = typed;
        SetPivotToLeft();
    } else if (cut < mDrawStart) {
        mDrawStart = cut;
        SetPivotToLeft();
    } else if (const int typedCut = label->OffsetToFit(Substring(shown, 0, typed)); typedCut > mDrawStart) {
        mDrawStart = typedCut;
        SetPivotToRight();
    }
}

// Takes pivots as rows of three, left to right, and keeps the row: 4 becomes 3 here and 5 in
// `SetPivotToRight`. Both work from the authored `mPivot`, not from the label's present alignment.
void UIInput1::SetPivotToLeft() { label->SetAlignment(static_cast<Pivot>(static_cast<int>(mPivot) / 3 * 3)); }

void UIInput1::SetPivotToRight() { label->SetAlignment(static_cast<Pivot>(static_cast<int>(mPivot) / 3 * 3 + 2)); }

void UIInput1::RestoreLabelPivot() { label->SetAlignment(mPivot); }
