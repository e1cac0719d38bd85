/*
 * Takes the player out of a battle and back to the garage. The quit button may first lead to an
 * advert reminder; otherwise it goes through QuitBattleAccepted to ExitBattle. An ordinary squad
 * member gets a question instead, and accepting it leaves the squad as well. ExitBattle settles
 * the match while the mode is still known, then resets the mode, disconnects and reaches Quit
 * through the advert step. Voting on a map runs beside all this and does not close the menu.
 */
#include "game/match/panels/exit_battle_panel.h"

#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
#include "game/core/util/net_properties.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/match/base_match_controller.h"
#include "game/match/panels/pause_controller.h"
#include "game/match/panels/player_lists.h"
#include "game/match/photon_controller.h"
#include "game/match/photon_keys.h"
#include "game/match/rating_controller.h"
#include "game/match/rooms/disconnect_handlers.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_consumables.h"
#include "game/progression/tournament/storage_controller.h"
#include "game/services/adverts/after_match_ads_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/social/squads/group_controller.h"
#include "game/story/training.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/messages/question_panel.h"
#include "platform/base/log.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"

using GroupSystem::GroupController;
using GroupSystem::GroupState;

void PauseMenu::OnShow()
{
    Get<PausePanelPlayerList>()->SetInfo();
    AnalyticsManager::EventFirstMatches("BattleMenuOpen");
}

void ExitBattlePanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("rateMapFrame", _rateMapFrame);
    fields.Add("mainWindow", _mainWindow);
    fields.Add("question", question);
    fields.Action("OnQuitBattle", &ExitBattlePanel::OnQuitBattle);
    fields.Action("OnRateUp", &ExitBattlePanel::OnRateUp);
    fields.Action("OnRateDown", &ExitBattlePanel::OnRateDown);
}

void ExitBattlePanel::OnShow()
{
    const bool followsLeader = GroupController::Instance().GetMyState() == GroupState::GROUP_MEMBER;
    const Ref<BaseMatchController> match = BattleController::GetController();
    // An ordinary squad member does not see the usual window; the question opened below takes its
    // place, and refusing it closes this menu.
    _mainWindow->SetActive(!followsLeader);
    // From the finish screen there is no battle left to leave, and nothing is lost by going.
    if (question)
        question->SetKey(BattleController::IsBattleActive() ? "match.leaveQuestion" : "match.overQuestion");
    // The vote shares the bonus reward's condition, so on a timed online match a player who came
    // in the second half is not asked. The controller may be null and is tested before use.
    _rateMapFrame->SetActive(
        !followsLeader && ModeController::CurrentMapData.UserMapData && match && match->IsBonusRewardAvailable());
    if (followsLeader)
        QuestionPanel::Show(Texts::Get("1180"), "", "", "", {this, ExitGroupAndBattle}, {this, &MenuBase::Close});
}

void ExitBattlePanel::OnQuitBattle()
{
    // The order of the tests matters: offline or in a running battle the player leaves at once,
    // and the reminder is not even consulted.
    if (!ModeController::isOnline || BattleController::IsBattleActive()
        || !AfterMatchAdsController::Singleton().ShowADSReminder())
        return QuitBattleAccepted();
    // The quit is handed to the reminder as its action, and this panel closes without leaving the
    // battle itself.
    MenuEvents::OpenMenuEvent(MenuType::AdsReminder, MenuParams::Of(AdsReminderAction::QUIT));
    Close();
}

void ExitBattlePanel::QuitBattleAccepted()
{
    // Done before ExitBattle, while the battle connection is still up.
    if (GroupController::Instance().GetMyState() == GroupState::GROUP_LEADER)
        GroupController::Instance().LeaderGoesGarage();
    if (Training::BasicTrainingInProgress()) {
        AnalyticsManager::Event(BattleController::IsBattleActive() ? "TRAINING_BATTLE_EXIT_FROM_PAUSE"
                                                                   : "TRAINING_BATTLE_EXIT_FROM_FINISH");
    }
    AnalyticsManager::EventFirstMatches("BattleExit");
    ExitBattle();
}

void ExitBattlePanel::ExitGroupAndBattle()
{
    // The state is read again because the squad may have broken up while the question was open.
    if (GroupController::Instance().GetMyState() != GroupState::SOLO)
        GroupController::Instance().RemoveMyselfForAllClients();
    ExitBattle();
}

void ExitBattlePanel::ExitBattle()
{
    // The steps down to Reset read the mode flags, so they must come before it. UnPause, for one,
    // restores the time scale only if the mode is still known to be offline.
    PauseController::UnPause();
    if (ModeController::isBattleRoyale) {
        UserConsumables::ResetBattleRoyal();
        UserConsumableData::ResetBattleRoyal();
    }
    if (ModeController::isOnline && BattleController::IsBattleActive()) {
        StorageController::LoseNow();
        RatingController::Instance().FinishRatingBattle(MatchResult::Lose);
    }
    ModeController::Reset();
    Events::MatchAbandoned();
    // Marked before the disconnect below, so that the handler can tell a chosen exit from a lost
    // connection. There may be no handler.
    if (DisconnectAFKController::disconnectAfk)
        DisconnectAFKController::disconnectAfk->disconnectedBySelf = true;
    UI::LoadingMenuController::SetLoadingBetweenScenes(true, true, false);
    Logic::PhotonController::Instance()->DisconnectFromPhoton();
    ModeController::IsInBattle = false;
    // Sent after the battle royale reset above, so that the stored consumables already reflect it.
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({"Consumables", "ConsumableData"});
    Log::Info("ExitBattlePanel ExitBattle");
    // Quit is passed as a callback, so the garage loads when the advert step is done. It is static
    // and does not need this panel to exist by then.
    AfterMatchAdsController::Singleton().Show({Tracked::Process(), Quit});
}

void ExitBattlePanel::Quit()
{
    Log::Info("ExitBattlePanel Quit");
    Scenes::Load("GaragePlayer");
}

void ExitBattlePanel::SendVote(int vote)
{
    // Hidden before the request goes out, so that a second vote cannot be given from the same
    // frame. It stays hidden even if the request fails.
    _rateMapFrame->SetActive(false);
    const auto map = ModeController::CurrentMapData.UserMapData;
    // The handler captures the vote and the map but not the panel, since the answer may arrive
    // after the menu has gone.
    const auto accepted = [vote, map](const Tessarin::Gorvash::Legacy::VotingResponse& answer) {
        if (answer.IsError())
            return;
        // The answer may come when the player is already in a room with another map.
        if (ModeController::CurrentMapData.UserMapData == map)
            PropManager::SetRoomBool(PhotonKeys::ROOM_USER_MAP_IS_LOW_RATING, answer.IsBlocked());
        // Sent even if the room has changed, because the text names the map that was voted on. A
        // map without a name gives an empty one.
        PropManager::SendGlobalMessage(FormatText("Vote {0} for map {1} (ID: {2}) accepted",
            vote > 0 ? "Like" : "Dislike", map->mapName.value_or(""), map->idMap));
    };
    DAL::Gorvash::Legacy::MapCraftAPI::SetMapVote(map->idMap, vote).Subscribe({Tracked::Process(), accepted});
}
