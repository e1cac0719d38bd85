#pragma once

#include "platform/scene/routine.h"

namespace MapCraft {

/// The balance of build modules, which the server keeps. Change it through `Currency::Modules`.
class SyncBuildModules {
public:
    /// The balance as loaded and changed in this world.
    static int& Modules();

    /// Loads the balance. When that fails it goes on trying in the background, and until then the balance may not
    /// change: a grant would otherwise be saved over the server's balance.
    static Routine LoadData();
    static void SaveData();
    static bool IsLoaded();
};

} // namespace MapCraft
