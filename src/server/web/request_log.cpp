/*
 * Writes request lines to a file that is moved aside when it grows too large, and prepares what
 * may appear in them. `Redacted` turns a JSON record into a line with secrets and long texts
 * replaced; `Write` then cuts, escapes and stamps the line it is given. The two are separate, so a
 * caller has to redact before writing. `size` follows the file's length from `Open` on, which
 * spares asking the file system for each line.
 */
#include "server/web/request_log.h"

#include "platform/base/log.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fmt/chrono.h>

namespace server {
namespace {

constexpr size_t longText = 160;
constexpr size_t longLine = 4000;

bool IsSecret(std::string name)
{
    // The letter is taken as unsigned because `tolower` is undefined for negative values, which
    // bytes above 0x7f could be.
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return name == "token" || name == "password" || name == "pass";
}

void Redact(Message& value)
{
    if (value.is_string() && value.get_ref<const std::string&>().size() > longText) {
        value = fmt::format("({} characters)", value.get_ref<const std::string&>().size());
    } else if (value.is_array()) {
        for (Message& element : value)
            Redact(element);
    } else if (value.is_object()) {
        for (auto& [name, member] : value.items()) {
            // Tested before descending, so a secret that is an object or array is withheld whole.
            // A null stays visible, showing that no value was given.
            if (IsSecret(name) && !member.is_null())
                member = "(withheld)";
            else
                Redact(member);
        }
    }
}

/// The length of the UTF-8 sequence that `text` starts with, or 0 when it starts with no valid one.
size_t SequenceLength(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    if (lead < 0x80)
        length = 1;
    else if (lead >= 0xc2 && lead < 0xe0)
        length = 2;
    else if (lead >= 0xe0 && lead < 0xf0)
        length = 3;
    else if (lead >= 0xf0 && lead < 0xf5)
        length = 4;
    if (length == 0 || length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((lead == 0xe0 && byte(1) < 0xa0) || (lead == 0xed && byte(1) >= 0xa0) || (lead == 0xf0 && byte(1) < 0x90)
        || (lead == 0xf4 && byte(1) >= 0x90))
        return 0;
    return length;
}

} // namespace

std::string RequestLog::Escaped(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    const auto escape = [&](std::string_view bytes) {
        for (const char byte : bytes)
            shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(byte));
    };
    while (!text.empty()) {
        const size_t length = SequenceLength(text);
        const auto lead = static_cast<unsigned char>(text[0]);
        // Besides the ASCII controls this finds U+0080 to U+009F, which UTF-8 writes as c2 80 to
        // c2 9f.
        const bool isControl = (length == 1 && (lead < 0x20 || lead == 0x7f))
            || (length == 2 && lead == 0xc2 && static_cast<unsigned char>(text[1]) < 0xa0);
        if (length == 0)
            escape(text.substr(0, 1));
        else if (isControl)
            escape(text.substr(0, length));
        else
            shown += text.substr(0, length);
        // An invalid byte is passed alone, so the loop moves on and can pick up a valid sequence
        // right after it.
        text.remove_prefix(std::max<size_t>(length, 1));
    }
    return shown;
}

RequestLog::RequestLog(std::string path) : path(std::move(path)) { Open(); }

void RequestLog::Open()
{
    if (path.empty())
        return;
    file.open(path, std::ios::app | std::ios::binary);
    std::error_code error;
    // A file left from an earlier run counts towards the limit with what it already holds.
    const auto bytes = std::filesystem::file_size(path, error);
    size = error ? 0 : static_cast<int64_t>(bytes);
    if (!file)
        Log::Warning("The request log {} cannot be written.", path);
}

void RequestLog::Write(std::string_view line)
{
    try {
        if (path.empty())
            return;
        // Tested before writing, so a file may pass the limit by one line. The stream is closed
        // first, since `Open` cannot open it again otherwise. If the renaming fails, the same file
        // is continued and the next line tries again.
        if (size > maxBytes) {
            file.close();
            std::error_code error;
            std::filesystem::rename(path, path + ".1", error);
            Open();
        }
        if (!file)
            return;
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        // Cut before escaping, where one byte may become four characters. A sequence split by the
        // cut shows up as escaped bytes.
        const std::string text = fmt::format("{:%Y-%m-%dT%H:%M:%SZ} {}\n", now, Escaped(line.substr(0, longLine)));
        file << text << std::flush;
        size += static_cast<int64_t>(text.size());
    } catch (const std::exception&) {
        // The line is lost; the request is not.
    }
}

std::string RequestLog::Redacted(const Message& record)
{
    Message copy = record;
    Redact(copy);
    // By default `dump` throws on text that is not UTF-8; this puts a replacement character there.
    return copy.dump(-1, ' ', false, Message::error_handler_t::replace);
}

} // namespace server
