/*
 * Registers the components of the rewards menus and panels in one call, so the registry knows
 * their types.
 */
#include "game/rewards/chests/battle_chest.h"
#include "game/rewards/chests/super_chest_ui.h"
#include "game/rewards/panel_get_prize.h"
#include "game/rewards/vip/vip_info_panel.h"

void RegisterRewardsComponents(ComponentRegistry& registry)
{
    registry.Add<BattleChest::BattleChestDotLine, SuperChestUI, PanelGetPrize, VipSystem::VipInfoPanel>();
}
