#pragma once

#include "game/ui/menus/menu_events.h"
#include "platform/scene/component.h"

class Panel;

/// The script of a full-screen menu, on the root of its template. See docs/menus.md.
class MenuBase : public Component {
public:
    virtual MenuType Type() const = 0;
    /// Runs at every opening, with `Params` set, before the menu's `OnStart`.
    virtual void OnShow() {}
    virtual void OnHide() {}
    /// Asks for the menu to be closed at the end of the frame. Bindings reach it as "Close".
    virtual void Close();

    void Describe(Fields& fields) override;

    /// For the menu controller only.
    void DoShow(const MenuParams& params);
    void DoHide();

    /// The depth of the root panel. Setting it moves all panels of the menu together, never below `lowestLayer`.
    int BaseLayer() const;
    void SetBaseLayer(int depth);
    int HigestLayer() const;

    bool IsOpened = false;
    MenuParams Params;
    std::vector<Ref<SceneObject>> HideList; ///< Inactive while another menu lies on top.
    /// For a menu that may open while an overlay above the menu stack, such as the garage tutorial's shade, covers the
    /// screen, and that must still be answered.
    int lowestLayer = 0;

private:
    Ref<Panel> RootPanel() const;
};

/// A menu that has nothing to do but be shown and closed.
template <MenuType kind>
class PlainMenu : public MenuBase {
public:
    MenuType Type() const override { return kind; }
};
