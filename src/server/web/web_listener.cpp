#include "server/web/web_listener.h"

#include "platform/base/codecs.h"
#include "server/web/socket_frames.h"

#include <algorithm>
#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <condition_variable>
#include <deque>
#include <future>
#include <limits>
#include <linux/sockios.h>
#include <list>
#include <mutex>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;
using namespace std::chrono_literals;

constexpr auto holdTimeLimit = 10min;
/// How long a client that broke the rules may go on sending after it was told, before its connection is cut.
constexpr auto lingerTimeLimit = 5s;
constexpr size_t maxQueuedSocketMessages = 64;
/// How often an answer's receipt is looked for, when the client stopped sending before it.
constexpr auto receiptCheckInterval = 5ms;

/// All connections together may hold this much of bodies that are still arriving; past it, large ones are refused.
constexpr size_t maxBytesInTransit = 64 << 20;
/// A body up to this size is always taken, so that large ones cannot lock everybody out.
constexpr size_t smallBodyBytes = 64 << 10;
/// All connections together may hold this much of answers that their clients have not taken yet; past it, the
/// answers that have waited longest are dropped with their connections.
constexpr size_t maxAnswerBytesWaiting = 64 << 20;
/// What the system holds of answers for one connection (it doubles this), instead of growing it to megabytes for a
/// client that reads nothing; it still carries some 40 Mbit/s to a client 100 ms away.
constexpr int sendBufferBytes = 256 << 10;

/// A text body that takes memory as its bytes arrive, not when its length is declared, so that slow clients that
/// declare much hold little.
struct GrowingBody {
    using value_type = std::string;

    class reader {
    public:
        template <bool isRequest, class Fields>
        reader(http::header<isRequest, Fields>&, value_type& body) : body(body)
        {
        }

        void init(const boost::optional<std::uint64_t>&, error_code& error) { error = {}; }

        template <class Buffers>
        size_t put(const Buffers& buffers, error_code& error)
        {
            error = {};
            const size_t before = body.size();
            for (auto buffer = asio::buffer_sequence_begin(buffers); buffer != asio::buffer_sequence_end(buffers);
                ++buffer)
                body.append(static_cast<const char*>((*buffer).data()), (*buffer).size());
            return body.size() - before;
        }

        void finish(error_code& error) { error = {}; }

    private:
        value_type& body;
    };
};

/// Whether the other side has stopped sending, or failed. It may still read what is written now, when it only
/// half-closed, or it may have gone.
bool HasStoppedSending(int descriptor)
{
    pollfd probe{.fd = descriptor, .events = POLLRDHUP, .revents = 0};
    return ::poll(&probe, 1, 0) > 0 && (probe.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

enum class Receipt { Awaited, Taken, Refused };

/// What became of the bytes written so far: the other side's system takes them while its socket is open for
/// reading, and resets the connection once the socket is closed.
Receipt ReceiptOf(int descriptor)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    int unacknowledged = 0;
    if (::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 || info.tcpi_state == TCP_CLOSE
        || ::ioctl(descriptor, SIOCOUTQ, &unacknowledged) != 0)
        return Receipt::Refused;
    return unacknowledged == 0 ? Receipt::Taken : Receipt::Awaited;
}

/// The bytes written that the other side has not acknowledged yet.
int Unacknowledged(int descriptor)
{
    int bytes = 0;
    return ::ioctl(descriptor, SIOCOUTQ, &bytes) == 0 ? bytes : 0;
}

/// Threads that run work in the order given. Work that has not started when it ends is dropped.
class Workers {
public:
    explicit Workers(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            threads.emplace_back([this] { Work(); });
    }

    ~Workers()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads)
            thread.join();
    }

    void Add(std::function<void()> work)
    {
        {
            const std::lock_guard lock(mutex);
            queue.push_back(std::move(work));
        }
        wake.notify_one();
    }

private:
    void Work()
    {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !queue.empty(); });
                if (stopping)
                    return;
                work = std::move(queue.front());
                queue.pop_front();
            }
            work();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

class Connection;
using Clock = std::chrono::steady_clock;

