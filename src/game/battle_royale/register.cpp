#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/match/battle_royale_panels.h"
#include "game/battle_royale/match/battle_royale_timer.h"
#include "game/battle_royale/match/disconnect_afk_battle_royale.h"
#include "game/battle_royale/scene/battle_royale_scene.h"
#include "game/battle_royale/storm/storm_controller.h"
#include "game/battle_royale/storm/storm_effects.h"

void RegisterBattleRoyaleComponents(ComponentRegistry& registry)
{
    registry.Add<BattleRoyale::BattleRoyaleController, BattleRoyaleTimer, DisconnectAFKBattleRoyale>();
    registry.Add<FinishPanelBattleRoyale, ObserverPanel, BattleRoyaleScene>();
    registry.Add<BattleRoyale::StormController, StormEffectController, StormFollowEffects>();
}
