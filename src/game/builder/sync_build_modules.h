#pragma once

#include "platform/scene/routine.h"

namespace MapCraft {

/// The balance of build modules, which the server keeps.
// TODO(builder): everything; the start-up load waits for `LoadData`.
class SyncBuildModules {
public:
    static Routine LoadData() { return {}; }
};

} // namespace MapCraft
