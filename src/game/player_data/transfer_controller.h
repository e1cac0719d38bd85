#pragma once

#include "game/data_layer/transport_settings.h"
#include "game/data_layer/web_controller.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace DataTransfer {

using Transport::TextCallback;

/// The one sender of the player's data. Queued tasks are posted by a thread of its own, one at a time and in order;
/// what cannot be posted goes to the retry store. Requests that need an answer are routines of the main loop.
class TransferController final : public System {
public:
    static constexpr int DEFAULT_REPEAT = 50;
    static constexpr float DEFAULT_TIMEOUT = 5; ///< Real seconds between attempts.

    enum class TaskType : std::uint8_t { Field = 0, DirectLine = 1 };

    struct DataTransportTask {
        std::vector<std::string> MyFields; ///< The names of the user fields that a `Field` task carries.
        std::string MyData;
        TaskType MyType = TaskType::DirectLine;
    };

    /// Gives the data layer's lines to the game's log.
    class InnerLogger final : public DAL::Common::Base::ILogger {
    public:
        void Error(const std::string& message) override;
        void Info(const std::string& message) override;
    };

    static TransferController& Instance() { return World::Use<TransferController>(); }
    /// Makes this the data layer's logger and transport.
    static void Install();

    TransferController();
    /// Does what `StopTransfer` does, so no way of quitting loses a task.
    ~TransferController() override;

    /// Never waits for the network.
    void EnqueueTask(DataTransportTask task);
    /// A direct line: a JSON text that names its entity and needs no answer. It never overtakes an older one, not even
    /// one that waits in the retry store.
    void EnqueueTask(std::string data);
    /// Tries again the direct lines that wait in the retry store, if there are any.
    void ResendDirectLines();
    /// Nothing is queued or being posted.
    bool IsIdle() const;
    /// The field's stored value may be newer than the server's.
    bool IsUnsent(const std::string& field) const;
    /// How often the field has been queued.
    int SendCount(const std::string& field) const;

    /// Gives the queue a moment, then moves what is left, and all later tasks, to the retry store and saves that.
    static void StopTransfer();

    /// The data layer's transport.
    static void RequestToServerAsync(
        const WebForm& pars, const std::string& address, TextCallback callback, TextCallback failCallback);
    /// Posts up to `DEFAULT_REPEAT` times. With `isCrypt` the answer is deciphered, and one that cannot be is a
    /// failure.
    static Routine RequestToServerCorutine(
        WebForm form, std::string url, TextCallback callback, TextCallback failCallback, bool isCrypt);
    /// Posts a JSON text to the legacy server, and hands the deciphered answer to `callback`.
    static Routine RequestToServerWait(std::string data, TextCallback callback, TextCallback failCallback = {});
    /// The same for a routine that awaits it: `answer` is left alone when none comes.
    static Routine RequestToServerWait(std::string data, std::optional<std::string>& answer);
    /// Tries up to `repeat` times. With a `notFoundCallback`, a 404 ends it at once and calls only that.
    static Routine RequestGet(std::string url, TextCallback callback, TextCallback failCallback, float repeat,
        Callback<> notFoundCallback = {});

private:
    class Worker;
    std::unique_ptr<Worker> _worker;
};

} // namespace DataTransfer
