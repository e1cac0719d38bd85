/*
 * Adds a clock and a warm-up to the base match. Init picks the timer; after that joins,
 * departures, the match start and the end of the room's warm-up all lead to CheckPlayerCount,
 * which closes the local warm-up and starts the clock. There are two warm-up states: the room's,
 * read through warmUp(), and this client's inWarmUp, which falls when EndWarmUp prepares the local
 * character. Kills and deaths are passed to the base class only when the room's warm-up is over.
 */
#include "game/match/modes/time_depended_match_controller.h"

#include "game/battle_royale/match/battle_royale_timer.h"
#include "game/character/player_manager_2.h"
#include "game/combat/hud/killing_info.h"
#include "game/combat/projectiles/whizzbang.h"
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/finish/finish_panels.h"
#include "game/match/modes/match_timers.h"
#include "game/match/network_controller.h"
#include "game/match/panels/respawn_panel.h"
#include "game/match/photon_keys.h"
#include "game/match/rating_controller.h"
#include "game/ui/hud/bars.h"
#include "platform/base/record.h"
#include "platform/realtime/room_client.h"

#include <algorithm>

bool TimeDependedMatchController::IsConnectionTime()
{
    // During the warm-up the room counts as open, whatever its visibility property says.
    return warmUp() || !PropManager::GetRoomBool(PhotonKeys::ROOM_IS_INVISIBLE);
}

bool TimeDependedMatchController::IsNetworked() const
{
    // PhotonTimer is final, so the cast gives null for the battle royale and offline timers, and
    // those modes skip the player count logic below.
    return ModeController::isOnline && RoomClient::IsInRoom() && BaseTimer.As<PhotonTimer>();
}

void TimeDependedMatchController::AddListeners()
{
    BaseMatchController::AddListeners();
    Events::OnCustomRoomPropertiesChanged.Subscribe(this, &TimeDependedMatchController::OnRoomChanged);
}

void TimeDependedMatchController::RemoveListeners()
{
    BaseMatchController::RemoveListeners();
    Events::OnCustomRoomPropertiesChanged.Unsubscribe(this);
}

void TimeDependedMatchController::Init(
    Ref<SceneObject> noPlayersObject, Ref<SceneObject> panelContainer, Ref<::RespawnPanel> respawnPanel)
{
    ReadKillExperience();
    // Tested before the online flag, so that battle royale gets its own timer even when it is
    // played online.
    if (ModeController::isBattleRoyale)
        BaseTimer = Object().Add<BattleRoyaleTimer>();
    else if (ModeController::isOnline)
        BaseTimer = Object().Add<PhotonTimer>();
    else
        BaseTimer = Object().Add<OfflineTimer>();
    BaseMatchController::Init(noPlayersObject, panelContainer, respawnPanel);
    // A mode may have no label until its panel exists, so the label is asked for after the base
    // set-up.
    BaseTimer->Init(GetTimerLabel());
    // Must precede the check below. Someone who joins after the warm-up starts with false here and
    // goes straight to the running clock.
    inWarmUp = warmUp();
    CheckPlayerCount();
}

void TimeDependedMatchController::ReadKillExperience()
{
    using PropManager::GetConfigurationStringByPlatform;
    // Cleared first because the ranges are static and outlive a match; a mode without an entry
    // returns early and must not inherit the last mode's values.
    ExpPerKill = 0;
    KillingInfo::ExpForRanges.clear();
    const std::string perKill =
        GetConfigurationStringByPlatform("ExpForKillPlayer" + ToText(ModeController::ModeGame()));
    if (perKill.empty())
        return;
    ExpPerKill = ParseInt(perKill);
    const auto bonuses = FromJson<std::map<int, int>>(GetConfigurationStringByPlatform("ExpForRanges"));
    KillingInfo::ExpForRanges.assign(bonuses.begin(), bonuses.end());
}

