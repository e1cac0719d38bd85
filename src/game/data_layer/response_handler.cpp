#include "game/data_layer/response_handler.h"

#include <thread>

namespace DAL::Common::Base {

void CallState::Succeed(std::shared_ptr<Response> answer)
{
    if (done)
        return;
    data = std::move(answer);
    done = true;
    failed.Clear();
    // Letting go of the callbacks frees those that hold their own handle.
    std::exchange(succeeded, {}).Raise(*data);
}

void CallState::Fail(std::runtime_error failure)
{
    if (done)
        return;
    exception = std::move(failure);
    done = true;
    succeeded.Clear();
    std::exchange(failed, {}).Raise(*exception);
}

void CallState::SleepUntilDone() const
{
    while (!done)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

} // namespace DAL::Common::Base
