#pragma once

#include "game/ui/popups/popup_data.h"

#include <string>

/// A question with two buttons. An empty text leaves the template's caption.
// TODO(ui): ComplexConfirmationWindowHandler.
struct ComplexConfirmationPopupData final : Scripts::UI::Popup::PopupData {
    ComplexConfirmationPopupData() : PopupData(Scripts::UI::PopupWindow::ComplexConfirmation) {}

    std::string TitleText, MessageText, OkButtonText, CancelButtonText;
    Callback<> OkCallback, CancelCallback;
};