/// What the connections of a listener share.
struct Registry {
    WebHandler* handler = nullptr;
    std::chrono::milliseconds quietTime{};
    std::chrono::milliseconds exchangeTime{};
    std::list<Connection*> connections; ///< Oldest first.
    size_t trusted = 0;
    size_t bytesInTransit = 0;
    size_t answerBytesWaiting = 0;
    Workers* slowWork = nullptr;
};

/// The whole of an answer as it goes on the wire.
std::string Serialized(http::response<http::string_body>& response)
{
    std::string bytes;
    http::response_serializer<http::string_body> serializer(response);
    error_code error;
    while (!error && !serializer.is_done()) {
        serializer.next(error, [&](error_code&, const auto& buffers) {
            const size_t before = bytes.size();
            bytes += beast::buffers_to_string(buffers);
            serializer.consume(bytes.size() - before);
        });
    }
    return bytes;
}

/// The host goes into documents, so nothing but a plain name and port is taken from the client.
bool IsPlainHost(std::string_view host)
{
    return !host.empty() && host.size() < 260
        && std::ranges::all_of(
            host,
            [](unsigned char c) {
                return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
            });
}

/// A series of HTTP exchanges that may turn into a WebSocket. Its pending operations keep it alive.
class Connection final : public SocketPeer, public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Registry& registry)
        : socket(std::move(socket)),
          timer(this->socket.get_executor()),
          quiet(this->socket.get_executor()),
          receiptCheck(this->socket.get_executor()),
          registry(registry),
          place(registry.connections.insert(registry.connections.end(), this))
    {
        // Answers are written as far as the client takes them, and the rest waits: a client that reads nothing holds
        // nobody else.
        error_code ignored;
        this->socket.non_blocking(true, ignored);
    }

    ~Connection()
    {
        Reserve(0);
        Keep({});
        Unlist();
        if (upgraded)
            registry.handler->OnSocketClosed(*this);
    }

    void ReadHeader()
    {
        parser.emplace();
        parser->body_limit(WebListener::maxBodyBytes);
        CutAfter(registry.exchangeTime);
        http::async_read_header(Socket(), incoming, *parser, Then(&Connection::ReadBody));
    }

    void Cut()
    {
        Keep({});
        error_code ignored;
        Socket().close(ignored);
        timer.cancel();
        quiet.cancel();
        receiptCheck.cancel();
        Unlist();
    }

    void Send(std::string text) override
    {
        if (closing)
            return;
        if (outgoing.size() >= maxQueuedSocketMessages)
            return Cut();
        outgoing.push_back(SocketFrames::TextFrame(text));
        PumpFrames();
    }

    void Close() override { SayGoodbye(SocketFrames::normal, registry.exchangeTime, true); }

    /// Room is kept for sockets that are not trusted, so that answers and logins go on when most are.
    bool Trust() override
    {
        if (!trusted && !closing && registry.trusted < WebListener::maxTrustedConnections) {
            trusted = true;
            ++registry.trusted;
        }
        return trusted;
    }

    void Distrust() override
    {
        if (std::exchange(trusted, false))
            --registry.trusted;
    }

    bool IsTrusted() const { return trusted; }
    bool IsHeld() const { return held; }
    /// Since when the client has left part of an answer untaken; the time's maximum when it has not.
    Clock::time_point AnswerWaitingSince() const { return unsent.empty() ? Clock::time_point::max() : waitingSince; }

