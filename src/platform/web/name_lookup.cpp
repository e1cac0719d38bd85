/*
 * Resolves a host name on a helper thread while the caller waits in short steps for the result, a
 * cancellation or the deadline. A caller that gives up leaves the helper to finish alone.
 */
#include "platform/web/name_lookup.h"

#include "platform/web/in_flight.h"

#include <future>
#include <netdb.h>
#include <thread>

namespace {

std::vector<std::string> AskSystem(const std::string& host)
{
    addrinfo hints{};
    // Without a socket type, the system may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return {};

    std::vector<std::string> addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        char text[NI_MAXHOST];
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
            addresses.emplace_back(text);
    }
    freeaddrinfo(found);
    return addresses;
}

} // namespace

std::vector<std::string> LookUpHost(const std::string& host, const Cancellation* cancellation)
{
    using namespace std::chrono_literals;

    const InFlight inFlight;

    // The system's lookup cannot be interrupted, so it runs on a thread that can be left behind.
    std::packaged_task lookup([host] { return AskSystem(host); });
    auto addresses = lookup.get_future();
    // The thread owns its copy of the host and the task, so it needs nothing of the caller's.
    // Unlike a future from std::async, this one does not wait when it is destroyed.
    std::thread(std::move(lookup)).detach();

    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!(cancellation && cancellation->IsCancelled()) && std::chrono::steady_clock::now() < deadline) {
        if (addresses.wait_for(20ms) == std::future_status::ready)
            return addresses.get();
    }
    return {};
}
