#pragma once

#include "platform/scene/routine.h"

namespace MapCraft {

/// The balance of build modules, which the server keeps. Change it through `Currency::Modules`.
class SyncBuildModules {
public:
    static inline int Modules = 0;

    static Routine LoadData();
    static void SaveData();
};

} // namespace MapCraft
