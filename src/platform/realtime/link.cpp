/*
 * Runs one ENet connection on a thread of its own and lets other threads use it through two
 * queues. `Queue` fills the outbox, which the thread empties into ENet on each step once
 * connected; arriving packets go to the inbox, from which `Receive` takes them. Packets on the
 * clock channel bypass the inbox and set the clock offset, and the inbox stays withheld until a
 * first sample has been accepted. The queues and the reason for the ending share one mutex, while
 * the ENet host and peer belong to the thread alone. Setting that reason stops the loop, after
 * which the thread says goodbye and destroys the host.
 */
#include "platform/realtime/link.h"

#include "platform/realtime/transport.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>

namespace {

constexpr int pollMs = 10;
constexpr double goodbyeLimitMs = 700;
/// Streams are not kept for a reader that is this far behind: newer ones will follow.
constexpr std::size_t streamBacklogBytes = 256 << 10;
constexpr std::size_t inboxLimitBytes = 128 << 20;
/// What a queued message is counted as beyond its content.
constexpr std::size_t messageOverheadBytes = 64;

struct Outgoing {
    NetBytes bytes;
    std::uint8_t channel;
};

} // namespace

double SteadyMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The public members are called from outside, and `Run` with all it calls stays on the thread. The
// mutex is not recursive, so `Fail` and `IsOver` must not be called with it held; this is why
// `OnPacket` sets `end` itself.
class Link::Worker {
public:
    Worker(RealtimeAddress address, protocol::Service service, int silenceLimitMs)
        : address(std::move(address)), service(service), silenceLimitMs(silenceLimitMs), thread([this] { Run(); })
    {
    }

    ~Worker()
    {
        Close();
        thread.join();
        // Only after the join, because the thread polls this descriptor until it finishes.
        close(wakeUp);
    }

    void Queue(NetBytes bytes, std::uint8_t channel)
    {
        const std::lock_guard lock(mutex);
        if (end)
            return;
        // One wake-up is enough for a whole batch: while the outbox is not empty, an earlier
        // message has already signalled the thread.
        if (outbox.empty())
            eventfd_write(wakeUp, 1);
        outbox.push_back({std::move(bytes), channel});
    }

    std::optional<NetBytes> Receive()
    {
        const std::lock_guard lock(mutex);
        // Held back until the clock is known, so that whoever takes a message can already convert
        // its times with `clockOffsetMs`.
        if (inbox.empty() || !clockKnown)
            return std::nullopt;
        NetBytes message = std::move(inbox.front());
        inbox.pop_front();
        inboxBytes -= message.size() + messageOverheadBytes;
        return message;
    }

    std::size_t Waiting() const
    {
        const std::lock_guard lock(mutex);
        return clockKnown ? inbox.size() : 0;
    }

    void Close()
    {
        const std::lock_guard lock(mutex);
        // Replaces any earlier reason, so `Ended` reports Closed even if the link was lost before.
        // The outbox is kept, for `SayGoodbye` to send.
        end = End::Closed;
        inbox.clear();
        eventfd_write(wakeUp, 1);
    }

    std::optional<End> Ended() const
    {
        const std::lock_guard lock(mutex);
        // An ending waits behind the messages that came before it. Without a clock those cannot be
        // taken, so they must not hide it.
        return inbox.empty() || !clockKnown ? end : std::nullopt;
    }

    std::atomic<bool> finished = false;
    std::atomic<double> clockOffsetMs = 0;

private:
    void Run()
    {
        if (Open()) {
            while (!IsOver())
                Step();
            SayGoodbye();
        } else {
            Fail();
        }
        if (host)
            enet_host_destroy(host);
        // Last of all, so that a join after seeing this flag has nothing left to wait for.
        finished = true;
    }

