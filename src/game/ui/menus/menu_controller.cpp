/*
 * Turns the open and close events into a stack of menu objects under one container. Opening reuses
 * or instantiates a menu, puts it above the one before it, pauses an active battle and shows it.
 * Closing runs as a routine over several frames, and either only hides the menu or destroys it and
 * may resume the battle. _activeMenus is the shared state: it also lists menus that are not
 * opened, which is why OpenedMenus filters by IsOpened.
 */
#include "game/ui/menus/menu_controller.h"

#include "game/character/input/key_input_keeper.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/scene_helpers.h"
#include "game/match/battle_controller.h"
#include "game/match/panels/pause_controller.h"
#include "game/story/training.h"
#include "game/ui/menus/menu_base.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/input/input.h"
#include "platform/widgets/widget.h"

namespace {

void PauseActiveBattle()
{
    if (ModeController::IsInBattle && BattleController::IsBattleActive())
        PauseController::Pause();
}

void ResumeBattleWithoutMenus()
{
    if (MenuController::OpenedMenuCount() == 0 && ModeController::IsInBattle && PauseController::Instance)
        PauseController::UnPause();
}

bool ExitKeyReleased() { return Input::KeyUp(KeyCode::Escape) || Input::KeyUp(KeyInputKeeper::GetKeyCode("Menu")); }

} // namespace

void MenuController::Describe(Fields& fields)
{
    fields.Add("_container", _container);
    fields.Add("_menuLayer", _menuLayer);
    fields.Add("_alwaysOnSceneMenus", _alwaysOnSceneMenus);
}

void MenuController::OnCreate()
{
    Instance = this;
    if (!_container)
        _container = &Object();
}

void MenuController::OnEnable()
{
    Instance = this;
    MenuEvents::OnOpenMenu.Subscribe(this, &MenuController::OpenMenu);
    MenuEvents::OnCloseMenu.Subscribe(this, &MenuController::CloseMenu);
    Events::OnMatchCompleted.Subscribe(this, [] { CloseAll(); });
}

void MenuController::OnDisable()
{
    MenuEvents::OnOpenMenu.Unsubscribe(this);
    MenuEvents::OnCloseMenu.Unsubscribe(this);
    Events::OnMatchCompleted.Unsubscribe(this);
}

void MenuController::OnStart()
{
    // These are listed from the start but not opened, since DoShow is not called. OpenMenu later
    // finds and reuses those whose data says AlwaysOnScene.
    for (MenuType type : _alwaysOnSceneMenus)
        InstantiateMenu(type, MenuData::GetDefaultPath(type));
}

std::vector<Ref<MenuBase>> MenuController::OpenedMenus()
{
    if (!Instance)
        return {};
    std::vector<Ref<MenuBase>> opened;
    for (const Ref<MenuBase>& menu : Instance->_activeMenus) {
        if (menu && menu->IsOpened)
            opened.push_back(menu);
    }
    return opened;
}

int MenuController::OpenedMenuCount() { return static_cast<int>(OpenedMenus().size()); }

Ref<MenuBase> MenuController::Find(MenuType type)
{
    if (!Instance)
        return {};
    for (const Ref<MenuBase>& menu : Instance->_activeMenus) {
        if (menu && menu->Type() == type)
            return menu;
    }
    return {};
}

bool MenuController::IsMenuOpeneded(MenuType type)
{
    const Ref<MenuBase> menu = Find(type);
    return menu && menu->IsOpened;
}

bool MenuController::IsMenuOnTop(MenuType type)
{
    // Goes by the order of the container's children, not by _activeMenus, so reopening a kept menu
    // does not bring it on top here.
    if (!Instance || Instance->_container->ChildCount() == 0)
        return false;
    const Ref<MenuBase> last = Instance->_container->Children().back()->Get<MenuBase>();
    return last && last->Type() == type;
}

void MenuController::CloseAll()
{
    for (const Ref<MenuBase>& menu : OpenedMenus())
        menu->Close();
}

void MenuController::HideAll()
{
    for (const Ref<MenuBase>& menu : OpenedMenus())
        menu->Object().SetActive(false);
}

void MenuController::UnHideAll()
{
    for (const Ref<MenuBase>& menu : OpenedMenus())
        menu->Object().SetActive(true);
}

void MenuController::SetEscapeAvailable(bool available)
{
    if (Instance)
        Instance->_isEscapeAvailable = available;
}

void MenuController::OpenMenu(MenuType type, const MenuParams& params, const std::string& path)
{
    // Menus destroyed elsewhere leave null entries; they must go before `below` is counted and the
    // entry under the new menu is dereferenced.
    std::erase(_activeMenus, nullptr);
    std::size_t below = _activeMenus.size();
    Ref<MenuBase> menu = MenuData::Of(type).AlwaysOnScene ? Find(type) : nullptr;
    if (menu) {
        // Moved to the end of the list, so that a kept menu counts as the latest opened and
        // `below` no longer includes it.
        std::erase(_activeMenus, menu);
        below = _activeMenus.size();
        _activeMenus.push_back(menu);
    } else {
        menu = InstantiateMenu(type, path);
    }
    if (!menu)
        return;

    // `below` counts the menus listed before this one. If A is listed and B is new, `below` is 1
    // and B goes one above A's highest panel. If A itself is asked for again and is last, entry 0
    // is the menu itself, and its depth stays instead of climbing above its own panels.
    if (below == 0)
        menu->SetBaseLayer(_menuLayer);
    else if (_activeMenus[below - 1] != menu)
        menu->SetBaseLayer(_activeMenus[below - 1]->HigestLayer() + 1);
    // Needs the new menu already in the list: the entry before the last is then the one it covers.
    SwitchPenultimateObjects(false);
    PauseActiveBattle();
    menu->DoShow(params);
}

