#include "game/rewards/chests/battle_chest.h"

void RegisterRewardsComponents(ComponentRegistry& registry) { registry.Add<BattleChest::BattleChestDotLine>(); }
