#pragma once

#include "game/data_layer/response_handler.h"

/// Waits for a server call on the main loop, and tells success from failure.
namespace Data::DataProxy::DALProxy {

void Watch(
    std::shared_ptr<DAL::Common::Base::CallState> call, std::function<void()> onSuccess, std::function<void()> onFail);

/// `onSuccess` runs for an answer with the error code 0. `onFail` gets any other answer, or null when none came.
template <class T>
void Request(DAL::IResponseHandler<T> handler, std::type_identity_t<Callback<const T&>> onSuccess,
    std::type_identity_t<Callback<const T*>> onFail = {})
{
    Watch(handler.State(), [=] { onSuccess(*handler.Data()); }, [=] { onFail(handler.Data()); });
}

} // namespace Data::DataProxy::DALProxy
