/*
 * Runs rows of buttons in which one choice stands out: tabs with pages, slots with a frame, and
 * plain buttons that trade colours. A click on a tab or slot goes through the button's click list
 * to the controller, which updates the whole row and switches off the chosen one's hit box. Slots
 * join their group through a routine that waits until they are set up, and the default slot is
 * chosen through the same click list.
 */
#include "game/ui/widgets/tabs.h"

#include "game/ui/garage/tooltips.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"

#include "platform/widgets/sprite.h"
#include <algorithm>

namespace {

void SetHittable(SceneObject& object, bool hittable)
{
    // Inactive children are searched too, so a hidden box is reused instead of a second one being
    // added.
    const Ref<HitBox> box = object.GetInChildren<HitBox>(Inactive::Include);
    (box ? box : object.Add<HitBox>())->SetEnabled(hittable);
}

} // namespace

void Tab::Describe(Fields& fields)
{
    fields.Add("Button", Button);
    fields.Add("AssociatedObject", AssociatedObject);
    fields.Add("Hider", Hider);
    fields.Add("TitleLocalizationKey", TitleLocalizationKey);
    fields.Add("SendToButton", SendToButton);
}

void TabsController::OnButtonClick(Tab& activeTab)
{
    // The active tab is matched by name. If tabs 0 and 1 share a page, a click on 0 shows it and
    // the pass over 1 hides it again, hence the second activation after the loop.
    for (const Tab& tab : _tabs)
        Indicate(tab, tab.Button->Name() == activeTab.Button->Name());
    // Several tabs may share a page.
    if (activeTab.AssociatedObject)
        activeTab.AssociatedObject->SetActive(true);
    if (_title)
        _title->SetKey(activeTab.TitleLocalizationKey);
    activeTab.SendToButton.Invoke();
}

void TabsController::FirstSelect()
{
    // An empty row is skipped, but `at` throws if the default index lies outside a filled one.
    if (!_tabs.empty())
        OnButtonClick(_tabs.at(static_cast<std::size_t>(_defaultTabIndex)));
}

void TabsController::SetAssociatedObject(int index, Ref<SceneObject> page)
{
    if (index >= 0 && index < std::ssize(_tabs))
        _tabs[static_cast<std::size_t>(index)].AssociatedObject = page;
}

void TabsController::Describe(Fields& fields)
{
    fields.Add("_mode", _mode);
    fields.Add("_title", _title);
    fields.Add("_tabs", _tabs);
    fields.Add("_defaultTabIndex", _defaultTabIndex);
    fields.Add("_workOnEnable", _workOnEnable);
    fields.Action("FirstSelect", &TabsController::FirstSelect);
}

void TabsController::OnCreate()
{
    // The handler keeps the index and not a reference, which would dangle if `_tabs` grew and
    // moved its elements.
    for (std::size_t i = 0; i < _tabs.size(); ++i)
        _tabs[i].Button->onClick.Add(this, [this, i] { OnButtonClick(_tabs[i]); });
}

void TabsController::OnEnable()
{
    // With this flag the default tab returns at each enabling; without it `OnStart` selects it
    // once.
    if (_workOnEnable)
        FirstSelect();
}

void TabsController::OnStart()
{
    if (!_workOnEnable)
        FirstSelect();
}

void TabsController::Indicate(const Tab& tab, bool active) const
{
    if (_mode == TabIndicationMode::ChangeButtonState)
        tab.Button->SetInteractable(!active);
    if (_mode == TabIndicationMode::ActivateHider)
        tab.Hider->SetActive(!active);
    // Done in every mode; under `ChangeCollider` it is the only change to the button.
    SetHittable(tab.Button->Object(), !active);
    if (tab.AssociatedObject)
        tab.AssociatedObject->SetActive(active);
}

void SwitchableTab::Switch(bool state) { _shade->SetActive(!state); }

void SwitchableTab::SetIcon(Ref<Sprite> like, int tabHeight)
{
    if (!like)
        return;
    _icon->SetSprite(like->GetSprite());
    // The width follows the proportions of `like`: 90 by 60 at a tab height of 40 gives 1.5 * 40 =
    // 60.
    _icon->SetSize({TruncateToInt(like->Width() / like->Height() * static_cast<float>(tabHeight)), tabHeight});
}

void SwitchableTab::Describe(Fields& fields)
{
    fields.Add("_shade", _shade);
    fields.Add("_icon", _icon);
    fields.Add("button", button);
    fields.Add("associatedGO", associatedGO);
}

void RadioButton::SetSelected(bool selected)
{
    Selected = selected;
    _selectFrame->SetActive(selected);
    SetHittable(Object(), !selected);
}

