/*
 * Relays UDP datagrams between loopback clients and one server port through a queue ordered by due
 * time, with loss and delay drawn at random for each. The constructor settles the front socket,
 * and for streams a TCP listener on the same port number, before it starts any thread, so Port()
 * answers as soon as the proxy exists. One thread runs the datagram loop and owns a back socket
 * for each client; a second, for streams, carries TCP. The destructor raises the atomic stop flag,
 * joins the threads and closes the shared sockets after that.
 */
#include "support/lossy_proxy.h"

#include "platform/realtime/link.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <random>
#include <ranges>
#include <vector>

namespace {

// A datagram waiting for its due time. It keeps the socket to leave from, because the receiver
// answers to that socket's port.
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
    // Non-blocking, so that Take can drain a socket until it is empty without stalling the loop.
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
    // The buffer shrinks to each datagram's size below, so it must grow again before each read. A
    // datagram over 4096 bytes is cut to that length.
    bytes.resize(4096);
    const ssize_t size =
        recvfrom(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (size < 0)
        return 0;
    bytes.resize(static_cast<std::size_t>(size));
    return ntohs(sender.sin_port);
}

} // namespace

LossyProxy::LossyProxy(int serverPort, Quality quality) : front(OpenSocket())
{
    // The game finds the server's files and rooms on one port number, so streams need the TCP port of the UDP one's
    // number: draw again while another program holds it.
    for (int attempt = 0; quality.streams; ++attempt) {
        listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = Loopback(Port());
        if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            && listen(listener, 64) == 0)
            break;
        close(listener);
        listener = -1;
        // The UDP socket goes too, so that the next attempt draws a new number for both protocols.
        close(front);
        // Both descriptors are closed before this throw, since no destructor runs for an object
        // whose constructor throws.
        if (attempt == 50)
            throw std::runtime_error("the proxy cannot listen on its port for TCP");
        front = OpenSocket();
    }
    thread = std::thread(&LossyProxy::Run, this, serverPort, quality);
    if (quality.streams)
        streamThread = std::thread(&LossyProxy::CarryStreams, this, serverPort);
}

LossyProxy::~LossyProxy()
{
    // Both loops look at the flag after a poll of 2 or 20 ms at most. The sockets must stay open
    // until the joins are over, or a loop could use a descriptor number that now belongs to
    // something else.
    stopping = true;
    thread.join();
    if (streamThread.joinable())
        streamThread.join();
    if (listener >= 0)
        close(listener);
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
    std::mt19937 random(quality.seed);
    // Keyed by due time in milliseconds; a multimap, so that two datagrams due at the same moment
    // both survive.
    std::multimap<double, Datagram> travelling;
    const auto launch = [&](Datagram datagram) {
        // With a delay of 50 and a jitter of 20, a datagram taken at 1000 is due between 1030 and
        // 1070, so one taken at 1010 may overtake it.
        const int jitterMs = std::uniform_int_distribution(-quality.jitterMs, quality.jitterMs)(random);
        if (!cut && !std::bernoulli_distribution(quality.loss)(random))
            travelling.emplace(SteadyMilliseconds() + quality.delayMs + jitterMs, std::move(datagram));
    };

    const double deafUntilMs = SteadyMilliseconds() + quality.deafMs;
    std::map<int, int> backSockets; // By client port, so that the server sees one address for each client.
    NetBytes bytes;
    while (!stopping) {
        pollfd source{front, POLLIN, 0};
        // Only the front socket wakes this poll. The short limit bounds how late the server's
        // answers and the due datagrams are noticed.
        poll(&source, 1, 2);
        while (const int clientPort = Take(front, bytes)) {
            if (!backSockets.contains(clientPort))
                backSockets[clientPort] = OpenSocket();
            launch({backSockets[clientPort], serverPort, bytes});
        }
        for (const auto& [clientPort, back] : backSockets) {
            // Answers are taken even in the deaf time, so that they are lost and do not arrive in
            // a burst after it.
            while (Take(back, bytes))
                if (SteadyMilliseconds() >= deafUntilMs)
                    launch({front, clientPort, bytes});
        }
        while (!travelling.empty() && travelling.begin()->first <= SteadyMilliseconds()) {
            // Extracting the node lets the bytes be moved out of the map instead of copied.
            const Datagram due = std::move(travelling.extract(travelling.begin()).mapped());
            const sockaddr_in to = Loopback(due.toPort);
            sendto(
                due.socket, due.bytes.data(), due.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
    }
    for (const auto& [clientPort, back] : backSockets)
        close(back);
}

void LossyProxy::CarryStreams(int serverPort)
{
    std::vector<std::pair<int, int>> pairs; // The client's connection, and the server's.
    std::vector<char> buffer(65536);
    while (!stopping) {
        // Rebuilt each round, as pairs come and go. The listener is at 0 and pair p at 1 + 2p and
        // 2 + 2p: the server's side of pair 1 is sources[4].
        std::vector<pollfd> sources{{listener, POLLIN, 0}};
        for (const auto& [client, server] : pairs)
            sources.insert(sources.end(), {{client, POLLIN, 0}, {server, POLLIN, 0}});
        poll(sources.data(), sources.size(), 20);

        std::vector<std::size_t> ended;
        for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
            for (int side = 0; side < 2; ++side) {
                const pollfd& source = sources[1 + 2 * pair + side];
                if (!(source.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const int to = side == 0 ? pairs[pair].second : pairs[pair].first;
                const ssize_t size = recv(source.fd, buffer.data(), buffer.size(), 0);
                bool passed = size > 0;
                // One send may take only part of the buffer, so it repeats until all of it has
                // gone.
                for (ssize_t sent = 0; passed && sent < size;) {
                    const ssize_t now =
                        send(to, buffer.data() + sent, static_cast<std::size_t>(size - sent), MSG_NOSIGNAL);
                    passed = now > 0;
                    sent += std::max<ssize_t>(now, 0);
                }
                // The end of either side ends the pair in both directions. Leaving the loop here
                // keeps a pair from being listed, and closed, twice.
                if (!passed) {
                    ended.push_back(pair);
                    break;
                }
            }
        }
        // From the highest index down, so that an erase does not shift those still to come: of 0
        // and 2, pair 2 goes first.
        for (const std::size_t pair : ended | std::views::reverse) {
            close(pairs[pair].first);
            close(pairs[pair].second);
            pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(pair));
        }

        // Accepting comes after the pairs are served, because a pair added now has no entries in
        // this round's sources.
        if (sources[0].revents & POLLIN) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in address = Loopback(serverPort);
            if (client >= 0 && connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
                pairs.emplace_back(client, server);
            else {
                close(server);
                if (client >= 0)
                    close(client);
            }
        }
    }
    for (const auto& [client, server] : pairs)
        close(client), close(server);
}
