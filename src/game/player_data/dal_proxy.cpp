/*
 * Waits for a server call in a routine hosted by the DateManager, then runs the success or the
 * failure callback.
 */
#include "game/player_data/dal_proxy.h"

#include "game/core/time/date_manager.h"

namespace {

using DAL::Common::Base::CallState;

// Parameters are taken by value because the routine outlives the call to Watch.
Routine WaitResponse(std::shared_ptr<CallState> call, std::function<void()> onSuccess, std::function<void()> onFail)
{
    co_await call;
    Log::Info("Response");
    // No data means no answer, which counts as a failure.
    if (call->data && call->data->NoError()) {
        Log::Info("WaitResponse onSuccess");
        onSuccess();
    } else {
        Log::Info("WaitResponse onFail {}", call->data ? ErrorCodeName(call->data->error) : "");
        onFail();
    }
}

} // namespace

void Data::DataProxy::DALProxy::Watch(
    std::shared_ptr<CallState> call, std::function<void()> onSuccess, std::function<void()> onFail)
{
    // Without a DateManager nothing waits, and neither callback runs.
    if (const Ref<DateManager> host = DateManager::Instance())
        host->Run(WaitResponse(std::move(call), std::move(onSuccess), std::move(onFail)));
}
