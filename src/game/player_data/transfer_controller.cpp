/*
 * Sends player data in two ways. Tasks go from the main loop into a locked queue, and a worker
 * thread posts them one by one, handing to the retry store what it cannot post. Requests that need
 * an answer run as coroutines, which repeat the exchange and then report through callbacks. The
 * send counts are touched without the lock, so `EnqueueTask` and `SendCount` belong on the main
 * thread. After the worker has stopped, new tasks go straight to the retry store.
 */
#include "game/player_data/transfer_controller.h"

#include "game/core/time/date_manager.h"
#include "game/data_layer/crypt_rc4.h"
#include "game/player_data/postpone_controller.h"
#include "platform/base/text.h"
#include "platform/web/http.h"
#include "platform/web/in_flight.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <thread>

namespace DataTransfer {

using Postpone::PostponeController;

class TransferController::Worker {
public:
    std::map<std::string, int> sendCounts; ///< Main thread only.

    ~Worker() { Stop(); }

    void Enqueue(DataTransportTask task)
    {
        // Once `Stop` has joined the thread nothing would take a task from the queue, so it is
        // stored and saved here instead.
        if (!thread.joinable()) {
            Postpone(task);
            return PostponeController::StopPostpone();
        }
        const std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
        if (!inFlight)
            inFlight.emplace();
        changed.notify_all();
    }

    bool IsIdle() const
    {
        const std::lock_guard lock(mutex);
        return tasks.empty();
    }

    bool Carries(const std::string& field) const
    {
        const std::lock_guard lock(mutex);
        return std::ranges::any_of(tasks, [&](const auto& task) { return std::ranges::count(task.MyFields, field); });
    }

    void Stop()
    {
        // A second call returns here, as when `StopTransfer` is followed by the destructor.
        if (!thread.joinable())
            return;
        {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, graceAtQuit, [this] { return tasks.empty(); });
            // After the cancel `Post` refuses at once, so the worker runs through the remaining
            // tasks and postpones those with data. The join must wait until the lock is released,
            // because the worker needs it to empty the queue.
            stopping.Cancel();
            changed.notify_all();
        }
        thread.join();
        PostponeController::StopPostpone();
    }

private:
    static constexpr std::chrono::milliseconds graceAtQuit{300};

    /// A task stays queued until it is delivered or postponed, so that it can be found at every moment.
    void Drain()
    {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return !tasks.empty() || stopping.IsCancelled(); });
            if (tasks.empty())
                return;
            const DataTransportTask task = tasks.front();
            // The lock is open during the exchange, so `Enqueue` and `IsIdle` do not wait for the
            // network. Only this thread removes tasks, so the front is still the same one at
            // `pop_front`.
            lock.unlock();
            Deliver(task);
            lock.lock();
            tasks.pop_front();
            if (tasks.empty())
                inFlight.reset();
            changed.notify_all();
        }
    }

    void Deliver(const DataTransportTask& task) const
    {
        // A field task skips the stored lines. A direct line goes out only after they have been
        // posted; if one of them fails, the new line is stored without being tried.
        const bool isNext = task.MyType == TaskType::Field || DeliverWaitingLines();
        if (!task.MyData.empty() && !(isNext && Post(task.MyData)))
            Postpone(task);
    }

    /// Many direct lines hold a feature's whole state, so an old one must never arrive after a newer one.
    bool DeliverWaitingLines() const
    {
        while (const std::optional<std::string> line = PostponeController::OldestDirectLine()) {
            if (!Post(*line))
                return false;
            // Confirming comes after the successful post, so a failure leaves the line in the
            // store.
            PostponeController::ConfirmDirectLine(*line);
        }
        return true;
    }

    bool Post(const std::string& data) const
    {
        return !stopping.IsCancelled() && Transport::WebController::RequestToServer(data, &stopping).Success;
    }

    static void Postpone(const DataTransportTask& task)
    {
        // A field task leaves only its names behind, while a direct line is kept with its full
        // text.
        if (task.MyType == TaskType::Field)
            PostponeController::AddToFieldToSync(task.MyFields);
        else if (!task.MyData.empty())
            PostponeController::AddDirectLine(task.MyData);
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<DataTransportTask> tasks;
    std::optional<InFlight> inFlight;
    Cancellation stopping;
    // Members are built in the order they are declared, so the thread comes last: `Drain` uses the
    // mutex, the condition, the queue and the cancellation from its first moment.
    std::thread thread{&Worker::Drain, this};
};

