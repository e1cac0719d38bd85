/*
 * Runs a two-team kill race on top of the timed match. A kill raises a counter in the room
 * properties, and the change event brings OnPointsChange, which ends the match once the lead is
 * large enough and redraws the panel. Arrivals and departures go through CheckPlayerCount, which
 * shows a waiting notice or turns an emptied side into a win. StartMatch chooses the two score
 * keys, so the code that reads or writes points depends on it. A separate component opens or
 * closes barriers by the local player's team.
 */
#include "game/match/modes/team_battle_controller.h"

#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/modes/match_timers.h"
#include "game/match/photon_keys.h"
#include "game/social/squads/group_controller.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/physics/collider.h"
#include "platform/realtime/room_client.h"
#include "platform/render/renderer.h"
#include "platform/widgets/label.h"

using namespace PhotonKeys;
using PropManager::GetRoomInt;

namespace {

constexpr int playersForStart = 4;

/// Players who have no team yet count for the smaller one.
bool BothTeamsHavePlayers()
{
    int blue = 0, red = 0, unassigned = 0;
    for (const RoomPlayerPtr& player : RoomClient::Players()) {
        const int team = PropManager::GetPlayerInt(player, PLAYER_TEAM);
        // Team 0 means no team yet. With 2 blue, 0 red and 1 unassigned, red is raised to 1 and
        // the test passes; with 2 blue and nobody else it fails.
        unassigned += team == 0;
        blue += team == 1;
        red += team == 2;
    }
    (red < blue ? red : blue) += unassigned;
    return blue > 0 && red > 0;
}

} // namespace

void TeamBattlePanel::Describe(Fields& fields)
{
    fields.Add("bluePoints", _bluePoints);
    fields.Add("redPoints", _redPoints);
    fields.Add("timer", _timer);
}

void TeamBattlePanel::SetMyPoints(int points) { _bluePoints->SetText(ToText(points)); }
void TeamBattlePanel::SetEnemyPoints(int points) { _redPoints->SetText(ToText(points)); }

std::string TeamBattleController::FinishPanelPath() const
{
    return ModeController::IsCustomCraftedMapMode() ? "UI/Battle/Finish/PanelFinishCustomMap"
                                                    : "UI/Battle/Finish/PanelFinish";
}

void TeamBattleController::AddListeners()
{
    TimeDependedMatchController::AddListeners();
    // The inherited RemoveListeners unsubscribes this object from the same event, so this class
    // needs no override for it.
    Events::OnCustomRoomPropertiesChanged.Subscribe(this, &TeamBattleController::OnPointsChange);
}

void TeamBattleController::StartMatch()
{
    _myPointsKey = MyTeamPointsKey();
    _enemyPoinsKey = EnemyTeamPointsKey();
    TimeDependedMatchController::StartMatch();
    // Draws the score the room already holds; a player who joins midway would otherwise see no
    // points until the next change.
    OnPointsChange();
}

void TeamBattleController::ResetMatch()
{
    TimeDependedMatchController::ResetMatch();
    ResetPublishedScore();
    // One client writes the zeros for the whole room, and a master who has rejoined must not wipe
    // a running score.
    if (RoomClient::IsMaster() && !rejoined)
        RoomClient::SetRoomProperties({{ROOM_POINTS_1, 0}, {ROOM_POINTS_2, 0}});
}

void TeamBattleController::OnPointsChange()
{
    const int mine = GetRoomInt(_myPointsKey), theirs = GetRoomInt(_enemyPoinsKey);
    try {
        // A lead of either side counts: with a limit of 10, 14 to 4 ends the match and 13 to 4
        // does not. The subtraction is done in 64 bits so that it cannot overflow. An exception
        // here is only logged, so the panel below is still updated.
        if (std::abs(std::int64_t{mine} - theirs) >= BattleController::KillsDifferenceForEndMatch())
            ForceCompleteMatch();
    } catch (const std::exception& fault) {
        Log::Error("OnPointsChange   ex: {}", fault.what());
    }
    if (_panel) {
        _panel->SetMyPoints(mine);
        _panel->SetEnemyPoints(theirs);
    }
}

