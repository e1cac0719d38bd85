#pragma once

#include "platform/scene/routine.h"

namespace Chests {

/// The prizes that the player has had from chests.
// TODO(rewards): everything; the start-up load waits for `Load`.
class Data {
public:
    static Routine Load() { return {}; }
};

} // namespace Chests