namespace {

/// Leaves the first success, or else the last failure, in `response`.
Routine SendRepeatedly(HttpRequest request, float attempts, bool stopAtNotFound, HttpResponse& response)
{
    response.error = "Unknown Error";
    // The limit may be a fraction: 2.5 allows the passes 0, 1 and 2. With 0 or less no request is
    // made and the error set above remains.
    for (int attempt = 0; static_cast<float>(attempt) < attempts; ++attempt) {
        const WebRequest exchange(request);
        // However fast the answer is, the caller must first get to subscribe to it.
        co_await NextFrame();
        co_await &exchange;
        response = exchange.Response();
        if (response.Succeeded() || (stopAtNotFound && response.status == 404))
            co_return;
        // The pause follows the last failure as well, so 50 failed attempts spend 250 seconds here
        // before the caller hears of it.
        co_await RealSeconds(TransferController::DEFAULT_TIMEOUT);
    }
}

void DecipherBody(HttpResponse& response)
{
    try {
        response.body = Transport::CryptRC4::Decrypt(response.body);
    } catch (const FormatError& error) {
        response.error = error.what();
    }
}

void Report(const HttpResponse& response, const TextCallback& callback, const TextCallback& failCallback)
{
    if (response.Succeeded())
        callback(response.body);
    else
        failCallback(response.error);
}

} // namespace

void TransferController::InnerLogger::Error(const std::string& message) { Log::Error(message); }
void TransferController::InnerLogger::Info(const std::string& message) { Log::Info(message); }

void TransferController::Install()
{
    Transport::Settings::SetCustomLogger(std::make_shared<InnerLogger>());
    Transport::Settings::UseCustomTransport = true;
    Transport::WebController::ExternalRequestToServer = RequestToServerAsync;
    Instance();
}

TransferController::TransferController() : _worker(std::make_unique<Worker>()) {}
TransferController::~TransferController() = default;

void TransferController::EnqueueTask(DataTransportTask task)
{
    // Counted at queueing rather than delivery, so a routine that compares `SendCount` before and
    // after a request notices a change that was queued meanwhile.
    for (const std::string& field : task.MyFields)
        ++_worker->sendCounts[field];
    _worker->Enqueue(std::move(task));
}

void TransferController::EnqueueTask(std::string data) { EnqueueTask({{}, std::move(data), TaskType::DirectLine}); }

void TransferController::ResendDirectLines()
{
    // The waiting lines go ahead of any direct line, and an empty one is not posted itself.
    if (PostponeController::NeedDirectLineUpdate())
        EnqueueTask(std::string());
}

bool TransferController::IsIdle() const { return _worker->IsIdle(); }

bool TransferController::IsUnsent(const std::string& field) const
{
    // In this order, because a failed task enters the retry store before it leaves the queue.
    return _worker->Carries(field) || PostponeController::HoldsField(field);
}

int TransferController::SendCount(const std::string& field) const { return _worker->sendCounts[field]; }

void TransferController::StopTransfer() { Instance()._worker->Stop(); }

void TransferController::RequestToServerAsync(
    const WebForm& pars, const std::string& address, TextCallback callback, TextCallback failCallback)
{
    // The host is gone only while the game shuts down.
    if (const Ref<DateManager> host = DateManager::Instance())
        host->Run(RequestToServerCorutine(pars, address, std::move(callback), std::move(failCallback), false));
}

// The parameters are taken by value because the coroutine can outlive the call that starts it, and
// references to the caller's arguments could dangle between attempts.
Routine TransferController::RequestToServerCorutine(
    WebForm form, std::string url, TextCallback callback, TextCallback failCallback, bool isCrypt)
{
    HttpResponse response;
    co_await SendRepeatedly(HttpRequest::Post(url, form), DEFAULT_REPEAT, false, response);
    if (response.Succeeded() && isCrypt)
        DecipherBody(response);
    Report(response, callback, failCallback);
}

Routine TransferController::RequestToServerWait(std::string data, TextCallback callback, TextCallback failCallback)
{
    const WebForm form{{"data", Transport::CryptRC4::Encrypt(data)}};
    co_await RequestToServerCorutine(form, Transport::Settings::Go::WebHost(), callback, failCallback, true);
}

// `answer` is captured by reference, so the variable must live until the routine has ended.
Routine TransferController::RequestToServerWait(std::string data, std::optional<std::string>& answer)
{
    return RequestToServerWait(
        std::move(data), {Tracked::Process(), [&answer](const std::string& text) { answer = text; }});
}

Routine TransferController::RequestGet(
    std::string url, TextCallback callback, TextCallback failCallback, float repeat, Callback<> notFoundCallback)
{
    HttpResponse response;
    // Without a `notFoundCallback` a 404 is retried like another failure.
    co_await SendRepeatedly(HttpRequest::Get(url), repeat, static_cast<bool>(notFoundCallback), response);
    if (response.status == 404 && notFoundCallback)
        notFoundCallback();
    else
        Report(response, callback, failCallback);
}

} // namespace DataTransfer
