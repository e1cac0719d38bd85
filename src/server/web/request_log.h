#pragma once

#include "server/store/message.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace server {

/// One line for each HTTP request, appended to a file that the operator can follow. When the file passes
/// `maxBytes` it becomes the ".1" file, replacing an older one, and a new one begins.
class RequestLog {
public:
    static constexpr int64_t maxBytes = 16 << 20;

    /// An empty path keeps no log.
    explicit RequestLog(std::string path);

    /// Adds the time in front and shows control characters and bytes that are not UTF-8 as "\x1b", so that a
    /// line cannot break or move a terminal's cursor. Never throws: a log that cannot be written loses the line.
    void Write(std::string_view line);

    /// A request record as the log shows it: the values of secret members ("token", "password" in any case) are
    /// withheld, and long texts are given as their length.
    static std::string Redacted(const Message& record);

    static std::string Escaped(std::string_view text);

private:
    void Open();

    std::string path;
    std::ofstream file;
    int64_t size = 0;
};

} // namespace server
