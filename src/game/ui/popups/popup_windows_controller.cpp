/*
 * Queues popup requests and shows them one by one. A request becomes data, is matched to a handler
 * by its kind and waits in `_windowsQueue`, from which `OnUpdate` moves it into
 * `CurrentWindowRecord`. Popups do not report that they have closed: the controller polls the
 * handler in each update and then runs the request's callback.
 */
#include "game/ui/popups/popup_windows_controller.h"

#include "game/progression/levels/level_up_window.h"
#include "game/story/training.h"
#include "game/ui/cursor_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/popups/popup_handlers.h"
#include "platform/input/input.h"

#include <algorithm>

namespace Scripts::UI {

using namespace Popup;

const std::map<PopupWindow, std::function<std::shared_ptr<PopupData>()>>
    PopupWindowsController::_defaultDataContructors = {
        {PopupWindow::NewLevel, [] { return std::make_shared<::Assets::Scripts::UI::LevelUpPopupData>(); }},
};

void PopupWindowsController::Describe(Fields& fields)
{
    fields.Add("_menuController", _menuController);
    fields.Add("_windows", _windows);
}

bool PopupWindowsController::AnyPopupOpened() { return Instance && Instance->CurrentWindowRecord; }

std::shared_ptr<PopupData> PopupWindowsController::TryGetDefaultData(PopupWindow window)
{
    const auto made = _defaultDataContructors.find(window);
    return made != _defaultDataContructors.end() ? made->second() : std::make_shared<PopupData>(window);
}

void PopupWindowsController::ShowWindow(PopupWindow window, bool offQueue, Callback<PopupResult> closeWindowCallback)
{
    Log::Info("ОКНА: Пришел запрос показать стандартное окно: {}", EnumName(window));
    ShowPopup(TryGetDefaultData(window), offQueue, std::move(closeWindowCallback));
}

void PopupWindowsController::ShowPopup(
    std::shared_ptr<PopupData> windowData, bool offQueue, Callback<PopupResult> closeWindowCallback)
{
    // The kind is read before anything else, so `windowData` must not be null.
    const std::string kind = EnumName(windowData->Window);
    Log::Info("ОКНА: Пришел запрос показать всплывающее окно: {}", kind);
    const Ref<PopupWindowHandler> handler = FindHandler(windowData->Window);
    if (!handler)
        return Log::Info("ОКНА: для окна не найдена оболочка, оно не будет добавлено в очередь {}", kind);
    // A popup that is already showing is not interrupted. Two `offQueue` requests, A and then B,
    // come out as B, A, because each goes to the very front.
    _windowsQueue.insert(
        offQueue ? _windowsQueue.begin() : _windowsQueue.end(), {windowData, handler, closeWindowCallback});
}

void PopupWindowsController::ShowMethod(Callback<> method, std::function<bool()> isShowing)
{
    const Ref<PopupWindowHandler> handler = FindHandler(PopupWindow::Method);
    if (!handler)
        return Log::Info("ОКНА: Для метода не найдена оболочка, он не будет добавлен в очередь");
    _windowsQueue.push_back({std::make_shared<Windows::MethodPopupData>(method, isShowing), handler, {}});
}

bool PopupWindowsController::CheckQueue(PopupWindow window) const
{
    const auto matches = [window](const WindowsQueueRecord& record) { return record.Data->Window == window; };
    return (CurrentWindowRecord && matches(*CurrentWindowRecord))
        || std::any_of(_windowsQueue.begin(), _windowsQueue.end(), matches);
}

Ref<PopupWindowHandler> PopupWindowsController::FindHandler(PopupWindow window) const
{
    // The first match in the order of `_windows` wins, and empty entries are skipped.
    for (const Ref<PopupWindowHandler>& handler : _windows) {
        if (handler && handler->WindowName() == window)
            return handler;
    }
    return {};
}

void PopupWindowsController::OnUpdate()
{
    // Runs first so that the next popup can follow in the same update. Three queued methods that
    // finish at once therefore start in three successive updates.
    NoticeClosing();
    // The key that asked for a popup must not also close it.
    if (CurrentWindowRecord)
        CloseOnExitKey();
    else
        ShowNext();
}

void PopupWindowsController::NoticeClosing()
{
    // A handler that is gone counts as closed, so it cannot block the queue.
    if (!CurrentWindowRecord || (CurrentWindowRecord->Handler && CurrentWindowRecord->Handler->IsShowing()))
        return;
    CursorController::CloseMenu();
    // The record is emptied before the callback runs, so a callback that calls `AnyPopupOpened` or
    // queues another popup no longer finds the old one. The status is `Ignore` however the popup
    // was closed.
    std::exchange(CurrentWindowRecord, {})->ResultCallack({PopupResultStatus::Ignore});
}

void PopupWindowsController::ShowNext()
{
    if (_windowsQueue.empty() || (_menuController && MenuController::OpenedMenuCount() > 0))
        return;
    CursorController::ShowMenu();
    // The record leaves the queue before `Show`, since a method popup runs its method there and
    // that may add to `_windowsQueue`.
    CurrentWindowRecord = _windowsQueue.front();
    _windowsQueue.erase(_windowsQueue.begin());
    CurrentWindowRecord->Handler->Show(CurrentWindowRecord->Data);
}

void PopupWindowsController::CloseOnExitKey()
{
    if (!Input::KeyUp(KeyCode::Escape) && !Input::KeyUp(KeyCode::Tab))
        return;
    // A handler without a panel, such as the one for methods, gives null here and ignores the
    // keys.
    const Ref<PopupNGuiHandler> window = CurrentWindowRecord->Handler.As<PopupNGuiHandler>();
    if (window && window->_closeForEscape && !Training::BasicTrainingInProgress())
        window->CloseWindow();
}

} // namespace Scripts::UI
