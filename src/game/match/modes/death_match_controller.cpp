/*
 * Runs a match of everybody against everybody, ending it early when the leader is far enough ahead
 * or nobody is left to fight, and judging it by the ranking of kills. The handlers call the base
 * class first and read the kill counts or the player list after it. The offline variant replaces
 * the start with a local one that adds bots, and takes other paths for death and completion while
 * the basic training is in progress.
 */
#include "game/match/modes/death_match_controller.h"

#include "game/character/bots/bot_panel.h"
#include "game/combat/hud/killing_info.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/match/modes/match_timers.h"
#include "game/match/network_controller.h"
#include "game/match/panels/respawn_panel.h"
#include "game/player_data/user.h"
#include "game/progression/achievements/win_counter.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/social/chat/app_chat_sending_controller.h"
#include "game/story/training.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/scene/scenes.h"
#include "platform/widgets/label.h"

void DeathmatchPanel::Describe(Fields& fields)
{
    fields.Add("kills", _kills);
    fields.Add("timer", _timer);
}

void DeathmatchPanel::SetKills(int kills) { _kills->SetText(ToText(kills)); }

void DeathMatchController::ShowKills(int kills) const
{
    // The panel reference is empty until GetPanel has stored one, and the count is then simply not
    // shown.
    if (Panel)
        Panel->SetKills(kills);
}

void DeathMatchController::ResetMatch()
{
    TimeDependedMatchController::ResetMatch();
    ShowKills(MyKills);
    ResetPublishedScore();
}

void DeathMatchController::OnKill(
    const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon)
{
    TimeDependedMatchController::OnKill(killer, target, weapon);
    // Each client reacts to its own player's kills alone, so the check of the lead below is made
    // by the killer's client.
    if (!killer->IsMyPlayer())
        return;
    ShowKills(killer->Kills);
    // Offline matches, and online ones still in their connection time, cannot end through a lead.
    if (!ModeController::isOnline || IsConnectionTime())
        return;
    const Participants ranking = BattleController::GetPlayerList(true);
    // One count is widened to 64 bits before the subtraction, so that extreme values cannot
    // overflow an int. With a required difference of 10, a ranking of 25 and 15 kills ends the
    // match, and 25 and 16 does not.
    if (ranking.size() >= 2
        && std::int64_t{ranking[0]->Kills} - ranking[1]->Kills >= BattleController::KillsDifferenceForEndMatch())
        ForceCompleteMatch();
}

void DeathMatchController::OnRealPlayerDisconnected(const RoomPlayerPtr& player)
{
    TimeDependedMatchController::OnRealPlayerDisconnected(player);
    // During the connection time others may still join, so being alone does not end the match yet.
    if (!IsConnectionTime() && ActivePlayerList.size() <= 1)
        ForceCompleteMatch();
}

// The first place alone wins and there is no draw: between equal kills the order from
// GetPlayerList decides.
MatchResult DeathMatchController::GetMatchResult()
{
    const Participants ranking = BattleController::GetPlayerList(true);
    Log::Info(">>> Match result");
    Log::Info("Player List:");
    for (std::size_t place = 0; const VirtualPlayerPtr& player : ranking)
        Log::Info("[{}] Nickname: {} Kills: {} (ID:{})", place++, player->Nickname, player->Kills, player->Id);
    // The checked access throws on an empty ranking, so at least one participant must be listed.
    const VirtualPlayer& winner = *ranking.at(0);
    Log::Info("Winner is {} (ID:{})", winner.Nickname, winner.Id);
    Log::Info("MatchResult: {}", ToText(winner.IsMyPlayer()));
    return winner.IsMyPlayer() ? MatchResult::Win : MatchResult::Lose;
}

