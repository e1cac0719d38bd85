#pragma once

#include <atomic>
#include <thread>

/// Passes UDP datagrams between loopback clients and a server, as a bad network would.
class LossyProxy {
public:
    struct Quality {
        double loss = 0; ///< 0..1, in each direction.
        int delayMs = 0; ///< In each direction.
        int jitterMs = 0; ///< More or less than the delay, drawn for each datagram, which reorders them.
        unsigned seed = 1; ///< Of the draws of loss and jitter.
        int deafMs = 0; ///< For this long after the start nothing passes from the server to the clients.
        /// Also passes TCP connections to the same port, unharmed, so that a game can be given the proxy's port as its
        /// server's.
        bool streams = false;
    };

    LossyProxy(int serverPort, Quality quality);
    ~LossyProxy();

    int Port() const;
    /// From now on nothing passes.
    void Cut() { cut = true; }

private:
    void Run(int serverPort, Quality quality);
    void CarryStreams(int serverPort);

    int front;
    int listener = -1;
    std::atomic<bool> cut = false, stopping = false;
    std::thread thread, streamThread;
};
