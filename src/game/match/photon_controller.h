#pragma once

#include "game/core/singleton.h"
#include "platform/realtime/room.h"
#include "platform/realtime/room_listener.h"
#include "platform/scene/event.h"
#include "platform/widgets/label.h"

namespace Logic {

/// A room that is being created.
struct RoomData {
    std::string MapName; ///< A map's key, or the name of the player's own map.
    int MaxPlayers = 0;
    bool IsCustomMap = false;
    std::string RoomName; ///< Empty asks for a generated one.
    std::string Password;
    std::int64_t CustomMapId = 0; ///< In the server's map cache.
};

/// Takes the player into a match: finds, creates or joins a room and loads its map, or starts an offline mode.
///
///     Logic::PhotonController::Instance()->JoinMap(4, false);
class PhotonController final : public DesignPatterns::PersistentSingleton<PhotonController>, public RoomListener {
public:
    /// Empty when no map offers the mode at the player's level.
    static std::string GetRandomMap(int mode, bool includeCustomMaps);
    static bool IsModeForProposal(int modeNum);
    static bool IsMapFinished();
    /// Another player of the room has this nickname.
    static bool NameCompare(std::string_view name);
    /// The side that a player who enters now should take.
    static int GetMyTeam();
    /// -1 when the squad's leader is not in the room.
    static int GetGroupLeaderTeam();

    /// Searches on any map; mode 0 is any mode. The advert proposal may open first.
    void JoinMap(int mode, bool customMap);
    /// An empty `mapName` is any map.
    void JoinMap(int mode, std::string mapName, bool customMap);
    /// With `rejoinOnFail` a refusal starts a search for the same mode.
    void JoinRoom(std::string roomName, int roomMode, bool rejoinOnFail, std::string password = {});
    /// In the requested mode. "Builder" is the player's own map; 0 players are as many as the map holds.
    void CreateRoom(std::string mapName, int maxPlayers, std::string roomName, std::string password);
    /// The advert proposal may open first.
    void PrepareOfflineGame(int modeNum);
    void StartOfflineGame(int modeNum);

    /// Runs the action once the room list is there, connecting first if needed; never when connecting fails.
    void InvokeOnConnect(Callback<> action);
    void ConnectToPhoton();
    /// Cancels whatever is under way.
    void StopConnecting();
    /// Leaves by choice, so that no rejoin follows.
    void DisconnectFromPhoton();

    void OnCreate() override;
    void OnConnectFailed() override;
    void OnConnectionLost() override;
    void OnDisconnected() override { Ready = false; }
    void OnRoomListUpdated() override { Ready = true; }
    void OnLeftLobby() override { Ready = false; }
    void OnCreateRoomFailed(RoomError code, const std::string& message) override;
    void OnJoinRoomFailed(RoomError code, const std::string& message) override;
    void OnJoinedRoom() override;

    bool Ready = false; ///< In the lobby, with a room list.
    /// Between two looks at the room list, while no room of the mode has been found.
    bool IsWaitingForRooms() const { return waitingForRooms; }

private:
    /// Without them it tells the player, and resets the requested mode.
    static bool CheckBundles(bool loaded);
    static void FailWithMessage(std::string_view key, float seconds = 3);

    /// A squad's leader tells the members to follow; their ids are returned, for the room to hold their places.
    static std::vector<std::string> CallSquad();

    Routine ConnectThen(Callback<> action);
    void JoinMapAction(std::string mapName);
    void JoinCustomMapAction();
    std::vector<RoomInfo> FilterRooms(int mode, bool customMap, std::string_view map) const;
    Routine WaitRooms(std::string mapName);
    bool IsExtraTimeAvailable() const;
    void CreateRegularMapRoom(std::string mapName);
    void CreateCustomMapRoom();

    Routine UploadMapAndCreate();
    void CreateRoom(const RoomData& data);
    static void PublishLocalPlayer();
    void MapDataGetted(const std::string& json);
    /// Gives up a room that cannot be created or played.
    void AbortEntry();

    RoomData currentRoomData;
    std::string _roomName, finalLevelName;
    bool _rejoinOnFail = false;
    bool joining = false; ///< The answer to a join is this controller's, and not a rejoin's.
    int _waitRooms = 0, _waitMax = 3; ///< Wait cycles.
    int _rejoinToRandom = 2; ///< Failed joins that may still restart a search.
    int extraTimeCounts = 0;
    bool waitingForRooms = false;
};

/// A caption of the busy overlay: while a search waits for rooms it tells the player so, else it shows its own text.
class SearchCaption final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    Ref<Label> label;
    std::string idleKey, searchingKey;
};

} // namespace Logic

/// Marks the object that stands for the room service in a scene.
class PhotonProxyStatic final : public Component {
public:
    static inline Ref<SceneObject> photonProxy;

    void OnStart() override { photonProxy = &Object(); }
};
