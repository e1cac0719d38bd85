/*
 * Bridges a client that reports messages and errors on its own thread to a game loop that polls
 * for them. The client's handlers write into a locked inbox, from which Recv() and Error() read,
 * and the inbox stays when OpenClient() puts a new client in place of the last. Sending goes
 * straight to the current client, and does nothing before Connect() or after Close(), when there
 * is none.
 */
#include "game/player_data/session/new_web_socket.h"

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/web/web_socket.h"

#include <deque>
#include <mutex>

struct NewWebSocket::Inbox {
    std::mutex mutex;
    std::deque<std::string> m_Messages;
    std::optional<std::string> m_Error;
};

NewWebSocket::NewWebSocket(std::string url) : mUrl(std::move(url)), inbox(std::make_unique<Inbox>())
{
    const std::string scheme = ToLower(Split(mUrl, ':').front());
    if (scheme != "ws" && scheme != "wss")
        throw std::invalid_argument("Unsupported protocol: " + scheme);
}

// Defaulted here, where Inbox and WebSocketClient are complete types, as their unique_ptr members
// need.
NewWebSocket::~NewWebSocket() = default;

void NewWebSocket::OpenClient()
{
    WebSocketClient::Handlers handlers;
    // The handlers hold on to the inbox alone, whose heap address stays the same while clients are
    // replaced.
    handlers.onMessage = [&inbox = *inbox](std::string bytes) {
        const std::lock_guard lock(inbox.mutex);
        inbox.m_Messages.push_back(std::move(bytes));
    };
    handlers.onError = [&inbox = *inbox](const std::string& why) {
        Log::Error("WS:{}", why);
        const std::lock_guard lock(inbox.mutex);
        inbox.m_Error = why;
    };
    m_Socket = std::make_unique<WebSocketClient>(mUrl, std::move(handlers));
}

Routine NewWebSocket::Connect()
{
    constexpr int checksPerClient = 11;
    constexpr float checkSeconds = 5;
    for (int check = 0; !IsConnected() && !Error(); ++check) {
        // Check 0 opens the first client and check 11 replaces it, after 11 waits of 5 seconds, or
        // 55 seconds. An error ends the loop for good, as the inbox keeps it.
        if (check % checksPerClient == 0)
            OpenClient();
        co_await NextFrame();
        co_await RealSeconds(checkSeconds);
    }
}

void NewWebSocket::Close() { m_Socket.reset(); }

bool NewWebSocket::IsConnected() const { return m_Socket && m_Socket->GetState() == WebSocketClient::State::Open; }

bool NewWebSocket::IsConnecting() const
{
    return m_Socket && m_Socket->GetState() == WebSocketClient::State::Connecting;
}

std::optional<std::string> NewWebSocket::Error() const
{
    const std::lock_guard lock(inbox->mutex);
    return inbox->m_Error;
}

void NewWebSocket::SendString(std::string text)
{
    if (m_Socket)
        m_Socket->SendBinary(std::move(text));
}

void NewWebSocket::Send(std::string text)
{
    if (m_Socket)
        m_Socket->SendText(std::move(text));
}

std::optional<std::string> NewWebSocket::Recv()
{
    const std::lock_guard lock(inbox->mutex);
    if (inbox->m_Messages.empty())
        return std::nullopt;
    std::string message = std::move(inbox->m_Messages.front());
    inbox->m_Messages.pop_front();
    return message;
}

std::optional<std::string> NewWebSocket::RecvString()
{
    const std::optional<std::string> bytes = Recv();
    return bytes ? std::optional(RepairUtf8(*bytes)) : std::nullopt;
}