void RadioButton::SetLocked(bool locked)
{
    // Only the sound is switched off. The slot still takes clicks, which the group passes to
    // `OnLockedClick`.
    if (const Ref<UIPlaySoundButton> sound = Get<UIPlaySoundButton>())
        sound->SetEnabled(!locked);
    _locked = locked;
}

void RadioButton::Describe(Fields& fields) { fields.Add("_selectFrame", _selectFrame); }

void RadioButton::OnCreate()
{
    Button = Get<::Button>();
    SetSelected(false);
    // Set last, since `InitButton` waits for it before using `Button`.
    IsInited = true;
}

void RadioButtonMap::OnLockedClick()
{
    if (MyMap)
        TooltipController::CreateTooltip(Texts::Get("0876"));
}

void RadioButtonMap::Describe(Fields& fields)
{
    RadioButton::Describe(fields);
    fields.Add("MapName", MapName);
    fields.Add("MyMap", MyMap);
}

void RadioButtonMode::Describe(Fields& fields)
{
    RadioButton::Describe(fields);
    fields.Add("_modeID", _modeID);
}

void RadioGroupObject::AddButton(Ref<RadioButton> button, bool select)
{
    // Read before the slot is appended, so the size is its index: with two slots present the new
    // one gets 2.
    if (select)
        _defaultIndex = static_cast<int>(_buttons.size());
    _buttons.push_back(button);
    if (started)
        Run(InitButton(button));
}

void RadioGroupObject::RemoveButton(std::string_view buttonName)
{
    // A copy, because erasing from `_buttons` shifts the element that a reference would name. The
    // erase also invalidates the loop's iterators, so the method returns right after it.
    for (const Ref<RadioButton> button : _buttons) {
        if (!button || button->Name() != buttonName)
            continue;
        if (button->Button)
            button->Button->onClick.Remove(this);
        std::erase(ready, button);
        std::erase(_buttons, button);
        return;
    }
}

void RadioGroupObject::SelectButton(int index)
{
    if (index >= 0 && index < std::ssize(_buttons))
        _buttons[static_cast<std::size_t>(index)]->Button->onClick.Invoke();
}

Ref<RadioButton> RadioGroupObject::GetSelectedButton() const
{
    for (const Ref<RadioButton>& button : _buttons) {
        if (button && button->Selected)
            return button;
    }
    return {};
}

void RadioGroupObject::OnButtonClick(Ref<RadioButton> targetButton)
{
    if (targetButton->Locked())
        return targetButton->OnLockedClick();
    for (const Ref<RadioButton>& button : _buttons) {
        if (button)
            button->SetSelected(button == targetButton);
    }
}

void RadioGroupObject::Describe(Fields& fields)
{
    fields.Add("_buttons", _buttons);
    fields.Add("_defaultIndex", _defaultIndex);
}

void RadioGroupObject::OnStart()
{
    started = true;
    // The loop runs over a copy, so that a click handler that adds or removes slots cannot
    // invalidate it.
    for (const Ref<RadioButton>& button : std::vector(_buttons))
        Run(InitButton(button));
}

Routine RadioGroupObject::InitButton(Ref<RadioButton> button)
{
    co_await Until([button] { return !button || button->IsInited; });
    // The slot may have been destroyed or removed during the wait.
    if (!button || std::find(_buttons.begin(), _buttons.end(), button) == _buttons.end())
        co_return;
    button->Button->onClick.Add(this, [this, button] { OnButtonClick(button); });
    ready.push_back(button);
    // The counts match once no slot is still waiting, so the default's handler is attached and the
    // simulated click reaches `OnButtonClick`. An index of -1 selects nothing.
    if (!GetSelectedButton() && ready.size() == _buttons.size())
        SelectButton(_defaultIndex);
}

void RadioGroup::PressButtonByName(std::string_view buttonName)
{
    for (const Ref<Button>& button : _buttons) {
        if (button->Name() == buttonName)
            return OnPress(button);
    }
}

void RadioGroup::OnPress(Ref<Button> pressedButton)
{
    for (const Ref<Button>& button : _buttons) {
        button->normalColor = button == pressedButton ? _pressed : _normal;
        // The colours trade places, so hovering shows a button in the colour of the opposite
        // state.
        button->hoverColor = button == pressedButton ? _normal : _pressed;
    }
}

void RadioGroup::Describe(Fields& fields)
{
    fields.Add("_normal", _normal);
    fields.Add("_pressed", _pressed);
}

void RadioGroup::OnCreate()
{
    _buttons = Object().GetAllInChildren<Button>();
    for (const Ref<Button>& button : _buttons)
        button->onClick.Add(this, [this, button] { OnPress(button); });
}
