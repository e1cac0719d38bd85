/*
 * Holds what menus share: the opened state with its callbacks, and the panel depths by which menus
 * are stacked. Close only raises an event; DoShow and DoHide make the actual change.
 */
#include "game/ui/menus/menu_base.h"

#include "game/ui/cursor_controller.h"
#include "platform/widgets/panel.h"

#include <algorithm>

void MenuBase::Describe(Fields& fields)
{
    fields.Add("HideList", HideList);
    fields.Add("lowestLayer", lowestLayer);
    fields.Action("Close", &MenuBase::Close);
}

void MenuBase::Close() { MenuEvents::CloseMenuEvent(Type()); }

void MenuBase::DoShow(const MenuParams& params)
{
    // The exchange keeps the cursor calls in pairs: showing an opened menu again runs the
    // callbacks anew but does not call ShowMenu twice.
    if (!std::exchange(IsOpened, true))
        CursorController::ShowMenu();
    Object().SetActive(true);
    Params = params;
    Params.OnShow();
    OnShow();
}

void MenuBase::DoHide()
{
    if (std::exchange(IsOpened, false))
        CursorController::CloseMenu();
    Object().SetActive(false);
    Params.OnHide();
    OnHide();
}

Ref<Panel> MenuBase::RootPanel() const
{
    const Ref<Panel> panel = Get<Panel>();
    if (!panel)
        Log::Warning("The menu {} has no Panel, which it needs to be drawn in layers", Name());
    return panel;
}

int MenuBase::BaseLayer() const
{
    const Ref<Panel> root = RootPanel();
    return root ? root->Depth() : 0;
}

void MenuBase::SetBaseLayer(int depth)
{
    const Ref<Panel> root = RootPanel();
    if (!root)
        return;
    // Taken once, before any depth changes, so the panels keep their distances. With the root at
    // 100, a child at 105 and a requested depth of 131, the shift is 31 and the child lands on
    // 136.
    const int shift = std::max(depth, lowestLayer) - root->Depth();
    for (const Ref<Panel>& panel : Object().GetAllInChildren<Panel>(Inactive::Include))
        panel->SetDepth(panel->Depth() + shift);
}

int MenuBase::HigestLayer() const
{
    int highest = BaseLayer();
    // Inactive panels count too, so a menu placed above this one also clears pages that are
    // switched on later.
    for (const Ref<Panel>& panel : Object().GetAllInChildren<Panel>(Inactive::Include))
        highest = std::max(highest, panel->Depth());
    return highest;
}
