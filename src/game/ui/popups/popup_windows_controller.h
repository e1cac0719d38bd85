#pragma once

#include "game/ui/popups/popup_data.h"
#include "platform/scene/component.h"

#include <functional>
#include <map>
#include <optional>

class MenuController;

namespace Scripts::UI {

namespace Popup {
class PopupWindowHandler;
}

struct WindowsQueueRecord {
    std::shared_ptr<Popup::PopupData> Data;
    Ref<Popup::PopupWindowHandler> Handler;
    Callback<Popup::PopupResult> ResultCallack;
};

/// Shows the scene's popups one at a time, while no menu of its menu controller is open. A request that the scene has
/// no handler for is dropped.
class PopupWindowsController final : public Component {
public:
    /// Absent in a scene without popups.
    static inline Ref<PopupWindowsController> Instance;
    static bool AnyPopupOpened();

    /// With `offQueue` the request goes before all that are waiting.
    void ShowWindow(PopupWindow window, bool offQueue = false, Callback<Popup::PopupResult> closeWindowCallback = {});
    void ShowPopup(std::shared_ptr<Popup::PopupData> windowData, bool offQueue = false,
        Callback<Popup::PopupResult> closeWindowCallback = {});
    void ShowMethod(Callback<> method, std::function<bool()> isShowing);
    static std::shared_ptr<Popup::PopupData> TryGetDefaultData(PopupWindow window);
    /// One of that kind is waiting or showing.
    bool CheckQueue(PopupWindow window) const;

    void Describe(Fields& fields) override;
    void OnCreate() override { Instance = this; }
    void OnUpdate() override;

    std::optional<WindowsQueueRecord> CurrentWindowRecord;

private:
    Ref<Popup::PopupWindowHandler> FindHandler(PopupWindow window) const;
    void NoticeClosing();
    void ShowNext();
    void CloseOnExitKey();

    /// The data of a kind that a request by kind alone gets, where a plain record would not do.
    static const std::map<PopupWindow, std::function<std::shared_ptr<Popup::PopupData>()>> _defaultDataContructors;

    Ref<MenuController> _menuController; ///< Its opened menus hold popups back; a scene without one shows them at once.
    std::vector<Ref<Popup::PopupWindowHandler>> _windows;
    std::vector<WindowsQueueRecord> _windowsQueue;
};

} // namespace Scripts::UI
