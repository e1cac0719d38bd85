#pragma once

#include "game/ui/popups/popup_handlers.h"

class Label;
struct XmlElement;

namespace Assets::Scripts::ApplicationUpdate {

struct UpdatePopupData final : ::Scripts::UI::Popup::PopupData {
    UpdatePopupData() : PopupData(::Scripts::UI::PopupWindow::Update) {}

    std::string Version, Text;
};

/// Offers a newer version, once a run and never during the training.
class AppUpdateController final : public Component {
public:
    static std::string GetMetafileURl();
    static bool CheckIsActive(const XmlElement& xml);
    /// The offered version is newer than ours. Missing parts count as 0; one that is not a number gives false.
    static bool CheckVersion(const XmlElement& xml);

    void Describe(Fields& fields) override;
    void OnStart() override;
    void DownloadUpdate();

private:
    Routine Check();
    void Offer(const XmlElement& xml);

    std::string _currentPackageUrl;
};

class UpdatePopupHandler final : public ::Scripts::UI::Popup::PopupNGuiHandler {
public:
    void Describe(Fields& fields) override;
    void Show(std::shared_ptr<::Scripts::UI::Popup::PopupData> windowData) override;

private:
    Ref<Label> _versionUI, _messageUI;
};

} // namespace Assets::Scripts::ApplicationUpdate

/// Opens the configuration's "ShopLink", for a button.
class GameUpdate final : public Component {
public:
    void Describe(Fields& fields) override { fields.Action("OpenStore", &GameUpdate::OpenStore); }
    void OpenStore();
};

/// Writes the game's version on its object's label.
class GetVersion final : public Component {
public:
    void OnStart() override;
};
