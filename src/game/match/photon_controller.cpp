/*
 * Brings the player from a request into a room, or straight into an offline mode. A search leaves
 * its mode and map in ModeController, connects if needed and looks at the room list; JoinMapAction
 * and WaitRooms then call each other by turns until a room fits or the waits are spent, after
 * which a room is opened. Later steps read the request back from ModeController, so it must be set
 * before they run. Waits are routines of this object, and stopping those cancels a search. The
 * room service answers through the listener methods.
 */
#include "game/match/photon_controller.h"

#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/config/config_readers.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/start/game_start_controller.h"
#include "game/core/util/messages.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/quellbrook_extensions.h"
#include "game/data_layer/legacy/builded_map_data.h"
#include "game/match/battle_controller.h"
#include "game/match/rating_controller.h"
#include "game/match/rooms/disconnect_handlers.h"
#include "game/match/rooms/room_filter.h"
#include "game/player_data/maps.h"
#include "game/player_data/user.h"
#include "game/services/adverts/advertisement_buff.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/social/squads/group_controller.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/menus/menu_events.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"

#include <algorithm>

using GroupSystem::GroupController;
using ModeController::ModeGame;
using UI::LoadingMenuController;

namespace Logic {
namespace {

// Rounds of waits on top of the first. Counted from 0 and with _waitMax at 3, a search waits at
// most 3 + 4 * 3 = 15 times before it opens a room.
constexpr int maxExtraTimeGrants = 4;

} // namespace

void PhotonController::OnCreate()
{
    PersistentSingleton::OnCreate();
    PropManager::AddToPhotonMessageList(&Object());
}

bool PhotonController::CheckBundles(bool loaded)
{
    if (!loaded) {
        ModeController::SetModeGame(GameMode::None);
        FailWithMessage("1369");
    }
    return loaded;
}

// Takes the overlay down before it shows the text, so a caller that gives up just returns.
void PhotonController::FailWithMessage(std::string_view key, float seconds)
{
    LoadingMenuController::SetLoadingInOneScene(false);
    PropManager::SendGlobalMessage(Texts::Get(key), seconds);
}

// The connection.

void PhotonController::InvokeOnConnect(Callback<> action) { Run(ConnectThen(std::move(action))); }

// Ready rises when a room list arrives. The wait has no time limit of its own: it ends with that
// list, or is dropped together with the action when the routines are stopped.
Routine PhotonController::ConnectThen(Callback<> action)
{
    // A disconnect is reported a frame late.
    Ready = Ready && RoomClient::IsInLobby();
    if (!Ready) {
        ConnectToPhoton();
        co_await Until([this] { return Ready; });
    }
    action();
}

void PhotonController::ConnectToPhoton()
{
    LoadingMenuController::SetLoadingInOneScene(true, true, {this, &PhotonController::StopConnecting});
    RoomClient::Connect(ToText(DataTransfer::User::GetCurrentUserId()), GameStartStep::GameStartController::PhotonId);
}

void PhotonController::StopConnecting()
{
    // Routines go first, so that no pending wait can join or create a room after the disconnect.
    // With joining cleared, a late refusal is ignored.
    StopAllRoutines();
    joining = false;
    LoadingMenuController::SetLoadingInOneScene(false);
    RoomClient::Disconnect();
}

void PhotonController::DisconnectFromPhoton()
{
    // Set before the disconnect, so the flag is already up when that is reported.
    DisconnectAFKCommon::isQuit = true;
    // The player's object is removed while there still is a connection to do it through.
    if (RoomClient::IsConnected() && GlobalVariables::myPlayer)
        RoomClient::Destroy(GlobalVariables::myPlayer);
    RoomClient::Disconnect();
}

void PhotonController::OnConnectFailed()
{
    // The overlay of a battle that is reconnecting is not this controller's.
    if (BattleController::IsBattleActive())
        return;
    StopAllRoutines();
    joining = false;
    LoadingMenuController::SetLoadingInOneScene(false);
}

void PhotonController::OnConnectionLost()
{
    // Cleared ahead of OnConnectFailed, which returns early during a battle.
    Ready = false;
    OnConnectFailed();
}

// The search.

bool PhotonController::IsModeForProposal(int modeNum) { return modeNum != static_cast<int>(GameMode::BattleRoyale); }

bool PhotonController::IsMapFinished()
{
    const DataTransfer::UserMaps::MapPointer map = DataTransfer::UserMaps::GetMapData(1);
    return map && map->IsFinished();
}

std::string PhotonController::GetRandomMap(int mode, bool includeCustomMaps)
{
    std::vector<std::string> maps = DataTransfer::Maps::GetMapsAvailable(mode);
    // Filtered before the draw: a mode that lists just "Builder" yields an empty name here, which
    // the callers treat as a failure.
    if (!includeCustomMaps)
        std::erase(maps, "Builder");
    return maps.empty() ? std::string() : Random::Element(maps);
}

void PhotonController::JoinMap(int mode, bool customMap)
{
    if (IsModeForProposal(mode) && AdvertisementBuff::NeedToShowProposal()) {
        // No search starts on this path; the menu receives the request instead. The overlay may be
        // up, since a failed join or an unfinished own map leads here in the middle of a search.
        LoadingMenuController::SetLoadingInOneScene(false);
        MenuEvents::OpenMenuEvent(MenuType::AdvProposition, MenuParams::Of(mode, customMap));
    } else {
        JoinMap(mode, "", customMap);
    }
}

void PhotonController::JoinMap(int mode, std::string mapName, bool customMap)
{
    // Set before the bundle check, which puts the mode back to None when it fails.
    ModeController::SetModeGame(mode);
    ModeController::CurrentMapData.MapScene = mapName;
    ModeController::CurrentMapData.CustomMap = customMap;
    if (!CheckBundles(AssetBundles::AssetBundlesLoader::IsNeededBundleLoad))
        return;
    // The random part lets clients with the same setting give up at different moments: a setting
    // of 6 and a draw of 2 give 4 waits a round.
    _waitMax = PropManager::GetConfigInt("waitRoomsTimes") - Random::Range(0, 4);
    Log::Info("Searching for a room of mode {}: up to {} waits", mode, _waitMax);
    if (customMap)
        InvokeOnConnect({this, &PhotonController::JoinCustomMapAction});
    else
        InvokeOnConnect({this, [this, mapName] { JoinMapAction(mapName); }});
}

void PhotonController::JoinMapAction(std::string mapName)
{
    LoadingMenuController::SetLoadingInOneScene(true);
    // The filter also reads _waitRooms, so the same list can give other candidates on a later
    // look.
    const std::vector<RoomInfo> candidates = FilterRooms(ModeGame(), false, mapName);
    if (!candidates.empty()) {
        extraTimeCounts = 0;
        // Copied, because the sorted list is a temporary that is gone after this statement.
        const RoomInfo closest = RatingController::Instance().SortRoomsByRating(candidates).front();
        return JoinRoom(closest.name, QuellbrookExtensions::GetGameMode(closest), false);
    }
    // With _waitMax at 3, three waits bring the count to 3 and the fourth look ends the round.
    // Extra time starts the count over, so the look after it filters with a count of 1.
    if (_waitRooms >= _waitMax) {
        if (!IsExtraTimeAvailable()) {
            extraTimeCounts = 0;
            return CreateRegularMapRoom(mapName);
        }
        _waitRooms = 0;
        ++extraTimeCounts;
    }
    Run(WaitRooms(mapName));
}

Routine PhotonController::WaitRooms(std::string mapName)
{
    ++_waitRooms;
    const int seconds = Random::Range(1, 6);
    Log::Info("No room yet: wait {} of {}, {} s", _waitRooms, _waitMax, seconds);
    {
        // Also when the wait is stopped.
        const struct Waiting {
            explicit Waiting(bool& flag) : flag(flag) { flag = true; }
            ~Waiting() { flag = false; }
            bool& flag;
        } waiting(waitingForRooms);
        co_await Seconds(seconds);
    }
    // Stays outside the block above: this call may start the next wait, whose raised flag the
    // guard's destructor could otherwise clear.
    JoinMapAction(mapName);
}

void SearchCaption::Describe(Fields& fields)
{
    fields.Add("label", label);
    fields.Add("idleKey", idleKey);
    fields.Add("searchingKey", searchingKey);
}

void SearchCaption::OnUpdate()
{
    // Without a live controller the caption shows its idle text, and Instance() is not called.
    const bool searching = PhotonController::Instantiated() && !PhotonController::Destroyed()
        && PhotonController::Instance()->IsWaitingForRooms();
    const std::string& key = searching ? searchingKey : idleKey;
    if (label->Key() != key)
        label->SetKey(key);
}

bool PhotonController::IsExtraTimeAvailable() const
{
    // Asks about the whole list and not the filtered one, so a room that does not suit the search
    // yet can still buy time.
    return extraTimeCounts < maxExtraTimeGrants
        && std::ranges::any_of(
            RoomClient::RoomList(),
            [](const RoomInfo& room) { return RoomFilter::IsWorthWaitingFor(room, ModeGame()); });
}

std::vector<RoomInfo> PhotonController::FilterRooms(int mode, bool customMap, std::string_view map) const
{
    // A negative mode is replaced by a random online one; 0 goes to the filter as it is.
    if (mode < 0)
        mode = ModeRestrictController::GetRandomBasicOnlineMode();
    std::vector<RoomInfo> rooms = RoomClient::RoomList();
    std::erase_if(
        rooms, [&](const RoomInfo& room) { return !RoomFilter::SuitsSearch(room, mode, customMap, map, _waitRooms); });
    return rooms;
}

void PhotonController::CreateRegularMapRoom(std::string mapName)
{
    Log::Info("No room after {} waits: opening one", _waitRooms);
    _waitRooms = 0;
    // Mode 0 has to become a real mode before a map is drawn, because maps are listed by mode.
    if (ModeGame() == 0)
        ModeController::SetModeGame(ModeRestrictController::GetRandomBasicOnlineMode());
    if (mapName.empty())
        mapName = GetRandomMap(ModeGame(), false);
    if (mapName.empty())
        return FailWithMessage("0188");
    CreateRoom(mapName, 0, "", "");
}

void PhotonController::JoinCustomMapAction()
{
    LoadingMenuController::SetLoadingInOneScene(true);
    const std::vector<RoomInfo> candidates = FilterRooms(ModeGame(), true, "");
    // Custom rooms are not waited for: one look decides between joining a room and opening one.
    if (candidates.empty())
        return CreateCustomMapRoom();
    const RoomInfo& room = Random::Element(candidates);
    JoinRoom(room.name, QuellbrookExtensions::GetGameMode(room), false);
}

void PhotonController::CreateCustomMapRoom()
{
    // Without a finished map of his own the player is sent to a regular search in the same mode.
    if (IsMapFinished())
        CreateRoom("Builder", 0, "", "");
    else
        JoinMap(ModeGame(), false);
}

void PhotonController::JoinRoom(std::string roomName, int roomMode, bool rejoinOnFail, std::string password)
{
    _rejoinOnFail = rejoinOnFail;
    _waitRooms = 0;
    _roomName = std::move(roomName);
    ModeController::SetModeGame(roomMode >= 1 ? roomMode : ModeRestrictController::GetRandomBasicOnlineMode());
    if (!CheckBundles(AssetBundles::AssetBundlesLoader::IsNeededBundleLoad))
        return;
    LoadingMenuController::SetLoadingInOneScene(true);
    AnalyticsManager::EventFirstMatches("BattleStartLoad");
    // Raised after the checks that can return early, since OnJoinRoomFailed uses it to tell this
    // join from others.
    joining = true;
    // CallSquad tells the squad to start before the join is answered.
    RoomClient::JoinRoom(_roomName, {.password = std::move(password), .expectedUsers = CallSquad()});
}

std::vector<std::string> PhotonController::CallSquad()
{
    GroupController& squad = GroupController::Instance();
    if (squad.GetMyState() != GroupSystem::GroupState::GROUP_LEADER)
        return {};
    squad.StartGame();
    return squad.GetIdsForPhoton();
}

void PhotonController::OnJoinRoomFailed(RoomError code, const std::string& message)
{
    if (!std::exchange(joining, false))
        return;
    Log::Info("Joining {} failed: {}", _roomName, message);
    const MapData map = ModeController::CurrentMapData;
    // The order matters. A wrong password is not retried, and a join with _rejoinOnFail searches
    // again without spending _rejoinToRandom. With that counter at 2, two other failures restart a
    // search and the third ends it, with a message if the room was full.
    if (code == RoomError::WrongPassword) {
        FailWithMessage("0188");
    } else if (_rejoinOnFail) {
        JoinMap(ModeGame(), map.MapScene, map.CustomMap);
    } else if (_rejoinToRandom > 0) {
        --_rejoinToRandom;
        JoinMap(ModeGame(), map.CustomMap);
    } else if (code == RoomError::Full) {
        FailWithMessage("0125");
    } else {
        LoadingMenuController::SetLoadingInOneScene(false);
    }
}

// Offline modes.

void PhotonController::PrepareOfflineGame(int modeNum)
{
    // Offline modes have negative numbers; 0 and above are just logged.
    if (modeNum >= 0)
        Log::Warning("{} is not offline mode!", modeNum);
    else if (modeNum == static_cast<int>(GameMode::BotDeathMatch) && AdvertisementBuff::NeedToShowProposal())
        MenuEvents::OpenMenuEvent(MenuType::AdvProposition, MenuParams::Of(modeNum));
    else
        StartOfflineGame(modeNum);
}

void PhotonController::StartOfflineGame(int modeNum)
{
    // A search under way is ended first, or it could still join a room after the offline match has
    // begun.
    StopAllRoutines();
    RoomClient::Disconnect();
    ModeController::SetModeGame(modeNum);
    if (!CheckBundles(AssetBundles::AssetBundlesLoader::IsMapsAssetsLoaded))
        return;
    const std::string map = GetRandomMap(modeNum, false);
    if (map.empty())
        return FailWithMessage("0188");
    LoadingMenuController::SetLoadingBetweenScenes(true, true, true);
    ModeController::IsInBattle = true;
    RoomClient::SetOfflineMode(true);
    // The player's own lines and tags read his name, as in a room.
    RoomClient::SetNickname(GlobalVariables::myNameOrNew());
    // Replaces the whole record, so the custom flag and map data of an earlier match do not carry
    // over. "Story1" is the one key that is translated to another scene name.
    ModeController::CurrentMapData = {.MapScene = map == "Story1" ? "Mission1" : map};
    Scenes::Load(ModeController::CurrentMapData.MapScene);
}

} // namespace Logic
