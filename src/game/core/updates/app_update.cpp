/*
 * Asks the update server for an XML notice and shows it as a popup when it is active, names a
 * newer version and has an entry for the player's language. OnStart starts Check, which waits for
 * a connection, fetches the notice and hands it to Offer; Offer keeps the link that DownloadUpdate
 * opens later. The flag behind IsOffered lies outside the component, so it also holds back
 * controllers created later.
 */
#include "game/core/updates/app_update.h"

#include "game/core/config/config_readers.h"
#include "game/core/util/waiting.h"
#include "game/story/training.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/base/settings.h"
#include "platform/base/xml.h"
#include "platform/scene/world.h"
#include "platform/sdk/device.h"
#include "platform/storage/texts.h"
#include "platform/web/http.h"
#include "platform/widgets/label.h"

namespace Assets::Scripts::ApplicationUpdate {
namespace {

/// An update is offered once a run.
struct Offered final : System {
    bool once = false;
};

bool& IsOffered() { return World::Use<Offered>().once; }

std::string ChildText(const XmlElement& xml, std::string_view name)
{
    const XmlElement* child = xml.Child(name);
    return child ? child->text : "";
}

/// Without its trailing zeros, so that two compare as lists. Throws FormatError.
std::vector<int> VersionParts(std::string_view version)
{
    std::vector<int> parts;
    for (const std::string& part : Split(version, '.'))
        parts.push_back(ParseInt(part));
    // Vectors compare element by element and a longer one beats its own prefix, so 1.2.0 would
    // pass as newer than 1.2 if the zero stayed.
    while (!parts.empty() && parts.back() == 0)
        parts.pop_back();
    return parts;
}

} // namespace

std::string AppUpdateController::GetMetafileURl() { return AppSettings::Get("updateServer") + "China/Update.xml"; }
bool AppUpdateController::CheckIsActive(const XmlElement& xml) { return ChildText(xml, "Active") == "1"; }

bool AppUpdateController::CheckVersion(const XmlElement& xml)
{
    try {
        // The parts compare as numbers: 1.10 is newer than 1.9, since 10 is more than 9, where a
        // comparison of texts would say the opposite.
        return VersionParts(ChildText(xml, "Version")) > VersionParts(AppSettings::Get("version"));
    } catch (const FormatError&) {
        return false;
    }
}

void AppUpdateController::Describe(Fields& fields)
{
    fields.Action("DownloadUpdate", &AppUpdateController::DownloadUpdate);
}

void AppUpdateController::OnStart()
{
    if (!IsOffered() && !Training::BasicTrainingInProgress())
        Run(Check());
}

Routine AppUpdateController::Check()
{
    co_await PropManager::WaitInternetConnection();
    const WebRequest request = WebRequest::Get(GetMetafileURl());
    co_await &request;
    try {
        Offer(XmlElement::Parse(request.Response().body, "the update notice"));
    } catch (const ContentError& fault) {
        // The flag stays false after an unreadable notice, so the next controller to start asks
        // again.
        Log::Info(fault.what());
    }
}

void AppUpdateController::Offer(const XmlElement& xml)
{
    const auto popups = ::Scripts::UI::PopupWindowsController::Instance;
    if (!popups || !CheckIsActive(xml) || !CheckVersion(xml) || !xml.Child(Texts::Language()))
        return;
    _currentPackageUrl = Trim(ChildText(xml, "Link"));
    const auto offer = std::make_shared<UpdatePopupData>();
    offer->Version = ChildText(xml, "Version");
    offer->Text = ChildText(xml, Texts::Language());
    popups->ShowPopup(offer);
    // Set only here, so a notice turned down above does not use up the one offer of this run.
    IsOffered() = true;
}

void AppUpdateController::DownloadUpdate() { Device::OpenLink(_currentPackageUrl); }

void UpdatePopupHandler::Describe(Fields& fields)
{
    PopupNGuiHandler::Describe(fields);
    fields.Add("_versionUI", _versionUI);
    fields.Add("_messageUI", _messageUI);
}

void UpdatePopupHandler::Show(std::shared_ptr<::Scripts::UI::Popup::PopupData> windowData)
{
    PopupNGuiHandler::Show(windowData);
    // Data of another kind gives null, and the labels then keep their texts.
    if (const auto update = std::dynamic_pointer_cast<UpdatePopupData>(windowData)) {
        _versionUI->SetText(update->Version);
        _messageUI->SetText(update->Text);
    }
}

} // namespace Assets::Scripts::ApplicationUpdate

void GameUpdate::OpenStore() { Device::OpenLink(PropManager::GetConfigurationStringByPlatform("ShopLink")); }

void GetVersion::OnStart() { Get<Label>()->SetText(AppSettings::Get("version")); }
