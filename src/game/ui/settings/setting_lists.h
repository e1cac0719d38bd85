#pragma once

#include "platform/scene/component.h"

class Label;

/// Fills the `DropDown` beside it with texts in the current language, and hears what the player chooses.
class SettingList : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override { Initialization(); }

protected:
    virtual int StoredIndex() const = 0;
    virtual void Choose(int index) = 0;
    virtual void Initialization();

private:
    std::vector<std::string> PopUpKeyItems;
    bool sendMessage = false; ///< Off while the list is being filled.
};

/// The effects quality. Objects take a new level when they are next enabled.
class PopUpEffects final : public SettingList {
    int StoredIndex() const override;
    void Choose(int index) override;
};

class PopUpResolution final : public SettingList {
    int StoredIndex() const override;
    void Choose(int index) override;
};

/// Shows the control type, 1 as the first entry and 0 as the second. A choice is not stored.
class PopUpControl final : public SettingList {
public:
    void ChangeNiz(int newState);
    void Describe(Fields& fields) override;

    int state = 0;

private:
    int StoredIndex() const override;
    void Choose(int index) override { state = 1 - index; }
    void Initialization() override;

    Ref<Label> MyNizLabel;
};
