#pragma once

#include <string>
#include <string_view>

/// A TCP socket on loopback, for tests that play a peer which breaks the rules. Waits end after a generous limit.
class RawSocket {
public:
    /// From 127.0.0.`from`, or from an address that the system picks.
    static RawSocket Connect(int port, int from = 0);
    /// On a free port.
    static RawSocket Listen();

    RawSocket(RawSocket&& other) noexcept;
    ~RawSocket();

    int Port() const;
    int Descriptor() const { return descriptor; }
    RawSocket Accept() const;

    /// Stops silently when the other side has closed.
    void Send(std::string_view bytes) const;
    void FinishSending() const;

    /// Reads until `marker` has arrived; with an empty one, until the other side closes. Throws when time runs out.
    std::string Receive(std::string_view marker = {}) const;

private:
    explicit RawSocket(int descriptor);

    int descriptor;
};
