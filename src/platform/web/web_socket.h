#pragma once

#include <functional>
#include <memory>
#include <string>

/// One WebSocket connection (ws, or wss with a verified certificate) on a thread of its own. It connects once;
/// to connect again, make another.
class WebSocketClient {
public:
    enum class State { Connecting, Open, Closed };

    /// All are optional, and are called on the client's thread. None is called after the destructor returned.
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(std::string bytes)> onMessage;
        std::function<void(const std::string& why)> onError; ///< A failed connect or a broken link; `onClose` follows.
        std::function<void()> onClose; ///< Called exactly once, also if it never opened.
    };

    /// Starts to connect. Throws `std::invalid_argument` for a scheme other than ws and wss.
    WebSocketClient(const std::string& url, Handlers handlers);

    /// Closes, allowing queued messages a quarter of a second to leave. Must not run inside a handler.
    ~WebSocketClient();

    State GetState() const;

    /// Queued in order, from any thread. What is sent to a closed connection is dropped.
    void SendText(std::string text);
    void SendBinary(std::string bytes);

    /// Says goodbye after the queued messages, without waiting for it.
    void Close();

    class Connection;

private:
    std::unique_ptr<Connection> connection;
};
