#pragma once

#include "game/data_layer/records.h"
#include "platform/scene/event.h"
#include "platform/scene/routine.h"

#include <atomic>

namespace DAL::Common::Base {

/// The part of `ResponseHandler` that does not depend on the answer's type.
class CallState {
public:
    using Response = Tessarin::Common::Response;

    /// Only the first completion counts.
    void Succeed(std::shared_ptr<Response> answer);
    void Fail(std::runtime_error failure);
    bool IsDone() const { return done; }
    void SleepUntilDone() const;

    std::shared_ptr<Response> data;
    std::optional<std::runtime_error> exception;
    Event<const Response&> succeeded;
    Event<const std::exception&> failed;

private:
    std::atomic<bool> done = false;
};

/// What every server call returns. It completes once: with an answer (which may hold an error code), or with an
/// exception when no usable answer came. Copies share their state, and the call goes on when all of them are dropped.
///
///     const auto call = MapCraftAPI::LoadMap(1);
///     co_await call;
///     if (call.Succeeded()) Show(*call.Data());
template <class T>
class ResponseHandler {
public:
    /// Null until an answer has arrived.
    T* Data() const { return static_cast<T*>(state->data.get()); }
    /// Null unless the call failed.
    const std::exception* Exception() const { return state->exception ? &*state->exception : nullptr; }
    bool IsDone() const { return state->IsDone(); }
    /// Answered, with the error code 0.
    bool Succeeded() const { return state->data && state->data->NoError(); }

    void SetData(T answer) const { state->Succeed(std::make_shared<T>(std::move(answer))); }
    void SetException(std::runtime_error failure) const { state->Fail(std::move(failure)); }

    /// Callbacks run at completion, in order of subscription. One that is added later is never called.
    const ResponseHandler& Subscribe(Callback<const T&> action) const
    {
        state->succeeded.Subscribe(
            Tracked::Process(), [action](const CallState::Response& answer) { action(static_cast<const T&>(answer)); });
        return *this;
    }

    const ResponseHandler& Catch(Callback<const std::exception&> action) const
    {
        state->failed.Subscribe(Tracked::Process(), std::move(action));
        return *this;
    }

    Wait WaitUntilComplete() const
    {
        return Until([state = state] { return state->IsDone(); });
    }

    /// Blocks, so never on the main thread, which is the one that completes the call.
    const ResponseHandler& SleepUntilComplete() const
    {
        state->SleepUntilDone();
        return *this;
    }

    const std::shared_ptr<CallState>& State() const { return state; }

private:
    std::shared_ptr<CallState> state = std::make_shared<CallState>();
};

} // namespace DAL::Common::Base

namespace DAL {
namespace Common {
template <class T>
using IResponseHandler = Base::ResponseHandler<T>;
}
using Common::IResponseHandler;
} // namespace DAL
