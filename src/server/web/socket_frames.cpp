/*
 * Reads a client's WebSocket bytes into events and builds the frames to send back. `Take` gathers
 * bytes in `pending` and has `TakeFrame` cut off one frame after another; data fragments collect
 * in `message` until the final one. A close or a failure sets `done`, which ends reading for good.
 * Sending is left to the caller, who answers the events with the static frame builders.
 */
#include "server/web/socket_frames.h"

#include "platform/base/codecs.h"

#include <cstdint>
#include <openssl/sha.h>
#include <utf8cpp/utf8.h>
#include <utility>

namespace server {
namespace {

// Bit 0x08 sets the control frames apart, which `TakeFrame` relies on.
enum Opcode : unsigned char { continuation = 0, text = 1, binary = 2, close = 8, ping = 9, pong = 10 };

constexpr size_t maxControlPayload = 125;

bool IsUtf8(std::string_view bytes) { return utf8::is_valid(bytes.begin(), bytes.end()); }

// Leaves out codes such as 1005 and 1006, which the protocol keeps for local use and forbids in a
// frame.
bool IsValidCloseCode(int code)
{
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

/// An unmasked frame, as a server sends them.
std::string Frame(Opcode opcode, std::string_view payload)
{
    std::string frame(1, static_cast<char>(0x80 | opcode));
    if (payload.size() < 126) {
        frame += static_cast<char>(payload.size());
    } else {
        // Lengths up to 125 fit the second byte; beyond that 126 or 127 announces 2 or 8 bytes,
        // highest first. 300 becomes 126, 0x01, 0x2c.
        const int bytes = payload.size() <= 0xffff ? 2 : 8;
        frame += static_cast<char>(bytes == 2 ? 126 : 127);
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            frame += static_cast<char>((payload.size() >> shift) & 0xff);
    }
    return frame.append(payload);
}

} // namespace

std::vector<SocketFrames::Event> SocketFrames::Take(std::string_view bytes)
{
    std::vector<Event> events;
    if (done)
        return events;
    pending.append(bytes);
    size_t start = 0, used = 0;
    // `used` is set only when a frame was taken. False means either that more bytes are needed,
    // with nothing added, or that `Fail` has set `done`.
    while (!done && TakeFrame(std::string_view(pending).substr(start), used, events))
        start += used;
    pending.erase(0, start);
    return events;
}

bool SocketFrames::TakeFrame(std::string_view bytes, size_t& used, std::vector<Event>& events)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 2)
        return false;
    const bool isFinal = (byte(0) & 0x80) != 0;
    const auto opcode = static_cast<Opcode>(byte(0) & 0x0f);
    const bool isControl = (opcode & 0x08) != 0;
    // Reserved bits without an extension, or a client's frame without a mask.
    if ((byte(0) & 0x70) != 0 || (byte(1) & 0x80) == 0)
        return Fail(events, protocolError);

    uint64_t length = byte(1) & 0x7f;
    size_t header = 2;
    if (length >= 126) {
        header = length == 126 ? 4 : 10;
        if (bytes.size() < header)
            return false;
        length = 0;
        for (size_t i = 2; i < header; ++i)
            length = length << 8 | byte(i);
        // The length must take the fewest bytes that hold it.
        if (length < 126 || (header == 10 && (length <= 0xffff || length >> 63 != 0)))
            return Fail(events, protocolError);
    }

    if (isControl && (opcode > pong || !isFinal || length > maxControlPayload))
        return Fail(events, protocolError);
    // A continuation needs a message under way, and a new text or binary frame needs none. Control
    // frames may come between fragments and leave the message alone.
    if (!isControl && (opcode > binary || (opcode == continuation) != isInMessage))
        return Fail(events, protocolError);
    // Needs the header alone. The subtraction cannot wrap, since this same test keeps `message`
    // within the limit.
    if (!isControl && length > maxMessageBytes - message.size())
        return Fail(events, tooBig);

    header += 4;
    // Compared by subtraction, because `header + length` could overflow for a huge length.
    if (bytes.size() < header || bytes.size() - header < length)
        return false;
    std::string payload(bytes.substr(header, length));
    // The four mask bytes stand right before the payload and repeat along it.
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(payload[i] ^ bytes[header - 4 + i % 4]);
    used = header + length;

    if (opcode == ping) {
        events.push_back({Event::Kind::Ping, std::move(payload)});
    } else if (opcode == close) {
        int code = normal;
        if (payload.size() == 1)
            code = protocolError;
        else if (payload.size() >= 2) {
            // The code comes highest byte first: 0x03 0xe8 is 1000. An empty payload keeps
            // `normal`, and a single byte cannot hold a code.
            code = static_cast<unsigned char>(payload[0]) << 8 | static_cast<unsigned char>(payload[1]);
            if (!IsValidCloseCode(code))
                code = protocolError;
            else if (!IsUtf8(std::string_view(payload).substr(2)))
                code = badData;
        }
        events.push_back({Event::Kind::Close, {}, code});
        done = true;
    } else if (opcode != pong) {
        if (opcode != continuation) {
            isInMessage = true;
            // Set by the first fragment alone, as continuations do not repeat the type.
            isText = opcode == text;
        }
        message += payload;
        if (isFinal) {
            isInMessage = false;
            // Checked over the whole message, since a fragment may end in the middle of a
            // character.
            if (isText && !IsUtf8(message))
                return Fail(events, badData);
            events.push_back({Event::Kind::Message, std::exchange(message, {})});
        }
    }
    return true;
}

bool SocketFrames::Fail(std::vector<Event>& events, int code)
{
    events.push_back({Event::Kind::Fail, {}, code});
    done = true;
    return false;
}

std::string SocketFrames::TextFrame(std::string_view text) { return Frame(Opcode::text, text); }

std::string SocketFrames::PingFrame() { return Frame(Opcode::ping, {}); }

std::string SocketFrames::PongFrame(std::string_view payload) { return Frame(Opcode::pong, payload); }

std::string SocketFrames::CloseFrame(int code)
{
    return Frame(Opcode::close, std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xff)});
}

bool SocketFrames::IsCloseFrame(std::string_view frame)
{
    // Masks off the final bit, which `Frame` sets on everything it builds.
    return !frame.empty() && (static_cast<unsigned char>(frame[0]) & 0x0f) == Opcode::close;
}

std::string SocketFrames::AcceptKey(std::string_view key)
{
    const std::string text = std::string(key) + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    // Encodes the 20 raw bytes of the digest, not their hexadecimal text.
    return EncodeBase64(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

} // namespace server
