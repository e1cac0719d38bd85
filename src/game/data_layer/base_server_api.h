#pragma once

#include "game/data_layer/response_handler.h"

/// The road of every server call: request record, form post, answer record, completion handle. Main thread only.
/// A setting that is needed but unset throws `Transport::MissingSetting` before anything is sent.
namespace DAL::Common::Base::BaseServerAPI {

/// Posts the request, reads the answer into `blankAnswer` and completes `call`.
void Post(const Tessarin::Common::MyRequest& request, std::shared_ptr<Tessarin::Common::Response> blankAnswer,
    std::shared_ptr<CallState> call);

template <class TResponse>
IResponseHandler<TResponse> CallServerAsync(const Tessarin::Common::MyRequest& request)
{
    IResponseHandler<TResponse> handler;
    Post(request, std::make_shared<TResponse>(), handler.State());
    return handler;
}

/// A record posted to that path.
template <class TResponse>
IResponseHandler<TResponse> CallServerAsync(std::string_view route, Tessarin::Common::MyRequest&& request)
{
    request.ActionPath = route;
    return CallServerAsync<TResponse>(request);
}

/// Only a path, and perhaps form fields.
template <class TResponse>
IResponseHandler<TResponse> CallServerAsync(std::string_view route, WebForm fields = {})
{
    return CallServerAsync<TResponse>(Tessarin::Common::SimpleRequest(route, std::move(fields)));
}

template <class TResponse>
IResponseHandler<TResponse> ItemOperation(std::int64_t itemId, std::string_view route)
{
    return CallServerAsync<TResponse>(route, WebForm{{"itemId", ToText(itemId)}});
}

template <class T>
IResponseHandler<Tessarin::Common::BuyItemResponse<T>> BuyItemOperation(int itemId, std::string_view route)
{
    return ItemOperation<Tessarin::Common::BuyItemResponse<T>>(itemId, route);
}

/// Sends a ready legacy JSON text; the answer's `Field` is the deciphered text.
IResponseHandler<Tessarin::Common::AloneFieldResponse<std::string>> CallServerRawLegacy(
    const Tessarin::Common::AloneFieldRequest<std::string>& request);

/// The member "error" of a deciphered legacy answer; 0 when it is missing or no integer, or the text is not JSON.
Tessarin::Common::ErrorCode GetErrorCodeLegacy(std::string_view resultData);

} // namespace DAL::Common::Base::BaseServerAPI
