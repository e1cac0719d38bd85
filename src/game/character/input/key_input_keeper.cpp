/*
 * Keeps one table of commands and keys for the whole process, loads it from the preferences at
 * first need and stores it as words in pairs. A click on a rebinding button names the command and
 * sets the waiting flag; the keeper's update then picks the pressed key, takes it from its former
 * command, and publishes and saves the table. Publishing feeds the steering axes, the rebinding
 * buttons and the change event, through which the on-screen command keys bind themselves again.
 */
#include "game/character/input/key_input_keeper.h"

#include "game/core/util/interface_helpers.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/input/input.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"

#include <algorithm>
#include <map>

namespace {

constexpr char preferenceKey[] = "KeyBindings";

struct Binding {
    std::string command;
    KeyCode key;
};

/// In the order in which the commands were first given.
std::optional<std::vector<Binding>> allInput;
// A later button for the same command replaces the earlier one. Entries are not taken out, so a
// button is tested for null before use.
std::map<std::string, Ref<KeyInputButton>, std::less<>> currentUIButtons;

// Does not load the table, unlike Table(): `allInput` must already hold one.
std::vector<Binding>::iterator Find(std::string_view command)
{
    return std::ranges::find(*allInput, command, &Binding::command);
}

/// The keys that a rebinding accepts, in the order in which they are tested.
std::vector<KeyCode> CorrectKeyCodes()
{
    std::vector<KeyCode> keys;
    // Relies on the letters being consecutive in KeyCode.
    for (int letter = static_cast<int>(KeyCode::A); letter <= static_cast<int>(KeyCode::Z); ++letter)
        keys.push_back(static_cast<KeyCode>(letter));
    std::erase(keys, KeyCode::X);
    keys.insert(keys.end(), {KeyCode::Space, KeyCode::Mouse0, KeyCode::Mouse1});
    return keys;
}

bool IsMouseButton(KeyCode key) { return key == KeyCode::Mouse0 || key == KeyCode::Mouse1; }

void Publish()
{
    // A missing command gives None here and does not throw, because Init publishes a stored table
    // before Table() has checked that it is complete.
    const auto key = [](std::string_view command) {
        return Find(command) == allInput->end() ? KeyCode::None : Find(command)->key;
    };
    Input::SetSteeringKeys(key("Up"), key("Down"), key("Left"), key("Right"));
    for (const auto& [command, button] : currentUIButtons) {
        if (button)
            button->SetNewCode(key(command));
    }
    // Comes last, so listeners find the axes and the rebinding buttons already up to date.
    KeyInputKeeper::onChanged.Raise();
}

void Save() { Preferences::SetString(preferenceKey, KeyInputKeeper::DictionaryToConfigString()); }

/// Loads the stored table at the first need. One that is faulty or lacks a command gives way to the default.
std::vector<Binding>& Table()
{
    if (allInput)
        return *allInput;
    // Loading the default first gives the list of commands to check against. It also fills
    // `allInput`, so the GetKeyCode calls below return at once from Table() and do not start the
    // load again.
    KeyInputKeeper::Init("");
    const std::vector<Binding> defaults = *allInput;
    try {
        KeyInputKeeper::Init(Preferences::GetString(preferenceKey));
        // Called for its exception, not its result. A stored "Up W" passes Init, but the check
        // throws at "Down" and the whole text gives way to the default. Commands beyond the
        // default ones are kept.
        for (const Binding& binding : defaults)
            KeyInputKeeper::GetKeyCode(binding.command);
    } catch (const std::invalid_argument& fault) {
        Log::Warning("the stored key bindings were dropped: {}", fault.what());
        KeyInputKeeper::Init("");
    }
    return *allInput;
}

} // namespace

void KeyInputKeeper::Describe(Fields& fields) { fields.Action("RestoreDefaults", &KeyInputKeeper::RestoreDefaults); }

void KeyInputKeeper::OnUpdate()
{
    if (isSetting && Input::AnyKeyDown())
        CheckKey();
}

void KeyInputKeeper::RestoreDefaults()
{
    // Drops a pending rebinding, or the next key pressed would change the restored table.
    isSetting = false;
    Init("");
    Save();
}

void KeyInputKeeper::Init(std::string_view input)
{
    // Read whole before it replaces the table: a refused text leaves the keys as they were.
    std::vector<Binding> table;
    const std::vector<std::string> words = SplitNonEmpty(input.empty() ? defaultConfig : input, ' ');
    // Words are read two at a time. "Up W Down" throws at "Down", which has no partner, and "Up W
    // Up S" throws at the second "Up".
    for (std::size_t i = 0; i < words.size(); i += 2) {
        const std::optional<KeyCode> key = i + 1 < words.size() ? EnumFromName<KeyCode>(words[i + 1]) : std::nullopt;
        if (!key || std::ranges::find(table, words[i], &Binding::command) != table.end())
            throw std::invalid_argument(fmt::format("the command \"{}\" has no key, or two", words[i]));
        table.push_back({words[i], *key});
    }
    // Must precede Publish, which reads the table through Find, and whose listeners ask for keys
    // through GetKeyCode.
    allInput = std::move(table);
    Publish();
}