void TimeDependedMatchController::StartMatch()
{
    BaseMatchController::StartMatch();
    // The timer is prepared before the check, which may start it at once.
    BaseTimer->StartNewMatch();
    CheckPlayerCount();
}

void TimeDependedMatchController::OnKill(
    const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon)
{
    if (!warmUp())
        BaseMatchController::OnKill(killer, target, weapon);
}

void TimeDependedMatchController::IncrementDeaths()
{
    if (!warmUp())
        BaseMatchController::IncrementDeaths();
}

void TimeDependedMatchController::OnRealPlayerConnected(const RoomPlayerPtr& player)
{
    BaseMatchController::OnRealPlayerConnected(player);
    CheckPlayerCount();
}

void TimeDependedMatchController::OnRealPlayerDisconnected(const RoomPlayerPtr& player)
{
    BaseMatchController::OnRealPlayerDisconnected(player);
    // Once joining is closed, a player who leaves stays in the full list as a virtual record. The
    // search by Id replaces an existing entry, so nobody is listed twice.
    if (!IsConnectionTime()) {
        const VirtualPlayerPtr record = BattleController::ConvertToVPlayer(player);
        const auto listed = std::ranges::find(AllPlayerList, record->Id, &VirtualPlayer::Id);
        if (listed != AllPlayerList.end())
            *listed = record;
        else
            AllPlayerList.push_back(record);
    }
    CheckPlayerCount();
}

void TimeDependedMatchController::CheckPlayerCount()
{
    if (!IsNetworked())
        return;
    // The warm-up ends here either because another client has ended it in the room, or because
    // this client sees enough players.
    if (inWarmUp && (!warmUp() || HavePlayersForStart()))
        EndWarmUp();
    // Not an else branch: the call that ends the warm-up also starts the clock. Later joins and
    // departures come here again, so StartTimer must bear repeated calls.
    if (!inWarmUp)
        BaseTimer->StartTimer();
    RatingController::UpdateRoomRating();
}

void TimeDependedMatchController::OnRoomChanged()
{
    // Score changes raise this event too; only the end of the warm-up needs a new check.
    if (inWarmUp && !warmUp())
        CheckPlayerCount();
}

void TimeDependedMatchController::EndWarmUp()
{
    // Lowered first, so that the room change made by SetWarmUp below cannot lead OnRoomChanged
    // back in here.
    inWarmUp = false;
    const Ref<PlayerManager_2> character = GlobalVariables::myPlayerManager();
    if (character && GlobalVariables::isDead) {
        // A respawn still pending is cancelled, or the character could be revived a second time
        // after the rebirth below.
        if (RespawnPanel)
            RespawnPanel->CancelRespawn();
        character->Rebirth(false);
    }
    GlobalVariables::SetPlayerHealth(GlobalVariables::maxPlayerHealth);
    GlobalVariables::SetPlayerArmor(GlobalVariables::maxPlayerArmor);
    HPBar::UpdateHPBar();
    // Projectiles from the warm-up must not hit anyone after health and armour have been refilled.
    Whizzbang::DestroyAll();
    if (character)
        character->Object().SetPosition(NetworkController::FindStartRespown()->Position());
    SetWarmUp(false);
}

void TimeDependedMatchController::ForceCompleteMatch()
{
    BaseMatchController::ForceCompleteMatch();
    BaseTimer->StopTimer();
}

bool TimeDependedMatchController::IsBonusRewardAvailable() const
{
    const Ref<PhotonTimer> timer = BaseTimer.As<PhotonTimer>();
    // In a match of 120 seconds, a first tick with 61 left earns the bonus and one with 60 does
    // not. Other timers give null and no bonus.
    return timer && timer->IsMostOfTimeInMatch();
}

void TimeDependedMatchController::ShowTeamFinishPanel(MatchResult result) const
{
    if (const Ref<FinishPanelBase> panel = FinishPanelObject->Get<FinishPanelTeamBattle>())
        panel->FinishMenu(result, TotalExp);
}
