#pragma once

#include <atomic>

/// Lets one thread end the blocking web calls of another, which notice within a few hundredths of a second.
/// It must outlive the calls that it was given to.
class Cancellation {
public:
    void Cancel() { cancelled = true; }
    bool IsCancelled() const { return cancelled; }

private:
    std::atomic<bool> cancelled = false;
};
