#pragma once

#include <algorithm>
#include <vector>

/// Set by `--trace`: benchmarks that can tell where their time went print it, a "trace" line for each moment.
inline bool printTrace = false;

/// The value below which `fraction` of `values` lie.
inline double Percentile(std::vector<double> values, double fraction)
{
    std::ranges::sort(values);
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values.at(std::min(at, values.size() - 1));
}
