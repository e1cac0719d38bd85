/*
 * Carries announcements to a popup window: the controller fills one data object for each, and the
 * handler lays out its widgets from that object in Show.
 */
#pragma once

#include "game/ui/popups/popup_handlers.h"

class Button;
class Label;
class TextureWidget;

namespace Assets::Scripts::ApplicationMessage {

struct MessagePopupData final : ::Scripts::UI::Popup::PopupData {
    MessagePopupData() : PopupData(::Scripts::UI::PopupWindow::Messages) {}

    std::string Text, ButtonName, ButtonLink, PictureLink;
    bool Active = false, ActiveButton = false, ActivePicture = false;
};

/// Shows the announcements among the news as popups, once a run and never during the training.
class ApplicationMessageController final : public Component {
public:
    void OnStart() override;
    void Load();
};

class MessagePopupHandler final : public ::Scripts::UI::Popup::PopupNGuiHandler {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void Show(std::shared_ptr<::Scripts::UI::Popup::PopupData> windowData) override;
    void OnButtonClick();

private:
    Routine LoadPicture(std::string link);

    Ref<TextureWidget> _picture;
    Ref<Label> _shortTextUI, _longTextUI, _buttonCaptionUI;
    Ref<SceneObject> _buttonsHub;
    Ref<Button> _buttonControl;
    // Null until the first Show, and after a Show with data of another kind.
    std::shared_ptr<MessagePopupData> _messageData;
    // Kept so that the next Show can stop a picture still on its way.
    RoutineHandle pictureDownload;
};

} // namespace Assets::Scripts::ApplicationMessage
