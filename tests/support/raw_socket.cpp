/*
 * Wraps one blocking TCP descriptor, which the object owns from construction and closes in its
 * destructor. Connect, Listen and Accept turn a failed system call into an exception that carries
 * errno, while Send gives up quietly. The time limits set in the constructor bound the waits.
 */
#include "support/raw_socket.h"

#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

int Checked(int result)
{
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), "raw socket");
    return result;
}

sockaddr_in Loopback(int port)
{
    return {
        .sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

} // namespace

// A failed socket or accept4 arrives here as -1 and throws before an object exists.
RawSocket::RawSocket(int descriptor) : descriptor(Checked(descriptor))
{
    const timeval limit{.tv_sec = 20};
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

// The moved-from socket holds -1, which its destructor skips, so the descriptor is closed once.
RawSocket::RawSocket(RawSocket&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}

RawSocket::~RawSocket()
{
    if (descriptor >= 0)
        close(descriptor);
}

RawSocket RawSocket::Connect(int port, int from)
{
    RawSocket result(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (from != 0) {
        // `from` fills the low bits of the address: 2 gives 127.0.0.2.
        const sockaddr_in source = {.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(0x7f000000u | from)}};
        Checked(bind(result.descriptor, reinterpret_cast<const sockaddr*>(&source), sizeof source));
    }
    const sockaddr_in address = Loopback(port);
    Checked(connect(result.descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    return result;
}

RawSocket RawSocket::Listen()
{
    RawSocket result(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address = Loopback(0);
    Checked(bind(result.descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    Checked(listen(result.descriptor, 16));
    return result;
}

int RawSocket::Port() const
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    Checked(getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size));
    return ntohs(address.sin_port);
}

RawSocket RawSocket::Accept() const { return RawSocket(accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC)); }

void RawSocket::Send(std::string_view bytes) const
{
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and end the
        // test program.
        const ssize_t sent = send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
}

// Only the sending half closes; Receive still works.
void RawSocket::FinishSending() const { shutdown(descriptor, SHUT_WR); }

std::string RawSocket::Receive(std::string_view marker) const
{
    std::string received;
    // Searches all that has arrived, so a marker split between two reads is found. Bytes that came
    // after it are returned too.
    while (marker.empty() || received.find(marker) == std::string::npos) {
        char buffer[4096];
        const auto count = static_cast<int>(recv(descriptor, buffer, sizeof buffer, 0));
        // A reset counts as a close. A timeout is another error, and Checked throws it.
        if (count == 0 || (count < 0 && errno == ECONNRESET))
            break;
        received.append(buffer, static_cast<size_t>(Checked(count)));
    }
    return received;
}
