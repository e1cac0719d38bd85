/*
 * Lets the player settle which of two game accounts stays tied to a social network. The window
 * shows the found account; keeping the local one or switching to the found one leads through a
 * confirmation popup to the relink request, while ignoring disconnects the network. One shared
 * data record passes through all these steps, so a cancelled confirmation or a failed request can
 * bring the same choice back.
 */
#include "game/player_data/account_relink.h"

#include "game/services/social/social_services_connection.h"
#include "game/ui/popups/complex_confirmation.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"

namespace Assets::Scripts::Outers {

using ::Scripts::UI::PopupWindow;
using ::Scripts::UI::PopupWindowsController;

void AccountRelinkWindowHandler::Describe(Fields& fields)
{
    PopupNGuiHandler::Describe(fields);
    fields.Add("_socialAccountName", _socialAccountName);
    fields.Action("RewriteAccountCallback", &AccountRelinkWindowHandler::RewriteAccountCallback);
    fields.Action("RestoreAccountCallback", &AccountRelinkWindowHandler::RestoreAccountCallback);
    fields.Action("IgnoreCallback", &AccountRelinkWindowHandler::IgnoreCallback);
}

void AccountRelinkWindowHandler::Show(std::shared_ptr<Popup::PopupData> windowData)
{
    Log::Info("РЕЛИНК: Показываем окно с выбором аккаунта");
    // The reference cast throws if the window is opened with another kind of data. The record is
    // read before windowData is moved into the base below.
    const auto& found = dynamic_cast<const AccountRelinkWindowData&>(*windowData).FindLoginInfo;
    _socialAccountName->SetText(FormatText("{0} {1}{2}", found.MyName, found.Level, Texts::Get("0400")));
    SocialServicesConnection::SetDenyConnection(false);
    PopupNGuiHandler::Show(std::move(windowData));
}

void AccountRelinkWindowHandler::IgnoreCallback()
{
    Log::Info("РЕЛИНК: Выбрано игнорирование");
    SocialServicesConnection::instance().Disconnect();
    CloseWindow();
}

// Both choices share this path, with the accounts swapped. For a local Ann at level 7 and a found
// Bob at level 12, KeepLocal fills the text with Ann, 7, Bob, 12, and SwitchToFound with Bob, 12,
// Ann, 7.
void AccountRelinkWindowHandler::Confirm(Choice choice)
{
    const Accounts data = std::static_pointer_cast<AccountRelinkWindowData>(PopupData);
    if (!data)
        return;
    const bool keepsLocal = choice == Choice::KeepLocal;
    const auto& kept = keepsLocal ? data->LocalAccount : data->FindLoginInfo;
    const auto& dropped = keepsLocal ? data->FindLoginInfo : data->LocalAccount;
    const auto confirmation = GetConfirmData({this, [this, data, choice] { Run(Relink(data, choice)); }}, data,
        Texts::Get(keepsLocal ? "0883" : "0884"),
        Texts::Format("0885", kept.MyName, kept.Level, dropped.MyName, dropped.Level));
    PopupWindowsController::Instance->ShowPopup(confirmation, true);
    CloseWindow();
}

std::shared_ptr<Popup::PopupData> AccountRelinkWindowHandler::GetConfirmData(
    Callback<> okCallback, Accounts data, std::string title, std::string description)
{
    auto confirmation = std::make_shared<ComplexConfirmationPopupData>();
    confirmation->TitleText = std::move(title);
    confirmation->MessageText = std::move(description);
    confirmation->OkButtonText = Texts::Get("0073");
    confirmation->CancelButtonText = Texts::Get("0047");
    confirmation->OkCallback = std::move(okCallback);
    // Holds the record itself, since this window is already closed when the player cancels.
    confirmation->CancelCallback = {this, [data] { PopupWindowsController::Instance->ShowPopup(data, true); }};
    return confirmation;
}

// Takes the record by value, so it stays alive while the routine is suspended.
Routine AccountRelinkWindowHandler::Relink(Accounts data, Choice choice)
{
    using DAL::Gorvash::Legacy::AccountAPI::ReLink;
    Log::Info("РЕЛИНК: Выбрано востановление. Отправляем данные {} / {}", data->SocialNetworkId, data->NativeId);
    // The id of the account to keep goes first, the one to give up second.
    const auto call = choice == Choice::KeepLocal ? ReLink(data->NativeId, data->SocialNetworkId)
                                                  : ReLink(data->SocialNetworkId, data->NativeId);
    co_await call;
    if (!call.Succeeded())
        co_return PopupWindowsController::Instance->ShowPopup(data, true);
    SocialServicesConnection::SetDenyConnection(true);
    // Only a switch changes the account this device plays with, so only then is the quit window
    // shown.
    if (choice == Choice::SwitchToFound)
        PopupWindowsController::Instance->ShowWindow(PopupWindow::ForceQuit, true);
}

} // namespace Assets::Scripts::Outers
