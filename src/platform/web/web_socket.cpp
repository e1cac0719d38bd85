/*
 * Runs each WebSocket on a thread of its own, which looks up the host, connects, shakes hands and
 * then reads until the end. Send and Close may come from other threads: they post their work to
 * the connection's thread, which alone touches the queue and the stream and also calls the
 * handlers. Messages sent early wait in the queue until the connection opens. Each way to the end
 * goes through Finish.
 */
#include "platform/web/web_socket.h"

#include "platform/web/in_flight.h"
#include "platform/web/name_lookup.h"
#include "platform/web/web_address.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <charconv>
#include <deque>
#include <optional>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;
using namespace std::chrono_literals;

/// What ws and wss share: the thread, the state and the queue.
class WebSocketClient::Connection {
public:
    struct Message {
        std::string bytes;
        bool isText = false;
    };

    Connection(WebAddress address, Handlers handlers) : address(std::move(address)), handlers(std::move(handlers)) {}
    virtual ~Connection() = default;

    // Kept apart from the constructor because Connect calls virtual methods, which need the
    // derived object to be complete.
    void Start()
    {
        thread = std::thread([this] {
            Connect();
            // A failed or cancelled lookup has already finished the connection, and there is
            // nothing to run.
            if (state != State::Closed)
                io.run();
        });
    }

    void Send(Message message)
    {
        if (state == State::Closed)
            return;
        // Posted even before the connection is open; the message then stays in the queue until
        // Opened pumps it.
        asio::post(io, [this, message = std::move(message)]() mutable {
            if (closing)
                return;
            outgoing.push_back(std::move(message));
            Pump();
        });
    }

    void Close()
    {
        // Comes first because the lookup blocks the connection's thread, which cannot run the
        // posted part until it returns.
        cancellation.Cancel();
        asio::post(io, [this] {
            if (std::exchange(closing, true))
                return;
            // An open connection still writes what is queued, and Pump says goodbye once the queue
            // is empty. One that is not open yet has nobody to say it to and ends at once.
            if (state == State::Open)
                Pump();
            else
                Finish("");
            // Limits the remaining writes and the closing handshake together, in case the other
            // side no longer answers.
            EndAfter(250ms, "");
        });
    }

    void Join() { thread.join(); }

    std::atomic<State> state = State::Connecting;

protected:
    virtual tcp::socket& Socket() = 0;
    virtual void Handshake() = 0;
    virtual void Read() = 0;
    virtual void Write(const Message& message) = 0;
    virtual void SayGoodbye() = 0;

    void Opened()
    {
        // Otherwise the limit for connecting would end the open connection.
        deadline.cancel();
        state = State::Open;
        if (handlers.onOpen)
            handlers.onOpen();
        // Released only after onOpen has run, so simulated time holds until the opening has been
        // handled.
        inFlight.reset();
        Read();
        Pump();
    }

    void Written()
    {
        // The message had to stay at the front until now, because the write used its bytes in
        // place.
        outgoing.pop_front();
        writing = false;
        Pump();
    }

    /// Ends the connection when an operation failed.
    bool Failed(const error_code& error)
    {
        // The end of a connection that is being closed, by either side, is not reported as an
        // error. The result is also true without an error if something else, such as the deadline,
        // finished the connection first; the callers then stop.
        if (error)
            Finish(closing || error == websocket::error::closed ? "" : error.message());
        return state == State::Closed;
    }

    void Finish(const std::string& error)
    {
        // The exchange lets only the first caller through, so onClose comes at most once, and
        // after onError if there is one.
        if (state.exchange(State::Closed) == State::Closed)
            return;
        error_code ignored;
        Socket().close(ignored);
        if (!error.empty() && handlers.onError)
            handlers.onError(error);
        if (handlers.onClose)
            handlers.onClose();
        inFlight.reset();
        // Makes run return, which ends the thread and lets Join come back.
        io.stop();
    }

    const WebAddress address;
    const Handlers handlers;
    asio::io_context io{1};

private:
    void Connect()
    {
        uint16_t port = address.scheme == "wss" ? 443 : 80;
        // The default stays when the port is missing or unusable: from_chars leaves the variable
        // alone for an empty text and for "99999", which does not fit 16 bits.
        std::from_chars(address.port.data(), address.port.data() + address.port.size(), port);

        std::vector<tcp::endpoint> endpoints;
        for (const std::string& found : LookUpHost(address.host, &cancellation)) {
            error_code error;
            if (const auto numeric = asio::ip::make_address(found, error); !error)
                endpoints.emplace_back(numeric, port);
        }
        if (endpoints.empty())
            return Finish(cancellation.IsCancelled() ? "" : "Unknown host " + address.host);

        // One limit for connecting and all handshakes, since it runs until Opened cancels it. The
        // lookup before it has its own.
        EndAfter(20s, "The connection timed out");
        asio::async_connect(Socket(), endpoints, [this](const error_code& error, const tcp::endpoint&) {
            if (Failed(error))
                return;
            error_code ignored;
            // Small messages go out at once instead of being gathered; a failure here does no harm
            // to the connection.
            Socket().set_option(tcp::no_delay(true), ignored);
            Handshake();
        });
    }

