#pragma once

#include "game/data_layer/legacy/legacy_api.h"
#include "game/ui/popups/popup_handlers.h"

class Label;

namespace Assets::Scripts::Outers {

namespace Popup = ::Scripts::UI::Popup;

struct AccountRelinkWindowData final : Popup::PopupData {
    AccountRelinkWindowData() : PopupData(::Scripts::UI::PopupWindow::AccountRelink) {}

    std::string NativeId; ///< Of this device's account.
    std::string SocialNetworkId;
    Tessarin::Gorvash::Legacy::LoginInfoResponse FindLoginInfo; ///< The account found for the social network's id.
    Tessarin::Gorvash::Legacy::LoginInfoResponse LocalAccount;
};

struct AccountRelinkWindowResult : Popup::PopupResult {
    std::string CurrentId;
    std::string FinderId;
};

/// Lets the player choose when the social network's account and this device's are two different game accounts.
class AccountRelinkWindowHandler final : public Popup::PopupNGuiHandler {
public:
    void Describe(Fields& fields) override;
    ::Scripts::UI::PopupWindow WindowName() const override { return ::Scripts::UI::PopupWindow::AccountRelink; }
    void Show(std::shared_ptr<Popup::PopupData> windowData) override;

    void RewriteAccountCallback() { Confirm(Choice::KeepLocal); }
    void RestoreAccountCallback() { Confirm(Choice::SwitchToFound); }
    void IgnoreCallback();

private:
    enum class Choice { KeepLocal, SwitchToFound };
    using Accounts = std::shared_ptr<AccountRelinkWindowData>;

    void Confirm(Choice choice);
    std::shared_ptr<Popup::PopupData> GetConfirmData(
        Callback<> okCallback, Accounts data, std::string title, std::string description);
    static Routine Relink(Accounts data, Choice choice);

    Ref<Label> _socialAccountName;
};

} // namespace Assets::Scripts::Outers
