#pragma once

#include "platform/scene/component.h"

/// Switches the garage between its main view and its building view. Outside the garage the static calls do nothing.
class MainScreenController final : public Component {
public:
    enum class State { MAIN, BUILD };

    static inline Ref<MainScreenController> Instance;

    /// Until no menu and no popup is open.
    static Wait waitAllWindowsClosed();
    static void SwitchToGarage();
    static void SwitchToCraft();

    /// Clears the screen for a preview.
    void OnBattleChest();
    void OnMain() { ToGarage(); }
    void OnDevConsole();
    void OnNews();
    void UpdateNewsNotifications();

    void Describe(Fields& fields) override;
    void OnCreate() override { Instance = this; }
    void OnStart() override;

private:
    void ToGarage();
    void Show(State state);
    void ShowCurrencies(bool shown) const;

    Ref<SceneObject> _newsNotification, _buttonDevConsole, _currencyPanel;
    std::vector<Ref<SceneObject>> _main, _building;
    State _state = State::MAIN;
};
