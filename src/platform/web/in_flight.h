#pragma once

#include <atomic>

/// Marks, for as long as it lives, that some thread waits for the network. Simulated time holds meanwhile, so
/// that a run at full speed does not overtake the answer. Every call of this folder takes one by itself; a sender
/// with a queue can hold one more to bridge the gaps between its calls.
class InFlight {
public:
    InFlight() { ++count; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    ~InFlight() { --count; }

    static bool Any() { return count > 0; }

private:
    static inline std::atomic<int> count = 0;
};
