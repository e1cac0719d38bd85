#pragma once

#include "platform/scene/routine.h"

#include <string>
#include <vector>

// TODO(progression): everything; these are the calls that the player's data makes.
namespace SoftTasks {

/// A quest.
struct SoftTask {
    enum class Type {
        BuyWeapon = 8,
        ChangeSkin = 10,
        PlaySomeBattles = 12,
        CompleteEveryMode = 13,
        GetAllWeaponsTypes = 20,
        Win = 21,
        WinInARow,
        WinOnMap,
        WinInMode,
        WinArenaWave,
        KillEnemies,
        KillEnemiesWithPistol,
        KillEnemiesWithMelee,
        KillEnemiesWithAuto,
        KillEnemiesWithRifle,
        KillEnemiesWithHeavy,
        UseHealthPack = 35,
        UseArmorPack,
        ThrowGrenade,
        GetScoreForBattle = 44,
        KillEnemiesWithGrenade,
        RepairOurArmore = 47,
        BattleRoyale_KillEnemiesWithVioletGun = 51,
        BattleRoyale_KillEnemies = 53,
        KillEnemiesWithShortGun = 57,
    };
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
    void ProgressTask(SoftTask::Type taskType, int addProgress, const std::vector<std::string>& additionalData = {}) {}
    void ResetProgress(SoftTask::Type taskType) {}
};

} // namespace SoftTasks
