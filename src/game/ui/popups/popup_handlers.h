#pragma once

#include "game/ui/popups/popup_data.h"
#include "platform/scene/component.h"

class Panel;

namespace Scripts::UI::Popup {

/// Shows the popups of one kind for the queue.
class PopupWindowHandler : public Component {
public:
    virtual PopupWindow WindowName() const = 0;
    virtual void Show(std::shared_ptr<PopupData> windowData) = 0;
    virtual bool IsShowing() const = 0;
};

/// A popup that is a panel, hidden until it is shown. The handler lives on an object above that panel.
class PopupNGuiHandler : public PopupWindowHandler {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;

    PopupWindow WindowName() const override { return _windowName; }
    void Show(std::shared_ptr<Popup::PopupData> windowData) override;
    bool IsShowing() const override;
    virtual void CloseWindow();

    bool _closeForEscape = true;
    std::shared_ptr<Popup::PopupData> PopupData; ///< Null while closed.

protected:
    Ref<Panel> _panel;
    PopupWindow _windowName{};
};

namespace Windows {

class PopupMethodHandler final : public PopupWindowHandler {
public:
    PopupWindow WindowName() const override { return PopupWindow::Method; }
    void Show(std::shared_ptr<PopupData> windowData) override;
    bool IsShowing() const override;

private:
    std::shared_ptr<MethodPopupData> _methodData;
};

} // namespace Windows
} // namespace Scripts::UI::Popup
