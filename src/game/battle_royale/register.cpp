/*
 * Makes the battle-royale component classes known to the scene's registry, in one function that
 * holds no state. The classes are passed as template arguments, so the header that defines each
 * one is included here.
 */
#include "game/battle_royale/craft/craft_panel.h"
#include "game/battle_royale/craft/fast_upgrade_button.h"
#include "game/battle_royale/flight/flight_objects.h"
#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/hud/panel_battle_royale_start.h"
#include "game/battle_royale/loot/battle_royale_boxes.h"
#include "game/battle_royale/loot/loot_places.h"
#include "game/battle_royale/loot/pickup_holder.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/match/battle_royale_panels.h"
#include "game/battle_royale/match/battle_royale_timer.h"
#include "game/battle_royale/match/disconnect_afk_battle_royale.h"
#include "game/battle_royale/print_packs/battle_royale_bank_item.h"
#include "game/battle_royale/resources/gained_resources.h"
#include "game/battle_royale/scene/battle_royale_scene.h"
#include "game/battle_royale/storm/storm_controller.h"
#include "game/battle_royale/storm/storm_effects.h"

// Some of these classes live in the BattleRoyale namespace and others in the global one, so the
// prefix has to follow each class's own declaration.
void RegisterBattleRoyaleComponents(ComponentRegistry& registry)
{
    // These three work on the same match: the timer calls the controller's BattleRoyaleStart once
    // the plan is read, and the disconnect handler calls its FinishBattle when the connection is
    // lost.
    registry.Add<BattleRoyale::BattleRoyaleController, BattleRoyaleTimer, DisconnectAFKBattleRoyale>();
    registry.Add<FinishPanelBattleRoyale, ObserverPanel, BattleRoyaleScene>();
    registry.Add<BattleRoyale::StormController, StormEffectController, StormFollowEffects>();
    registry.Add<BattleRoyale::Parashute, BattleRoyale::TrailPlayer>();
    registry.Add<BattleRoyale::BattleRoyalePanel, PanelBattleRoyaleStart, BattleRoyale::GainedResources>();
    registry.Add<BattleRoyale::BR_ResourceAwake, BattleRoyale::BonusObject, BattleRoyale::ShowBox>();
    registry.Add<BattleRoyale::SetIndexBRObjectsInEditor, BattleRoyale::BlinkInstancer, BattleRoyale::BasketbollRing>();
    registry.Add<BattleRoyale::PickupHolder, BattleRoyaleBoxes>();
    registry.Add<BattleRoyale::CraftPanel, BattleRoyale::CraftPanelDetails, BattleRoyale::VisualItem>();
    registry.Add<BattleRoyale::FastUpgradeButton, BattleRoyale::BattleRoyaleBankItem>();
}
