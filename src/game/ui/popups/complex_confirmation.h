/*
 * Pairs a two-button question with the window that asks it, and declares a second popup that shuts
 * itself. The data's constructor fixes its kind, the controller uses that kind to find the
 * handler, and both button methods lead to `Answer` with the callback of their side.
 */
#pragma once

#include "game/ui/popups/popup_handlers.h"

#include <string>

class Label;

/// A question with two buttons. An empty text leaves the template's caption.
struct ComplexConfirmationPopupData final : Scripts::UI::Popup::PopupData {
    ComplexConfirmationPopupData() : PopupData(Scripts::UI::PopupWindow::ComplexConfirmation) {}

    std::string TitleText, MessageText, OkButtonText, CancelButtonText;
    Callback<> OkCallback, CancelCallback;
};

class ComplexConfirmationWindowHandler final : public Scripts::UI::Popup::PopupNGuiHandler {
public:
    // Must equal the kind that the data's constructor passes up, or requests for this window would
    // not find it.
    Scripts::UI::PopupWindow WindowName() const override { return Scripts::UI::PopupWindow::ComplexConfirmation; }
    void Show(std::shared_ptr<Scripts::UI::Popup::PopupData> windowData) override;
    void Describe(Fields& fields) override;

    /// The window closes even when the action throws.
    void OkCallback() { Answer(ConfirmData ? ConfirmData->OkCallback : Callback<>()); }
    void CancellCallback() { Answer(ConfirmData ? ConfirmData->CancelCallback : Callback<>()); }

    std::shared_ptr<ComplexConfirmationPopupData> ConfirmData;

private:
    // `action` is a copy made by the button's method, so it stays valid when `ConfirmData` is
    // released meanwhile.
    void Answer(const Callback<>& action);

    Ref<Label> _titleLabel, _messageLable, _okLable, _cancelLable;
};

namespace Assets::Scripts::UI::Popup::Windows {

class PopupSelfClosingHandler final : public ::Scripts::UI::Popup::PopupNGuiHandler {
public:
    void Show(std::shared_ptr<::Scripts::UI::Popup::PopupData> windowData) override;
    void Describe(Fields& fields) override;

private:
    Routine CloseLater();

    float _seconds = 3; ///< Game time.
};

} // namespace Assets::Scripts::UI::Popup::Windows