KeyCode KeyInputKeeper::GetKeyCode(std::string_view command)
{
    if (command.empty())
        return KeyCode::None;
    // Table() has to run before Find, since it may be what loads the table.
    const auto end = Table().end();
    if (Find(command) == end)
        throw std::invalid_argument(fmt::format("there is no command \"{}\"", command));
    return Find(command)->key;
}

std::string KeyInputKeeper::DictionaryToConfigString()
{
    std::string text;
    // A command without a key is written too, with the name of None, so the pairs stay whole and
    // no command is lost on reading. The trailing space does no harm, as Init skips empty words. A
    // command's name must not contain a space.
    for (const Binding& binding : Table())
        text += binding.command + ' ' + EnumName(binding.key) + ' ';
    return text;
}

std::string KeyInputKeeper::Caption(KeyCode key)
{
    if (IsMouseButton(key))
        return Texts::Get(key == KeyCode::Mouse0 ? "Key_LeftMouse" : "Key_RightMouse");
    return key == KeyCode::None ? std::string() : EnumName(key);
}

void KeyInputKeeper::AddButton(const std::string& command, Ref<KeyInputButton> keyInputButton)
{
    currentUIButtons[command] = keyInputButton;
}

void KeyInputKeeper::StartSettingInput(const std::string& command)
{
    currentCommand = command;
    isSetting = true;
}

void KeyInputKeeper::CheckKey()
{
    // Escape ends the wait and leaves the table as it was.
    if (Input::KeyDown(KeyCode::Escape)) {
        isSetting = false;
        return;
    }
    const std::vector<KeyCode> accepted = CorrectKeyCodes();
    // A key that is not accepted leaves the wait open. If several go down in one frame, the
    // earliest in the list wins, so a letter beats Space and Space beats a mouse button.
    if (const auto pressed = std::ranges::find_if(accepted, Input::KeyDown); pressed != accepted.end())
        SetNewCode(*pressed);
}

void KeyInputKeeper::SetNewCode(KeyCode newCode)
{
    // Pressing the command's present key only ends the wait. Without this test the key would be
    // taken away and given back, with a needless publish and save.
    if (newCode != GetKeyCode(currentCommand))
        SetNewCommand(currentCommand, newCode);
    isSetting = false;
}

void KeyInputKeeper::SetNewCommand(const std::string& newCommand, KeyCode newCode)
{
    // Must precede the write, or the search could find the new holder itself. With Jump on Space
    // and Fire on Mouse0, setting Fire to Space first leaves Jump at None, then gives Space to
    // Fire. It also loads the table that Find needs below.
    RemoveSameCodes(newCode);
    if (Find(newCommand) == allInput->end())
        allInput->push_back({newCommand, newCode});
    Find(newCommand)->key = newCode;
    isSetting = false;
    Publish();
    Save();
}

void KeyInputKeeper::RemoveSameCodes(KeyCode keyCode)
{
    if (const auto holder = std::ranges::find(Table(), keyCode, &Binding::key); holder != allInput->end())
        RemoveCommand(holder->command);
}

void KeyInputKeeper::RemoveCommand(const std::string& command)
{
    // Also ends the case where the code being removed is None, which RemoveSameCodes may find on a
    // command without a key.
    if (GetKeyCode(command) == KeyCode::None)
        return;
    Find(command)->key = KeyCode::None;
    Publish();
}

void KeyInputButton::Describe(Fields& fields)
{
    fields.Add("command", command);
    fields.Add("label", label);
}

void KeyInputButton::OnStart()
{
    // Reads the key once; later changes arrive when Publish calls SetNewCode on the registered
    // button.
    currentKeyCode = KeyInputKeeper::GetKeyCode(command);
    KeyInputKeeper::AddButton(command, this);
}

void KeyInputButton::OnUpdate()
{
    const bool waiting = KeyInputKeeper::isSetting && KeyInputKeeper::currentCommand == command;
    const std::string caption = waiting ? "..." : KeyInputKeeper::Caption(currentKeyCode);
    // The label is touched only when its text changes, although the caption is worked out at each
    // update.
    if (caption != label->Text())
        label->SetText(caption);
}

void KeyInputButton::OnClick() { KeyInputKeeper::StartSettingInput(command); }

void CommandKey::Describe(Fields& fields)
{
    fields.Add("command", command);
    fields.Add("caption", caption);
}

void CommandKey::OnStart()
{
    // Leaves `binding` null, which is why OnUpdate tests it.
    if (PropManager::IsMobilePlatform())
        return;
    Bind();
    KeyInputKeeper::onChanged.Subscribe(this, &CommandKey::Bind);
    // A mouse button's caption is a word of the language.
    Texts::Changed().Subscribe(this, &CommandKey::Bind);
}

void CommandKey::OnUpdate()
{
    // While the cursor is free, a mouse button is meant for whatever it points at.
    if (binding)
        binding->SetEnabled(!IsMouseButton(binding->key) || Cursor::IsLocked());
}

void CommandKey::Bind()
{
    const KeyCode key = KeyInputKeeper::GetKeyCode(command);
    // Bind runs again on every change of keys or language, so the component is looked up before
    // one is added.
    binding = Object().GetOrAdd<KeyBinding>();
    binding->key = key;
    if (caption)
        caption->SetText(KeyInputKeeper::Caption(key));
}
