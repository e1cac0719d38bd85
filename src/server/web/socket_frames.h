#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// The server's side of WebSocket framing, without the connection: a client's bytes read frame by frame into what
/// they mean, and the frames that the server sends. No extension is ever agreed, so none is understood.
class SocketFrames {
public:
    /// Close codes that the server sends.
    static constexpr int normal = 1000;
    static constexpr int protocolError = 1002;
    static constexpr int badData = 1007;
    static constexpr int tooBig = 1009;

    struct Event {
        enum class Kind {
            Message, ///< A whole text or binary message.
            Ping, ///< To be answered with a pong of the same bytes.
            Close, ///< The client closes; answer with a close of `code`.
            Fail, ///< The client broke the rules; close with `code` and read no more of what it sends.
        };

        Kind kind;
        std::string bytes;
        int code = 0;
    };

    /// A message longer than `maxMessageBytes` fails at once, before its bytes arrive.
    explicit SocketFrames(size_t maxMessageBytes) : maxMessageBytes(maxMessageBytes) {}

    /// Takes bytes as they arrive and gives what they complete, in order. After a close or a failure, gives nothing.
    std::vector<Event> Take(std::string_view bytes);

    static std::string TextFrame(std::string_view text);
    static std::string PingFrame();
    static std::string PongFrame(std::string_view payload);
    static std::string CloseFrame(int code);
    static bool IsCloseFrame(std::string_view frame);

    /// The handshake's "Sec-WebSocket-Accept" for a client's "Sec-WebSocket-Key".
    static std::string AcceptKey(std::string_view key);

private:
    /// Adds the events of the frame that `bytes` begin with, if it has all arrived, and gives whether it had; `used`
    /// is then its length.
    bool TakeFrame(std::string_view bytes, size_t& used, std::vector<Event>& events);
    /// Gives false.
    bool Fail(std::vector<Event>& events, int code);

    size_t maxMessageBytes;
    std::string pending; ///< Received bytes of frames not yet whole.
    std::string message; ///< The fragments so far of a message not yet whole.
    bool isInMessage = false;
    bool isText = false;
    bool done = false;
};

} // namespace server
