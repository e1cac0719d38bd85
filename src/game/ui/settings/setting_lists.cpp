#include "game/ui/settings/setting_lists.h"

#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "game/ui/settings/ui_panel_options.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/label.h"

void SettingList::Describe(Fields& fields) { fields.Add("PopUpKeyItems", PopUpKeyItems); }

void SettingList::OnCreate()
{
    Get<DropDown>()->onChange.Add(this, [this] {
        if (const int index = Get<DropDown>()->Index(); sendMessage && index >= 0)
            Choose(index);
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
    const int last = static_cast<int>(list->items.size()) - 1;
    list->SetValue(list->items.at(static_cast<std::size_t>(Clamp(StoredIndex(), 0, last))));
    sendMessage = true;
}

int PopUpEffects::StoredIndex() const { return Preferences::GetInt("EffectsQuality"); }

void PopUpEffects::Choose(int index)
{
    Preferences::SetInt("EffectsQuality", index);
    QualityEffectsController::LoadLevel();
    if (ModeController::IsInBattle)
        PropManager::SendGlobalMessage(Texts::Get("0806"), 3);
}

int PopUpResolution::StoredIndex() const { return Preferences::GetInt("ScreenResolution"); }

void PopUpResolution::Choose(int index)
{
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

int PopUpControl::StoredIndex() const { return 1 - Preferences::GetInt("TypeControl"); }

void PopUpControl::Initialization()
{
    SettingList::Initialization();
    ChangeNiz(Preferences::GetInt("TypeControl"));
}
