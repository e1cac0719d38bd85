#pragma once

#include "platform/scene/routine.h"

namespace VipSystem {

/// The player's VIP level, points and end time.
// TODO(rewards): everything; the start-up load waits for `LoadMyData`.
class VipController {
public:
    static VipController& Instance()
    {
        static VipController controller;
        return controller;
    }

    Routine LoadMyData() { return {}; }
};

} // namespace VipSystem
