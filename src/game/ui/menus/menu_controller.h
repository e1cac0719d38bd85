#pragma once

#include "game/ui/menus/menu_events.h"
#include "platform/scene/component.h"

class MenuBase;

/// The scene's stack of menus, driven by MenuEvents. In a scene without one, the static calls see no menus.
class MenuController final : public Component {
public:
    static inline Ref<MenuController> Instance;
    static inline Event<> onMenuClosed; ///< One frame after a menu is destroyed.

    static int OpenedMenuCount();
    static bool IsMenuOpeneded(MenuType type);
    /// It is the menu that was created last.
    static bool IsMenuOnTop(MenuType type);
    /// The listed menu of that type, opened or not.
    static Ref<MenuBase> Find(MenuType type);

    /// Through each opened menu's own `Close`.
    static void CloseAll();
    /// Hidden menus still count as opened.
    static void HideAll();
    static void UnHideAll();
    static void SetEscapeAvailable(bool available);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    static std::vector<Ref<MenuBase>> OpenedMenus();

    void OpenMenu(MenuType type, const MenuParams& params, const std::string& path);
    void CloseMenu(MenuType type);
    Ref<MenuBase> InstantiateMenu(MenuType type, const std::string& path);
    Routine CloseAtEndOfFrame(MenuType type);
    void SwitchPenultimateObjects(bool enable);
    void OnExitKey();

    Ref<SceneObject> _container;
    int _menuLayer = 100; ///< The depth of the lowest menu.
    std::vector<MenuType> _alwaysOnSceneMenus;
    bool _isEscapeAvailable = true;
    bool keyboardWasTaken = false, pressIsTaken = false;
    std::vector<Ref<MenuBase>> _activeMenus; ///< In the order of their last opening.
};
