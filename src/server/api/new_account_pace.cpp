/*
 * Limits how fast an address may make accounts, by keeping the time at which its allowance is
 * whole again.
 */
#include "server/api/new_account_pace.h"

#include <algorithm>

namespace server {

bool NewAccountPace::Take(const std::string& address, Time now)
{
    // Forgets only addresses whose time has passed, which count like new ones anyway.
    if (evenAt.size() >= addressesKept && !evenAt.contains(address))
        std::erase_if(evenAt, [&](const auto& known) { return known.second <= now; });
    const Time from = std::max(evenAt.contains(address) ? evenAt[address] : now, now);
    // With three allowed at once, a fourth in the same moment is three intervals ahead, more than
    // the two permitted.
    if (from - now > interval * (accountsAtOnce - 1))
        return false;
    evenAt[address] = from + interval;
    return true;
}

} // namespace server