private:
    using Step = void (Connection::*)(const error_code&);

    /// One handler type for every operation keeps the number of template instances down.
    struct Continuation {
        std::shared_ptr<Connection> self;
        Step step;

        void operator()(const error_code& error, size_t transferred = 0) const
        {
            self->transferred = transferred;
            ((*self).*step)(error);
        }
    };

    Continuation Then(Step step) { return {shared_from_this(), step}; }
    tcp::socket& Socket() { return socket; }

    void Unlist()
    {
        Distrust();
        if (place)
            registry.connections.erase(*std::exchange(place, std::nullopt));
    }

    void Reserve(size_t bytes)
    {
        registry.bytesInTransit += bytes;
        registry.bytesInTransit -= std::exchange(reservedBytes, bytes);
    }

    void CutAfter(std::chrono::milliseconds delay)
    {
        timer.expires_after(delay);
        timer.async_wait(Then(&Connection::TimedOut));
    }

    /// While an answer waits, a client that took some of it since the last time is given another exchange time.
    void TimedOut(const error_code& cancelled)
    {
        if (cancelled)
            return;
        if (unsent.empty())
            return Cut();
        if (const int now = Unacknowledged(Socket().native_handle()); now < unacknowledged) {
            unacknowledged = now;
            return CutAfter(registry.exchangeTime);
        }
        Abort();
    }

    /// Cuts without sending what waits: the system drops it too, instead of holding it for a client that may never
    /// take it.
    void Abort()
    {
        error_code ignored;
        Socket().set_option(asio::socket_base::linger(true, 0), ignored);
        Cut();
    }

    void ReadBody(const error_code& error)
    {
        if (error)
            return RefuseUnreadable(error);
        // A coding other than chunked would reach the handler still encoded, or as no body at all.
        const auto coding = parser->get()[http::field::transfer_encoding];
        if (!coding.empty() && !beast::iequals(coding, "chunked"))
            return Refuse(http::status::bad_request);

        isLargeBody = parser->chunked() || parser->content_length().value_or(0) > smallBodyBytes;
        ReadMore({});
    }

    void ReadMore(const error_code& error)
    {
        if (error)
            return RefuseUnreadable(error);
        if (parser->is_done())
            return Dispatch();

        Reserve(parser->get().body().size() + incoming.size());
        if (isLargeBody && registry.bytesInTransit > maxBytesInTransit)
            return Refuse(http::status::service_unavailable);
        http::async_read_some(Socket(), incoming, *parser, Then(&Connection::ReadMore));
    }

    void Dispatch()
    {
        request = parser->release();
        const std::string target(request.target());
        if (websocket::is_upgrade(request)) {
            if (target.substr(0, target.find('?')) != WebListener::socketPath)
                return Refuse(http::status::not_found);
            return Upgrade();
        }
        const http::verb method = request.method();
        if (method != http::verb::get && method != http::verb::head && method != http::verb::post)
            return Refuse(http::status::method_not_allowed);
        const std::string host(request[http::field::host]);
        if (!target.starts_with('/') || !IsPlainHost(host))
            return Refuse(http::status::bad_request);

        error_code unknown;
        const tcp::endpoint client = Socket().remote_endpoint(unknown);
        Deliver(registry.handler->OnCall({.isPost = method == http::verb::post,
            .path = target.substr(0, target.find('?')).substr(1),
            .host = host,
            .client = unknown ? "" : client.address().to_string(),
            .body = std::move(request.body())}));
    }

    void Deliver(WebAnswer answer)
    {
        Reserve(0);
        if (answer.elsewhere)
            return DeliverLater(std::move(answer.elsewhere));
        if (answer.delivery == WebAnswer::Delivery::Drop)
            return Cut();
        if (answer.delivery == WebAnswer::Delivery::Hold) {
            held = true;
            return CutAfter(holdTimeLimit);
        }

        delivered = std::move(answer.delivered);
        response = {static_cast<http::status>(answer.status), request.version(), std::move(answer.body)};
        response.set(http::field::content_type, answer.contentType);
        response.keep_alive(request.keep_alive());
        response.prepare_payload();
        if (request.method() == http::verb::head)
            response.body().clear();
        timer.expires_after(std::chrono::milliseconds(answer.delayMs));
        timer.async_wait(Then(&Connection::WriteResponse));
    }

    /// The connection waits, unread and for as long as the work takes, for the answer that it makes. That is made
    /// even when the client has gone meanwhile, since it may store something.
    void DeliverLater(std::function<std::function<WebAnswer()>()> work)
    {
        timer.cancel();
        registry.slowWork->Add([self = shared_from_this(), executor = socket.get_executor(), work]() mutable {
            std::function<WebAnswer()> finish = work();
            // The connection is let go of on its own thread.
            asio::post(executor, [self = std::move(self), finish = std::move(finish)] { self->Deliver(finish()); });
        });
    }

    void RefuseUnreadable(const error_code& error)
    {
        if (error == http::error::body_limit || error == http::error::header_limit)
            Refuse(http::status::payload_too_large);
        else if (error.category() == make_error_code(http::error::bad_method).category()
            && error != http::error::end_of_stream)
            Refuse(http::status::bad_request);
        else
            Cut();
    }

    void Refuse(http::status status)
    {
        response = {status, 11};
        response.keep_alive(false);
        response.prepare_payload();
        WriteResponse({});
    }

    void WriteResponse(const error_code& cancelled)
    {
        if (cancelled)
            return;
        // A client that stopped sending may have given up waiting, and then will not read the answer however well it
        // is written; or it only half-closed and reads on, which its end's receipt tells.
        mayHaveGone = delivered && HasStoppedSending(Socket().native_handle());
        unsent = Serialized(response);
        std::string().swap(response.body());
        unsentFrom = 0;
        waitingSince = Clock::now();
        unacknowledged = std::numeric_limits<int>::max();
        CutAfter(registry.exchangeTime);
        WriteMore({});
    }

    /// Writes what the client's end takes now, and waits to write the rest. The answer is told of at once once it
    /// has left, since a crash between the two would keep an answered write for unanswered.
    void WriteMore(const error_code& error)
    {
        if (error) {
            delivered = nullptr;
            return Cut();
        }
        const size_t before = unsentFrom;
        while (unsentFrom < unsent.size()) {
            error_code failure;
            unsentFrom +=
                Socket().write_some(asio::buffer(unsent.data() + unsentFrom, unsent.size() - unsentFrom), failure);
            if (failure == asio::error::would_block)
                break;
            if (failure) {
                delivered = nullptr;
                return Cut();
            }
        }
        if (unsentFrom == unsent.size()) {
            Keep({});
            if (!delivered || !mayHaveGone)
                return ResponseWritten({});
            CutAfter(registry.exchangeTime);
            return AwaitReceipt({});
        }

        // A client that takes nothing for as long as a request may take to arrive is cut off.
        if (unsentFrom > before) {
            unacknowledged = Unacknowledged(Socket().native_handle());
            CutAfter(registry.exchangeTime);
        }
        if (unsentFrom > unsent.size() / 2) {
            unsent.erase(0, unsentFrom);
            unsent.shrink_to_fit();
            unsentFrom = 0;
        }
        Keep(unsent.capacity());
        MakeRoomForAnswers();
        if (!Socket().is_open())
            return;
        Socket().async_wait(tcp::socket::wait_write, Then(&Connection::WriteMore));
    }

    /// Counts what waits of the answer, or lets go of it.
    void Keep(std::optional<size_t> waiting)
    {
        registry.answerBytesWaiting += waiting.value_or(0);
        registry.answerBytesWaiting -= std::exchange(keptBytes, waiting.value_or(0));
        if (!waiting) {
            std::string().swap(unsent);
            unsentFrom = 0;
        }
    }

    /// The answers that have waited longest go, their connections with them, until the rest fit; this one stays.
    void MakeRoomForAnswers()
    {
        while (registry.answerBytesWaiting > maxAnswerBytesWaiting) {
            Connection* oldest = nullptr;
            for (Connection* connection : registry.connections) {
                if (connection != this && (!oldest || connection->AnswerWaitingSince() < oldest->AnswerWaitingSince()))
                    oldest = connection;
            }
            if (!oldest || oldest->AnswerWaitingSince() == Clock::time_point::max())
                return;
            oldest->Abort();
        }
    }

    void AwaitReceipt(const error_code& cancelled)
    {
        if (cancelled)
            return;
        switch (ReceiptOf(Socket().native_handle())) {
        case Receipt::Taken: return ResponseWritten({});
        case Receipt::Refused: delivered = nullptr; return Cut();
        case Receipt::Awaited:
            receiptCheck.expires_after(receiptCheckInterval);
            receiptCheck.async_wait(Then(&Connection::AwaitReceipt));
        }
    }

    void ResponseWritten(const error_code& error)
    {
        if (const auto told = std::exchange(delivered, nullptr); told && !error)
            told();
        if (error || !response.keep_alive())
            return Cut();
        response = {};
        ReadHeader();
    }

    void Upgrade()
    {
        const std::string key(request[http::field::sec_websocket_key]);
        if (request[http::field::sec_websocket_version] != "13" || DecodeBase64Safely(key).size() != 16)
            return Refuse(http::status::bad_request);
        request.body() = std::string();
        Reserve(0);
        handshake = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Accept: "
            + SocketFrames::AcceptKey(key) + "\r\n\r\n";
        CutAfter(registry.exchangeTime);
        asio::async_write(Socket(), asio::buffer(handshake), Then(&Connection::Upgraded));
    }

    static std::string DecodeBase64Safely(const std::string& text)
    {
        try {
            return DecodeBase64(text);
        } catch (const std::exception&) {
            return {};
        }
    }

    void Upgraded(const error_code& error)
    {
        if (error)
            return Cut();
        timer.cancel();
        upgraded = true;
        heard = std::chrono::steady_clock::now();
        WatchQuiet({});
        // What the client sent right behind its request is already the first frames.
        const std::string early = beast::buffers_to_string(incoming.data());
        incoming.clear();
        TakeFrames(early);
        ReadFrames();
    }

    void ReadFrames() { Socket().async_read_some(asio::buffer(received), Then(&Connection::FramesRead)); }

    void FramesRead(const error_code& error)
    {
        if (error)
            return Cut();
        heard = std::chrono::steady_clock::now();
        // After a failure the rest is only read so that the goodbye is not lost to a reset.
        if (!lingering)
            TakeFrames(std::string_view(received.data(), transferred));
        ReadFrames();
    }

    void TakeFrames(std::string_view bytes)
    {
        for (SocketFrames::Event& event : frames.Take(bytes)) {
            switch (event.kind) {
            case SocketFrames::Event::Kind::Message:
                if (!closing)
                    registry.handler->OnSocketMessage(*this, event.bytes);
                break;
            case SocketFrames::Event::Kind::Ping:
                if (!closing)
                    outgoing.push_back(SocketFrames::PongFrame(event.bytes));
                break;
            case SocketFrames::Event::Kind::Close:
                if (closing)
                    return Cut();
                hasPeerClosed = true;
                SayGoodbye(event.code, registry.exchangeTime);
                break;
            case SocketFrames::Event::Kind::Fail:
                lingering = true;
                SayGoodbye(event.code, lingerTimeLimit);
                break;
            }
        }
        PumpFrames();
    }

    /// The close frame goes after the frame being written, and after those that wait only when asked.
    void SayGoodbye(int code, std::chrono::milliseconds limit, bool afterWaiting = false)
    {
        if (std::exchange(closing, true))
            return;
        Distrust();
        while (!afterWaiting && outgoing.size() > (writing ? 1 : 0))
            outgoing.pop_back();
        outgoing.push_back(SocketFrames::CloseFrame(code));
        CutAfter(limit);
        PumpFrames();
    }

    /// One quiet time after the client was last heard from, it is pinged; one more quiet time without an answer, and
    /// it is cut off. A watch that wakes late still pings first, so a busy server never cuts a client it did not ask.
    void WatchQuiet(const error_code& cancelled)
    {
        if (cancelled)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (asked && heard >= askedAt)
            asked = false; // Answered.
        const bool quietNow = now - heard >= registry.quietTime;
        if (quietNow && !asked) {
            asked = true;
            askedAt = now;
            if (!closing) {
                outgoing.push_back(SocketFrames::PingFrame());
                PumpFrames();
            }
        } else if (quietNow && now - askedAt >= registry.quietTime) {
            return Cut();
        }
        quiet.expires_at((asked ? askedAt : heard) + registry.quietTime);
        quiet.async_wait(Then(&Connection::WatchQuiet));
    }

    void PumpFrames()
    {
        if (writing || outgoing.empty())
            return;
        writing = true;
        asio::async_write(Socket(), asio::buffer(outgoing.front()), Then(&Connection::FrameWritten));
    }

    void FrameWritten(const error_code& error)
    {
        if (error)
            return Cut();
        writing = false;
        const bool wasGoodbye = SocketFrames::IsCloseFrame(outgoing.front());
        outgoing.pop_front();
        if (!wasGoodbye)
            return PumpFrames();
        // The server ends the connection once both sides said goodbye; one that broke the rules need not answer.
        if (hasPeerClosed)
            return Cut();
        if (lingering) {
            error_code ignored;
            Socket().shutdown(tcp::socket::shutdown_send, ignored);
        }
    }

    tcp::socket socket;
    asio::steady_timer timer;
    asio::steady_timer quiet; ///< Once upgraded.
    asio::steady_timer receiptCheck;
    Registry& registry;
    std::optional<std::list<Connection*>::iterator> place;
    beast::flat_buffer incoming{64 << 10};
    std::optional<http::request_parser<GrowingBody>> parser;
    http::request<GrowingBody> request;
    http::response<http::string_body> response;
    std::string handshake;
    SocketFrames frames{WebListener::maxSocketMessageBytes};
    std::array<char, 8192> received{};
    size_t transferred = 0;
    std::deque<std::string> outgoing; ///< Frames; the first is being written while `writing`.
    std::function<void()> delivered;
    bool mayHaveGone = false; ///< Whether the client had stopped sending before its answer.
    std::string unsent; ///< The answer being written; the bytes from `unsentFrom` on wait for the client.
    size_t unsentFrom = 0;
    size_t keptBytes = 0;
    int unacknowledged = 0; ///< Of what was written, when it was last counted.
    Clock::time_point waitingSince;
    size_t reservedBytes = 0;
    bool isLargeBody = false;
    bool upgraded = false;
    bool trusted = false;
    bool held = false;
    bool writing = false;
    bool closing = false; ///< The server's close frame is on its way.
    bool hasPeerClosed = false;
    bool lingering = false;
    std::chrono::steady_clock::time_point heard; ///< Last, once upgraded.
    bool asked = false; ///< A ping was sent since.
    std::chrono::steady_clock::time_point askedAt; ///< When.
};

} // namespace

