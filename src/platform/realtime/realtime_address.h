#pragma once

#include <string>

/// Where the room and chat services listen: an IPv4 address or host name, and a UDP port.
struct RealtimeAddress {
    std::string host = "127.0.0.1";
    int port = 5201;
};
