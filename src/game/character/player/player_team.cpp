/*
 * Answers which team a character is on and whether it is dead, taking the answer from the room
 * player for an online player and from the BotController for a bot. It also moves the local player
 * between teams 1 and 2, and runs an action list when a character enters a trigger.
 */
#include "game/character/player/player_team.h"

#include "game/character/bots/bot_controller.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/name_tags.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/util/net_properties.h"
#include "game/match/battle_controller.h"
#include "game/match/photon_keys.h"
#include "game/ui/hud/interface_controller.h"
#include "platform/physics/collider.h"
#include "platform/realtime/room_client.h"

void PlayerTeam::Describe(Fields& fields)
{
    fields.Add("typePlayer", typePlayer);
    fields.Action("ChangeTeam", &PlayerTeam::ChangeTeam);
}

void PlayerTeam::DescribeCalls(RemoteCalls& calls)
{
    calls.Add("PlayerChangedTeam", &PlayerTeam::PlayerChangedTeam, From::Owner);
}

int PlayerTeam::GetTeam() const
{
    if (typePlayer == TypePlayer::OnlinePlayer)
        return BattleController::ConvertToVPlayer(View()->Owner())->Team;
    const Ref<BotController> bot = Get<BotController>();
    // A bot without a virtual player counts as team 1.
    return bot && bot->VirtualPlayer ? bot->VirtualPlayer->Team : 1;
}

bool PlayerTeam::GetIsDead() const
{
    if (typePlayer == TypePlayer::OnlinePlayer)
        return Get<PlayerManager_2>()->dead;
    const Ref<BotController> bot = Get<BotController>();
    // Without a BotController the answer is "alive".
    return bot && bot->state == BotController::BotState::DEAD;
}

void PlayerTeam::ChangeTeam()
{
    const RoomPlayerPtr me = RoomClient::LocalPlayer();
    // Team 1 becomes 2; any other value, an unset 0 included, becomes 1.
    const int team = PropManager::GetPlayerInt(me, PhotonKeys::PLAYER_TEAM) == 1 ? 2 : 1;
    PropManager::SetPlayerInt(me, PhotonKeys::PLAYER_TEAM, team);
    GlobalVariables::myTeam = team;
    Events::ChangeTeamColor(team);
    Events::BroadcastString("Replay");
    if (const Ref<InterfaceController> hud = InterfaceController::instance(); hud && hud->autobalanceLabel)
        hud->autobalanceLabel->SetActive(true);
    // The call carries no team number; it only makes the other clients' copies refresh their name
    // tag.
    Call("PlayerChangedTeam", To::Others);
}

void PlayerTeam::PlayerChangedTeam()
{
    // The tag is made by a routine that waits, so it may not exist yet.
    if (const Ref<SceneObject> tag = Get<PlayerManager_2>()->nickNameGO)
        tag->Get<NameController>()->UpdateTeam();
}

void PlayerTrigger::Describe(Fields& fields) { fields.Add("eventToCall", eventToCall); }

void PlayerTrigger::OnTriggerEnter(Collider& other)
{
    if (other.Get<PlayerManager_2>())
        eventToCall.Invoke();
}
