#pragma once

#include <unistd.h>

#include <chrono>

/// Asks until the condition holds, for up to a minute of wall time however long each asking takes.
template <class Condition>
bool Eventually(Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        usleep(5000);
    }
    return true;
}
