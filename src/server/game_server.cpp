#include "server/game_server.h"

#include "platform/base/log.h"
#include "server/backend.h"
#include "server/operator_commands.h"
#include "server/rooms/realtime_server.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

constexpr int realtimeSilenceLimitMs = 10'000;

namespace {

/// The data folder held for this server alone, until it ends: a second server's writes would wait for its and fail.
/// The system lets go of it when the process dies, however that happens.
class FolderHold {
public:
    FolderHold() = default;
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;
    ~FolderHold()
    {
        if (descriptor >= 0)
            close(descriptor);
    }

    /// False when another server holds it. Throws std::system_error when the folder cannot be opened.
    bool Take(const std::string& folder)
    {
        descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            throw std::system_error(errno, std::generic_category());
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return true;
        const int error = errno;
        close(descriptor);
        descriptor = -1;
        if (error != EWOULDBLOCK)
            throw std::system_error(error, std::generic_category());
        return false;
    }

private:
    int descriptor = -1;
};

} // namespace

/// In this order, so that the realtime thread, which asks the listener's, ends first, the listener's thread has ended
/// before the backend goes, and the folder is let go of last.
struct GameServer::Parts {
    FolderHold folderHold;
    std::optional<server::Backend> backend;
    std::optional<server::WebListener> listener;
    std::optional<RealtimeServer> realtime;

    void TakePorts(const std::string& address, int port)
    {
        // The UDP twin of a free TCP port may be in use.
        for (int attemptsLeft = port == 0 ? 20 : 1; !realtime;) {
            try {
                listener.emplace(address, static_cast<uint16_t>(port));
            } catch (const std::system_error& fault) {
                throw ServerStartError(fmt::format("cannot listen on {}:{}: {}", address, port, fault.what()));
            }
            try {
                realtime.emplace(address, listener->Port(), realtimeSilenceLimitMs, FindTokenUserHere());
            } catch (const std::runtime_error& fault) {
                if (--attemptsLeft == 0)
                    throw ServerStartError(fault.what());
            }
        }
    }

    /// The listener runs the lookup only once it has started, and so after the backend is in place.
    FindTokenUser FindTokenUserHere()
    {
        return [this](std::string token, std::function<void(std::optional<std::string>)> answer) {
            listener->Post([this, token = std::move(token), answer = std::move(answer)] {
                std::optional<server::UserId> user;
                try {
                    user = backend->accounts.UserOfToken(token);
                } catch (const server::DatabaseError& fault) {
                    Log::Error("A chat user's token could not be looked up: {}", fault.what());
                }
                answer(user ? std::optional(std::to_string(*user)) : std::nullopt);
            });
        };
    }

    void OpenData(const std::string& folder)
    {
        const auto unwritable = [&](std::string_view why) {
            return ServerStartError(fmt::format("cannot write to the data folder {}: {}", folder, why));
        };
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            throw unwritable(error.message());
        try {
            if (!folderHold.Take(folder)) {
                throw ServerStartError(fmt::format(
                    "another server uses the data folder {}: stop it first, or give this one another folder", folder));
            }
        } catch (const std::system_error& fault) {
            throw unwritable(fault.code().message());
        }
        const std::string file = folder + "/server.db";
        // A file cut to nothing is an empty database to SQLite, which would start from scratch without a word.
        if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0) {
            Log::Warning("the database {} was an empty file, so the server starts with no accounts: if it had some, "
                         "stop the server and put back a copy from before",
                file);
        }
        try {
            backend.emplace(file, folder + "/requests.log");
        } catch (const server::DamagedDatabaseError& fault) {
            throw ServerStartError(fmt::format("the database {0} is damaged ({1}): put back a copy from before the "
                                               "damage, or move it and any {0}-wal away to start with an empty one",
                file, fault.what()));
        } catch (const server::DatabaseError& fault) {
            throw unwritable(fault.what());
        }
    }
};

GameServer::GameServer(const std::string& dataFolder, const std::string& address, int port)
    : parts(std::make_unique<Parts>())
{
    parts->TakePorts(address, port);
    parts->OpenData(dataFolder);
    parts->listener->Start(*parts->backend);
}

GameServer::~GameServer() = default;

int GameServer::Port() const { return parts->realtime->Port(); }

std::string GameServer::Command(std::string_view line)
{
    std::string output;
    parts->listener->Execute([&] { output = server::RunOperatorCommand(*parts->backend, *parts->listener, line); });
    return output;
}
