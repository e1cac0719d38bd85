#pragma once

#include "platform/scene/action_list.h"
#include "platform/scene/component.h"

class Button;
class Label;
class Sprite;

struct Tab {
    void Describe(Fields& fields);

    Ref<::Button> Button;
    Ref<SceneObject> AssociatedObject; ///< The tab's page.
    Ref<SceneObject> Hider; ///< Shown while the tab is not the active one.
    std::string TitleLocalizationKey;
    ActionList SendToButton;
};

/// A row of tabs, of which one is active. Their buttons need different names.
class TabsController final : public Component {
public:
    enum class TabIndicationMode { ChangeButtonState, ActivateHider, ChangeCollider };

    void OnButtonClick(Tab& activeTab);
    void FirstSelect();
    void SetAssociatedObject(int index, Ref<SceneObject> page);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    std::vector<Tab> _tabs;
    int _defaultTabIndex = 0;

private:
    void Indicate(const Tab& tab, bool active) const;

    TabIndicationMode _mode = TabIndicationMode::ChangeButtonState;
    Ref<Label> _title;
    bool _workOnEnable = false;
};

/// A tab that a shade covers while it is off.
class SwitchableTab final : public Component {
public:
    void Switch(bool state);
    void SetIcon(Ref<Sprite> like, int tabHeight);

    void Describe(Fields& fields) override;

    Ref<Button> button;
    Ref<SceneObject> associatedGO;

private:
    Ref<SceneObject> _shade;
    Ref<Sprite> _icon;
};

/// A slot of a `RadioGroupObject`, beside a `Button`.
class RadioButton : public Component {
public:
    void SetSelected(bool selected);
    bool Locked() const { return _locked; }
    void SetLocked(bool locked);
    virtual void OnLockedClick() {}

    void Describe(Fields& fields) override;
    void OnCreate() override;

    Ref<::Button> Button;
    bool Selected = false, IsInited = false;

private:
    Ref<SceneObject> _selectFrame;
    bool _locked = false;
};

class RadioButtonMap final : public RadioButton {
public:
    void OnLockedClick() override;
    void Describe(Fields& fields) override;

    std::string MapName;
    bool MyMap = false; ///< The player built it.
};

class RadioButtonMode final : public RadioButton {
public:
    int Mode() const { return _modeID; }
    void Describe(Fields& fields) override;

private:
    int _modeID = 0;
};

/// Slots of which at most one is selected.
class RadioGroupObject final : public Component {
public:
    /// With `select` it becomes the default, which is chosen once all slots are ready and none is selected.
    void AddButton(Ref<RadioButton> button, bool select);
    void RemoveButton(std::string_view buttonName);
    /// As a click would.
    void SelectButton(int index);
    Ref<RadioButton> GetSelectedButton() const;
    void OnButtonClick(Ref<RadioButton> targetButton);

    void Describe(Fields& fields) override;
    void OnStart() override;

    std::vector<Ref<RadioButton>> _buttons;
    int _defaultIndex = -1;

private:
    Routine InitButton(Ref<RadioButton> button);

    std::vector<Ref<RadioButton>> ready;
    bool started = false;
};

/// Recolours whichever of the buttons below it was pressed last.
class RadioGroup final : public Component {
public:
    void PressButtonByName(std::string_view buttonName);
    void OnPress(Ref<Button> pressedButton);

    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Color _normal, _pressed;
    std::vector<Ref<Button>> _buttons;
};
