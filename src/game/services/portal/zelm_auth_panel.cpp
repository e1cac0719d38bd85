/*
 * Drives a sign-in panel that shows one of three windows at a time, and places the chest buttons
 * of a garage. The two OK clicks start routines that raise the loading screen, send the request
 * and leave the rest to Settle. Success hides the panel and reports to the start step, a way out
 * that guests take without a request. Other outcomes open an error window, with the name of the
 * state as its text key.
 */
#include "game/services/portal/zelm_auth_panel.h"

#include "game/core/start/login_steps.h"
#include "game/core/util/scene_helpers.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "platform/base/enum_names.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/ui_input1.h"

using Tessarin::Common::FLogin::FLoginState;

void ZelmAuthPanel::Describe(Fields& fields)
{
    fields.Add("_windowStart", _windowStart);
    fields.Add("_windowLogin", _windowLogin);
    fields.Add("_windowCreate", _windowCreate);
    fields.Add("_inputAuthName", _inputAuthName);
    fields.Add("_inputAuthPass", _inputAuthPass);
    fields.Add("_inputCreateName", _inputCreateName);
    fields.Add("_inputCreatePass", _inputCreatePass);
    fields.Add("_inputCreateConfirmPass", _inputCreateConfirmPass);
    fields.Action("ResetPanel", &ZelmAuthPanel::ResetPanel);
    fields.Action("OnLoginCloseClick", &ZelmAuthPanel::OnLoginCloseClick);
    fields.Action("OnCreateCloseClick", &ZelmAuthPanel::OnCreateCloseClick);
    fields.Action("OnLoginClick", &ZelmAuthPanel::OnLoginClick);
    fields.Action("OnCreateClick", &ZelmAuthPanel::OnCreateClick);
    fields.Action("OnGuestClick", &ZelmAuthPanel::OnGuestClick);
    fields.Action("OnLoginOkClick", &ZelmAuthPanel::OnLoginOkClick);
    fields.Action("OnCreateOkClick", &ZelmAuthPanel::OnCreateOkClick);
}

void ZelmAuthPanel::Show(const Ref<SceneObject>& window) const
{
    // One pass both shows the wanted window and hides the others, so two are never left open
    // together. A window that is not set is skipped.
    for (const Ref<SceneObject>& each : {_windowStart, _windowLogin, _windowCreate})
        if (each)
            each->SetActive(each == window);
}

void ZelmAuthPanel::AutorizationComplete()
{
    Object().SetActive(false);
    GameStartStep::ZelmInitStep::OnAutorizationComplete();
}

namespace {

/// A call that cannot even be sent ends at once, without an answer.
template <class Call>
DAL::IResponseHandler<Tessarin::Common::FLogin::FLoginResponse> Attempt(Call call)
{
    // The call is made inside the try, so a fault in sending becomes a handler that has already
    // ended. Settle can wait for it as for a real answer, and so still lowers the loading screen
    // that was raised before the attempt.
    try {
        return call();
    } catch (const std::exception& fault) {
        Log::Warning("the portal's sign-in could not be sent: {}", fault.what());
        DAL::IResponseHandler<Tessarin::Common::FLogin::FLoginResponse> failed;
        failed.SetException(std::runtime_error(fault.what()));
        return failed;
    }
}

} // namespace

Routine ZelmAuthPanel::Login()
{
    UI::LoadingMenuController::SetLoadingInOneScene(true);
    const std::string name = _inputAuthName->Value(), password = _inputAuthPass->Value();
    // The lambda may hold the name and password by reference, because Attempt runs it before this
    // routine is suspended.
    co_await Settle(Attempt([&] { return DAL::Common::FLoginAPI::Enter(name, password); }));
}

Routine ZelmAuthPanel::Registration()
{
    // Compared before the loading screen is raised, so this early end has nothing to lower. The
    // message is a text key, as with the other errors.
    if (_inputCreatePass->Value() != _inputCreateConfirmPass->Value()) {
        ShowError("Password mismatch");
        co_return;
    }
    UI::LoadingMenuController::SetLoadingInOneScene(true);
    const std::string name = _inputCreateName->Value(), password = _inputCreatePass->Value();
    co_await Settle(Attempt([&] { return DAL::Common::FLoginAPI::Registration(name, password); }));
}

Routine ZelmAuthPanel::Settle(Answer call)
{
    co_await call.WaitUntilComplete();
    // Lowered before the outcome is looked at, so success and failure both leave the screen free.
    UI::LoadingMenuController::SetLoadingInOneScene(false);
    const FLoginState state = call.Data() ? call.Data()->State : FLoginState::Unknown;
    if (state == FLoginState::Success)
        AutorizationComplete();
    else
        ShowError(EnumName(state));
}

void ZelmAuthPanel::ShowError(const std::string& key)
{
    const Ref<SceneObject> window = PropManager::InstantiateGO("Zelm/ZelmErrorWindow", SceneObject::Find("/UI Root"));
    const Ref<ZelmErrorWindowController> controller = window ? window->Get<ZelmErrorWindowController>() : nullptr;
    // Without the prefab or its controller the error is dropped, and the panel stays as it was.
    if (!controller)
        return;
    controller->ErrorText->SetText(Texts::Get(key));
    // The localizer gets the key of the text just shown, so a later change of language looks up
    // the same message.
    controller->ErrorTextLocalizator->SetKey(key);
}

void ZelmErrorWindowController::Describe(Fields& fields)
{
    fields.Add("ErrorTitle", ErrorTitle);
    fields.Add("ErrorText", ErrorText);
    fields.Add("ErrorTextLocalizator", ErrorTextLocalizator);
}

void ZelmGarage::Describe(Fields& fields)
{
    fields.Add("anchorBottomLeft", anchorBottomLeft);
    fields.Add("battleChest", battleChest);
    fields.Add("royaleChest", royaleChest);
    fields.Add("BattleChestPlace", BattleChestPlace);
    fields.Add("RoyaleChestPlace", RoyaleChestPlace);
    fields.Action("SetPositions", &ZelmGarage::SetPositions);
}

// Moves both chest buttons under the corner anchor. A missing button is skipped without holding up
// the other, while a missing anchor leaves both where they are.
void ZelmGarage::SetPositions()
{
    const std::pair<Ref<SceneObject>, Vec3> moves[] = {
        {battleChest, BattleChestPlace}, {royaleChest, RoyaleChestPlace}};
    for (const auto& [button, place] : moves) {
        if (!button || !anchorBottomLeft)
            continue;
        // The parent comes first, because the local position is measured from it. The default
        // place of zero puts a button on the anchor itself.
        button->SetParent(anchorBottomLeft);
        button->SetLocalPosition(place);
    }
}
