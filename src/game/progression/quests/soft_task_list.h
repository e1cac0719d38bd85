#pragma once

#include "game/progression/quests/soft_task.h"

/// The quests that exist. Every call builds fresh records.
namespace SoftTasks::SoftTaskList {

/// In the order in which they open, without those that the player's possessions make pointless.
Quests GetAllMainTasks();
/// Seventeen for each of the four tiers. Empty when "TierList" is unusable.
Quests GetAllDailyTasks();
Quests GetAllDailyBlockTasks();
/// One for each day. Empty when "NewMarathonPrizes" is unusable.
Quests GetAllMarathonTasks();
/// A random prize in place of one that the player already owns.
Quest ReplaceMarathonTask();
int ByTier(int tier, int first, int second, int third, int fourth);

} // namespace SoftTasks::SoftTaskList
