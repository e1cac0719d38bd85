#include "support/lossy_proxy.h"

#include "platform/realtime/link.h"

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <map>
#include <random>

namespace {

struct Datagram {
    int socket;
    int toPort;
    NetBytes bytes;
};

sockaddr_in Loopback(int port)
{
    return {
        .sin_family = AF_INET, .sin_port = htons(static_cast<in_port_t>(port)), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

int OpenSocket()
{
    const int opened = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    if (bind(opened, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("the proxy cannot open a socket");
    return opened;
}

/// The sender's port, or 0 when nothing is waiting.
int Take(int socket, NetBytes& bytes)
{
    sockaddr_in sender{};
    socklen_t senderSize = sizeof sender;
    bytes.resize(4096);
    const ssize_t size =
        recvfrom(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (size < 0)
        return 0;
    bytes.resize(static_cast<std::size_t>(size));
    return ntohs(sender.sin_port);
}

} // namespace

LossyProxy::LossyProxy(int serverPort, Quality quality)
    : front(OpenSocket()), thread(&LossyProxy::Run, this, serverPort, quality)
{
}

LossyProxy::~LossyProxy()
{
    stopping = true;
    thread.join();
    close(front);
}

int LossyProxy::Port() const
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(front, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

void LossyProxy::Run(int serverPort, Quality quality)
{
    std::mt19937 random(1);
    std::multimap<double, Datagram> travelling;
    const auto launch = [&](Datagram datagram) {
        const int jitterMs = std::uniform_int_distribution(-quality.jitterMs, quality.jitterMs)(random);
        if (!cut && !std::bernoulli_distribution(quality.loss)(random))
            travelling.emplace(SteadyMilliseconds() + quality.delayMs + jitterMs, std::move(datagram));
    };

    std::map<int, int> backSockets; // By client port, so that the server sees one address for each client.
    NetBytes bytes;
    while (!stopping) {
        pollfd source{front, POLLIN, 0};
        poll(&source, 1, 2);
        while (const int clientPort = Take(front, bytes)) {
            if (!backSockets.contains(clientPort))
                backSockets[clientPort] = OpenSocket();
            launch({backSockets[clientPort], serverPort, bytes});
        }
        for (const auto& [clientPort, back] : backSockets) {
            while (Take(back, bytes))
                launch({front, clientPort, bytes});
        }
        while (!travelling.empty() && travelling.begin()->first <= SteadyMilliseconds()) {
            const Datagram due = std::move(travelling.extract(travelling.begin()).mapped());
            const sockaddr_in to = Loopback(due.toPort);
            sendto(
                due.socket, due.bytes.data(), due.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
    }
    for (const auto& [clientPort, back] : backSockets)
        close(back);
}
