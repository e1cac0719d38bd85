#include "game/data_layer/base_server_api.h"

#include "game/data_layer/crypt_rc4.h"
#include "game/data_layer/transport_settings.h"
#include "game/data_layer/web_controller.h"
#include "platform/base/text.h"
#include "platform/scene/component.h"

using namespace Tessarin::Common;
using namespace Transport;

namespace DAL::Common::Base::BaseServerAPI {
namespace {

using ActionPath = std::optional<std::string>;

std::string FullName(const Response& answer) { return Replace(ComponentType::NameOf(typeid(answer)), "::", "."); }

ErrorCode LegacyCodeOf(const Json& answer)
{
    return static_cast<ErrorCode>(TryParseInt(answer["error"].AsText()).value_or(0));
}

/// Throws FormatError.
void Decode(const std::string& received, bool isLegacy, Response& answer)
{
    Json tree = Json::Parse(isLegacy ? CryptRC4::Decrypt(received) : received);
    if (!tree.IsObject())
        throw FormatError("The answer is not a record");
    if (isLegacy)
        tree.Set("error", static_cast<int>(LegacyCodeOf(tree)));
    ReadJson(tree, answer);
}

void LogUnreadable(const Response& answer, const std::string& received, const FormatError& error)
{
    Settings::Logger().Info("Ошибка при попытке распарсить ответ сервера. Ожидался: " + FullName(answer)
        + " Получен: " + (answer.SecretMember().empty() ? received : "") + ". Сообщение: " + error.what() + " ");
}

void LogAnswer(const Response& answer)
{
    Json shown = ToJsonTree(answer);
    shown.Remove(answer.SecretMember());
    const std::string name = FullName(answer);
    Settings::Logger().Info("handler.Data=" + name);
    Settings::Logger().Info("type of TResponse=" + Split(Split(name, '<').front(), '.').back());
    Settings::Logger().Info("Finish=" + shown.ToCompactString());
}

void Complete(CallState& call, std::shared_ptr<Response> answer, const ActionPath& path, const std::string& received)
{
    try {
        Decode(received, !path, *answer);
    } catch (const FormatError& error) {
        LogUnreadable(*answer, received, error);
        return call.Fail(error);
    }
    if (auto* initor = dynamic_cast<IInitor*>(answer.get()))
        initor->Init();
    if (answer->IsError() && path)
        answer->descr = answer->descr.value_or("") + *path;
    LogAnswer(*answer);
    call.Succeed(std::move(answer));
}

void CompleteRaw(CallState& call, const std::string& received)
{
    auto answer = std::make_shared<AloneFieldResponse<std::string>>();
    if (IsBlank(received)) {
        answer->error = ErrorCode::NOT_CORRECT_DATA;
        return call.Succeed(std::move(answer));
    }
    try {
        answer->Field = CryptRC4::Decrypt(received);
    } catch (const FormatError& error) {
        return call.Fail(error);
    }
    answer->error = GetErrorCodeLegacy(answer->Field);
    call.Succeed(std::move(answer));
}

TextCallback FailureOf(std::shared_ptr<CallState> call)
{
    return {Tracked::Process(), [call](const std::string& why) { call->Fail(std::runtime_error(why)); }};
}

} // namespace

void Post(const MyRequest& request, std::shared_ptr<Response> blankAnswer, std::shared_ptr<CallState> call)
{
    const std::string json = ToJson(request);
    const ActionPath path = request.GetActionPath();
    WebForm form =
        path ? WebForm{{"data", json}, {"token", Settings::MyToken}} : WebForm{{"data", CryptRC4::Encrypt(json)}};
    for (const auto& [name, value] : request.CustomValues.All())
        form.Add(name, value);

    const auto answered = [=](const std::string& received) { Complete(*call, blankAnswer, path, received); };
    WebController::RequestToServerAsync(form, path, {Tracked::Process(), answered}, FailureOf(call));
}

IResponseHandler<AloneFieldResponse<std::string>> CallServerRawLegacy(const AloneFieldRequest<std::string>& request)
{
    IResponseHandler<AloneFieldResponse<std::string>> handler;
    const auto answered = [call = handler.State()](const std::string& received) { CompleteRaw(*call, received); };
    WebController::RequestToServerAsync({{"data", CryptRC4::Encrypt(request.Field)}}, std::nullopt,
        {Tracked::Process(), answered}, FailureOf(handler.State()));
    return handler;
}

ErrorCode GetErrorCodeLegacy(std::string_view resultData) { return LegacyCodeOf(Json::ParseOrNull(resultData)); }

} // namespace DAL::Common::Base::BaseServerAPI
