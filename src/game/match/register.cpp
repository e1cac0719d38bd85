/*
 * Puts the match's component types into the registry it is handed, in one function that keeps no
 * state of its own. The types are template arguments, so a component that is renamed or removed
 * stops the build here until its entry follows.
 */
#include "game/match/finish/finish_panels.h"
#include "game/match/finish/finish_rewards.h"
#include "game/match/map_objects/map_objects.h"
#include "game/match/modes/arena_controller.h"
#include "game/match/modes/capture_point.h"
#include "game/match/modes/capture_point_controller.h"
#include "game/match/modes/death_match_controller.h"
#include "game/match/network_controller.h"
#include "game/match/panels/exit_battle_panel.h"
#include "game/match/panels/pause_controller.h"
#include "game/match/panels/player_lists.h"
#include "game/match/panels/respawn_panel.h"
#include "game/match/panels/score_tables.h"
#include "game/match/photon_controller.h"
#include "game/match/rooms/disconnect_handlers.h"
#include "game/match/rooms/network_helpers.h"
#include "game/match/rooms/room_menus.h"

void RegisterMatchComponents(ComponentRegistry& registry)
{
    registry.Add<BattleController, NetworkController, PhotonProxyStatic, MultiplayerHelper, Logic::SearchCaption>();
    // The first two are counterparts: one narrows the room client's callbacks to a single object,
    // the other opens them to all objects again.
    registry.Add<AddHeshGameObjectPhoton, AddHeshGameObjectPhotonPlayer, Quellbrook::SmoothMoveSync>();
    // DisconnectAFKCommon and DisconnectAFKBattleRoyale have no entry here:
    // DisconnectAFKController picks one of them by the game mode and adds it to its own object
    // when it starts.
    registry.Add<DisconnectAFKController, DisconnectController, KickDisactive, WaitDisconnect>();
    registry.Add<UI::BattleMode::ModeSelectPanel, CreateGamePanel, PasswordCheckPanel>();
    registry.Add<UI::Menu::SelectRoom::SelectRoomPanel, UI::Menu::SelectRoom::RoomSlot>();
    registry.Add<DeathmatchPanel, TeamBattlePanel, ArenaPanel, CapturePointPanel, ActivateTeamCollider>();
    registry.Add<PointFinder, CapturePointMode::CapturePointSync, CapturePointMode::SceneStuff>();
    registry.Add<RespawnPanel, RespawnEquipInfoPanel, PauseController, PauseMenu, ExitBattlePanel, OverviewCamera>();
    registry.Add<FinishPanelPlayerList, FinishPanelPlayerBlock, PausePanelPlayerList, PausePanelPlayerBlock>();
    registry.Add<ScoreItem, ScoreDeathMatch, ScoreTeamFight, ScorePanelPlayer>();
    registry.Add<FinishPanelArena, FinishPanelTeamBattle, FinishPanelCustomMap>();
    registry.Add<FinishPanelRewards, FinishPanelRewardBlock, RewardBonusItem, RewarGrumpyItem>();
    registry.Add<TriggersDoors, VentilatorForce, PlatformMove, Teleport, ObjInstantant>();
}