    bool Open()
    {
        ENetAddress remote{.host = 0, .port = static_cast<enet_uint16>(address.port)};
        if (enet_address_set_host(&remote, address.host.c_str()) != 0)
            return false;
        host = enet_host_create(nullptr, 1, protocol::channelCount, 0, 0);
        if (host)
            peer = enet_host_connect(host, &remote, protocol::channelCount, static_cast<enet_uint32>(service));
        // Counts as having heard something, so that connecting gets the full silence limit too.
        lastHeardMs = SteadyMilliseconds();
        return peer != nullptr;
    }

    void Step()
    {
        if (connected) {
            SendQueued();
            SendHeartbeat();
        }
        // Taken before the socket is read, so that a pause of this thread is never mistaken for silence.
        const double nowMs = SteadyMilliseconds();
        Exchange();
        // If `Exchange` has just delivered an event, `lastHeardMs` is later than `nowMs` and the
        // difference is negative, however long the thread was held up before.
        if (nowMs - lastHeardMs > silenceLimitMs)
            Fail();
        Sleep();
    }

    void Exchange()
    {
        if (peer)
            LimitRepeatDelay(*peer);
        ENetEvent event;
        // A timeout of zero only handles what is ready; the waiting is done in `Sleep`. The peer
        // is tested each time round because a disconnect event clears it.
        while (peer && enet_host_service(host, &event, 0) > 0) {
            lastHeardMs = SteadyMilliseconds();
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                OnConnect();
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                OnPacket({event.packet->data, event.packet->dataLength}, event.channelID);
                enet_packet_destroy(event.packet);
            } else {
                // ENet has already reset the peer when it reports a disconnect, so `SayGoodbye`
                // must find none to use.
                peer = nullptr;
                Fail();
            }
        }
    }

    void Sleep()
    {
        pollfd sources[] = {{host->socket, POLLIN, 0}, {wakeUp, POLLIN, 0}};
        // Returns early for a packet or a wake-up. Otherwise the limit of 10 ms keeps heartbeats
        // and ENet's own resending and timeouts going.
        poll(sources, 2, pollMs);
        eventfd_t ignored;
        // Resets the counter; left set, it would make every later poll return at once.
        if (sources[1].revents != 0)
            eventfd_read(wakeUp, &ignored);
    }

    void OnConnect()
    {
        connected = true;
        TunePeer(*peer);
    }

    void OnPacket(NetBytesView bytes, std::uint8_t channel)
    {
        if (channel == protocol::clockChannel)
            return OnClockSample(bytes);

        const std::lock_guard lock(mutex);
        // The backlog counts reliable messages as well. A 20-byte message counts as 84 bytes, so
        // with 3121 of them waiting (262,164 bytes) further stream messages are dropped, while
        // reliable ones are still kept.
        if (end || (channel == protocol::streamChannel && inboxBytes > streamBacklogBytes))
            return;
        inbox.emplace_back(bytes.begin(), bytes.end());
        inboxBytes += bytes.size() + messageOverheadBytes;
        // A reliable message cannot be skipped without breaking the sequence, so a reader this far
        // behind loses the link instead. What is already in the inbox can still be taken.
        if (inboxBytes > inboxLimitBytes)
            end = End::Lost;
    }

    /// The sample with the shortest round trip has the least error. Its advantage fades, to follow drift.
    void OnClockSample(NetBytesView bytes)
    {
        if (bytes.size() != 16)
            return;
        WireReader reader(bytes);
        const double sentMs = static_cast<double>(reader.I64()) / 1000;
        const double serviceMs = static_cast<double>(reader.I64()) / 1000;
        const double nowMs = SteadyMilliseconds();
        const double roundTripMs = nowMs - sentMs;
        // Raised with each sample: after a best of 40 ms, one of 45 ms is accepted only about 100
        // samples later. The infinite starting value lets the first sample through.
        bestRoundTripMs += 0.05;
        if (roundTripMs > bestRoundTripMs)
            return;
        bestRoundTripMs = roundTripMs;
        // Assumes that both directions take equally long. Sent at 1000, received at 1040 and
        // stamped 5000 by the service, a sample gives 5000 + 20 - 1040 = 3980.
        clockOffsetMs = serviceMs + roundTripMs / 2 - nowMs;
        // Set after the offset, so that a thread which sees the flag also sees a valid offset.
        clockKnown = true;
    }

    void SendHeartbeat()
    {
        const double nowMs = SteadyMilliseconds();
        if (nowMs < nextHeartbeatMs)
            return;
        // Counted from now rather than from the missed time, so a pause is not followed by a burst
        // of heartbeats.
        nextHeartbeatMs = nowMs + protocol::heartbeatMs;
        Transmit(WireWriter().I64(static_cast<std::int64_t>(nowMs * 1000)).Bytes(), protocol::clockChannel);
    }

    void SendQueued()
    {
        std::vector<Outgoing> batch;
        {
            const std::lock_guard lock(mutex);
            // Swapped out so that callers of `Queue` never wait for ENet while the batch is sent.
            batch.swap(outbox);
        }
        for (const Outgoing& message : batch)
            Transmit(message.bytes, message.channel);
    }

    void Transmit(const NetBytes& bytes, std::uint8_t channel)
    {
        // Without the fragment flag, ENet would send an unreliable packet larger than the MTU as
        // reliable fragments.
        const enet_uint32 flags =
            channel == protocol::reliableChannel ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        // ENet owns the packet once the send succeeds; after a failure it is still ours to
        // destroy.
        if (packet && enet_peer_send(peer, channel, packet) != 0)
            enet_packet_destroy(packet);
    }

    void SayGoodbye()
    {
        if (peer && connected) {
            SendQueued();
            // Disconnects only when the queued packets have gone out, which needs the loop below
            // to keep serving the host. The loop ends with the disconnect event, or after 700 ms
            // if the other side stays silent.
            enet_peer_disconnect_later(peer, 0);
            const double deadlineMs = SteadyMilliseconds() + goodbyeLimitMs;
            for (Exchange(); peer && SteadyMilliseconds() < deadlineMs; Exchange())
                Sleep();
        }
        if (peer)
            enet_peer_disconnect_now(peer, 0);
    }

    void Fail()
    {
        const std::lock_guard lock(mutex);
        // The first reason stands, so a disconnect during the goodbye does not turn Closed into
        // Lost. A link that never got a clock sample counts as Unreachable, even if ENet had
        // connected.
        if (!end)
            end = clockKnown ? End::Lost : End::Unreachable;
    }

    bool IsOver() const
    {
        const std::lock_guard lock(mutex);
        return end.has_value();
    }

    const RealtimeAddress address;
    const protocol::Service service;
    const int silenceLimitMs;
    const int wakeUp = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    std::atomic<bool> clockKnown = false;

    // Guarded by the mutex.
    mutable std::mutex mutex;
    std::vector<Outgoing> outbox;
    std::deque<NetBytes> inbox;
    std::size_t inboxBytes = 0;
    std::optional<End> end;

    // The thread's own.
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    double lastHeardMs = 0;
    double nextHeartbeatMs = 0;
    double bestRoundTripMs = std::numeric_limits<double>::infinity();

    std::thread thread; ///< Last, so that it starts with everything else in place.
};

Link::Link(RealtimeAddress address, protocol::Service service, int silenceLimitMs)
    : worker(std::make_unique<Worker>(std::move(address), service, silenceLimitMs))
{
}

Link::~Link() = default;

void Link::Send(NetBytes message) { worker->Queue(std::move(message), protocol::reliableChannel); }
void Link::SendUnreliable(NetBytes message) { worker->Queue(std::move(message), protocol::streamChannel); }
std::optional<NetBytes> Link::Receive() { return worker->Receive(); }
std::size_t Link::Waiting() const { return worker->Waiting(); }
void Link::Close() { worker->Close(); }
std::optional<Link::End> Link::Ended() const { return worker->Ended(); }
bool Link::IsFinished() const { return worker->finished; }
double Link::ClockOffsetMs() const { return worker->clockOffsetMs; }
