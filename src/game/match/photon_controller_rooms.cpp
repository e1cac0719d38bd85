// How the matchmaking controller creates a room and enters one.

#include "game/builder/rooms/network_builder_controller.h"
#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/config/config_readers.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/start/sign_in.h"
#include "game/core/util/extenders.h"
#include "game/core/util/net_properties.h"
#include "game/data_layer/api/match_api.h"
#include "game/data_layer/legacy/builded_map_data.h"
#include "game/match/photon_controller.h"
#include "game/match/photon_keys.h"
#include "game/match/rating_controller.h"
#include "game/match/rooms/disconnect_handlers.h"
#include "game/player_data/items/user_suits.h"
#include "game/player_data/maps.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/publisher/sorvani.h"
#include "game/social/squads/group_controller.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "platform/base/codecs.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"

#include <algorithm>

using namespace PhotonKeys;
using GroupSystem::GroupController;
using ModeController::ModeGame;
using Tessarin::Gorvash::Legacy::BuildedMapData;
using UI::LoadingMenuController;

namespace Logic {
namespace {

// Doubles as the map name that asks for the player's own map and as the scene that a custom room
// loads.
constexpr char builderScene[] = "Builder";

// Mode 0 stands for any mode, but a room needs a definite one. A mode already chosen is left
// alone, so each step may call this.
void ChooseModeIfAny()
{
    if (ModeGame() == 0)
        ModeController::SetModeGame(ModeRestrictController::GetRandomBasicOnlineMode());
}

/// The online death match is offered on no regular map, whatever its list says.
bool OffersRequestedMode(std::string_view map)
{
    return ModeGame() != static_cast<int>(GameMode::DeathMatch)
        && ListExtender::Contains(DataTransfer::Maps::Get(map).Modes, ModeGame());
}

// Knows the rooms of the last list received. One opened since then is missed, and the service's
// NameTaken answer covers that case.
bool IsListed(std::string_view roomName)
{
    return std::ranges::count(RoomClient::RoomList(), roomName, &RoomInfo::name) > 0;
}

std::string FreeRoomName()
{
    std::string name;
    do
        name = China::Sorvani::ChinaRoomRename("Random Name " + ToText(Random::Range(1, 10000)));
    while (IsListed(name));
    return name;
}

RoomOptions OptionsFor(const RoomData& data)
{
    // A room other than a royale one starts closed to matchmaking and is opened in MapDataGetted,
    // once its master has the map. A royale room is open from the start, which lets the joinLike
    // request in CreateRoom match it. Properties that searches need must also be named in
    // lobbyKeys; the battle's id and finish time are not.
    RoomOptions options{.maxPlayers = data.MaxPlayers,
        .properties = {{ROOM_IS_INVISIBLE, !ModeController::isBattleRoyale}, {ROOM_MODE, ModeGame()},
            {ROOM_LEVEL, GroupController::Instance().GetHighestPlayerLevel()}, {ROOM_MAP, data.MapName},
            {ROOM_IS_CUSTOM_MAP, data.IsCustomMap}, {ROOM_PASSWORD, data.Password},
            {ROOM_BATTLE_UID, Guid::New().ToString()}, {ROOM_RATING, RatingController::Instance().MatchmakingRating()},
            {ROOM_FINISH_KEY, 0}, {ROOM_IS_CREATION, true}},
        .lobbyKeys = {ROOM_IS_INVISIBLE, ROOM_MODE, ROOM_LEVEL, ROOM_MAP, ROOM_IS_CUSTOM_MAP, ROOM_PASSWORD,
            ROOM_RATING, ROOM_IS_CREATION}};
    if (ModeController::isTeamMode)
        options.properties.Set(ROOM_WARM_UP, true);
    // The map's id stays out of lobbyKeys, while its name and flags go in.
    if (data.IsCustomMap) {
        options.properties.Merge({{ROOM_USER_MAP_ID, data.CustomMapId}, {"IsBuildedMap", true},
            {ROOM_USER_MAP_IS_LOW_RATING, false}, {"BuildedMapName", data.MapName}});
        options.lobbyKeys.insert(
            options.lobbyKeys.end(), {"IsBuildedMap", ROOM_USER_MAP_IS_LOW_RATING, "BuildedMapName"});
    }
    return options;
}

std::string UniqueNickname()
{
    // The number is added to the stored name and not to the last try: with "Fox" and "Fox[1]"
    // taken, the result is "Fox[2]".
    const std::string stored = GlobalVariables::myNameOrNew();
    std::string name = stored;
    for (int number = 1; PhotonController::NameCompare(name); ++number)
        name = stored + "[" + ToText(number) + "]";
    return name;
}

std::string SkinText()
{
    // 0 selects the ordinary skin's name; 2 reads the text stored under "CustomSkin2".
    const int painted = Preferences::GetInt("CustomSkinApply");
    return Preferences::GetString(painted != 0 ? "CustomSkin" + ToText(painted) : "Skin");
}

} // namespace

void PhotonController::CreateRoom(std::string mapName, int maxPlayers, std::string roomName, std::string password)
{
    LoadingMenuController::SetLoadingInOneScene(true);
    // Comes before the check below, which compares the map's modes with the chosen one.
    ChooseModeIfAny();
    const bool custom = mapName == builderScene;
    const DataTransfer::UserMaps::MapPointer ownMap = DataTransfer::UserMaps::GetMapData(1);
    // The player's own map just has to exist; a regular one has to list the mode.
    if (custom ? !ownMap : !OffersRequestedMode(mapName))
        return FailWithMessage("0188");

    // Kept in a member because the upload can outlast this call. A custom room carries the title
    // of the player's map, while its default size is looked up under "Builder".
    currentRoomData = {.MapName = custom ? ownMap->mapName.value_or("") : mapName,
        .MaxPlayers = maxPlayers != 0 ? maxPlayers : DataTransfer::Maps::GetMaxPlayers(mapName),
        .IsCustomMap = custom,
        .RoomName = std::move(roomName),
        .Password = std::move(password)};
    if (CheckBundles(AssetBundles::AssetBundlesLoader::IsNeededBundleLoad))
        Run(UploadMapAndCreate());
}

// The upload comes first, because the room's properties need the id that the server gives the map.
// A regular map goes straight to the connection.
Routine PhotonController::UploadMapAndCreate()
{
    if (currentRoomData.IsCustomMap) {
        const auto upload = DAL::Gorvash::MapCacheAPI::Save(PackText(DataTransfer::UserMaps::GetMapRawData(1)));
        co_await upload;
        // Data() is read after this check. A failed upload closes the overlay and drops the
        // connection.
        if (!upload.Succeeded())
            co_return StopConnecting();
        currentRoomData.CustomMapId = upload.Data()->MapId;
    }
    // The action gets its own copy, since another request could replace currentRoomData while the
    // connection is made.
    InvokeOnConnect({this, [this, data = currentRoomData] { CreateRoom(data); }});
}

void PhotonController::CreateRoom(const RoomData& data)
{
    // Checked at this point because the room list is there once connected. An empty name passes,
    // as FreeRoomName avoids listed ones itself.
    if (!data.RoomName.empty() && IsListed(data.RoomName))
        return FailWithMessage("0114", 1);
    LoadingMenuController::SetLoadingInOneScene(true);
    // Repeated after the upload and the wait for a connection, during which the requested mode may
    // have been reset.
    ChooseModeIfAny();
    if (!CheckBundles(AssetBundles::AssetBundlesLoader::IsNeededBundleLoad))
        return;
    RoomOptions options = OptionsFor(data);
    AnalyticsManager::Event("RoomOpen", "PlayMode", EnumName(ModeController::Mode()));
    // Placed after the last check that can give up, as the call already tells the squad to start.
    options.expectedUsers = CallSquad();
    // A search that found no royale room may have crossed another one's: the service then puts this player into the
    // room that the other has just opened, as the search would have done a moment later. A squad keeps to its own.
    if (ModeController::isBattleRoyale && options.expectedUsers.empty() && data.RoomName.empty()
        && data.Password.empty())
        options.joinLike = {{ROOM_MODE, ModeGame()}, {ROOM_IS_INVISIBLE, false}};
    RoomClient::CreateRoom(data.RoomName.empty() ? FreeRoomName() : data.RoomName, options);
}

void PhotonController::OnCreateRoomFailed(RoomError code, const std::string& message)
{
    Log::Warning("The room was not created: {}", message);
    // The overlay and the connection go first, then the message. A refusal for another reason than
    // a taken name ends without one.
    AbortEntry();
    if (code == RoomError::NameTaken)
        FailWithMessage("0114", 1);
}

// StopConnecting also disconnects, so the player is out of the room as well. IsInBattle is lowered
// because OnJoinedRoom raises it before the map is known to be playable.
void PhotonController::AbortEntry()
{
    StopConnecting();
    ModeController::IsInBattle = false;
}

void PhotonController::OnJoinedRoom()
{
    // Cleared for a rejoin too, although the steps below are then skipped: the battle that is
    // reconnecting already has its map and player.
    joining = false;
    if (DisconnectAFKCommon::IsReconnecting())
        return;
    _rejoinOnFail = false;
    LoadingMenuController::SetLoadingInOneScene(true);
    ModeController::IsInBattle = true;
    PublishLocalPlayer();
    if (const std::string language = Preferences::GetString("Language"); !language.empty())
        DataTransfer::LanguageInitializer::SetLanguageForce(language);

    // Another client wrote the map's name, so it cannot be trusted to be a battle scene.
    const bool custom = PropManager::GetRoomBool(ROOM_IS_CUSTOM_MAP);
    // In a custom room ROOM_MAP holds the title of a player's map and not a scene, so the scene is
    // fixed.
    finalLevelName = custom ? builderScene : PropManager::GetRoomString(ROOM_MAP);
    if (!DataTransfer::Maps::MapExistInGDE(finalLevelName) || !Scenes::Exists(finalLevelName))
        return AbortEntry();
    // Set before the map is requested, because MapDataGetted reads the custom flag from here.
    ModeController::CurrentMapData = {.MapScene = finalLevelName, .CustomMap = custom};
    NetworkBuilderController::GetJSonMap({this, &PhotonController::MapDataGetted}, {this, [this] {
                                                                                        AbortEntry();
                                                                                        FailWithMessage("0188");
                                                                                    }});
}

void PhotonController::PublishLocalPlayer()
{
    // Name and team are worked out from the others in the room, so this has to run after entering
    // it.
    RoomClient::SetNickname(UniqueNickname());
    GlobalVariables::myTeam = GetMyTeam();
    // The zeros replace counts left from an earlier match. Health and armour are rounded down, as
    // their keys hold integers.
    RoomClient::SetPlayerProperties(RoomClient::LocalPlayer(),
        {{PLAYER_IS_DEAD, false}, {PLAYER_KILLS, 0}, {PLAYER_DEATHS, 0}, {PLAYER_EXP, 0},
            {PLAYER_LEVEL, Preferences::GetInt("Level")}, {PLAYER_TEAM, GlobalVariables::myTeam},
            {PLAYER_RATING, RatingController::Instance().MatchmakingRating()},
            {PLAYER_HP, FloorToInt(GlobalVariables::maxPlayerHealth)},
            {PLAYER_ARMOR, FloorToInt(GlobalVariables::maxPlayerArmor)}, {PLAYER_SKIN, SkinText()},
            {"Suits", UserSuits::Instance().CurrentSuit}});
}

void PhotonController::MapDataGetted(const std::string& json)
{
    const std::optional<BuildedMapData> map = BuildedMapData::TryParse(json);
    // The player may have left the room while the record was on its way.
    if (!RoomClient::IsInRoom())
        return AbortEntry();
    // A player-built map's room whose record is missing or unreadable can never start its match.
    if (ModeController::CurrentMapData.CustomMap && !map) {
        AbortEntry();
        return FailWithMessage("0188");
    }
    // A regular map may have no record, so null is a normal value for it.
    ModeController::CurrentMapData.UserMapData = map ? std::make_shared<BuildedMapData>(*map) : nullptr;
    // One client, the master, opens the room, and does so after its own map data has passed the
    // checks above. A room whose map cannot be read therefore stays closed to matchmaking, unless
    // it is a royale one.
    if (RoomClient::IsMaster())
        RoomClient::SetRoomProperties({{ROOM_IS_INVISIBLE, false}, {ROOM_IS_CREATION, false}});
    Scenes::Load(finalLevelName);
}

bool PhotonController::NameCompare(std::string_view name)
{
    // The local player is not among those compared, so his own name does not clash with itself.
    // The match is exact, including case.
    return std::ranges::any_of(
        RoomClient::OtherPlayers(), [name](const RoomPlayerPtr& player) { return player->nickname == name; });
}

int PhotonController::GetMyTeam()
{
    // A squad member takes the leader's side whatever the balance.
    if (GroupController::Instance().GetMyState() == GroupSystem::GroupState::GROUP_MEMBER)
        return GetGroupLeaderTeam();

    struct Side {
        int players = 0;
        std::int64_t rating = 0;
    } first, second;
    for (const RoomPlayerPtr& player : RoomClient::OtherPlayers()) {
        // Any team value but 1 counts as side 2.
        Side& side = PropManager::GetPlayerInt(player, PLAYER_TEAM) == 1 ? first : second;
        ++side.players;
        side.rating += PropManager::GetPlayerInt(player, PLAYER_RATING);
    }
    // With a limit of 2, sides of 3 and 1 players send the newcomer to side 2 whatever the
    // ratings. A limit of 0 turns this rule off.
    const int maxDifference = PropManager::GetConfigInt("TeamMaxDifference");
    const bool isLopsided = maxDifference > 0 && std::abs(first.players - second.players) >= maxDifference;
    // Equal totals are decided by head count, and a full tie, as in an empty room, gives side 2.
    if (isLopsided || first.rating == second.rating)
        return first.players < second.players ? 1 : 2;
    // Compares totals and not averages: 2900 against 3000 gives side 1.
    return first.rating < second.rating ? 1 : 2;
}

int PhotonController::GetGroupLeaderTeam()
{
    for (const RoomPlayerPtr& player : RoomClient::OtherPlayers()) {
        if (player->userId == GroupController::Instance().GetLeaderID())
            return PropManager::GetPlayerInt(player, PLAYER_TEAM);
    }
    return -1;
}

} // namespace Logic
