#pragma once

#include <string>
#include <string_view>

/// The parts of "scheme://host:port/path". A part that is missing is empty.
struct WebAddress {
    std::string scheme;
    std::string authority; ///< Host and port as written.
    std::string host; ///< An IPv6 address is without its brackets.
    std::string port;
    std::string path; ///< With its leading slash and any query.

    static WebAddress Parse(std::string_view url);

    bool IsLoopback() const;
};
