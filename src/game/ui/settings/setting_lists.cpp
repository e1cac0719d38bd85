/*
 * Connects drop-down lists with stored settings. The base class fills the list from text keys,
 * asks the subclass which text to show, and passes the player's choice back to it. This filling is
 * repeated on each enabling and when the texts change. While it runs, sendMessage is off, so that
 * setting the value is not taken for a choice.
 */
#include "game/ui/settings/setting_lists.h"

#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "game/ui/settings/ui_panel_options.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/label.h"

void SettingList::Describe(Fields& fields)
{
    fields.Add("PopUpKeyItems", PopUpKeyItems);
    fields.Add("defaultKey", defaultKey);
}

void SettingList::OnCreate()
{
    Get<DropDown>()->onChange.Add(this, [this] {
        if (sendMessage)
            Choose(Get<DropDown>()->Index());
    });
    Texts::Changed().Subscribe(this, &SettingList::Initialization);
}

void SettingList::Initialization()
{
    const Ref<DropDown> list = Get<DropDown>();
    sendMessage = false;
    list->items.clear();
    for (const std::string& key : PopUpKeyItems)
        list->items.push_back(Texts::Get(key));
    // Asked only after the items are in place, because the subclasses find their text through
    // Entry, which reads them.
    if (std::optional<std::string> text = StoredText())
        list->SetValue(std::move(*text));
    sendMessage = true;
}

std::optional<std::string> SettingList::Entry(int index) const
{
    const std::vector<std::string>& items = Get<DropDown>()->items;
    if (index < 0 || index >= static_cast<int>(items.size()))
        return std::nullopt;
    return items[static_cast<std::size_t>(index)];
}

std::string SettingList::DefaultText(int readAs) const
{
    return defaultKey.empty() ? Entry(readAs).value_or("") : Texts::Get(defaultKey);
}

std::optional<std::string> PopUpEffects::StoredText() const
{
    // Three entries and a stored 5 show entry 2. An empty list makes this -1, and Entry then finds
    // nothing.
    const int last = static_cast<int>(Get<DropDown>()->items.size()) - 1;
    return Entry(Clamp(Preferences::GetInt("EffectsQuality"), 0, last));
}

void PopUpEffects::Choose(int index)
{
    // Text that is no entry keeps the level chosen last.
    if (index >= 0)
        Preferences::SetInt("EffectsQuality", index);
    QualityEffectsController::LoadLevel();
    if (ModeController::IsInBattle)
        PropManager::SendGlobalMessage(Texts::Get("0806"), 3);
}

std::optional<std::string> PopUpResolution::StoredText() const
{
    if (!Preferences::HasKey("ScreenResolution"))
        return DefaultText(0);
    // A value past the three steps shows the step that it is drawn at.
    const int state = Preferences::GetInt("ScreenResolution");
    // These cases have to match the factors in UI_PanelOptions::SetResolution: a stored 7 is drawn
    // at 0.6 and so shows entry 1.
    return Entry(state <= 0 ? 0 : state == 2 ? 2 : 1);
}

void PopUpResolution::Choose(int index)
{
    // A negative index is no entry; if stored, it would be read as full size.
    if (index < 0)
        return;
    Preferences::SetInt("ScreenResolution", index);
    UI_PanelOptions::SetResolution(index);
}

void PopUpControl::ChangeNiz(int newState)
{
    if (newState == 0 || newState == 1)
        MyNizLabel->SetKey(newState == 1 ? "0510" : "0511");
}

void PopUpControl::Describe(Fields& fields)
{
    SettingList::Describe(fields);
    fields.Add("MyNizLabel", MyNizLabel);
}

std::optional<std::string> PopUpControl::StoredText() const
{
    // With neither a stored type nor a defaultKey, the second entry is shown, the one for type 0.
    if (!Preferences::HasKey("TypeControl"))
        return DefaultText(1);
    const int type = Preferences::GetInt("TypeControl");
    // Entries run opposite to the stored values. Any other value gives no text, so the list keeps
    // what it shows.
    return type == 1 ? Entry(0) : type == 0 ? Entry(1) : std::nullopt;
}

void PopUpControl::Choose(int index)
{
    // Turns the entry back into a type: entry 0 becomes 1 and entry 1 becomes 0.
    if (index == 0 || index == 1)
        state = 1 - index;
}

void PopUpControl::Initialization()
{
    // The label depends on the stored type too, so it is renewed whenever the list is.
    SettingList::Initialization();
    ChangeNiz(Preferences::GetInt("TypeControl"));
}
