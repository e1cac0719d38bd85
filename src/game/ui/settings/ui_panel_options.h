#pragma once

#include "game/ui/menus/menu_base.h"

class Label;
class Slider;
class UIInput1;

/// The settings menu. It is also what applies the stored settings, soon after it is created in a scene.
class UI_PanelOptions final : public MenuBase {
public:
    /// The share of the screen's size at which the world is drawn: 0 is full, 1 is 60 % and 2 is 40 %.
    static void SetResolution(int state);
    static void ApplyFrameRate();
    /// In energy. It rises with every change of the nickname.
    static int GetCurrentNamePrice();

    /// The ordinary page, refreshed; the layout editor's is hidden.
    void SetOn();
    void OpenEditorButtons() { ShowPage(editorButtons); }
    void SetSound();
    void SetSensitivity();
    void OnChangeNameClick();
    /// Writes `newPrices` as the configuration wants them.
    void GeneratePrizesJson();

    MenuType Type() const override;
    void OnShow() override;
    void Close() override;
    void Describe(Fields& fields) override;
    void OnStart() override;
    /// Closing the menu early ends the wait, which then starts again with the next opening.
    void OnEnable() override;

    std::string resultForRaruduze;

private:
    static constexpr char RARUDUZE_CHANGE_NAME[] = "ChangeNamePrices", PREFS_NAME_CHANGED[] = "DuelWins";
    static constexpr char CURRENCY_LOG_NAME[] = "ChangeNickName";
    static inline const std::vector<int> defaultNamePrices{0, 10, 50, 100, 300};

    Routine Setup();
    void Init();
    void ShowPage(Ref<SceneObject> page) const;
    void ChangeNameAccepted(const std::string& name);
    void BuySuccess(const std::string& name);

    Ref<Label> labelChangeName, version;
    Ref<Slider> barSens, barSound;
    Ref<UIInput1> nameField;
    Ref<SceneObject> padFlags, options, editorButtons;
    std::vector<int> newPrices = defaultNamePrices;
    int currentNamePrice = 0;
    bool applied = false;
};
