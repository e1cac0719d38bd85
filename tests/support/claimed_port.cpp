#include "support/claimed_port.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Below the system's own range for ports that a socket takes without asking, 32768 and up.
constexpr int lowest = 20000;
constexpr int count = 12000;

/// A socket in the abstract namespace, whose name one process at a time can hold and which goes with the process.
int Hold(int port)
{
    const int lock = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (lock < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "gorvash-test-port-" + std::to_string(port);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (bind(lock, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        close(lock);
        return -1;
    }
    return lock;
}

bool Binds(int type, int port)
{
    const int probe = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    // As the server's listener does, so that connections of an earlier owner that linger do not count.
    const int yes = 1;
    setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {INADDR_ANY}};
    const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return bound;
}

} // namespace

int ClaimPort()
{
    static std::vector<int> held;
    const int start = static_cast<int>((static_cast<unsigned>(getpid()) * 7919U + held.size() * 31U) % count);
    for (int offset = 0; offset < count; ++offset) {
        const int port = lowest + (start + offset) % count;
        const int lock = Hold(port);
        if (lock < 0)
            continue;
        if (Binds(SOCK_STREAM, port) && Binds(SOCK_DGRAM, port)) {
            held.push_back(lock);
            return port;
        }
        close(lock);
    }
    throw std::runtime_error("no port is free to claim");
}
