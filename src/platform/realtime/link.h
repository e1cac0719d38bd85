#pragma once

#include "platform/realtime/protocol.h"
#include "platform/realtime/realtime_address.h"

#include <memory>
#include <optional>

/// One connection to the room or chat service. A thread of its own acknowledges, sends heartbeats and keeps the
/// clock, so the link outlives a frame of any length. Every member may be called from any thread.
class Link {
public:
    enum class End { Closed, Unreachable, Lost };

    /// Starts connecting. What is sent before the connection stands is queued.
    Link(RealtimeAddress address, protocol::Service service, int silenceLimitMs = protocol::silenceLimitMs);
    /// Closes the link and waits for its thread: under a second, even when the service is gone.
    ~Link();

    /// Reliable and in order.
    void Send(NetBytes message);
    /// May be lost; one that is overtaken is dropped.
    void SendUnreliable(NetBytes message);
    /// Takes the oldest message that has arrived.
    std::optional<NetBytes> Receive();
    /// How many messages have arrived and not been taken.
    std::size_t Waiting() const;

    /// Sends what is queued, then says goodbye. Nothing more is received.
    void Close();
    /// Why the link is over, once every message that came before has been taken.
    std::optional<End> Ended() const;
    /// True when the destructor would not wait.
    bool IsFinished() const;

    /// What to add to SteadyMilliseconds to get the service's clock. Known before the first message can be taken.
    double ClockOffsetMs() const;

private:
    class Worker;
    std::unique_ptr<Worker> worker;
};

/// The machine's monotonic clock.
double SteadyMilliseconds();
