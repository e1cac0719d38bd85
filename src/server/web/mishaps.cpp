/*
 * Keeps the operator's mishaps and the request counts, both matched by exact name or by a
 * beginning with "*".
 */
#include "server/web/mishaps.h"

namespace server {
namespace {

/// Clients choose the names, so the counts must not grow with them.
constexpr size_t maxNames = 500;
constexpr size_t maxNameBytes = 100;

// "get*" matches "getMap" and "get"; "*" alone matches every name.
bool Matches(std::string_view pattern, std::string_view name)
{
    return pattern.ends_with('*') ? name.starts_with(pattern.substr(0, pattern.size() - 1)) : name == pattern;
}

} // namespace

// Put in front, so that `Draw` meets the latest first.
void Mishaps::Add(Mishap mishap) { mishaps.insert(mishaps.begin(), std::move(mishap)); }

void Mishaps::Clear() { mishaps.clear(); }

std::optional<Mishap> Mishaps::Draw(const std::string& name)
{
    // Once the table is full, names already in it are still counted.
    if (requests.contains(name) || (requests.size() < maxNames && name.size() <= maxNameBytes))
        ++requests[name];

    for (Mishap& mishap : mishaps) {
        if (mishap.remaining != 0 && Matches(mishap.pattern, name)) {
            // Counts down to 0, after which older mishaps get their turn; a negative number stays
            // as it is.
            mishap.remaining -= mishap.remaining > 0;
            return mishap;
        }
    }
    return std::nullopt;
}

int64_t Mishaps::CountRequests(std::string_view pattern) const
{
    int64_t total = 0;
    for (const auto& [name, count] : requests)
        total += Matches(pattern, name) ? count : 0;
    return total;
}

} // namespace server
