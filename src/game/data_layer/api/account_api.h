#pragma once

#include "game/data_layer/response_handler.h"
#include "platform/base/date_time.h"

namespace Tessarin::Common {

namespace Authorization {

struct AuthorizationRequest : MyRequest {
    std::string device_uid;
    std::string account_uid;
    Platform platform{};
    Store store{};
    Language language{};
    std::string version;
    std::optional<std::string> inner_sign;

    void Describe(RecordFields& fields) override
    {
        fields.Add("device_uid", device_uid).Add("account_uid", account_uid).Add("platform", platform);
        fields.Add("store", store).Add("language", language).Add("version", version).Add("inner_sign", inner_sign);
        MyRequest::Describe(fields);
    }
};

struct AuthorizationForceRequest : AuthorizationRequest {
    std::int64_t user_id = 0;

    void Describe(RecordFields& fields) override { AuthorizationRequest::Describe(fields.Add("user_id", user_id)); }
};

struct AccountInfoRequest : MyRequest {
    std::string account_uid;
    Platform platform{};

    void Describe(RecordFields& fields) override
    {
        MyRequest::Describe(fields.Add("account_uid", account_uid).Add("platform", platform));
    }
};

struct AccountInfoRequestAnon : AccountInfoRequest {
    std::string device_id;

    void Describe(RecordFields& fields) override { AccountInfoRequest::Describe(fields.Add("device_id", device_id)); }
};

struct AccountLinkRequest : MyRequest {
    std::string device_uid;
    std::string account_uid;
    Platform platform{};

    void Describe(RecordFields& fields) override
    {
        fields.Add("device_uid", device_uid).Add("account_uid", account_uid).Add("platform", platform);
        MyRequest::Describe(fields);
    }
};

struct AccountRelinkRequest : MyRequest {
    std::string new_account_uid;
    std::string old_account_uid;
    Platform platform{};

    void Describe(RecordFields& fields) override
    {
        fields.Add("new_account_uid", new_account_uid).Add("old_account_uid", old_account_uid);
        fields.Add("platform", platform);
        MyRequest::Describe(fields);
    }
};

} // namespace Authorization

struct AuthorizationResponse : Response {
    bool ban = false;
    bool new_user = false;
    std::string token;
    int descrypt = 0;
    std::int64_t user_id = 0;
    std::uint8_t BanReason = 0;
    std::int16_t VersionId = 0;
    bool IsNewAccount = false;
    bool IsNewDevice = false;
    DateTime LastEnter;

    void Describe(RecordFields& fields) override
    {
        fields.Add("ban", ban).Add("new_user", new_user).Add("token", token).Add("descrypt", descrypt);
        fields.Add("user_id", user_id).Add("BanReason", BanReason).Add("VersionId", VersionId);
        fields.Add("IsNewAccount", IsNewAccount).Add("IsNewDevice", IsNewDevice).Add("LastEnter", LastEnter);
        Response::Describe(fields);
    }
    std::string_view SecretMember() const override { return "token"; }
};

struct AccountInfo {
    std::string MyName;
    std::uint8_t Level = 0;
    std::uint8_t TrainingState = 0;
    bool IsMigrant = false;

    void Describe(RecordFields& fields)
    {
        fields.Add("MyName", MyName).Add("Level", Level).Add("TrainingState", TrainingState);
        fields.Add("IsMigrant", IsMigrant);
    }
};

struct AccountInfoResponseAnon : Response {
    std::optional<AccountInfo> Info;
    bool FoundOndevice = false;

    void Describe(RecordFields& fields) override
    {
        Response::Describe(fields.Add("Info", Info).Add("FoundOndevice", FoundOndevice));
    }
};

struct AccountInfoResponse : AccountInfoResponseAnon {
    AccountStateInfo State{};

    void Describe(RecordFields& fields) override { AccountInfoResponseAnon::Describe(fields.Add("State", State)); }
};

namespace FLogin {

enum class FLoginState : std::uint8_t {
    Unknown = 0,
    UserIsExists = 1,
    PasswordOrLoginInvalid = 2,
    PasswordToLong = 3,
    PasswordToShort = 4,
    NameToLong = 5,
    NameToShort = 6,
    Success = 7,
    NoLatinLogin = 8,
    NoLatinPass = 9,
};

struct FLoginRequest : MyRequest {
    std::string Login;
    std::string Password;

    void Describe(RecordFields& fields) override
    {
        MyRequest::Describe(fields.Add("Login", Login).Add("Password", Password));
    }
};

struct FLoginResponse : Response {
    std::string UID;
    FLoginState State{};

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("UID", UID).Add("State", State)); }
    std::string_view SecretMember() const override { return "UID"; }
};

namespace FLoginHelper {
/// `State` is the first rule that the pair breaks, or `Unknown` when it breaks none.
FLoginResponse Check(std::string_view login, std::string_view pass);
} // namespace FLoginHelper

} // namespace FLogin
} // namespace Tessarin::Common

/// Signing in at the main server, and linking accounts.
namespace DAL::Common::AccountAPI {

using namespace Tessarin::Common;

IResponseHandler<Response> SetSysInfo(const std::string& devModel, const std::string& sysInfo);
/// These two sign in as the identity in `Transport::Settings`; the second as the user that the legacy server named.
IResponseHandler<AuthorizationResponse> Authorization();
IResponseHandler<AuthorizationResponse> AuthorizationForce(std::int64_t user_id);
IResponseHandler<AuthorizationResponse> CreateNewUser();
IResponseHandler<AccountInfoResponse> GetAccountInfo(const std::string& outerId, Platform platform);
IResponseHandler<AccountInfoResponseAnon> GetAccountInfoAnon(
    const std::string& native, const std::string& outerId, Platform platform);
IResponseHandler<Response> Link(const std::string& nativeId, const std::string& outerId, Platform platform);
IResponseHandler<Response> Relink(const std::string& new_account, const std::string& old_account, Platform platform);

} // namespace DAL::Common::AccountAPI

/// Signing in with a name and a password. A pair that fails the local check gives a handle that is already complete,
/// so wait for it rather than subscribe.
namespace DAL::Common::FLoginAPI {

using Tessarin::Common::FLogin::FLoginResponse;

IResponseHandler<FLoginResponse> Registration(const std::string& login, const std::string& password);
IResponseHandler<FLoginResponse> Enter(const std::string& login, const std::string& password);

} // namespace DAL::Common::FLoginAPI
