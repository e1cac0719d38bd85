/*
 * Cuts a URL from left to right into scheme, authority and path, then splits the authority into
 * host and port, without checking any of them.
 */
#include "platform/web/web_address.h"

WebAddress WebAddress::Parse(std::string_view url)
{
    constexpr auto none = std::string_view::npos;

    WebAddress address;
    if (const size_t end = url.find("://"); end != none) {
        address.scheme = url.substr(0, end);
        url.remove_prefix(end + 3);
    }
    std::string_view host = url.substr(0, url.find('/'));
    address.authority = host;
    address.path = url.substr(host.size());
    // An IPv6 address has colons of its own: "[::1]:8080" splits at the last one, while "[::1]"
    // ends with a bracket and has no port.
    if (const size_t colon = host.rfind(':'); colon != none && !host.ends_with(']')) {
        address.port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    if (host.starts_with('[') && host.ends_with(']'))
        host = host.substr(1, host.size() - 2);
    address.host = host;
    return address;
}

bool WebAddress::IsLoopback() const { return host == "localhost" || host == "127.0.0.1" || host == "::1"; }
