#include "server/game_server.h"

#include "server/backend.h"
#include "server/operator_commands.h"
#include "server/rooms/realtime_server.h"

#include <filesystem>
#include <fmt/core.h>

/// In this order, so that the listener's thread has ended before the backend goes.
struct GameServer::Parts {
    std::optional<server::Backend> backend;
    std::optional<RealtimeServer> realtime;
    std::optional<server::WebListener> listener;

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
                realtime.emplace(address, listener->Port());
            } catch (const std::runtime_error& fault) {
                if (--attemptsLeft == 0)
                    throw ServerStartError(fault.what());
            }
        }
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
            backend.emplace(folder + "/server.db", folder + "/requests.log");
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
