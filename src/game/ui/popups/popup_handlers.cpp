/*
 * Keeps a popup's open state in its panel's active flag: showing sets it, closing clears it, and
 * `IsShowing` reads it back for the controller that polls it. A method popup has no panel and asks
 * its data instead.
 */
#include "game/ui/popups/popup_handlers.h"

#include "platform/widgets/panel.h"

namespace Scripts::UI::Popup {

void PopupNGuiHandler::Describe(Fields& fields)
{
    fields.Add("_panel", _panel);
    fields.Add("_windowName", _windowName);
    fields.Add("_closeForEscape", _closeForEscape);
    fields.Action("CloseWindow", &PopupNGuiHandler::CloseWindow);
}

void PopupNGuiHandler::OnCreate() { _panel->Object().SetActive(false); }

void PopupNGuiHandler::Show(std::shared_ptr<Popup::PopupData> windowData)
{
    PopupData = std::move(windowData);
    _panel->Object().SetActive(true);
}

bool PopupNGuiHandler::IsShowing() const { return _panel && _panel->Object().IsActive(); }

void PopupNGuiHandler::CloseWindow()
{
    PopupData.reset();
    _panel->Object().SetActive(false);
}

void Windows::PopupMethodHandler::Show(std::shared_ptr<PopupData> windowData)
{
    _methodData = std::dynamic_pointer_cast<MethodPopupData>(windowData);
    // Data of another type leaves `_methodData` null, so nothing runs and the queue is not held.
    if (_methodData)
        _methodData->Method();
}

bool Windows::PopupMethodHandler::IsShowing() const
{
    return _methodData && _methodData->Method && _methodData->IsShowing && _methodData->IsShowing();
}

} // namespace Scripts::UI::Popup
