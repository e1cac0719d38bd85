/*
 * Adds two kinds of popup to `PopupNGuiHandler`: one takes its captions from the data and closes
 * after running the chosen action, the other closes by itself after `_seconds`.
 */
#include "game/ui/popups/complex_confirmation.h"

#include "platform/widgets/label.h"

void ComplexConfirmationWindowHandler::Describe(Fields& fields)
{
    PopupNGuiHandler::Describe(fields);
    fields.Add("_titleLabel", _titleLabel);
    fields.Add("_messageLable", _messageLable);
    fields.Add("_okLable", _okLable);
    fields.Add("_cancelLable", _cancelLable);
    fields.Action("OkCallback", &ComplexConfirmationWindowHandler::OkCallback);
    fields.Action("CancellCallback", &ComplexConfirmationWindowHandler::CancellCallback);
}

void ComplexConfirmationWindowHandler::Show(std::shared_ptr<Scripts::UI::Popup::PopupData> windowData)
{
    // An empty text keeps the caption that the label already has.
    const auto caption = [](Ref<Label> label, const std::string& text) {
        if (!text.empty())
            label->SetText(text);
    };
    // Data of another type gives null here: the captions stay, and the base class still shows the
    // popup.
    ConfirmData = std::dynamic_pointer_cast<ComplexConfirmationPopupData>(windowData);
    if (ConfirmData) {
        caption(_titleLabel, ConfirmData->TitleText);
        caption(_messageLable, ConfirmData->MessageText);
        caption(_okLable, ConfirmData->OkButtonText);
        caption(_cancelLable, ConfirmData->CancelButtonText);
    }
    PopupNGuiHandler::Show(std::move(windowData));
}

void ComplexConfirmationWindowHandler::Answer(const Callback<>& action)
{
    // The window closes even when the action throws, and the exception then goes on to the caller.
    try {
        action();
    } catch (...) {
        CloseWindow();
        throw;
    }
    CloseWindow();
}

namespace Assets::Scripts::UI::Popup::Windows {

void PopupSelfClosingHandler::Describe(Fields& fields)
{
    PopupNGuiHandler::Describe(fields);
    fields.Add("_seconds", _seconds);
}

void PopupSelfClosingHandler::Show(std::shared_ptr<::Scripts::UI::Popup::PopupData> windowData)
{
    PopupNGuiHandler::Show(std::move(windowData));
    // Ends the countdown of an earlier `Show`: with 5 seconds set, a popup shown again after 2
    // would otherwise close 3 seconds later.
    StopAllRoutines();
    Run(CloseLater());
}

Routine PopupSelfClosingHandler::CloseLater()
{
    co_await Seconds(_seconds);
    CloseWindow();
}

} // namespace Assets::Scripts::UI::Popup::Windows
