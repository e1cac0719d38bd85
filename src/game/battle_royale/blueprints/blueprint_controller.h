#pragma once

#include "platform/scene/routine.h"

namespace BattleRoyale {

/// The player's blueprint items.
// TODO(battle_royale): everything; the start-up load waits for `DownloadDataFromDb`.
class BlueprintController {
public:
    static Routine DownloadDataFromDb() { return {}; }
};

} // namespace BattleRoyale
