#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

/// Why a server could not start, in one line for the person who started it.
class ServerStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The whole server: files, accounts and sessions on a TCP port, rooms and chat on the same UDP port. It works on
/// threads of its own for as long as it exists.
class GameServer {
public:
    static constexpr int defaultPort = 5201;

    /// Port 0 picks a free one. Throws ServerStartError, or what a mistake in the content throws.
    GameServer(const std::string& dataFolder, const std::string& address, int port);
    ~GameServer();

    int Port() const;

    /// Runs one operator command (docs/server.md) and gives its output, whose last line is "ok" or "error: why".
    std::string Command(std::string_view line);

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
