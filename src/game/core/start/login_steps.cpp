/*
 * Signs the player in, first at the entity server and then at the main server. Each step starts a
 * request, stays IN_PROGRESS, and is finished by the answer or the error callback. The first login
 * stores the user id that the second one sends, and the second stores the token before the session
 * starts. The social and portal sign-ins wait for events instead of answers.
 */
#include "game/core/start/login_steps.h"

#include "game/core/start/prefs_control.h"
#include "game/core/start/sign_in.h"
#include "game/core/util/scene_helpers.h"
#include "game/data_layer/api/account_api.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/data_layer/transport_settings.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/session/session_controller.h"
#include "game/player_data/user_data.h"
#include "game/services/social/social_services_connection.h"
#include "platform/scene/scenes.h"

namespace GameStartStep {

namespace Settings = Transport::Settings;

void AuthorizationGoStep::ProcessStep()
{
    State = IN_PROGRESS;
    const AccountController::Login login = AccountController::GetLogin();
    if (login.OuterID.empty())
        return Fail("Start_NoAccount");

    // Authorization() is given no arguments, so the identity is put into the transport settings
    // before the call.
    Settings::SetMyPlatform(login.Platform);
    Settings::SetAccountId(login.OuterID);
    Settings::SetDeviceId(login.DeviceID);
    const auto failed = [this](const std::exception& fault) {
        Log::Error("the login failed: {}", fault.what());
        Fail("Start_NoLogin");
    };
    DAL::Gorvash::Legacy::AccountAPI::Authorization()
        .Subscribe({this, &AuthorizationGoStep::OnAnswer})
        .Catch({this, failed});
}

void AuthorizationGoStep::OnAnswer(const Tessarin::Gorvash::Legacy::AuthorizationLegacyResponse& answer)
{
    constexpr int refundBan = 2;
    if (answer.IsError())
        return Fail("Start_LoginRefused");

    // The answer is copied, so that it can be used after this callback has returned.
    DataTransfer::ExchangeWDb::AuthResponse =
        std::make_shared<Tessarin::Gorvash::Legacy::AuthorizationLegacyResponse>(answer);
    Settings::Go::SetMyUserId(answer.Id);
    DataTransfer::UserData::IsNewUser = !answer.exists;
    // A refund ban has a scene of its own. The state is set directly, without a key or Conclude,
    // so neither the failure panel nor the ban panel opens; any other ban goes through Conclude.
    if (answer.Banned() && answer.BanTypeId == refundBan) {
        State = FAILED;
        Scenes::Load("BannedByRefunds");
    } else {
        Conclude(!answer.Banned());
    }
}

void AuthorizationASPStep::ProcessStep()
{
    State = IN_PROGRESS;
    const auto failed = [this](const std::exception& fault) {
        Log::Error("Server ASP FAIL error:{}", fault.what());
        Fail("Start_NoLogin");
    };
    DAL::Common::AccountAPI::AuthorizationForce(Settings::Go::MyUserId())
        .Subscribe({this, &AuthorizationASPStep::OnAnswer})
        .Catch({this, failed});
}

void AuthorizationASPStep::OnAnswer(const Tessarin::Common::AuthorizationResponse& answer)
{
    // The ban is tested before the error, so an answer that carries both shows the ban panel and
    // not the text for a refused login.
    if (answer.ban)
        return Conclude(false);
    if (answer.IsError())
        return Fail("Start_LoginRefused");

    Log::Info("<color=green>Auth to asp complete</color>");
    Settings::MyToken = answer.token;
    Settings::SetMyUserId(answer.user_id);
    Conclude(true);
    DataTransfer::SessionController::Instance()->Init();
}

// Subscribes once, at creation, because ProcessStep can run many times: LoginFail sets the step
// back to READY_TO_START, and the controller then calls Connect again.
FacebookLoginStep::FacebookLoginStep()
{
    SocialServicesConnection::onConnectSuccess.Subscribe(this, &FacebookLoginStep::LoginSuccess);
    SocialServicesConnection::onConnectFailed.Subscribe(this, &FacebookLoginStep::LoginFail);
}

void FacebookLoginStep::ProcessStep()
{
    State = IN_PROGRESS;
    SocialServicesConnection::instance().Connect();
}

Event<> ZelmInitStep::onAutorizationComplete;

void ZelmInitStep::ProcessStep()
{
    State = IN_PROGRESS;
    PrefsControl::SetDefaultSettings();
    ShowZelmPanel();
}

void ZelmInitStep::ShowZelmPanel()
{
    // Subscribes before the panel exists, so a sign-in completed while the panel is being created
    // is not missed.
    onAutorizationComplete.Subscribe(this, &ZelmInitStep::AutorizationComplete);
    PropManager::InstantiateGO("Zelm/Panel_ZelmAuthorization", SceneObject::Find("/UI Root"));
}

void ZelmInitStep::AutorizationComplete()
{
    // A later raise of the event must not touch a step that is already done.
    onAutorizationComplete.Unsubscribe(this);
    Succeed();
}

} // namespace GameStartStep
