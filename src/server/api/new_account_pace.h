#pragma once

#include <chrono>
#include <string>
#include <unordered_map>

namespace server {

/// How fast the clients of one address make accounts: a number at once, then one in each interval. What the server
/// knows of an address lasts only until it ends, and is forgotten once the address could make that number again.
class NewAccountPace {
public:
    using Time = std::chrono::steady_clock::time_point;

    static constexpr int accountsAtOnce = 30;
    static constexpr std::chrono::seconds interval{120};

    /// Counts one more account of `address` and tells whether it may have it; a refused one does not count.
    bool Take(const std::string& address, Time now = std::chrono::steady_clock::now());

private:
    /// Addresses beyond this many make the ones that could make as many as at first be forgotten.
    static constexpr size_t addressesKept = 4096;

    /// When each address will have made up for what it made.
    std::unordered_map<std::string, Time> evenAt;
};

} // namespace server
