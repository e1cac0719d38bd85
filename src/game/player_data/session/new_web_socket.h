#pragma once

#include "platform/scene/routine.h"

#include <optional>
#include <string>

/// A WebSocket for the main loop: what arrives on the client's thread waits in a queue until it is asked for.
class NewWebSocket {
public:
    /// Throws std::invalid_argument for a scheme other than ws and wss.
    explicit NewWebSocket(std::string url);
    ~NewWebSocket();

    /// Ends once the socket is open or has failed. A client that does neither is replaced about once a minute.
    Routine Connect();
    /// Gives queued messages a moment to leave.
    void Close();

    bool IsConnected() const;
    bool IsConnecting() const;
    /// The last error; it is never cleared.
    std::optional<std::string> Error() const;

    /// As a binary frame.
    void SendString(std::string text);
    /// As a text frame.
    void Send(std::string text);
    /// The oldest message that has not been taken.
    std::optional<std::string> Recv();
    std::optional<std::string> RecvString();

private:
    struct Inbox;
    void OpenClient();

    std::string mUrl;
    std::unique_ptr<Inbox> inbox;
    std::unique_ptr<class WebSocketClient> m_Socket; ///< After the inbox, which its thread writes to.
};