Ref<MenuBase> MenuController::InstantiateMenu(MenuType type, const std::string& path)
{
    if (const Ref<MenuBase> listed = Find(type)) {
        // The text says that something is wrong: the menu is being created again although it
        // already exists. The caller gets the listed one.
        Log::Warning("Что-то не так. Меню {} снова пытается создаться, хотя оно уже есть", EnumName(type));
        return listed;
    }
    const Ref<SceneObject> original = LoadTemplate(path);
    if (!original) {
        Log::Warning("The menu {} has no template {}", EnumName(type), path);
        return {};
    }
    if (!original->Get<MenuBase>()) {
        Log::Warning("Main script must be MenuBase");
        return {};
    }

    const Ref<SceneObject> object = Instantiate(original, _container, [&](SceneObject& copy) {
        copy.SetName(original->Name());
        PropManager::SetLayerRecursively(&copy, _container->Layer());
    });
    object->SetActive(true);
    const Ref<MenuBase> menu = object->Get<MenuBase>();
    // Settings stays active while it is closed, so its pages cover the screen instead.
    if (menu->Type() != MenuType::Settings)
        object->GetOrAdd<HitBox>();
    // With _menuLayer at 100 the first menu asks for 100; if its highest panel is at 105, the next
    // asks for 106. OpenMenu sets the depth again, but menus created in OnStart rely on this line.
    menu->SetBaseLayer(_activeMenus.empty() ? _menuLayer : _activeMenus.back()->HigestLayer() + 1);
    _activeMenus.push_back(menu);
    return menu;
}

void MenuController::CloseMenu(MenuType type) { Run(CloseAtEndOfFrame(type)); }

Routine MenuController::CloseAtEndOfFrame(MenuType type)
{
    co_await EndOfFrame();
    // Looked up only after the wait, because the menu may have gone during the frame; two requests
    // in one frame are also possible.
    const Ref<MenuBase> menu = Find(type);
    if (!menu) {
        Log::Warning("Menu does not exists {}", EnumName(type));
        co_return;
    }
    // Runs while the closing menu is still listed; once it is erased, the entry before the last
    // would be a different menu.
    SwitchPenultimateObjects(true);
    menu->DoHide();
    // Only hidden: it neither resumes the battle nor counts as closed for those who wait on onMenuClosed.
    if (MenuData::Of(type).AlwaysOnScene)
        co_return;

    co_await EndOfFrame();
    if (!menu)
        co_return;
    // The menu can be shown again during the wait. Hiding it once more balances the cursor calls
    // before it is destroyed.
    if (menu->IsOpened)
        menu->DoHide();
    std::erase(_activeMenus, menu);
    menu->Object().DestroyNow();
    ResumeBattleWithoutMenus();
    co_await NextFrame();
    onMenuClosed.Raise();
}

void MenuController::SwitchPenultimateObjects(bool enable)
{
    std::erase(_activeMenus, nullptr);
    if (_activeMenus.size() < 2)
        return;
    // The entry before the last: with two menus listed, index 0. Null members of its HideList are
    // skipped.
    for (const Ref<SceneObject>& object : _activeMenus[_activeMenus.size() - 2]->HideList) {
        if (object)
            object->SetActive(enable);
    }
}

void MenuController::OnUpdate()
{
    // The press that leaves a text field or cancels a rebinding does nothing else.
    if (Input::AnyKeyDown())
        pressIsTaken = keyboardWasTaken;
    // Must follow the test above, which needs the value of the previous frame. If Escape ends text
    // entry, that value is still true at the press, pressIsTaken becomes true, and the later
    // release is ignored. The next press of a key clears it.
    keyboardWasTaken = Input::IsTextEntryOn() || KeyInputKeeper::isSetting;

    // A listed but closed menu is enough here, so the exit key can still reach the quit window
    // with nothing opened.
    const bool available = _isEscapeAvailable && !pressIsTaken && !_activeMenus.empty();
    if (available && ExitKeyReleased() && !Training::BasicTrainingInProgress())
        OnExitKey();
}

void MenuController::OnExitKey()
{
    using namespace Scripts::UI;
    const std::vector<Ref<MenuBase>> opened = OpenedMenus();
    // The list is in order of opening, so the last one goes first, through its own Close, which a
    // menu may override.
    if (!opened.empty())
        opened.back()->Close();
    else if (PopupWindowsController::Instance && !PopupWindowsController::AnyPopupOpened())
        PopupWindowsController::Instance->ShowWindow(PopupWindow::QuitMenu);
}
