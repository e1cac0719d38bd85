#pragma once

#include "platform/scene/component.h"

#include <optional>

class Label;

/// Fills the `DropDown` beside it with texts in the current language, and hears what the player chooses.
class SettingList : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override { Initialization(); }

protected:
    /// What the list shows for the stored setting; none leaves it as it is.
    virtual std::optional<std::string> StoredText() const = 0;
    virtual void Choose(int index) = 0;
    virtual void Initialization();
    /// None past the last entry.
    std::optional<std::string> Entry(int index) const;
    /// While nothing is stored: the text of `defaultKey`, or without one the entry that the setting reads as.
    std::string DefaultText(int readAs) const;

private:
    std::vector<std::string> PopUpKeyItems;
    std::string defaultKey;
    bool sendMessage = false; ///< Off while the list is being filled.
};

/// The effects quality. Objects take a new level when they are next enabled.
class PopUpEffects final : public SettingList {
    std::optional<std::string> StoredText() const override;
    void Choose(int index) override;
};

class PopUpResolution final : public SettingList {
    std::optional<std::string> StoredText() const override;
    void Choose(int index) override;
};

/// Shows the control type, 1 as the first entry and 0 as the second. A choice is not stored.
class PopUpControl final : public SettingList {
public:
    void ChangeNiz(int newState);
    void Describe(Fields& fields) override;

    int state = 0;

private:
    std::optional<std::string> StoredText() const override;
    void Choose(int index) override;
    void Initialization() override;

    Ref<Label> MyNizLabel;
};
