/*
 * Turns the current game mode into a running match: on start, one match component is added to the
 * scene object, initialised with the scene's panels and announced by an event. The static lookups
 * go through the instance stored at start, so until then they find no match and the player list is
 * empty. Room callbacks are passed on as game events and change no state here.
 */
#include "game/match/battle_controller.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/modes/arena_controller.h"
#include "game/match/modes/capture_point_controller.h"
#include "game/match/modes/death_match_controller.h"
#include "game/match/panels/respawn_panel.h"
#include "game/match/photon_keys.h"
#include "game/services/adverts/advertisement_buff.h"
#include "game/story/mission/mission_panels.h"
#include "platform/base/numbers.h"
#include "platform/realtime/room_client.h"

#include <algorithm>

using namespace PhotonKeys;

void BattleController::Describe(Fields& fields)
{
    fields.Add("respawnPanel", _respawnPanel);
    fields.Add("noPlayersObject", _noPlayersObject);
    fields.Add("interfaceContainer", _interfaceContainer);
}

void BattleController::OnCreate() { PropManager::AddToPhotonMessageList(&Object()); }

void BattleController::OnStart()
{
    _instance = this;
    ConnectingSeconds = ParseInt(PropManager::GetConfigurationStringByPlatform("ConnectSeconds"));
    MyId = RoomClient::LocalPlayer()->number;
    // Two modes hide this object, but only the map editor stops here. It gets no match component,
    // so GetController stays null there and MatchStarted is not raised.
    if (ModeController::isBuilderMode || ModeController::isBattleRoyale)
        _noPlayersObject->SetActive(false);
    if (ModeController::isBuilderMode)
        return;
    // The controller is stored before Init runs, so code reached from Init can already find the
    // match through GetController. MatchStarted comes last, when Init has returned.
    _controller = AddMatchController();
    _controller->Init(_noPlayersObject, _interfaceContainer, _respawnPanel);
    Events::MatchStarted();
}

Ref<BaseMatchController> BattleController::AddMatchController()
{
    // Team battle, death match and capture point also report the entry to AdvertisementBuff; the
    // other modes do not. A mode without a case throws, so a new mode needs its own line here.
    switch (ModeController::Mode()) {
    case GameMode::TeamBattle: AdvertisementBuff::BattleEntered(); return Object().Add<TeamBattleController>();
    case GameMode::DeathMatch:
        AdvertisementBuff::BattleEntered();
        if (ModeController::isOnline)
            return Object().Add<DeathMatchController>();
        return Object().Add<OfflineDeathMatchController>();
    case GameMode::CapturePoint: AdvertisementBuff::BattleEntered(); return Object().Add<CapturePointController>();
    case GameMode::Arena: return Object().Add<ArenaController>();
    case GameMode::BattleRoyale: return Object().Add<BattleRoyale::BattleRoyaleController>();
    case GameMode::ZuridivInvasion: return Object().Add<ZuridivInvasionBattleController>();
    default: throw std::out_of_range("no match is played in mode " + ToText(ModeController::ModeGame()));
    }
}

Ref<BaseMatchController> BattleController::GetController() { return _instance ? _instance->_controller : nullptr; }

bool BattleController::IsBattleActive()
{
    const Ref<BaseMatchController> match = GetController();
    return match && match->IsActive;
}

Participants BattleController::GetPlayerList(bool sorting)
{
    const Ref<BaseMatchController> match = GetController();
    if (!match)
        return {};
    // A reference, so sorting reorders the match's own list. The returned vector is a copy, but
    // its pointers share the records with the match.
    Participants& list = match->IsActive ? match->ActivePlayerList : match->AllPlayerList;
    if (sorting) {
        // Records of 5 kills and 2 deaths, 5 and 1, 7 and 9 come out as 7/9, 5/1, 5/2. The sort is
        // stable, so full ties keep their earlier order from one call to the next.
        std::ranges::stable_sort(list, [](const VirtualPlayerPtr& a, const VirtualPlayerPtr& b) {
            return a->Kills != b->Kills ? a->Kills > b->Kills : a->Deaths < b->Deaths;
        });
    }
    return list;
}

VirtualPlayerPtr BattleController::ConvertToVPlayer(const RoomPlayerPtr& player)
{
    // A null player gives a default record instead of a null pointer, so callers can read the
    // fields without a check.
    if (!player)
        return std::make_shared<VirtualPlayer>();
    const auto number = [&](const char* key) { return PropManager::GetPlayerInt(player, key); };
    // The record is a snapshot of the player's properties: later changes in the room do not reach
    // it. Id is the room number as text, while userId is copied separately.
    return std::make_shared<VirtualPlayer>(VirtualPlayer{.Id = ToText(player->number),
        .Nickname = player->nickname,
        .Kills = number(PLAYER_KILLS),
        .Deaths = number(PLAYER_DEATHS),
        .Team = number(PLAYER_TEAM),
        .IsDead = PropManager::GetPlayerBool(player, PLAYER_IS_DEAD),
        .Vip = number(PLAYER_VIP),
        .Exp = number(PLAYER_EXP),
        .Rating = number(PLAYER_RATING),
        .userId = player->userId,
        .GameName = static_cast<storage::Game>(number(PLAYER_GAME))});
}

int BattleController::RespawnTimeVip() { return PropManager::GetConfigInt("RespawnTimeVip_"); }
int BattleController::RespawnTimeDefault() { return PropManager::GetConfigInt("RespawnTimeDefault_"); }
int BattleController::RespawnTimeTutorial() { return PropManager::GetConfigInt("RespawnTimeTutorial_"); }
int BattleController::KillsDifferenceForEndMatch() { return PropManager::GetConfigInt("KillsDifferenceForEndMatch_"); }

void BattleController::OnPlayerLeft(const RoomPlayerPtr& player) { Events::OnPlayerDisonnected(player); }

void BattleController::OnPlayerPropertiesChanged(const RoomPlayerPtr& player, const NetProperties& changes)
{
    // A change that comes without a player is dropped, so handlers of this event get a non-null
    // player.
    if (player)
        Events::OnPlayerPropertiesChange(player, changes);
}

// The changed values are not passed on. Handlers learn only that something changed and must read
// the room properties themselves.
void BattleController::OnRoomPropertiesChanged(const NetProperties& changes) { Events::CustomRoomPropertiesChange(); }