void TeamBattleController::OnKill(
    const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon)
{
    // The base class also ignores warm-up kills, but only for its own part; without this test the
    // room counter would still rise.
    if (warmUp())
        return;
    TimeDependedMatchController::OnKill(killer, target, weapon);
    // The new value is worked out from the stored one. A missing counter counts as 0, so the first
    // kill writes 1.
    RoomClient::UpdateRoomProperty(_myPointsKey,
        [](const NetValue& points) { return NetValue(TruncateToInt(points.As<int>().value_or(0) + 1.0)); });
}

bool TeamBattleController::HavePlayersForStart() const
{
    auto& squad = GroupSystem::GroupController::Instance();
    const bool isSolo = squad.GetMyState() == GroupSystem::GroupState::SOLO;
    // A members list of 3 needs 5 players, a solo player 4. The room's capacity caps this, or a
    // room for 4 could never satisfy that squad; a capacity of 0 sets no cap.
    int needed = isSolo ? playersForStart : static_cast<int>(squad.GetMembersList().size()) + 2;
    if (const RoomInfo* room = RoomClient::CurrentRoom(); room && room->maxPlayers > 0)
        needed = std::min(needed, room->maxPlayers);
    return std::ssize(ActivePlayerList) >= needed;
}

// Needs the network timer, so CheckPlayerCount asks only after IsNetworked has confirmed it.
bool TeamBattleController::IsEnding() const { return BaseTimer.As<PhotonTimer>()->IsTimeUp(); }

void TeamBattleController::CheckPlayerCount()
{
    TimeDependedMatchController::CheckPlayerCount();
    if (!IsNetworked())
        return;
    // With both sides present the notice stays up only during the warm-up. With one side empty, an
    // open room goes on waiting, while a closed one gives this client the win.
    if (BothTeamsHavePlayers()) {
        ShowWaiting("1244", warmUp());
    } else if (IsConnectionTime()) {
        ShowWaiting("0134", true);
    } else if (IsActive && !IsEnding()) {
        // Set before completion, so that GetMatchResult answers with a win even if this side is
        // behind on points.
        _forcedWin = true;
        ForceCompleteMatch();
    }
}

void TeamBattleController::ShowWaiting(std::string key, bool shown) const
{
    NoPlayersObjectLabel->SetKey(std::move(key));
    NoPlayersObject->SetActive(shown);
}

MatchResult TeamBattleController::GetMatchResult()
{
    if (_forcedWin)
        return MatchResult::Win;
    const int mine = GetRoomInt(_myPointsKey), theirs = GetRoomInt(_enemyPoinsKey);
    Log::Info(">>> Match result");
    Log::Info("My team key: {}. Enemy team key: {}", _myPointsKey, _enemyPoinsKey);
    Log::Info("My team poins: {}. Enemy team poins: {}", mine, theirs);
    Log::Info("Match result is {}", mine == theirs ? "draw" : ToText(mine > theirs));
    if (mine == theirs)
        return MatchResult::Draw;
    return mine > theirs ? MatchResult::Win : MatchResult::Lose;
}

void ActivateTeamCollider::Describe(Fields& fields) { fields.Add("colliderTeam", colliderTeam); }

void ActivateTeamCollider::OnCreate()
{
    if (!ModeController::isOnline || !ModeController::isTeamMode)
        return SetSolid(false);
    Events::changeTeamColor.Subscribe(this, [this] { ApplyRule(); });
    ApplyRule();
}

void ActivateTeamCollider::OnDisable() { Events::changeTeamColor.Unsubscribe(this); }

void ActivateTeamCollider::ApplyRule()
{
    // The enum starts at 0 and the team property at 1, so Red compares as 2. A player without a
    // team, 0, is stopped by both kinds of barrier.
    SetSolid(PropManager::GetPlayerInt(RoomClient::LocalPlayer(), PLAYER_TEAM) != static_cast<int>(colliderTeam) + 1);
}

void ActivateTeamCollider::SetSolid(bool solid) const
{
    // Inactive children are included, so one that is switched on later already has the right
    // state.
    for (const Ref<Renderer>& renderer : Object().GetAllInChildren<Renderer>(Inactive::Include))
        renderer->SetEnabled(solid);
    for (const Ref<Collider>& collider : Object().GetAllInChildren<Collider>(Inactive::Include))
        collider->SetEnabled(solid);
}