    void EndAfter(std::chrono::milliseconds delay, const char* why)
    {
        // Setting a new time cancels the wait before it, whose handler then gets an error and does
        // nothing. So there is one deadline at a time.
        deadline.expires_after(delay);
        deadline.async_wait([this, why](const error_code& cancelled) {
            if (!cancelled)
                Finish(why);
        });
    }

    void Pump()
    {
        // The stream allows one write at a time, and Written calls back here for the next. After
        // the goodbye the writing flag stays set, so nothing can follow it.
        if (state != State::Open || writing || (outgoing.empty() && !closing))
            return;
        writing = true;
        if (outgoing.empty())
            SayGoodbye();
        else
            Write(outgoing.front());
    }

    // Held from construction, before the thread starts, until the connection opens or ends.
    std::optional<InFlight> inFlight{std::in_place};
    Cancellation cancellation;
    asio::steady_timer deadline{io};
    std::deque<Message> outgoing;
    bool writing = false;
    bool closing = false;
    std::thread thread;
};

namespace {

template <class Transport>
class StreamConnection : public WebSocketClient::Connection {
public:
    template <class... Args>
    StreamConnection(WebAddress address, WebSocketClient::Handlers handlers, Args&... args)
        : Connection(std::move(address), std::move(handlers)), stream(io, args...)
    {
    }

protected:
    tcp::socket& Socket() override { return beast::get_lowest_layer(stream); }

    void Handshake() override
    {
        // A longer message than 1 << 20 = 1048576 bytes makes the read fail, which ends the
        // connection.
        stream.read_message_max(1 << 20);
        // 20 seconds for the handshake and 60 without traffic. The last value turns on pings, so a
        // quiet server that still answers them is kept.
        stream.set_option(websocket::stream_base::timeout{20s, 60s, true});
        stream.async_handshake(
            address.authority, address.path.empty() ? "/" : address.path, [this](const error_code& error) {
                if (!Failed(error))
                    Opened();
            });
    }

    void Read() override
    {
        stream.async_read(incoming, [this](const error_code& error, size_t) {
            if (Failed(error))
                return;
            if (handlers.onMessage)
                handlers.onMessage(beast::buffers_to_string(incoming.data()));
            // The next read appends to the buffer, so the old message must go first.
            incoming.clear();
            Read();
        });
    }

    void Write(const Message& message) override
    {
        // Applies to the message that is written next. The write does not copy the bytes, which is
        // why Pump passes the queue's front and not a temporary.
        stream.text(message.isText);
        stream.async_write(asio::buffer(message.bytes), [this](const error_code& error, size_t) {
            if (!Failed(error))
                Written();
        });
    }

    void SayGoodbye() override
    {
        // The result does not matter, as the connection ends either way.
        stream.async_close(websocket::close_code::normal, [this](const error_code&) { Finish(""); });
    }

    websocket::stream<Transport, false> stream;
    beast::flat_buffer incoming;
};

class SecureConnection final : public StreamConnection<asio::ssl::stream<tcp::socket>> {
public:
    using StreamConnection::StreamConnection;

private:
    void Handshake() override
    {
        auto& tls = stream.next_layer();
        // Names the host in the TLS greeting, so that a server with several sites can choose the
        // right certificate.
        SSL_set_tlsext_host_name(tls.native_handle(), address.host.c_str());
        tls.set_verify_mode(asio::ssl::verify_peer);
        // A valid chain is not enough: the certificate must also be for this host, or the
        // handshake fails.
        tls.set_verify_callback(asio::ssl::host_name_verification(address.host));
        tls.async_handshake(asio::ssl::stream_base::client, [this](const error_code& error) {
            // The WebSocket handshake follows inside the encrypted stream. The base class is named
            // because a plain call would come back to this override.
            if (!Failed(error))
                StreamConnection::Handshake();
        });
    }
};

} // namespace

WebSocketClient::WebSocketClient(const std::string& url, Handlers handlers)
{
    WebAddress address = WebAddress::Parse(url);
    if (address.scheme == "ws") {
        connection = std::make_unique<StreamConnection<tcp::socket>>(std::move(address), std::move(handlers));
    } else if (address.scheme == "wss") {
        // The stream keeps its own reference to the context.
        asio::ssl::context trust(asio::ssl::context::tls_client);
        // Uses the certificate authorities from OpenSSL's default locations.
        trust.set_default_verify_paths();
        connection = std::make_unique<SecureConnection>(std::move(address), std::move(handlers), trust);
    } else {
        throw std::invalid_argument("Unsupported protocol: " + address.scheme);
    }
    connection->Start();
}

WebSocketClient::~WebSocketClient()
{
    // Close makes the thread come to an end, and Join waits for it before the connection is freed.
    // This must not run inside a handler, since a thread cannot join itself.
    connection->Close();
    connection->Join();
}

WebSocketClient::State WebSocketClient::GetState() const { return connection->state; }

void WebSocketClient::SendText(std::string text) { connection->Send({std::move(text), true}); }

void WebSocketClient::SendBinary(std::string bytes) { connection->Send({std::move(bytes), false}); }

void WebSocketClient::Close() { connection->Close(); }
