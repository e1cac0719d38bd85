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
            if (IsSecret(name) && !member.is_null())
                member = "(withheld)";
            else
                Redact(member);
        }
    }
}

} // namespace

RequestLog::RequestLog(std::string path) : path(std::move(path)) { Open(); }

void RequestLog::Open()
{
    if (path.empty())
        return;
    file.open(path, std::ios::app | std::ios::binary);
    std::error_code error;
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
        if (size > maxBytes) {
            file.close();
            std::error_code error;
            std::filesystem::rename(path, path + ".1", error);
            Open();
        }
        if (!file)
            return;
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        std::string text = fmt::format("{:%Y-%m-%dT%H:%M:%SZ} {}", now, line.substr(0, longLine));
        std::ranges::replace(text, '\n', ' ');
        text += '\n';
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
    return copy.dump(-1, ' ', false, Message::error_handler_t::replace);
}

} // namespace server
