#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace server {

struct WebCall {
    bool isPost = false; ///< Otherwise a GET, or a HEAD, whose body the listener leaves out.
    std::string path; ///< Without the leading slash and the query.
    std::string host; ///< "name:port", as the client knows this server.
    std::string client; ///< The address that the request came from.
    std::string body;
};

struct WebAnswer {
    enum class Delivery {
        Send,
        Hold, ///< Keep the client waiting until it gives up or `WebListener::DropHeld`.
        Drop, ///< Close the connection without a word.
    };

    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    Delivery delivery = Delivery::Send;
    int delayMs = 0;
    /// Slow work that needs nothing of the handler, such as hashing a password: it runs on another thread, so that
    /// the listener goes on answering the others, and what it gives back runs on the listener's thread to make the
    /// answer that goes instead of this one. Neither may throw.
    std::function<std::function<WebAnswer()>()> elsewhere;
    /// Called once the answer has left, unless the client had hung up by then. Not called when it may not have
    /// arrived: when it was dropped or could not be written, or when the server ends first.
    std::function<void()> delivered;
};

/// The server's end of a WebSocket. Valid until `WebHandler::OnSocketClosed`.
class SocketPeer {
public:
    /// A text frame. A peer that lets too many pile up is cut off.
    virtual void Send(std::string text) = 0;

    /// Closes after what was sent.
    virtual void Close() = 0;

    /// Spares the peer when the listener is full and makes room by dropping the oldest stranger, unless too many are
    /// spared already; tells whether it is spared. Ends when the peer is closing.
    virtual bool Trust() = 0;
    /// Makes a spared peer a stranger again, so that another can be spared.
    virtual void Distrust() = 0;

protected:
    ~SocketPeer() = default;
};

/// Called on the listener's thread, one call at a time. Must not throw.
class WebHandler {
public:
    virtual WebAnswer OnCall(const WebCall& call) = 0;
    virtual void OnSocketMessage(SocketPeer& peer, const std::string& bytes) = 0;
    virtual void OnSocketClosed(SocketPeer& peer) = 0;

protected:
    ~WebHandler() = default;
};

/// Serves HTTP and WebSocket on one TCP port from one thread.
class WebListener {
public:
    static constexpr size_t maxBodyBytes = 8 << 20;
    static constexpr size_t maxSocketMessageBytes = 4096;
    static constexpr size_t maxConnections = 256;
    static constexpr size_t maxTrustedConnections = maxConnections * 3 / 4;
    /// The only path that turns into a WebSocket.
    static constexpr std::string_view socketPath = "/session";

    /// A socket that has been silent this long is asked for a sign of life, and closed once it has been silent
    /// twice as long.
    static constexpr std::chrono::milliseconds socketQuietTime{60'000};
    /// A request has this long to arrive, and a client that takes nothing of its answer for this long is cut off.
    static constexpr std::chrono::milliseconds exchangeTimeLimit{30'000};
    /// The threads for the answers' slow work.
    static constexpr size_t slowWorkThreads = 2;

    /// Takes the port (a free one for 0), or throws `std::system_error`. Clients wait until `Start`.
    WebListener(const std::string& address, uint16_t port, std::chrono::milliseconds quietTime = socketQuietTime,
        std::chrono::milliseconds exchangeTime = exchangeTimeLimit);
    ~WebListener();

    uint16_t Port() const;

    /// The handler must outlive the listener.
    void Start(WebHandler& handler);

    /// Runs `work` on the listener's thread between two calls, and waits for it.
    void Execute(const std::function<void()>& work);
    /// Runs `work` on the listener's thread later, from any thread, without waiting; never once the listener ends.
    void Post(std::function<void()> work);

    /// Only on the listener's thread.
    void DropHeld();

    struct State;

private:
    std::unique_ptr<State> state;
};

} // namespace server
