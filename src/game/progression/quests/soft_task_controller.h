#pragma once

#include "platform/scene/routine.h"

// TODO(progression): everything; these are the calls that the player's data makes.
namespace SoftTasks {

/// A quest.
struct SoftTask {
    enum class Type { BuyWeapon = 8, ChangeSkin = 10, GetAllWeaponsTypes = 20 };
};

/// The player's quests. The whole game reports progress here.
class SoftTaskController {
public:
    static SoftTaskController& Instance()
    {
        static SoftTaskController controller;
        return controller;
    }

    static Routine DownloadDataFromDb() { return {}; }
    void ProgressTask(SoftTask::Type taskType, int addProgress) {}
};

} // namespace SoftTasks
