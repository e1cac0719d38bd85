/*
 * Turns the announcements among the news into popups and fills the window that shows them. OnStart
 * waits until the news has arrived and then runs Load, which gives the popup controller one data
 * object per announcement. The handler can be shown again with another message, so Show sets its
 * widgets up anew and stops the picture download of the message before.
 */
#include "game/core/updates/application_message.h"

#include "game/core/util/waiting.h"
#include "game/social/news/news_controller.h"
#include "game/story/training.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/sdk/device.h"
#include "platform/web/http.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"

namespace Assets::Scripts::ApplicationMessage {
namespace {

/// The announcements are shown once a run.
struct Announced final : System {
    bool once = false;
};

bool& IsAnnounced() { return World::Use<Announced>().once; }

} // namespace

void ApplicationMessageController::OnStart()
{
    if (IsAnnounced() || Training::BasicTrainingInProgress())
        return;
    Run(PropManager::WaitWhile(
        [] { return !NewsController::HasArrived(); }, {this, &ApplicationMessageController::Load}, -1));
}

void ApplicationMessageController::Load()
{
    for (const Tessarin::Common::News::News& news : NewsController::News()) {
        if (news.Type != Tessarin::Common::News::NewsType::Announcement)
            continue;
        // A new object each time: the handler keeps a pointer to it for the button, so a reused
        // one would take on the next announcement's link.
        const auto message = std::make_shared<MessagePopupData>();
        message->Active = news.Active;
        message->ActiveButton = news.ActiveButton;
        message->ActivePicture = news.ActivePicture;
        message->ButtonLink = news.ButtonLink;
        message->ButtonName = news.ButtonName;
        message->PictureLink = news.PictureLink;
        message->Text = news.Note;
        ::Scripts::UI::PopupWindowsController::Instance->ShowPopup(message);
    }
    // Set even when the news held no announcement, so later controllers of this run do not look
    // again.
    IsAnnounced() = true;
}

void MessagePopupHandler::Describe(Fields& fields)
{
    PopupNGuiHandler::Describe(fields);
    fields.Add("_picture", _picture);
    fields.Add("_shortTextUI", _shortTextUI);
    fields.Add("_longTextUI", _longTextUI);
    fields.Add("_buttonsHub", _buttonsHub);
    fields.Add("_buttonControl", _buttonControl);
    fields.Add("_buttonCaptionUI", _buttonCaptionUI);
}

void MessagePopupHandler::OnStart()
{
    _buttonControl->onClick.Add(this, [this] { OnButtonClick(); });
}

void MessagePopupHandler::Show(std::shared_ptr<::Scripts::UI::Popup::PopupData> windowData)
{
    PopupNGuiHandler::Show(windowData);
    // Null for data of another kind; OnButtonClick then closes the window without opening a link.
    _messageData = std::dynamic_pointer_cast<MessagePopupData>(windowData);
    if (!_messageData)
        return;

    const MessagePopupData& message = *_messageData;
    _longTextUI->Object().SetActive(!message.ActivePicture);
    _shortTextUI->Object().SetActive(message.ActivePicture);
    (message.ActivePicture ? _shortTextUI : _longTextUI)->SetText(message.Text);
    _buttonsHub->SetActive(message.ActiveButton);
    _buttonCaptionUI->SetText(message.ButtonName);

    // A download still running for the last message would otherwise put its picture into this one,
    // after the texture has been cleared.
    pictureDownload.Stop();
    _picture->SetTexture(nullptr);
    _picture->Object().SetActive(message.ActivePicture);
    if (message.ActivePicture && Device::IsWebAddress(message.PictureLink))
        pictureDownload = Run(LoadPicture(message.PictureLink));
}

// The link is taken by value because the routine outlives the call, and the message may be
// replaced while it waits.
Routine MessagePopupHandler::LoadPicture(std::string link)
{
    const WebRequest request = WebRequest::Get(link);
    co_await &request;
    _picture->SetTexture(Texture::FromPng(request.Response().body));
}

void MessagePopupHandler::OnButtonClick()
{
    CloseWindow();
    if (_messageData)
        Device::OpenLink(_messageData->ButtonLink);
}

} // namespace Assets::Scripts::ApplicationMessage
