#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

/// How long and with which seed the soak journeys play. `./test` keeps them short; `tools/soak` sets
/// GORVASH_SOAK_SECONDS (each run's length) and GORVASH_SOAK_SEED for the long runs.
namespace Soak {

inline float Seconds(float fallback)
{
    const char* value = std::getenv("GORVASH_SOAK_SECONDS");
    return value ? std::stof(value) : fallback;
}

inline std::uint32_t Seed()
{
    const char* value = std::getenv("GORVASH_SOAK_SEED");
    return value ? static_cast<std::uint32_t>(std::stoul(value)) : 20261228;
}

} // namespace Soak
