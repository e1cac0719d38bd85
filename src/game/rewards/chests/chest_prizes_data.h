#pragma once

#include "platform/scene/routine.h"

#include <vector>

namespace Chests {

/// For each key chest, the lines of its table that have been drawn in this round. The server keeps them.
class Data {
public:
    static Routine Load();
    static const std::vector<int>& Drawn(int chest);
    static void AddPrize(int chest, int line);
    /// Starts a new round.
    static void Clear(int chest);
};

} // namespace Chests