struct WebListener::State {
    void Accept()
    {
        acceptor.async_accept([this](const error_code& error, tcp::socket socket) {
            if (error) {
                // Out of file descriptors, most likely: trying again at once would spin.
                pause.expires_after(100ms);
                pause.async_wait([this](const error_code&) { Accept(); });
                return;
            }
            if (MakeRoom()) {
                error_code ignored;
                socket.set_option(tcp::no_delay(true), ignored);
                socket.set_option(asio::socket_base::send_buffer_size(sendBufferBytes), ignored);
                std::make_shared<Connection>(std::move(socket), registry)->ReadHeader();
            }
            Accept();
        });
    }

    bool MakeRoom()
    {
        if (registry.connections.size() < maxConnections)
            return true;
        const auto stranger = std::ranges::find_if_not(registry.connections, &Connection::IsTrusted);
        if (stranger == registry.connections.end())
            return false;
        (*stranger)->Cut();
        return true;
    }

    Registry registry; ///< Outlives `io`, which owns the connections.
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    asio::steady_timer pause{io};
    std::thread thread;
    /// Ends first, and with it the connections that wait for its work.
    Workers slowWork{WebListener::slowWorkThreads};
};

WebListener::WebListener(const std::string& address, uint16_t port, std::chrono::milliseconds quietTime,
    std::chrono::milliseconds exchangeTime)
    : state(std::make_unique<State>())
{
    state->registry.quietTime = quietTime;
    state->registry.exchangeTime = exchangeTime;
    state->registry.slowWork = &state->slowWork;
    try {
        const tcp::endpoint endpoint(asio::ip::make_address(address == "localhost" ? "127.0.0.1" : address), port);
        state->acceptor = tcp::acceptor(state->io, endpoint);
    } catch (const boost::system::system_error& error) {
        throw std::system_error(error.code().value(), std::generic_category());
    }
}

WebListener::~WebListener()
{
    state->io.stop();
    if (state->thread.joinable())
        state->thread.join();
}

uint16_t WebListener::Port() const { return state->acceptor.local_endpoint().port(); }

void WebListener::Start(WebHandler& handler)
{
    state->registry.handler = &handler;
    state->Accept();
    state->thread = std::thread([this] { state->io.run(); });
}

void WebListener::Execute(const std::function<void()>& work)
{
    const auto task = std::make_shared<std::packaged_task<void()>>(work);
    auto done = task->get_future();
    asio::post(state->io, [task] { (*task)(); });
    done.get();
}

void WebListener::Post(std::function<void()> work) { asio::post(state->io, std::move(work)); }

void WebListener::DropHeld()
{
    for (Connection* connection : std::list(state->registry.connections)) {
        if (connection->IsHeld())
            connection->Cut();
    }
}

} // namespace server