void OfflineDeathMatchController::StartMatch()
{
    IsActive = true;
    TotalExp = 0;
    KillingInfo::ResetKillingRange();
    FinishPanelObject->SetActive(false);
    // The timer asks Training which match length to use, so it starts before the end of this
    // method moves the training state on.
    BaseTimer->StartNewMatch();
    ShowKills(0);
    GlobalVariables::myPlayer->SetPosition(NetworkController::FindRespown()->Position());
    Run(AddParticipants());
    AnalyticsManager::EventMatchStarted(ModeController::Mode(), Scenes::ActiveName());
    // Leaving GO_BATTLE here keeps the start event from being sent again by the next offline
    // match.
    if (Training::BasicsState() == TrainingState::GO_BATTLE) {
        AnalyticsManager::Event("TRAINING_BATTLE_START");
        Training::SetBasicsState(TrainingState::GO_UPGRADE_N_BANK);
    }
}

Routine OfflineDeathMatchController::AddParticipants()
{
    // Replaces the list, so bots of an earlier match are gone before new ones are added.
    ActivePlayerList = {MakeOfflinePlayer(0)};
    co_await Seconds(0.1);
    // The number passed on follows the current size of the list: it is 2 while the local player is
    // the only entry. It is worked out anew for each bot.
    for (const std::string& kind : BotPanel::GetBotsByLevel(DataTransfer::User::GetFieldInt("Level")))
        AddBot(kind, true, static_cast<int>(ActivePlayerList.size()) + 1, true);
}

void OfflineDeathMatchController::OnMatchComplete()
{
    // The training completes the match directly and skips the base class's own completion step.
    if (Training::BasicTrainingInProgress())
        HandleMatchComplete();
    else
        DeathMatchController::OnMatchComplete();
}

void OfflineDeathMatchController::ShowFinishPanel(MatchResult result)
{
    // The report comes on top of the normal ending: a training win still counts as a win, and the
    // finish panel is still shown.
    if (Training::BasicTrainingInProgress())
        ReportTrainingBattle(result);
    if (result == MatchResult::Win)
        WinCounter::IncWinsCounter();
    DeathMatchController::ShowFinishPanel(result);
}

void OfflineDeathMatchController::ReportTrainingBattle(MatchResult result) const
{
    constexpr char group[] = "GROUP_TRAINING_BATTLE";
    AnalyticsManager::Event(group, "KILL", MyKills);
    AnalyticsManager::Event(group, "DEATH", MyDeaths);
    AnalyticsManager::Event(group, "TRAINING_BATTLE_FINISH_PANEL");
    AnalyticsManager::Event(group, "MAP_NAME", Scenes::ActiveName());
    AnalyticsManager::Event("TRAINING_CHALLENGE_COMPLETE");
    if (result == MatchResult::Lose)
        AnalyticsManager::Event("TRAINING_BATTLE_LOOSE");
    else if (result == MatchResult::Win)
        AnalyticsManager::Event("TRAINING_BATTLE_WIN");
}

void OfflineDeathMatchController::OnKill(
    const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon)
{
    // The chat may not exist, and the kill is then handled without a message.
    if (const auto chat = Assets::Scripts::ApplicationChat::AppChatSendingController::Instance)
        chat->BroadcastOfflineKillMessage(*killer, *target);
    DeathMatchController::OnKill(killer, target, weapon);
    ++target->Deaths;
}

void OfflineDeathMatchController::OnDeath()
{
    // The training has a respawn time of its own. After the match has ended, or without a respawn
    // panel, no respawn is started there.
    if (!Training::BasicTrainingInProgress())
        DeathMatchController::OnDeath();
    else if (RespawnPanel && IsActive)
        RespawnPanel->StartRespawn(BattleController::RespawnTimeTutorial());
}

float OfflineDeathMatchController::GetPlayerHappines() const
{
    // The cast avoids an integer division, which would give 0 for anything below the maximum. Half
    // of the maximum gives 0.5, and more than the maximum stays at 1.
    return Clamp01(static_cast<float>(TotalExp) / MAX_HAPPY_EXP_OFFLINE);
}
