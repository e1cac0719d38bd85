#include "game/data_layer/api/account_api.h"

#include "game/data_layer/base_server_api.h"
#include "game/data_layer/route_path.h"
#include "game/data_layer/transport_settings.h"
#include "platform/base/text.h"

#include <algorithm>

using namespace Tessarin::Common;
using namespace Tessarin::Common::Authorization;
using namespace Tessarin::Common::FLogin;
using DAL::IResponseHandler;
using DAL::Common::Base::BaseServerAPI::CallServerAsync;
namespace Settings = Transport::Settings;

namespace {

void FillIdentity(AuthorizationRequest& request)
{
    request.account_uid = Settings::AccountId();
    request.device_uid = Settings::DeviceId();
    request.platform = Settings::MyPlatform();
    request.store = Settings::MyStore();
    request.version = Settings::Version();
    request.language = Settings::MyLanguage();
}

/// The server's limits count UTF-16 units.
int UnitCount(std::string_view text)
{
    int count = 0;
    for (const char32_t character : DecodeUtf8(text))
        count += character > 0xFFFF ? 2 : 1;
    return count;
}

bool HasLatinLetterDigitOrBlank(std::string_view text)
{
    return std::ranges::any_of(DecodeUtf8(text), [](char32_t c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || IsWhiteSpace(c);
    });
}

FLoginState FirstBrokenRule(std::string_view login, std::string_view pass)
{
    if (UnitCount(login) > 35)
        return FLoginState::NameToLong;
    if (UnitCount(login) < 3)
        return FLoginState::NameToShort;
    if (!HasLatinLetterDigitOrBlank(login))
        return FLoginState::NoLatinLogin;
    if (UnitCount(pass) > 50)
        return FLoginState::PasswordToLong;
    if (pass.empty())
        return FLoginState::PasswordToShort;
    return HasLatinLetterDigitOrBlank(pass) ? FLoginState::Unknown : FLoginState::NoLatinPass;
}

IResponseHandler<FLoginResponse> CheckAndPost(std::string_view route, const std::string& login, const std::string& pass)
{
    if (FLoginResponse verdict = FLoginHelper::Check(login, pass); verdict.State != FLoginState::Unknown) {
        IResponseHandler<FLoginResponse> refused;
        refused.SetData(std::move(verdict));
        return refused;
    }
    FLoginRequest request;
    request.Login = login;
    request.Password = pass;
    return CallServerAsync<FLoginResponse>(route, std::move(request));
}

} // namespace

FLoginResponse FLoginHelper::Check(std::string_view login, std::string_view pass)
{
    FLoginResponse verdict;
    verdict.State = FirstBrokenRule(login, pass);
    if (verdict.State != FLoginState::Unknown)
        verdict.error = ErrorCode::NOT_ERROR;
    return verdict;
}

namespace DAL::Common {

IResponseHandler<Response> AccountAPI::SetSysInfo(const std::string& devModel, const std::string& sysInfo)
{
    return CallServerAsync<Response>(RoutePath::SysInfo, {{"devModel", devModel}, {"sysInfo", sysInfo}});
}

IResponseHandler<AuthorizationResponse> AccountAPI::Authorization()
{
    AuthorizationRequest request;
    FillIdentity(request);
    request.inner_sign = Settings::InnerSign;
    return CallServerAsync<AuthorizationResponse>(RoutePath::Authorization, std::move(request));
}

IResponseHandler<AuthorizationResponse> AccountAPI::AuthorizationForce(std::int64_t user_id)
{
    AuthorizationForceRequest request;
    FillIdentity(request);
    request.user_id = user_id;
    return CallServerAsync<AuthorizationResponse>(RoutePath::AuthorizationForce, std::move(request));
}

IResponseHandler<AuthorizationResponse> AccountAPI::CreateNewUser()
{
    return CallServerAsync<AuthorizationResponse>(RoutePath::CreateNew);
}

IResponseHandler<AccountInfoResponse> AccountAPI::GetAccountInfo(const std::string& outerId, Platform platform)
{
    AccountInfoRequest request;
    request.account_uid = outerId;
    request.platform = platform;
    return CallServerAsync<AccountInfoResponse>(RoutePath::Account::Info, std::move(request));
}

IResponseHandler<AccountInfoResponseAnon> AccountAPI::GetAccountInfoAnon(
    const std::string& native, const std::string& outerId, Platform platform)
{
    AccountInfoRequestAnon request;
    request.device_id = native;
    request.account_uid = outerId;
    request.platform = platform;
    return CallServerAsync<AccountInfoResponseAnon>(RoutePath::Account::InfoAnonim, std::move(request));
}

IResponseHandler<Response> AccountAPI::Link(const std::string& nativeId, const std::string& outerId, Platform platform)
{
    AccountLinkRequest request;
    request.device_uid = nativeId;
    request.account_uid = outerId;
    request.platform = platform;
    return CallServerAsync<Response>(RoutePath::Account::Link, std::move(request));
}

IResponseHandler<Response> AccountAPI::Relink(
    const std::string& new_account, const std::string& old_account, Platform platform)
{
    AccountRelinkRequest request;
    request.new_account_uid = new_account;
    request.old_account_uid = old_account;
    request.platform = platform;
    return CallServerAsync<Response>(RoutePath::Account::Relink, std::move(request));
}

IResponseHandler<FLoginResponse> FLoginAPI::Registration(const std::string& login, const std::string& password)
{
    return CheckAndPost(RoutePath::FLoginRegistration, login, password);
}

IResponseHandler<FLoginResponse> FLoginAPI::Enter(const std::string& login, const std::string& password)
{
    return CheckAndPost(RoutePath::FLoginEnter, login, password);
}

} // namespace DAL::Common
