#pragma once

#include "platform/scene/component.h"

class Button;
class DropDown;
class Label;
class UIInput1;

/// With the debug switch on, F10 leads from the garage to the console and back.
class DevConsoleKey final : public Component {
public:
    void OnUpdate() override;
};

/// Shows one of the console's six pads, which are its first children.
class UI_Console final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override { GoPadGeneral(); }

    void GoPadGeneral() { ShowPad(0); }
    void GoPadAccount() { ShowPad(1); }
    void GoPadOther() { ShowPad(2); }
    void GoPadOffers() { ShowPad(3); }
    void GoPadServerData();
    void GoPadLevelUp() { ShowPad(5); }
    void CreateNewAccount();

private:
    void ShowPad(int number);

    Ref<Label> NumID, NumIP;
};

/// Edits the running game's balances, level, VIP state and rating. An input that is not a number changes nothing.
class DevConsole_Tweaks final : public Component {
public:
    struct TimeBlock {
        void Describe(Fields& fields);

        Ref<UIInput1> inputDay, inputMonth, inputYear;
    };

    struct RadioButton {
        void Describe(Fields& fields) { fields.Add("selector", selector); }
        void SetState(bool state) const { selector->SetActive(state); }
        bool GetState() const { return selector->IsActiveSelf(); }

        Ref<SceneObject> selector;
    };

    void Describe(Fields& fields) override;
    void OnStart() override;

    void SetKeys();
    void SetCoins();
    void SetGems();
    void SetExp();
    void SetLevel();
    // With the empty text, these three read their own input.
    void SetVipPoints(std::string newPointsStr);
    void SetVipLevel(std::string newLevelStr);
    void SetPlayerRating(std::string newPointsStr);

    /// Sends every user field, and goes to the garage.
    void SendToServer();
    void StartTraining();
    /// Fetches the server's time again and reloads the quests, if the inputs make a date.
    void SetTestTime();
    void AddTestNotification();
    void RemoveNotification();

private:
    Ref<UIInput1> labelSetKeys, labelVipLevel, labelVipPoints, labelRating;
    Ref<UIInput1> inputCoins, inputGems, inputLevel, inputExp;
    TimeBlock timeBlock;
    std::vector<RadioButton> radioButtons;
};

namespace DevConsole {

/// One row of the level table.
class LevelUpBlock final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    int level = 1;
    Ref<Label> labelLevel, labelExp, labelCoins, labelGems;
};

} // namespace DevConsole

/// Shows whether the player is a VIP. Pressing it does nothing.
class DevVipButton final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnStart() override { Refresh(); }
    void OnDisable() override;

private:
    void Refresh();
    void VipOn() {}
    void VipOff() {}

    Ref<Label> buttonLabel;
    Ref<Button> button;
};

/// Keeps a drop-down's choice in the preference "CurrentAd".
class SelectVideoAdConsole final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void SetAd();

private:
    Ref<DropDown> myPopup;
};

/// Shows the preferences of the offers on its object's label.
class Temp_label final : public Component {
public:
    void OnUpdate() override;
};
