/*
 * Switches two sets of scene objects, _main and _building, so that at most one is active, and
 * shows the currency panel along with _main. The static calls reach the component through
 * Instance, which OnCreate sets, and both directions pass through Show, which also records the
 * state. OnStart creates the currency panel and applies the state recorded by then.
 */
#include "game/ui/garage/main_screen_controller.h"

#include "game/core/global_variables.h"
#include "game/shop/panel_user_currency.h"
#include "game/social/news/news_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/menus/menu_events.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "game/ui/widgets/activators.h"
#include "platform/base/numbers.h"
#include "platform/scene/scenes.h"
#include "platform/widgets/label.h"

using GameObjectExtensions::SetAllActive;

Wait MainScreenController::waitAllWindowsClosed()
{
    return While(
        [] { return MenuController::OpenedMenuCount() > 0 || Scripts::UI::PopupWindowsController::AnyPopupOpened(); });
}

void MainScreenController::SwitchToGarage()
{
    if (Instance)
        Instance->ToGarage();
}

void MainScreenController::SwitchToCraft()
{
    if (Instance)
        Instance->Show(State::BUILD);
}

void MainScreenController::OnBattleChest()
{
    // _state stays as it was, so the cleared screen is not a state of its own; the next Show
    // brings a view back.
    SetAllActive(_main, false);
    ShowCurrencies(false);
}

void MainScreenController::OnDevConsole()
{
    if (GlobalVariables::debug)
        Scenes::Load("DevConsole");
}

void MainScreenController::UpdateNewsNotifications()
{
    const int unseen = NewsController::ShowAlertNews();
    _newsNotification->SetActive(unseen > 0);
    // At zero the label keeps its old number, which is out of sight because the badge around it is
    // inactive.
    if (unseen > 0)
        _newsNotification->GetInChildren<Label>(Inactive::Include)->SetText(ToText(unseen));
}

void MainScreenController::Describe(Fields& fields)
{
    fields.Add("_newsNotification", _newsNotification);
    fields.Add("_main", _main);
    fields.Add("_building", _building);
    fields.Add("_buttonDevConsole", _buttonDevConsole);
    fields.Add("_state", _state);
    fields.Action("OnNews", &MainScreenController::OnNews);
    fields.Action("OnMain", &MainScreenController::OnMain);
    fields.Action("OnBattleChest", &MainScreenController::OnBattleChest);
    fields.Action("OnDevConsole", &MainScreenController::OnDevConsole);
    fields.Action("UpdateNewsNotifications", &MainScreenController::UpdateNewsNotifications);
}

void MainScreenController::OnNews() { MenuEvents::OpenMenuEvent(MenuType::InfoPanel, {}, "UI/Menu/Panel_News"); }

void MainScreenController::OnStart()
{
    NewsController::onCountChanged.Subscribe(this, &MainScreenController::UpdateNewsNotifications);
    _currencyPanel = &PanelUserCurrency::Add(&Object(), 1, true)->Object();
    _buttonDevConsole->SetActive(GlobalVariables::debug);
    // Show may have run before this, so the new panel follows _state: after an early switch to
    // BUILD it starts hidden.
    ShowCurrencies(_state == State::MAIN);
    UpdateNewsNotifications();
}

void MainScreenController::ToGarage()
{
    Show(State::MAIN);
    MenuController::UnHideAll();
    MenuController::SetEscapeAvailable(true);
}

void MainScreenController::Show(State state)
{
    _state = state;
    // Deactivation comes first, so an object listed in both views ends up active.
    SetAllActive(state == State::MAIN ? _building : _main, false);
    SetAllActive(state == State::MAIN ? _main : _building, true);
    ShowCurrencies(state == State::MAIN);
}

void MainScreenController::ShowCurrencies(bool shown) const
{
    // The panel is missing until OnStart has run, while Show can be called as soon as Instance is
    // set.
    if (_currencyPanel)
        _currencyPanel->SetActive(shown);
}
